// Thomas algorithm for tridiagonal systems a[i]·x[i−1] + b[i]·x[i] + c[i]·x[i+1] = r[i].
// The systems of the core are diagonally dominant (implicit diffusion with non-negative sinks), so
// no pivoting is needed.
#pragma once

#include <cstddef>

namespace tavora::physics {

// Factorises in place: afterwards b holds the pivots and c the eliminated upper diagonal.
inline void TridiagonalFactor(std::size_t n, const double* a, double* b, double* c)
{
    c[0] /= b[0];
    for (std::size_t i = 1; i < n; ++i) {
        b[i] -= a[i] * c[i - 1];
        if (i + 1 < n)
            c[i] /= b[i];
    }
}

// Solves with a factorised system; r is overwritten by the solution.
inline void TridiagonalSolve(std::size_t n, const double* a, const double* b, const double* c, double* r)
{
    r[0] /= b[0];
    for (std::size_t i = 1; i < n; ++i)
        r[i] = (r[i] - a[i] * r[i - 1]) / b[i];
    for (std::size_t i = n - 1; i-- > 0;)
        r[i] -= c[i] * r[i + 1];
}

}  // namespace tavora::physics
