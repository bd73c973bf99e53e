// The tabulated saturation vapour density against its formula, and the prepared isotherm against
// the interpolation in its table.
#include "core/physics/Moisture.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/DefaultFibers.h"

using namespace tavora::physics;

TEST(Moisture, TabulatedSaturationDensityFollowsTheFormula)
{
    // Many points per knot interval, off the knots (a step that is no divisor of the spacing),
    // across the whole table and a little beyond either end.
    double worst = 0, worstAt = 0;
    for (double t = SaturationTable::Low - 2.0; t <= SaturationTable::High + 2.0; t += 0.001953125 * 0.77) {
        double exact = SaturationDensityExact(t);
        double error = std::fabs(SaturationDensity(t) - exact) / exact;
        if (error > worst) {
            worst = error;
            worstAt = t;
        }
    }
    EXPECT_LE(worst, 1e-10) << "at " << worstAt << " °C";
    // The knots and the ends themselves.
    for (double t :
         {SaturationTable::Low, 0.0, 20.0, 33.9375, SaturationTable::High - 1e-9, SaturationTable::High})
        EXPECT_NEAR(SaturationDensity(t) / SaturationDensityExact(t), 1.0, 1e-12) << t;
    // Outside the table and for a NaN the formula answers.
    EXPECT_EQ(SaturationDensity(-60.0), SaturationDensityExact(-60.0));
    EXPECT_EQ(SaturationDensity(95.0), SaturationDensityExact(95.0));
    EXPECT_TRUE(std::isnan(SaturationDensity(std::numeric_limits<double>::quiet_NaN())));
}

// Two at once (the vapour step's cells in pairs) gives each lane what one at a time gives, to the
// bit, in either lane: on and between the knots, at the table's ends and within 1/16 K of its
// low end on either side (where the truncation to the interval does not tell them apart), off the
// table (the formula) and beyond an int's range there, and NaN, also with the other lane's value
// in the table.
TEST(Moisture, PairsGiveTheValuesOfOneAtATime)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> temperatures = {-3e9,
                                              -45.0,
                                              SaturationTable::Low - 0.03,
                                              SaturationTable::Low,
                                              SaturationTable::Low + 0.03,
                                              -12.34567,
                                              0.0,
                                              20.0,
                                              31.0625,
                                              34.99,
                                              SaturationTable::High - 1e-9,
                                              SaturationTable::High,
                                              95.0,
                                              3e9,
                                              nan};
    auto same = [](double x, double y) { return std::isnan(x) ? std::isnan(y) : x == y; };
    const SaturationTable& table = SaturationCubics();
    for (double t0 : temperatures)
        for (double t1 : temperatures) {
            Lanes rho = table.At(Lanes::Load(&t0, &t1));
            EXPECT_TRUE(same(rho.Lo(), SaturationDensity(t0))) << t0 << " beside " << t1;
            EXPECT_TRUE(same(rho.Hi(), SaturationDensity(t1))) << t1 << " beside " << t0;
        }
    // The sorption heat's clamp at both ends, a NaN and the humidities between.
    const std::vector<double> humidities = {-0.2, -0.0, 0.0, 1e-9, 0.3333, 0.5, 0.97, 1.0, 1.4, nan};
    for (double r0 : humidities)
        for (double r1 : humidities) {
            Lanes heat = SorptionHeat(Lanes::Load(&r0, &r1));
            EXPECT_TRUE(same(heat.Lo(), SorptionHeat(r0))) << r0 << " beside " << r1;
            EXPECT_TRUE(same(heat.Hi(), SorptionHeat(r1))) << r1 << " beside " << r0;
        }
}

// The prepared isotherm gives what the table's interpolation gives, to the bit, whatever interval
// the previous look-up left: for the default fibres (polyester has a flat stretch), a table with a
// falling stretch (slope held at 0) and one whose humidities are not in order (scanned).
TEST(Moisture, PreparedIsothermGivesTheTablesInterpolationFromAnyHint)
{
    std::vector<FiberType> fibres;
    for (int f = 0; f < DefaultFiberCount; ++f)
        fibres.push_back(DefaultFiberData(f));
    FiberType falling = DefaultFiberData(0);
    falling.Regain[7] = 0.01;
    fibres.push_back(falling);
    FiberType unordered = DefaultFiberData(4);
    std::swap(unordered.RegainHumidity[3], unordered.RegainHumidity[4]);
    fibres.push_back(unordered);
    // Off the knots, on them, below the table and above saturation.
    std::vector<double> humidities = {-0.1, 0.0,    0.0001, 0.05, 0.1333, 0.2,  0.31, 0.333, 0.43,
                                      0.5,  0.6667, 0.7,    0.86, 0.9333, 0.99, 1.0,  1.2};
    for (std::size_t f = 0; f < fibres.size(); ++f) {
        RegainCurve curve;
        curve.Set(fibres[f]);
        int carried = 1;
        for (double rh : humidities) {
            double expectedSlope = 0;
            const double expected = EquilibriumRegain(fibres[f], rh, &expectedSlope);
            for (int hint = 0; hint <= RegainPointCount; ++hint) {
                int h = hint;
                RegainCurve::Point found = curve.At(rh, &h);
                EXPECT_EQ(found.Regain, expected) << "fibre " << f << " rh " << rh << " hint " << hint;
                EXPECT_EQ(found.Slope, expectedSlope) << "fibre " << f << " rh " << rh << " hint " << hint;
            }
            // And along a sweep, the hint carried from look-up to look-up as the column does.
            RegainCurve::Point found = curve.At(rh, &carried);
            EXPECT_EQ(found.Regain, expected) << "fibre " << f << " rh " << rh;
            EXPECT_EQ(found.Slope, expectedSlope);
        }
    }
}
