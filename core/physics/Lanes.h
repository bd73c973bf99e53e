// Two doubles handled as one: the lanes of an SSE2 register where the target has them (every
// x86-64), otherwise two plain doubles. The vapour step works on the cells of a column and the
// modes of a fibre two at a time with it, the heat step its cells and nodes, the column solves and
// the body's chains two systems at a time, where the compiler's own vectoriser does not pay for so
// few values.
//
// Each lane gets the IEEE operation the scalar code would do: SSE2's packed additions,
// multiplications, subtractions and divisions round each lane as the scalar ones do, and Min and
// Max choose as the comparisons written beside them, so code written with Lanes gives the values
// of the same code written for one double, to the bit. (A target with fused multiply-add would
// let the compiler contract a scalar product and sum into one rounding and not the packed one;
// the project's baseline x86-64 build has none.)
#pragma once

#include <cstddef>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define TAVORA_LANES_SSE2 1
#include <emmintrin.h>
#endif

namespace tavora::physics {

#ifdef TAVORA_LANES_SSE2
struct Lanes {
    __m128d V;
    // From two places (a gather) or from two neighbours p[0], p[1]. Aligned: p an even number of
    // doubles from the start of a std::vector<double>'s storage, which operator new aligns to 16
    // bytes on x86-64 (__STDCPP_DEFAULT_NEW_ALIGNMENT__): the load can then be an operand of the
    // arithmetic itself. Where new aligns to less, Aligned is an unaligned load.
    static Lanes Load(const double* lo, const double* hi) { return {_mm_loadh_pd(_mm_load_sd(lo), hi)}; }
    static Lanes Load(const double* p) { return {_mm_loadu_pd(p)}; }
    static constexpr bool NewAligns16 = __STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 16;
    static Lanes Aligned(const double* p) { return {NewAligns16 ? _mm_load_pd(p) : _mm_loadu_pd(p)}; }
    void StoreAligned(double* p) const { NewAligns16 ? _mm_store_pd(p, V) : _mm_storeu_pd(p, V); }
    static Lanes Both(double x) { return {_mm_set1_pd(x)}; }
    void Store(double* lo, double* hi) const
    {
        _mm_store_sd(lo, V);
        _mm_storeh_pd(hi, V);
    }
    void Store(double* p) const { _mm_storeu_pd(p, V); }
    double Lo() const { return _mm_cvtsd_f64(V); }
    double Hi() const { return _mm_cvtsd_f64(_mm_unpackhi_pd(V, V)); }
    // Lo() + Hi(), the high lane brought down by a shuffle into a register of its own (which
    // spares the copy that unpacking it in place needs).
    double Sum() const
    {
        const __m128d high = _mm_castsi128_pd(_mm_shuffle_epi32(_mm_castpd_si128(V), 0xEE));
        return _mm_cvtsd_f64(_mm_add_sd(V, high));
    }

    friend Lanes operator+(Lanes x, Lanes y) { return {_mm_add_pd(x.V, y.V)}; }
    friend Lanes operator-(Lanes x, Lanes y) { return {_mm_sub_pd(x.V, y.V)}; }
    friend Lanes operator*(Lanes x, Lanes y) { return {_mm_mul_pd(x.V, y.V)}; }
    friend Lanes operator/(Lanes x, Lanes y) { return {_mm_div_pd(x.V, y.V)}; }
    // The sign flipped, as the scalar −x does it (exact, zeros and all).
    friend Lanes operator-(Lanes x) { return {_mm_xor_pd(x.V, _mm_set1_pd(-0.0))}; }
    // x > y ? x : y and x < y ? x : y in each lane (the second when either is NaN).
    friend Lanes Max(Lanes x, Lanes y) { return {_mm_max_pd(x.V, y.V)}; }
    friend Lanes Min(Lanes x, Lanes y) { return {_mm_min_pd(x.V, y.V)}; }
    // x > y ? then : otherwise in each lane.
    friend Lanes IfGreater(Lanes x, Lanes y, Lanes then, Lanes otherwise)
    {
        const __m128d mask = _mm_cmpgt_pd(x.V, y.V);
        return {_mm_or_pd(_mm_and_pd(mask, then.V), _mm_andnot_pd(mask, otherwise.V))};
    }
    // (before.Hi(), now.Lo()): the values one place back along an array read two at a time.
    friend Lanes Shifted(Lanes before, Lanes now) { return {_mm_shuffle_pd(before.V, now.V, 1)}; }
    // (x.Lo(), y.Lo()) and (x.Hi(), y.Hi()).
    friend Lanes Lows(Lanes x, Lanes y) { return {_mm_unpacklo_pd(x.V, y.V)}; }
    friend Lanes Highs(Lanes x, Lanes y) { return {_mm_unpackhi_pd(x.V, y.V)}; }
    // Whether x > y in either lane; whether lo <= x < hi in both (false for a NaN).
    friend bool AnyAbove(Lanes x, Lanes y) { return _mm_movemask_pd(_mm_cmpgt_pd(x.V, y.V)) != 0; }
    friend bool BothWithin(Lanes x, Lanes lo, Lanes hi)
    {
        return _mm_movemask_pd(_mm_and_pd(_mm_cmpge_pd(x.V, lo.V), _mm_cmplt_pd(x.V, hi.V))) == 3;
    }
    // Each lane truncated toward zero (it must fit an int), as int(x): the integers, and their
    // values as doubles.
    Lanes Truncated(int* lo, int* hi) const
    {
        __m128i i = _mm_cvttpd_epi32(V);
        *lo = _mm_cvtsi128_si32(i);
        *hi = _mm_cvtsi128_si32(_mm_shuffle_epi32(i, 1));
        return {_mm_cvtepi32_pd(i)};
    }
};
#else
struct Lanes {
    double L, H;
    static Lanes Load(const double* lo, const double* hi) { return {*lo, *hi}; }
    static Lanes Load(const double* p) { return {p[0], p[1]}; }
    static Lanes Aligned(const double* p) { return {p[0], p[1]}; }
    static Lanes Both(double x) { return {x, x}; }
    void Store(double* lo, double* hi) const
    {
        *lo = L;
        *hi = H;
    }
    void Store(double* p) const
    {
        p[0] = L;
        p[1] = H;
    }
    void StoreAligned(double* p) const
    {
        p[0] = L;
        p[1] = H;
    }
    double Lo() const { return L; }
    double Hi() const { return H; }
    double Sum() const { return L + H; }

    friend Lanes operator+(Lanes x, Lanes y) { return {x.L + y.L, x.H + y.H}; }
    friend Lanes operator-(Lanes x, Lanes y) { return {x.L - y.L, x.H - y.H}; }
    friend Lanes operator*(Lanes x, Lanes y) { return {x.L * y.L, x.H * y.H}; }
    friend Lanes operator/(Lanes x, Lanes y) { return {x.L / y.L, x.H / y.H}; }
    friend Lanes operator-(Lanes x) { return {-x.L, -x.H}; }
    friend Lanes Max(Lanes x, Lanes y) { return {x.L > y.L ? x.L : y.L, x.H > y.H ? x.H : y.H}; }
    friend Lanes Min(Lanes x, Lanes y) { return {x.L < y.L ? x.L : y.L, x.H < y.H ? x.H : y.H}; }
    friend Lanes IfGreater(Lanes x, Lanes y, Lanes then, Lanes otherwise)
    {
        return {x.L > y.L ? then.L : otherwise.L, x.H > y.H ? then.H : otherwise.H};
    }
    friend Lanes Shifted(Lanes before, Lanes now) { return {before.H, now.L}; }
    friend Lanes Lows(Lanes x, Lanes y) { return {x.L, y.L}; }
    friend Lanes Highs(Lanes x, Lanes y) { return {x.H, y.H}; }
    friend bool AnyAbove(Lanes x, Lanes y) { return x.L > y.L || x.H > y.H; }
    friend bool BothWithin(Lanes x, Lanes lo, Lanes hi)
    {
        return x.L >= lo.L && x.L < hi.L && x.H >= lo.H && x.H < hi.H;
    }
    Lanes Truncated(int* lo, int* hi) const
    {
        *lo = int(L);
        *hi = int(H);
        return {double(*lo), double(*hi)};
    }
};
#endif

} // namespace tavora::physics
