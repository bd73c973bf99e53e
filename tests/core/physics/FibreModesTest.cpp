// The fibre's radial step in its modes against backward Euler on the radial profile, solved as a
// tridiagonal system.
#include "core/physics/FibreModes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/physics/Tridiagonal.h"

using namespace tavora::physics;

namespace {

struct FibreCase {
    std::string Name;
    int Points;
    double Radius;      // m
    double Diffusivity; // m²/s
    double Dt;          // s
    // Largest difference from the direct solve, relative to the concentration: rounding, which
    // grows on fine grids, whose rates span many orders (measured 1.6·10⁻¹⁴ at 8 points,
    // 2.5·10⁻¹³ at 64 points and 600 s steps).
    double Tolerance = 1e-13;
};

void PrintTo(const FibreCase& c, std::ostream* os)
{
    *os << c.Name;
}

// (I + dt V⁻¹K) c_new = c_old + dt L/V_last · s · e_last, the rows of backward Euler divided by
// V/dt, factorised and solved directly.
std::vector<double> BackwardEuler(const FibreModes& modes, double dt, std::vector<double> c, double s)
{
    const std::vector<double>&volume = modes.Volumes(), &link = modes.Links();
    std::size_t m = volume.size();
    std::vector<double> a(m), b(m), cc(m);
    for (std::size_t j = 0; j < m; ++j) {
        double left = j > 0 ? link[j - 1] : 0.0, right = link[j], perRow = dt / volume[j];
        a[j] = -left * perRow;
        cc[j] = j + 1 < m ? -right * perRow : 0.0;
        b[j] = 1.0 + (left + right) * perRow;
    }
    c[m - 1] += link[m - 1] * dt / volume[m - 1] * s;
    TridiagonalFactor(m, a.data(), b.data(), cc.data());
    TridiagonalSolve(m, a.data(), b.data(), cc.data(), c.data());
    return c;
}

double VolumeMean(const FibreModes& modes, const std::vector<double>& c)
{
    double w = 0;
    for (int j = 0; j < modes.Points(); ++j)
        w += modes.Volumes()[j] * c[j];
    return w;
}

class FibreModesStep : public testing::TestWithParam<FibreCase> {};

} // namespace

// The modes are orthonormal in the volume-weighted inner product, and the profile goes to the
// amplitudes and back unchanged.
TEST_P(FibreModesStep, ModesAreVolumeOrthonormalAndInvertible)
{
    const FibreCase& p = GetParam();
    FibreModes modes = FibreModes::Cylinder(p.Radius, p.Diffusivity, p.Points, true);
    const int m = modes.Points();
    ASSERT_EQ(m, std::max(1, p.Points));
    ASSERT_EQ(modes.Stride() % 2, 0u);
    ASSERT_GE(modes.Stride(), std::size_t(m));
    std::vector<std::vector<double>> shape(m, std::vector<double>(m));
    std::vector<double> unit(modes.Stride(), 0.0);
    for (int i = 0; i < m; ++i) {
        std::fill(unit.begin(), unit.end(), 0.0);
        unit[i] = 1.0;
        modes.ToProfile(unit.data(), shape[i].data());
        EXPECT_GE(modes.ModeRate(i), 0.0);
        if (i > 0) {
            EXPECT_GE(modes.ModeRate(i), modes.ModeRate(i - 1));
        }
    }
    double worst = 0;
    for (int i = 0; i < m; ++i)
        for (int k = 0; k < m; ++k) {
            double dot = 0;
            for (int j = 0; j < m; ++j)
                dot += modes.Volumes()[j] * shape[i][j] * shape[k][j];
            worst = std::max(worst, std::fabs(dot - (i == k ? 1.0 : 0.0)));
        }
    EXPECT_LE(worst, 1e-13);
    std::vector<double> profile(m), amplitudes(modes.Stride()), back(m);
    for (int j = 0; j < m; ++j)
        profile[j] = 150.0 + 20.0 * std::sin(1.0 + 3.0 * j);
    modes.ToModes(profile.data(), amplitudes.data());
    for (std::size_t i = m; i < modes.Stride(); ++i)
        EXPECT_EQ(amplitudes[i], 0.0) << "idle mode " << i;
    modes.ToProfile(amplitudes.data(), back.data());
    for (int j = 0; j < m; ++j)
        EXPECT_NEAR(back[j], profile[j], 1e-12 * 150.0) << "radial cell " << j;
    EXPECT_NEAR(modes.Mean(amplitudes.data()), VolumeMean(modes, profile), 1e-13 * 150.0);
    // A uniform profile, as the column starts, from the modes' means alone.
    std::vector<double> uniform(m, 150.0), fromMeans(modes.Stride());
    modes.ToModes(uniform.data(), amplitudes.data());
    FibreModes::Cylinder(p.Radius, p.Diffusivity, p.Points).Uniform(150.0, fromMeans.data());
    for (std::size_t i = 0; i < modes.Stride(); ++i)
        EXPECT_NEAR(fromMeans[i], amplitudes[i], 1e-12 * 150.0) << "mode " << i;
}

// Steps in the modes with a surface value that moves every step give the profile, the mean and
// the uptake rate of the direct backward-Euler solve, to rounding, over many steps.
TEST_P(FibreModesStep, StepsAreBackwardEulerOnTheProfile)
{
    const FibreCase& p = GetParam();
    // The column's modes (without their shapes) step; those with shapes convert.
    FibreModes modes = FibreModes::Cylinder(p.Radius, p.Diffusivity, p.Points, true);
    const int m = modes.Points();
    FibreStep step;
    FibreModes::Cylinder(p.Radius, p.Diffusivity, p.Points).Prepare(p.Dt, &step);
    ASSERT_EQ(step.Dt, p.Dt);
    // A wet core and a dry skin (kg/m³ of fibre), then a surface that swings about the middle.
    std::vector<double> profile(m), amplitudes(modes.Stride()), solved(m);
    for (int j = 0; j < m; ++j)
        profile[j] = 200.0 - 150.0 * (j + 0.5) / m;
    modes.ToModes(profile.data(), amplitudes.data());
    const double scale = 200.0;
    double worstProfile = 0, worstUptake = 0;
    for (int n = 0; n < 400; ++n) {
        double s = 120.0 + 60.0 * std::sin(0.05 * n);
        double before = VolumeMean(modes, profile);
        double uptake = step.PresentUptake(amplitudes.data()) + step.SurfaceUptake * s;
        // What the step returns is the new amplitudes' PresentUptake, to the bit.
        double next = step.Advance(s, amplitudes.data());
        EXPECT_EQ(next, step.PresentUptake(amplitudes.data())) << "step " << n;
        profile = BackwardEuler(modes, p.Dt, profile, s);
        modes.ToProfile(amplitudes.data(), solved.data());
        for (int j = 0; j < m; ++j)
            worstProfile = std::max(worstProfile, std::fabs(solved[j] - profile[j]) / scale);
        // The uptake rate against the change of the fibre's mean over the step.
        worstUptake =
            std::max(worstUptake, std::fabs(uptake * p.Dt - (VolumeMean(modes, profile) - before)) / scale);
    }
    EXPECT_LE(worstProfile, p.Tolerance);
    EXPECT_LE(worstUptake, p.Tolerance);
    EXPECT_NEAR(modes.Mean(amplitudes.data()), VolumeMean(modes, profile), p.Tolerance * scale);
    // The fibre followed its surface: the profile is no longer the starting one.
    if (p.Diffusivity > 0) {
        EXPECT_GT(std::fabs(profile[m - 1] - (200.0 - 150.0 * (m - 0.5) / m)), 1.0);
    }
}

namespace {

// Steps a line of count cells (amplitudes given) with AdvanceLine and its copy with Advance cell
// by cell, three times, the surface at surface(step, cell); the amplitudes and the uptakes must
// agree to the bit (the sign of a zero too).
template <class Surface>
void ExpectLineStepsAsCellByCell(const FibreStep& step, std::size_t count, std::vector<double> line,
                                 Surface surface)
{
    const std::size_t stride = step.Stride;
    auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
    std::vector<double> single = line, nextLine(count, -1.0), nextSingle(count);
    for (int n = 0; n < 3; ++n) {
        step.AdvanceLine(
            count, [&](std::size_t q) { return surface(n, q); }, line.data(), nextLine.data());
        for (std::size_t q = 0; q < count; ++q)
            nextSingle[q] = step.Advance(surface(n, q), single.data() + q * stride);
        for (std::size_t i = 0; i < line.size(); ++i)
            ASSERT_EQ(bits(line[i]), bits(single[i]))
                << count << " cells, step " << n << ", cell " << i / stride << " mode " << i % stride;
        for (std::size_t q = 0; q < count; ++q)
            ASSERT_EQ(bits(nextLine[q]), bits(nextSingle[q]))
                << count << " cells, step " << n << ", cell " << q;
    }
}

} // namespace

// A line of cells stepped in one call (AdvanceLine, whose usual strides have code of their own)
// leaves every amplitude and returns every uptake to the bit of Advance cell by cell, for lines of
// odd and even length, each cell with a profile and a surface value of its own.
TEST_P(FibreModesStep, LineOfCellsStepsAsAdvanceCellByCell)
{
    const FibreCase& p = GetParam();
    FibreModes modes = FibreModes::Cylinder(p.Radius, p.Diffusivity, p.Points, true);
    FibreStep step;
    modes.Prepare(p.Dt, &step);
    const std::size_t stride = modes.Stride();
    for (std::size_t count = 1; count <= 5; ++count) {
        std::vector<double> line(count * stride), profile(modes.Points());
        for (std::size_t q = 0; q < count; ++q) {
            for (int j = 0; j < modes.Points(); ++j)
                profile[j] = 150.0 + 40.0 * std::sin(1.0 + 2.0 * j + 0.7 * q);
            modes.ToModes(profile.data(), line.data() + q * stride);
        }
        ExpectLineStepsAsCellByCell(step, count, line, [](int n, std::size_t q) {
            return 120.0 + 30.0 * std::cos(0.3 * n + 1.1 * q);
        });
    }
}

// Where every product of a lane is a zero, its sum's sign is Advance's too: a step that keeps
// zero amplitudes zero (no gain, a negative surface) over cells whose amplitudes are −0 in both
// lanes, in one, or alternate, at each stride with code of its own.
TEST(FibreStepLine, ZerosKeepTheirSignsAsInAdvance)
{
    for (std::size_t stride : {2, 4, 6, 8}) {
        FibreStep step;
        step.Dt = 1;
        step.Stride = stride;
        step.Decay.assign(stride, 0.5);
        step.Gain.assign(stride, 0.0);
        step.Uptake.assign(stride, 1.0);
        const std::size_t count = 4;
        std::vector<double> line(count * stride, 0.0);
        for (std::size_t i = 0; i < stride; ++i) {
            line[i] = -0.0;                                // both lanes
            line[stride + i] = i % 2 == 0 ? -0.0 : 0.0;    // the even modes' lane
            line[2 * stride + i] = i % 4 < 2 ? -0.0 : 0.0; // alternate pairs
        }
        SCOPED_TRACE("stride " + std::to_string(stride));
        ExpectLineStepsAsCellByCell(step, count, line, [](int, std::size_t) { return -1.0; });
    }
}

// The grids of the benchmark case (cotton, 8 points, 0.01 s), an odd count (one idle mode), a
// single cell, four cells, a fine grid at steps far beyond its fastest mode, and a fibre that takes
// no water: every stride that AdvanceLine has code of its own for, and one that it has not.
INSTANTIATE_TEST_SUITE_P(Fibres, FibreModesStep,
                         testing::Values(FibreCase{"CottonDefaultGrid", 8, 10.3e-6, 6e-13, 0.01},
                                         FibreCase{"OddGridLongStep", 5, 10.2e-6, 3.9e-13, 30.0},
                                         FibreCase{"OneRadialCell", 1, 10e-6, 1.3e-13, 1.0},
                                         FibreCase{"FourRadialCells", 4, 12e-6, 4e-13, 0.1},
                                         FibreCase{"FineGridStiffStep", 64, 10.3e-6, 6e-13, 600.0, 1e-12},
                                         FibreCase{"NoDiffusion", 7, 10e-6, 0.0, 0.5}),
                         [](const testing::TestParamInfo<FibreCase>& info) { return info.param.Name; });
