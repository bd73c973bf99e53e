// Tridiagonal systems a[i]·x[i−1] + b[i]·x[i] + c[i]·x[i+1] = r[i] (a[0] and c[n−1] unused).
// The systems of the core are diagonally dominant (implicit diffusion with non-negative sinks), so
// no pivoting is needed.
//
// Elimination from both ends toward the middle row m = n/2 (a twisted factorisation): rows above
// m are eliminated downward, rows below m upward, and the two meet in row m. The sweeps of the
// Thomas algorithm are one chain of n dependent operations, and their speed is set by that
// chain's latency (a division in every link); here there are two independent chains of n/2. The
// factorised form keeps the reciprocals of the pivots, so the solves only multiply.
#pragma once

#include <cstddef>

namespace tavora::physics {

// Factorises in place. Afterwards, rows i < m: b[i] = 1/pivot, c[i] = c[i]/pivot; rows i > m:
// b[i] = 1/pivot, a[i] = a[i]/pivot; row m: b[m] = 1/pivot.
inline void TridiagonalFactor(std::size_t n, double* a, double* b, double* c)
{
    std::size_t m = n / 2;
    for (std::size_t t = 0; t < m; ++t) {
        std::size_t i = t, j = n - 1 - t;
        b[i] = 1.0 / (i > 0 ? b[i] - a[i] * c[i - 1] : b[i]);
        c[i] *= b[i];
        if (j > m) {
            b[j] = 1.0 / (j + 1 < n ? b[j] - c[j] * a[j + 1] : b[j]);
            a[j] *= b[j];
        }
    }
    double pivot = b[m];
    if (m > 0)
        pivot -= a[m] * c[m - 1];
    if (m + 1 < n)
        pivot -= c[m] * a[m + 1];
    b[m] = 1.0 / pivot;
}

// Solves with a factorised system; r is overwritten by the solution.
inline void TridiagonalSolve(std::size_t n, const double* a, const double* b, const double* c, double* r)
{
    std::size_t m = n / 2;
    for (std::size_t t = 0; t < m; ++t) {
        std::size_t i = t, j = n - 1 - t;
        r[i] = (i > 0 ? r[i] - a[i] * r[i - 1] : r[i]) * b[i];
        if (j > m)
            r[j] = (j + 1 < n ? r[j] - c[j] * r[j + 1] : r[j]) * b[j];
    }
    double x = r[m];
    if (m > 0)
        x -= a[m] * r[m - 1];
    if (m + 1 < n)
        x -= c[m] * r[m + 1];
    r[m] = x * b[m];
    for (std::size_t t = 1; t <= m; ++t) {
        std::size_t i = m - t, j = m + t;
        r[i] -= c[i] * r[i + 1];
        if (j < n)
            r[j] -= a[j] * r[j - 1];
    }
}

// Solves count systems of one factorised matrix, right-hand sides at r + q·stride (q < count),
// side by side.
inline void TridiagonalSolveMany(std::size_t n, const double* a, const double* b, const double* c, double* r,
                                 std::size_t count, std::size_t stride)
{
    std::size_t m = n / 2;
    for (std::size_t t = 0; t < m; ++t) {
        std::size_t i = t, j = n - 1 - t;
        for (std::size_t q = 0; q < count; ++q) {
            double* x = r + q * stride;
            x[i] = (i > 0 ? x[i] - a[i] * x[i - 1] : x[i]) * b[i];
            if (j > m)
                x[j] = (j + 1 < n ? x[j] - c[j] * x[j + 1] : x[j]) * b[j];
        }
    }
    for (std::size_t q = 0; q < count; ++q) {
        double* x = r + q * stride;
        double v = x[m];
        if (m > 0)
            v -= a[m] * x[m - 1];
        if (m + 1 < n)
            v -= c[m] * x[m + 1];
        x[m] = v * b[m];
    }
    for (std::size_t t = 1; t <= m; ++t) {
        std::size_t i = m - t, j = m + t;
        for (std::size_t q = 0; q < count; ++q) {
            double* x = r + q * stride;
            x[i] -= c[i] * x[i + 1];
            if (j < n)
                x[j] -= a[j] * x[j - 1];
        }
    }
}

}  // namespace tavora::physics
