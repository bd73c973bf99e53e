// The tridiagonal solvers against a dense elimination, and the side-by-side forms against the
// one-by-one forms.
#include "core/physics/Tridiagonal.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace tavora::physics;

namespace {

struct Rows {
    std::vector<double> A, B, C, R;
};

// Diagonally dominant as the core's systems are, with coefficients of mixed sign and size.
Rows RandomRows(std::size_t n, std::mt19937& random)
{
    std::uniform_real_distribution<double> off(-2.0, 2.0), rhs(-5.0, 5.0), extra(0.01, 3.0);
    Rows r{std::vector<double>(n), std::vector<double>(n), std::vector<double>(n), std::vector<double>(n)};
    for (std::size_t i = 0; i < n; ++i) {
        r.A[i] = i > 0 ? off(random) : 0.0;
        r.C[i] = i + 1 < n ? off(random) : 0.0;
        r.B[i] = std::fabs(r.A[i]) + std::fabs(r.C[i]) + extra(random);
        r.R[i] = rhs(random);
    }
    return r;
}

// Gaussian elimination with partial pivoting on the full matrix.
std::vector<double> DenseSolve(const Rows& rows)
{
    std::size_t n = rows.B.size();
    std::vector<std::vector<double>> m(n, std::vector<double>(n + 1, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0)
            m[i][i - 1] = rows.A[i];
        m[i][i] = rows.B[i];
        if (i + 1 < n)
            m[i][i + 1] = rows.C[i];
        m[i][n] = rows.R[i];
    }
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(m[i][k]) > std::fabs(m[p][k]))
                p = i;
        std::swap(m[k], m[p]);
        for (std::size_t i = k + 1; i < n; ++i) {
            double f = m[i][k] / m[k][k];
            for (std::size_t j = k; j <= n; ++j)
                m[i][j] -= f * m[k][j];
        }
    }
    std::vector<double> x(n);
    for (std::size_t i = n; i-- > 0;) {
        double v = m[i][n];
        for (std::size_t j = i + 1; j < n; ++j)
            v -= m[i][j] * x[j];
        x[i] = v / m[i][i];
    }
    return x;
}

} // namespace

TEST(Tridiagonal, FactorAndSolveAgreeWithADenseSolveForEverySmallSize)
{
    std::mt19937 random(7);
    for (std::size_t n = 1; n <= 9; ++n)
        for (int trial = 0; trial < 20; ++trial) {
            Rows rows = RandomRows(n, random);
            std::vector<double> expected = DenseSolve(rows);
            Rows f = rows;
            TridiagonalFactor(n, f.A.data(), f.B.data(), f.C.data());
            TridiagonalSolve(n, f.A.data(), f.B.data(), f.C.data(), f.R.data());
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_NEAR(f.R[i], expected[i], 1e-12 * (1.0 + std::fabs(expected[i])))
                    << "n " << n << ", row " << i;
        }
}

// The side-by-side form takes its systems two at a time, in passes of up to three pairs: every
// count from one to six is one pass (the odd ones leave a system alone in its pair), seven and
// thirteen take more than one (the last a system alone). Every system has its own arrays, so a
// lane or a pair that takes another's rows shows. Every system's factorised rows and solutions
// must be those of the one-by-one functions exactly, and with one right-hand side the second is
// not touched. SecondOnFirstRow: the second side is a load on the first row alone, and the
// side-by-side form gets NaN in its other rows, which it must not read. Without KeepFactors the
// matrices stay as they were up to detail::LocalRows rows.
template <int Sides, bool SecondOnFirstRow = false, bool KeepFactors = true>
void ExpectSideBySideEqualsOneByOne(std::size_t n, std::size_t count, std::mt19937& random)
{
    std::vector<Rows> one(count);
    for (Rows& r : one)
        r = RandomRows(n, random);
    std::vector<Rows> alone = one, together = one;
    // A second right-hand side for each, which the one-sided form must leave as it is.
    std::vector<std::vector<double>> secondBefore(count), second(count), secondTogether(count);
    std::vector<TridiagonalSystem> systems(count);
    for (std::size_t k = 0; k < count; ++k) {
        secondBefore[k] = second[k] = secondTogether[k] = RandomRows(n, random).R;
        if (SecondOnFirstRow)
            for (std::size_t i = 1; i < n; ++i) {
                second[k][i] = 0;
                secondTogether[k][i] = std::nan("");
            }
        Rows& r = alone[k];
        TridiagonalFactor(n, r.A.data(), r.B.data(), r.C.data());
        TridiagonalSolve(n, r.A.data(), r.B.data(), r.C.data(), r.R.data());
        TridiagonalSolve(n, r.A.data(), r.B.data(), r.C.data(), second[k].data());
        systems[k] = {together[k].A.data(),
                      together[k].B.data(),
                      together[k].C.data(),
                      {together[k].R.data(), Sides == 2 ? secondTogether[k].data() : nullptr}};
    }
    TridiagonalFactorSolveMany<Sides, SecondOnFirstRow, KeepFactors>(n, systems.data(), count);
    const std::vector<Rows>& matrices = KeepFactors || n > detail::LocalRows ? alone : one;
    for (std::size_t k = 0; k < count; ++k) {
        SCOPED_TRACE("sides " + std::to_string(Sides) + (SecondOnFirstRow ? " (second on row 0)" : "") +
                     (KeepFactors ? "" : " (factors not kept)") + ", n " + std::to_string(n) + ", count " +
                     std::to_string(count) + ", system " + std::to_string(k));
        EXPECT_EQ(together[k].R, alone[k].R);
        EXPECT_EQ(secondTogether[k], Sides == 2 ? second[k] : secondBefore[k]);
        EXPECT_EQ(together[k].A, matrices[k].A);
        EXPECT_EQ(together[k].B, matrices[k].B);
        EXPECT_EQ(together[k].C, matrices[k].C);
    }
}

TEST(Tridiagonal, SideBySideSolvesEqualOneByOneSolvesToTheBit)
{
    std::mt19937 random(11);
    // Every small size, the clothing columns' 18 rows, and sizes about the pairs' local store's
    // limit (detail::LocalRows), beyond which the eliminated sides wait in their own arrays.
    for (std::size_t n : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(4), std::size_t(5),
                          std::size_t(6), std::size_t(7), std::size_t(8), std::size_t(9), std::size_t(18),
                          std::size_t(33), detail::LocalRows, detail::LocalRows + 1, detail::LocalRows + 6}) {
        for (std::size_t count : {1, 2, 3, 4, 5, 6, 7, 13}) {
            ExpectSideBySideEqualsOneByOne<1>(n, count, random);
            ExpectSideBySideEqualsOneByOne<2>(n, count, random);
            ExpectSideBySideEqualsOneByOne<2, true>(n, count, random);
            ExpectSideBySideEqualsOneByOne<2, true, false>(n, count, random);
            ExpectSideBySideEqualsOneByOne<1, false, false>(n, count, random);
        }
        constexpr std::size_t Count = 5;
        std::vector<Rows> one(Count), alone(Count);
        for (std::size_t k = 0; k < Count; ++k) {
            one[k] = alone[k] = RandomRows(n, random);
            TridiagonalFactor(n, alone[k].A.data(), alone[k].B.data(), alone[k].C.data());
        }
        // Many right-hand sides of one factorised matrix, at a stride (an odd count: one fills
        // both lanes).
        Rows& m = alone[0];
        std::vector<double> packed;
        for (std::size_t k = 0; k < Count; ++k)
            packed.insert(packed.end(), one[k].R.begin(), one[k].R.end());
        TridiagonalSolveMany(n, m.A.data(), m.B.data(), m.C.data(), packed.data(), Count, n);
        for (std::size_t k = 0; k < Count; ++k) {
            std::vector<double> x = one[k].R;
            TridiagonalSolve(n, m.A.data(), m.B.data(), m.C.data(), x.data());
            EXPECT_EQ(std::vector<double>(packed.begin() + k * n, packed.begin() + (k + 1) * n), x)
                << "n " << n;
        }
    }
}
