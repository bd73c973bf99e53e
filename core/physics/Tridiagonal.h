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
    std::size_t m = n / 2, up = n - 1 - m; // rows eliminated downward (0 … m−1) and upward
    if (m > 0) {
        b[0] = 1.0 / b[0];
        c[0] *= b[0];
    }
    if (up > 0) {
        b[n - 1] = 1.0 / b[n - 1];
        a[n - 1] *= b[n - 1];
    }
    for (std::size_t t = 1; t < up; ++t) {
        std::size_t i = t, j = n - 1 - t;
        b[i] = 1.0 / (b[i] - a[i] * c[i - 1]);
        c[i] *= b[i];
        b[j] = 1.0 / (b[j] - c[j] * a[j + 1]);
        a[j] *= b[j];
    }
    if (up < m && m > 1) { // n even: one more row from above
        b[m - 1] = 1.0 / (b[m - 1] - a[m - 1] * c[m - 2]);
        c[m - 1] *= b[m - 1];
    }
    double pivot = b[m];
    if (m > 0)
        pivot -= a[m] * c[m - 1];
    if (up > 0)
        pivot -= c[m] * a[m + 1];
    b[m] = 1.0 / pivot;
}

// Solves with a factorised system; r is overwritten by the solution.
inline void TridiagonalSolve(std::size_t n, const double* a, const double* b, const double* c, double* r)
{
    std::size_t m = n / 2, up = n - 1 - m;
    if (m > 0)
        r[0] *= b[0];
    if (up > 0)
        r[n - 1] *= b[n - 1];
    for (std::size_t t = 1; t < up; ++t) {
        std::size_t i = t, j = n - 1 - t;
        r[i] = (r[i] - a[i] * r[i - 1]) * b[i];
        r[j] = (r[j] - c[j] * r[j + 1]) * b[j];
    }
    if (up < m && m > 1)
        r[m - 1] = (r[m - 1] - a[m - 1] * r[m - 2]) * b[m - 1];
    double v = r[m];
    if (m > 0)
        v -= a[m] * r[m - 1];
    if (up > 0)
        v -= c[m] * r[m + 1];
    r[m] = v * b[m];
    // Outward from the middle row.
    for (std::size_t t = 1; t <= up; ++t) {
        std::size_t i = m - t, j = m + t;
        r[i] -= c[i] * r[i + 1];
        r[j] -= a[j] * r[j - 1];
    }
    if (m > up) // n even: the first row has no partner below
        r[0] -= c[0] * r[1];
}

// Solves count systems of one factorised matrix, right-hand sides at r + q·stride (q < count),
// side by side. The coefficients are read once per row (the stores could alias them).
inline void TridiagonalSolveMany(std::size_t n, const double* a, const double* b, const double* c, double* r,
                                 std::size_t count, std::size_t stride)
{
    std::size_t m = n / 2, up = n - 1 - m;
    double* end = r + count * stride;
    if (m > 0) {
        double b0 = b[0];
        for (double* x = r; x != end; x += stride)
            x[0] *= b0;
    }
    if (up > 0) {
        double bn = b[n - 1];
        for (double* x = r; x != end; x += stride)
            x[n - 1] *= bn;
    }
    for (std::size_t t = 1; t < up; ++t) {
        std::size_t i = t, j = n - 1 - t;
        double ai = a[i], bi = b[i], cj = c[j], bj = b[j];
        for (double* x = r; x != end; x += stride) {
            x[i] = (x[i] - ai * x[i - 1]) * bi;
            x[j] = (x[j] - cj * x[j + 1]) * bj;
        }
    }
    if (up < m && m > 1) {
        double ai = a[m - 1], bi = b[m - 1];
        for (double* x = r; x != end; x += stride)
            x[m - 1] = (x[m - 1] - ai * x[m - 2]) * bi;
    }
    double am = m > 0 ? a[m] : 0.0, cm = up > 0 ? c[m] : 0.0, bm = b[m];
    for (double* x = r; x != end; x += stride) {
        double v = x[m];
        if (m > 0)
            v -= am * x[m - 1];
        if (up > 0)
            v -= cm * x[m + 1];
        x[m] = v * bm;
    }
    // Outward from the middle row.
    for (std::size_t t = 1; t <= up; ++t) {
        std::size_t i = m - t, j = m + t;
        double ci = c[i], aj = a[j];
        for (double* x = r; x != end; x += stride) {
            x[i] -= ci * x[i + 1];
            x[j] -= aj * x[j - 1];
        }
    }
    if (m > up) {
        double c0 = c[0];
        for (double* x = r; x != end; x += stride)
            x[0] -= c0 * x[1];
    }
}

// One system of a side-by-side factorisation and solve: its rows, and one or two right-hand
// sides (Rhs[1] may be null when only one is used).
struct TridiagonalSystem {
    double *A = nullptr, *B = nullptr, *C = nullptr;
    double* Rhs[2] = {nullptr, nullptr};
};

// Factorises count systems of n rows each and solves them for Sides (1 or 2) right-hand sides,
// leaving every matrix factorised as TridiagonalFactor leaves it and every right-hand side solved
// as TridiagonalSolve would. The elimination of each row goes with that row's factorisation, and
// the systems advance row by row together, so that their chains of divisions overlap instead of
// following one another. The arithmetic of each system is that of the two functions above, in
// the same order: the results are the same to the bit.
template <int Sides>
inline void TridiagonalFactorSolveMany(std::size_t n, TridiagonalSystem* systems, std::size_t count)
{
    static_assert(Sides == 1 || Sides == 2);
    std::size_t m = n / 2, up = n - 1 - m;
    TridiagonalSystem* end = systems + count;
    for (TridiagonalSystem* s = systems; s != end; ++s) {
        double *a = s->A, *b = s->B, *c = s->C;
        if (m > 0) {
            b[0] = 1.0 / b[0];
            c[0] *= b[0];
            for (int q = 0; q < Sides; ++q)
                s->Rhs[q][0] *= b[0];
        }
        if (up > 0) {
            b[n - 1] = 1.0 / b[n - 1];
            a[n - 1] *= b[n - 1];
            for (int q = 0; q < Sides; ++q)
                s->Rhs[q][n - 1] *= b[n - 1];
        }
    }
    for (std::size_t t = 1; t < up; ++t) {
        std::size_t i = t, j = n - 1 - t;
        for (TridiagonalSystem* s = systems; s != end; ++s) {
            double *a = s->A, *b = s->B, *c = s->C;
            b[i] = 1.0 / (b[i] - a[i] * c[i - 1]);
            c[i] *= b[i];
            b[j] = 1.0 / (b[j] - c[j] * a[j + 1]);
            a[j] *= b[j];
            for (int q = 0; q < Sides; ++q) {
                double* r = s->Rhs[q];
                r[i] = (r[i] - a[i] * r[i - 1]) * b[i];
                r[j] = (r[j] - c[j] * r[j + 1]) * b[j];
            }
        }
    }
    for (TridiagonalSystem* s = systems; s != end; ++s) {
        double *a = s->A, *b = s->B, *c = s->C;
        if (up < m && m > 1) {
            b[m - 1] = 1.0 / (b[m - 1] - a[m - 1] * c[m - 2]);
            c[m - 1] *= b[m - 1];
            for (int q = 0; q < Sides; ++q) {
                double* r = s->Rhs[q];
                r[m - 1] = (r[m - 1] - a[m - 1] * r[m - 2]) * b[m - 1];
            }
        }
        double pivot = b[m];
        if (m > 0)
            pivot -= a[m] * c[m - 1];
        if (up > 0)
            pivot -= c[m] * a[m + 1];
        b[m] = 1.0 / pivot;
        for (int q = 0; q < Sides; ++q) {
            double* r = s->Rhs[q];
            double v = r[m];
            if (m > 0)
                v -= a[m] * r[m - 1];
            if (up > 0)
                v -= c[m] * r[m + 1];
            r[m] = v * b[m];
        }
    }
    // Outward from the middle row.
    for (std::size_t t = 1; t <= up; ++t) {
        std::size_t i = m - t, j = m + t;
        for (TridiagonalSystem* s = systems; s != end; ++s) {
            const double *a = s->A, *c = s->C;
            for (int q = 0; q < Sides; ++q) {
                double* r = s->Rhs[q];
                r[i] -= c[i] * r[i + 1];
                r[j] -= a[j] * r[j - 1];
            }
        }
    }
    if (m > up)
        for (TridiagonalSystem* s = systems; s != end; ++s)
            for (int q = 0; q < Sides; ++q)
                s->Rhs[q][0] -= s->C[0] * s->Rhs[q][1];
}

} // namespace tavora::physics
