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

#include "core/physics/Lanes.h"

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

namespace detail {

// What the pair solves below ask of the compiler where it understands it: a row function inlined
// however large, and a sweep's loop unrolled twice (its loop counting and pointer steps shared by
// two steps of the sweep).
#if defined(__GNUC__)
#define TAVORA_ROW_INLINE __attribute__((always_inline))
#define TAVORA_UNROLL_TWICE _Pragma("GCC unroll 2")
#else
#define TAVORA_ROW_INLINE
#define TAVORA_UNROLL_TWICE
#endif

// Calls f(0), f(1), …, f(N − 1): written out, so that the values each call carries from row to
// row stay in registers (an index known to the compiler picks an array's element as a variable).
template <int N, int I = 0, class F> TAVORA_ROW_INLINE inline void Each(F&& f)
{
    if constexpr (I < N) {
        f(I);
        Each<N, I + 1>(f);
    }
}

// The factorisation of TridiagonalFactor and the solve of TridiagonalSolve for Pairs pairs of
// systems of n rows at once, the pair g being systems[2g] and systems[2g + 1], or with lastAlone
// the last system alone, twice in its pair (2·Pairs − 1 systems), each row's elimination of the right-hand
// sides done with its factorisation. What a row hands to the next (the factorised c[i−1] and r[i−1] going
// down, a[j+1] and r[j+1] going up, the solution going outward) stays in registers; the coefficients are read
// once. The two systems of a pair go in the two lanes of a Lanes (Lanes.h), which gives each lane the IEEE
// operations of the scalar code, so the form changes no result; its loads and stores take the lanes from and
// to the two systems' rows.
//
// The pairs go side by side, row by row: each step of a sweep does its row for every pair before
// the next row. A sweep is a chain of dependent operations (going down, the pivot of row i waits
// for c[i−1], a multiplication, a subtraction, a division and a multiplication after the pivot of
// the row above), so one pair alone keeps the processor waiting on that chain; the pairs' chains
// are independent, and with them written next to each other the processor works on all of them
// at once (up to three pairs: six chains, the downward and upward one of each). Every pair's
// arithmetic is that of a pair alone, in the same order, so the results are the same to the bit.
//
// SecondOnFirstRow: the second right-hand side is zero in every row but the first (a load on row
// 0 alone, as the skin's link is in the heat systems). Its elimination downward starts from that
// row and meets zeros; its elimination upward, from the last row to the middle, is zeros
// throughout (zero over a positive pivot stays +0), so it is skipped and its rows below the first
// are never read: the zeros enter as constants, and the arithmetic left is that of the full form,
// to the bit. The solution is written to every row as before.
//
// What the outward sweep takes back, the eliminated right-hand sides and the factorised c[i]
// above the middle and a[j] below it, waits in local arrays of pairs when the systems have at
// most LocalRows rows (one store and one load a row instead of two each: the pairs' halves live
// in two systems' arrays), else in the systems' own arrays. The local arrays hold the rows in the
// order the sweeps reach them, slot t for row t above the middle and for row n − 1 − t below it,
// so that one index serves a step of both sweeps; the outward sweep then reads no matrix, which
// leaves fewer arrays in use than there are registers to point at them. KeepFactors: the
// factorised rows are also written back to the matrices as TridiagonalFactor leaves them; without
// it the matrices of systems of at most LocalRows rows are only read (and left as they were),
// which saves each row its stores when nothing reads the factorisation afterwards.
//
// Each sweep's row is written once, as a lambda forced inline (TAVORA_ROW_INLINE): the sweeps
// use it for their first row, in their loop and for the row the downward sweep has over when n
// is even, and a call would take the values it carries out of the registers.
inline constexpr std::size_t LocalRows = 64;
inline constexpr int MaxPairs = 3;
template <int Pairs, int Sides, bool SecondOnFirstRow, bool Local, bool KeepFactors>
inline void FactorSolvePairs(std::size_t n, const TridiagonalSystem* systems, bool lastAlone)
{
    static_assert(Pairs >= 1 && Pairs <= MaxPairs);
    static_assert(Local || KeepFactors, "beyond the local arrays the factors wait in the matrices");
    // Whether right-hand side k is the sparse second one.
    constexpr auto zeroBelowFirst = [](int k) { return SecondOnFirstRow && k == 1; };
    const std::size_t m = n / 2, up = n - 1 - m, last = n - 1;
    // The rows of pair g: lane 0 from systems[2g], lane 1 from systems[2g + 1].
    double *a0[Pairs], *a1[Pairs], *b0[Pairs], *b1[Pairs], *c0[Pairs], *c1[Pairs];
    double *r0[Pairs][Sides], *r1[Pairs][Sides];
    Each<Pairs>([&](int g) TAVORA_ROW_INLINE {
        const TridiagonalSystem& p = systems[2 * g];
        const TridiagonalSystem& q = g == Pairs - 1 && lastAlone ? p : systems[2 * g + 1];
        a0[g] = p.A, a1[g] = q.A, b0[g] = p.B, b1[g] = q.B, c0[g] = p.C, c1[g] = q.C;
        Each<Sides>([&](int k) TAVORA_ROW_INLINE {
            r0[g][k] = p.Rhs[k];
            r1[g][k] = q.Rhs[k];
        });
    });
    // A slot of the local arrays for one pair: the eliminated right-hand sides and the factorised
    // row above the middle and below it.
    struct Slot {
        Lanes RhsAbove[Sides], RhsBelow[Sides], FactorAbove, FactorBelow;
    } slots[Local ? (LocalRows + 1) / 2 : 1][Pairs];
    const Lanes one = Lanes::Both(1.0), zero = Lanes::Both(0.0);
    // Going down: c[i−1] and r[i−1] of the row above; going up: a[j+1] and r[j+1] of the row below.
    Lanes cAbove[Pairs], aBelow[Pairs], rAbove[Pairs][Sides], rBelow[Pairs][Sides];
    Each<Pairs>([&](int g) TAVORA_ROW_INLINE {
        cAbove[g] = aBelow[g] = one;
        Each<Sides>([&](int k) TAVORA_ROW_INLINE { rAbove[g][k] = rBelow[g][k] = one; });
    });
    // Row i of every pair eliminated downward (its a[i] against the row above); the first row has
    // none.
    auto down = [&](std::size_t i) TAVORA_ROW_INLINE {
        Each<Pairs>([&](int g) TAVORA_ROW_INLINE {
            Lanes ai = Lanes::Load(a0[g] + i, a1[g] + i), bi = Lanes::Load(b0[g] + i, b1[g] + i);
            if (i > 0)
                bi = bi - ai * cAbove[g];
            bi = one / bi;
            cAbove[g] = Lanes::Load(c0[g] + i, c1[g] + i) * bi;
            if constexpr (KeepFactors) {
                bi.Store(b0[g] + i, b1[g] + i);
                cAbove[g].Store(c0[g] + i, c1[g] + i);
            }
            if constexpr (Local)
                slots[i][g].FactorAbove = cAbove[g];
            Each<Sides>([&](int k) TAVORA_ROW_INLINE {
                Lanes ri = zeroBelowFirst(k) && i > 0 ? zero : Lanes::Load(r0[g][k] + i, r1[g][k] + i);
                rAbove[g][k] = i > 0 ? (ri - ai * rAbove[g][k]) * bi : ri * bi;
                if constexpr (Local)
                    slots[i][g].RhsAbove[k] = rAbove[g][k];
                else
                    rAbove[g][k].Store(r0[g][k] + i, r1[g][k] + i);
            });
        });
    };
    // Row j of every pair eliminated upward (its c[j] against the row below); the last row has
    // none.
    auto upward = [&](std::size_t j) TAVORA_ROW_INLINE {
        const std::size_t t = last - j;
        Each<Pairs>([&](int g) TAVORA_ROW_INLINE {
            Lanes cj = Lanes::Load(c0[g] + j, c1[g] + j), bj = Lanes::Load(b0[g] + j, b1[g] + j);
            if (t > 0)
                bj = bj - cj * aBelow[g];
            bj = one / bj;
            aBelow[g] = Lanes::Load(a0[g] + j, a1[g] + j) * bj;
            if constexpr (KeepFactors) {
                bj.Store(b0[g] + j, b1[g] + j);
                aBelow[g].Store(a0[g] + j, a1[g] + j);
            }
            if constexpr (Local)
                slots[t][g].FactorBelow = aBelow[g];
            Each<Sides>([&](int k) TAVORA_ROW_INLINE {
                if (zeroBelowFirst(k)) {
                    rBelow[g][k] = zero;
                    return;
                }
                Lanes rj = Lanes::Load(r0[g][k] + j, r1[g][k] + j);
                rBelow[g][k] = t > 0 ? (rj - cj * rBelow[g][k]) * bj : rj * bj;
                if constexpr (Local)
                    slots[t][g].RhsBelow[k] = rBelow[g][k];
                else
                    rBelow[g][k].Store(r0[g][k] + j, r1[g][k] + j);
            });
        });
    };
    if (m > 0)
        down(0);
    if (up > 0)
        upward(last);
    TAVORA_UNROLL_TWICE
    for (std::size_t t = 1; t < up; ++t) {
        down(t);
        upward(last - t);
    }
    if (m > up && m > 1) // n even: one more row from above
        down(m - 1);
    // The middle row meets both eliminations; from it outward, x[i] of the rows above and x[j]
    // of the rows below.
    Lanes xi[Pairs][Sides], xj[Pairs][Sides];
    Each<Pairs>([&](int g) TAVORA_ROW_INLINE {
        Lanes am = Lanes::Load(a0[g] + m, a1[g] + m), cm = Lanes::Load(c0[g] + m, c1[g] + m);
        Lanes pivot = Lanes::Load(b0[g] + m, b1[g] + m);
        if (m > 0)
            pivot = pivot - am * cAbove[g];
        if (up > 0)
            pivot = pivot - cm * aBelow[g];
        Lanes bm = one / pivot;
        if constexpr (KeepFactors)
            bm.Store(b0[g] + m, b1[g] + m);
        Each<Sides>([&](int k) TAVORA_ROW_INLINE {
            Lanes v = zeroBelowFirst(k) && m > 0 ? zero : Lanes::Load(r0[g][k] + m, r1[g][k] + m);
            if (m > 0)
                v = v - am * rAbove[g][k];
            if (up > 0)
                v = v - cm * rBelow[g][k];
            xi[g][k] = xj[g][k] = v * bm;
            xi[g][k].Store(r0[g][k] + m, r1[g][k] + m);
        });
    });
    auto above = [&](std::size_t i) TAVORA_ROW_INLINE {
        Each<Pairs>([&](int g) TAVORA_ROW_INLINE {
            Lanes ci = Local ? slots[i][g].FactorAbove : Lanes::Load(c0[g] + i, c1[g] + i);
            Each<Sides>([&](int k) TAVORA_ROW_INLINE {
                Lanes ri = Local ? slots[i][g].RhsAbove[k] : Lanes::Load(r0[g][k] + i, r1[g][k] + i);
                xi[g][k] = ri - ci * xi[g][k];
                xi[g][k].Store(r0[g][k] + i, r1[g][k] + i);
            });
        });
    };
    auto below = [&](std::size_t j) TAVORA_ROW_INLINE {
        const std::size_t t = last - j;
        Each<Pairs>([&](int g) TAVORA_ROW_INLINE {
            Lanes aj = Local ? slots[t][g].FactorBelow : Lanes::Load(a0[g] + j, a1[g] + j);
            Each<Sides>([&](int k) TAVORA_ROW_INLINE {
                Lanes rj = zeroBelowFirst(k) ? zero
                           : Local           ? slots[t][g].RhsBelow[k]
                                             : Lanes::Load(r0[g][k] + j, r1[g][k] + j);
                xj[g][k] = rj - aj * xj[g][k];
                xj[g][k].Store(r0[g][k] + j, r1[g][k] + j);
            });
        });
    };
    TAVORA_UNROLL_TWICE
    for (std::size_t t = 1; t <= up; ++t) {
        above(m - t);
        below(m + t);
    }
    if (m > up) // n even: the first row has no partner below
        above(0);
}

// FactorSolvePairs for n > 0 rows, with the local arrays when the systems fit them.
template <int Pairs, int Sides, bool SecondOnFirstRow, bool KeepFactors>
inline void FactorSolveGroup(std::size_t n, const TridiagonalSystem* systems, bool lastAlone)
{
    if (n <= LocalRows)
        FactorSolvePairs<Pairs, Sides, SecondOnFirstRow, true, KeepFactors>(n, systems, lastAlone);
    else
        FactorSolvePairs<Pairs, Sides, SecondOnFirstRow, false, true>(n, systems, lastAlone);
}

} // namespace detail

// Factorises count systems of n rows each and solves them for Sides (1 or 2) right-hand sides,
// leaving the matrices factorised as TridiagonalFactor leaves them and the right-hand sides
// solved as TridiagonalSolve would. The systems go two at a time in the lanes of a vector register
// (Lanes), the odd one out filling both lanes, and up to three such pairs side by side, row by
// row (detail::FactorSolvePairs): six systems, the clothing of every segment, are one pass. Each
// row's elimination of the right-hand sides goes with that row's factorisation. The arithmetic of
// each system is that of the two functions above, in the same order: the results are the same to
// the bit. The systems must not share their arrays.
// With SecondOnFirstRow (two sides only) the second right-hand side is taken to be zero below its
// first row, which alone is read (detail::FactorSolvePairs): the heat systems' skin link. Without
// KeepFactors, for callers that never read the factorisation, the matrices of at most
// detail::LocalRows rows are left as they were and larger ones factorised.
template <int Sides, bool SecondOnFirstRow = false, bool KeepFactors = true>
inline void TridiagonalFactorSolveMany(std::size_t n, const TridiagonalSystem* systems, std::size_t count)
{
    static_assert(Sides == 1 || Sides == 2);
    static_assert(!SecondOnFirstRow || Sides == 2);
    if (n == 0)
        return;
    constexpr std::size_t most = 2 * detail::MaxPairs;
    for (std::size_t k = 0; k < count; k += most) {
        // The systems of this pass, the last one alone in its pair for an odd count.
        const std::size_t left = count - k < most ? count - k : most, pairs = (left + 1) / 2;
        const bool alone = left % 2 == 1;
        if (pairs == 3)
            detail::FactorSolveGroup<3, Sides, SecondOnFirstRow, KeepFactors>(n, systems + k, alone);
        else if (pairs == 2)
            detail::FactorSolveGroup<2, Sides, SecondOnFirstRow, KeepFactors>(n, systems + k, alone);
        else
            detail::FactorSolveGroup<1, Sides, SecondOnFirstRow, KeepFactors>(n, systems + k, alone);
    }
}

} // namespace tavora::physics
