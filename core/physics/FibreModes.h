// Water diffusing along the radius of one fibre, carried as the amplitudes of the radial modes.
//
// The fibre is cut into m radial cells of volume shares V_j (Σ V_j = 1) joined by conductances
// (1/s): link j joins cells j and j + 1, the last link joins the outermost cell to the fibre's
// surface, where the concentration is s. With K the symmetric conductance matrix of the links
// (the surface link on the last diagonal), backward Euler over a step dt is
//
//     (V + dt·K) c_new = V·c_old + dt·L·s·e_last,   L the surface link.
//
// V⁻¹K is symmetric in the V inner product, so it has real eigenvalues λ_i ≥ 0 and modes Q with
// Qᵀ V Q = I and Qᵀ K Q = Λ (the eigenvectors W of V^-½ K V^-½, Q = V^-½ W). With the profile
// written as c = Q·a, the amplitudes a = Qᵀ V c step independently:
//
//     a_new,i = μ_i a_old,i + μ_i dt L Q_last,i · s,   μ_i = 1 / (1 + dt λ_i),
//
// which is the backward-Euler step itself (not an approximation of it), only in other
// coordinates. The fibre's mean Σ V_j c_j is Σ w_i a_i with w = Qᵀ V 1, and the uptake rate of the
// step Σ V (c_new − c_old)/dt is linear in a_old and s. A step is then two short multiply-add
// loops over the modes instead of a tridiagonal solve and a dot product over the radius. The
// modes depend only on the grid; what depends on dt (FibreStep) takes one division per mode.
//
// The amplitudes of a fibre are stored in Stride doubles: m rounded up to an even count, the
// extra mode idle (rate, weight and gain 0), so that the loops run over pairs, which the compiler
// turns into packed arithmetic at the project's optimisation level.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "core/physics/Lanes.h"

namespace tavora::physics {

// The coefficients of one step of dt in the modes of a fibre grid.
struct FibreStep {
    double Dt = -1;
    std::size_t Stride = 0;
    std::vector<double> Decay;  // μ_i
    std::vector<double> Gain;   // μ_i dt L Q_last,i: what a unit surface value adds to mode i
    std::vector<double> Uptake; // w_i (μ_i − 1)/dt: the uptake rate per unit old amplitude, 1/s
    double SurfaceUptake = 0;   // Σ w_i Gain_i / dt: the uptake rate per unit surface value, 1/s

    // The part of the step's uptake rate that the present amplitudes bring (Σ Uptake_i a_i).
    double PresentUptake(const double* amplitudes) const
    {
        const double* u = Uptake.data();
        double even = 0, odd = 0;
        for (std::size_t q = 0; q < Stride / 2; ++q) {
            std::size_t i = 2 * q;
            even += u[i] * amplitudes[i];
            odd += u[i + 1] * amplitudes[i + 1];
        }
        return even + odd;
    }

    // The step itself, in place, with the surface at s over the step. Returns PresentUptake of
    // the new amplitudes (to the bit: the same products summed in the same order), what they
    // bring to a following step of the same dt, while they are at hand. Two modes at a time, one
    // in each lane (Lanes): the even modes' sum in one, the odd modes' in the other; four modes a
    // round, two more when Stride leaves them. The amplitudes start an even number of doubles into
    // a std::vector<double> (Lanes::Aligned), as the column stores them, Stride to a fibre.
    double Advance(double s, double* amplitudes) const
    {
        const double *decay = Decay.data(), *gain = Gain.data(), *u = Uptake.data();
        const std::size_t stride = Stride, fours = Stride / 4 * 4;
        const Lanes surface = Lanes::Both(s);
        Lanes sum = Lanes::Both(0.0);
        auto pair = [&](std::size_t i) {
            Lanes a = Lanes::Aligned(decay + i) * Lanes::Aligned(amplitudes + i) +
                      Lanes::Aligned(gain + i) * surface;
            a.StoreAligned(amplitudes + i);
            sum = sum + Lanes::Aligned(u + i) * a;
        };
        for (std::size_t i = 0; i < fours; i += 4) {
            pair(i);
            pair(i + 2);
        }
        if (fours < stride)
            pair(fours);
        return sum.Sum();
    }

    // Advance over a line of count cells of this fibre, one after the other: the amplitudes of
    // cell p at amplitudes + p·Stride, its surface value surface(p), and next[p] what Advance
    // returns for it, to the bit. For the strides of the usual grids (up to 8 modes) the stride is
    // a constant of the code: the modes' loop unrolled, the coefficients read through pointers
    // taken once for the line; other strides take Advance cell by cell.
    template <class Surface>
    void AdvanceLine(std::size_t count, Surface&& surface, double* amplitudes, double* next) const
    {
        switch (Stride) {
        case 2:
            return AdvanceLineOf<1>(count, surface, amplitudes, next);
        case 4:
            return AdvanceLineOf<2>(count, surface, amplitudes, next);
        case 6:
            return AdvanceLineOf<3>(count, surface, amplitudes, next);
        case 8:
            return AdvanceLineOf<4>(count, surface, amplitudes, next);
        default:
            for (std::size_t p = 0; p < count; ++p, amplitudes += Stride)
                next[p] = Advance(surface(p), amplitudes);
        }
    }

private:
    // AdvanceLine for Stride = 2·Pairs: the pairs of modes in order, as Advance takes them, but
    // with the sums started from the first pair's products rather than from zero, and 0 added to
    // their total instead. The two differ from Advance's only in the sign of a zero, and adding 0
    // mends that: (0 + x) + y = (x + y) + 0 for every x and y (a sum is −0 only when both of its
    // terms are), in each lane and then across the two.
    template <std::size_t Pairs, class Surface>
    void AdvanceLineOf(std::size_t count, Surface& surface, double* amplitudes, double* next) const
    {
        const double *decay = Decay.data(), *gain = Gain.data(), *u = Uptake.data();
        // The cells counted down (the count's decrement is the loop's test).
        for (std::size_t left = count; left != 0; --left, amplitudes += 2 * Pairs) {
            const std::size_t p = count - left;
            const Lanes s = Lanes::Both(surface(p));
            auto pair = [&](std::size_t i) {
                Lanes a =
                    Lanes::Aligned(decay + i) * Lanes::Aligned(amplitudes + i) + Lanes::Aligned(gain + i) * s;
                a.StoreAligned(amplitudes + i);
                return Lanes::Aligned(u + i) * a;
            };
            Lanes sum = pair(0);
            [&]<std::size_t... q>(std::index_sequence<q...>)
            {
                ((sum = sum + pair(2 * q + 2)), ...);
            }
            (std::make_index_sequence<Pairs - 1>{});
            next[p] = sum.Sum() + 0.0;
        }
    }
};

class FibreModes {
public:
    // The radial grid of a fibre of this radius (m) and water diffusivity (m²/s): points cells of
    // equal width, volume shares ((j+1)² − j²)/m², links 2(j+1)D/R² between neighbours and 4mD/R²
    // from the outermost cell's centre to the surface.
    static FibreModes Cylinder(double radius, double diffusivity, int points, bool shapes = false);
    // The modes of any such grid: volume shares (> 0) and links (≥ 0), points of each. The step
    // needs of each mode only its rate, its value in the outermost cell and its mean; shapes: keep
    // the whole modes too, for ToModes and ToProfile (O(m³) where the rest takes O(m²)).
    static FibreModes FromGrid(const std::vector<double>& volume, const std::vector<double>& link,
                               bool shapes);

    // Amplitudes stored per fibre of a grid of this many points (at least one).
    static std::size_t StrideFor(int points) { return (std::size_t(points > 1 ? points : 1) + 1) / 2 * 2; }

    int Points() const { return int(Volume.size()); }
    std::size_t Stride() const { return Rate.size(); }
    const std::vector<double>& Volumes() const { return Volume; }
    const std::vector<double>& Links() const { return Link; }
    double ModeRate(std::size_t i) const { return Rate[i]; } // λ_i, 1/s

    // The coefficients of a step of dt (> 0), into *step (its vectors reused).
    void Prepare(double dt, FibreStep* step) const;
    // The amplitudes of a profile uniform at c: c·w.
    void Uniform(double c, double* amplitudes) const;
    // a = Qᵀ V c: profile (Points values) to amplitudes (Stride values). Modes built without their
    // shapes give zeros here and in ToProfile.
    void ToModes(const double* profile, double* amplitudes) const;
    // c = Q a.
    void ToProfile(const double* amplitudes, double* profile) const;
    // Σ V_j c_j = Σ w_i a_i.
    double Mean(const double* amplitudes) const
    {
        const double* w = Weight.data();
        double even = 0, odd = 0;
        for (std::size_t q = 0; q < Stride() / 2; ++q) {
            std::size_t i = 2 * q;
            even += w[i] * amplitudes[i];
            odd += w[i + 1] * amplitudes[i + 1];
        }
        return even + odd;
    }

private:
    std::vector<double> Volume, Link; // the grid, Points each
    std::vector<double> Rate;         // λ_i, ascending, Stride (the idle mode 0)
    std::vector<double> Weight;       // w_i = Σ_j V_j Q_ji
    std::vector<double> Edge;         // Q_last,i: mode i in the outermost cell
    std::vector<double> Shape;        // Q_ji at j·Stride + i, when asked for
};

} // namespace tavora::physics
