// The tridiagonal solvers against a dense elimination, and the side-by-side forms against the
// one-by-one forms.
#include "core/physics/Tridiagonal.h"

#include <cmath>
#include <random>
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

TEST(Tridiagonal, SideBySideSolvesEqualOneByOneSolvesToTheBit)
{
    std::mt19937 random(11);
    for (std::size_t n = 1; n <= 9; ++n) {
        constexpr std::size_t Count = 5;
        std::vector<Rows> one(Count);
        for (Rows& r : one)
            r = RandomRows(n, random);
        // Each system factorised and solved alone, for two right-hand sides.
        std::vector<Rows> alone = one;
        std::vector<std::vector<double>> second(Count);
        for (std::size_t k = 0; k < Count; ++k) {
            second[k] = one[(k + 1) % Count].R;
            Rows& r = alone[k];
            TridiagonalFactor(n, r.A.data(), r.B.data(), r.C.data());
            TridiagonalSolve(n, r.A.data(), r.B.data(), r.C.data(), r.R.data());
            TridiagonalSolve(n, r.A.data(), r.B.data(), r.C.data(), second[k].data());
        }
        // All together.
        std::vector<Rows> together = one;
        std::vector<std::vector<double>> secondTogether(Count);
        TridiagonalSystem systems[Count];
        for (std::size_t k = 0; k < Count; ++k) {
            secondTogether[k] = one[(k + 1) % Count].R;
            systems[k] = {together[k].A.data(),
                          together[k].B.data(),
                          together[k].C.data(),
                          {together[k].R.data(), secondTogether[k].data()}};
        }
        TridiagonalFactorSolveMany<2>(n, systems, Count);
        for (std::size_t k = 0; k < Count; ++k) {
            EXPECT_EQ(together[k].R, alone[k].R) << "n " << n;
            EXPECT_EQ(secondTogether[k], second[k]) << "n " << n;
            EXPECT_EQ(together[k].B, alone[k].B) << "n " << n;
        }
        // Many right-hand sides of one factorised matrix, at a stride.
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
