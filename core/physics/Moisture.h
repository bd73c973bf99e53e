// Water vapour in air, fibre regain and the heat of sorption.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/physics/Lanes.h"
#include "model/Records.h"

namespace tavora::physics {

inline constexpr double WaterMolarMass = 0.018015;                        // kg/mol
inline constexpr double GasConstant = 8.314462;                           // J/(mol·K)
inline constexpr double VapourGasConstant = GasConstant / WaterMolarMass; // J/(kg·K)
// Latent heat of evaporation at 30 °C, held constant so that the latent heat carried by the
// vapour is the same wherever it goes.
inline constexpr double LatentHeat = 2.43e6;           // J/kg
inline constexpr double StefanBoltzmann = 5.670374e-8; // W/(m²·K⁴)
inline constexpr double SkinEmissivity = 0.98;

// Saturation vapour pressure over water, Pa (Tetens, 0 to 60 °C within 0.1 %).
inline double SaturationPressure(double celsius)
{
    return 610.78 * std::exp(17.27 * celsius / (celsius + 237.3));
}

// Vapour density, kg/m³, of vapour at partial pressure p (Pa) and temperature (°C).
inline double VapourDensity(double pressurePa, double celsius)
{
    return pressurePa / (VapourGasConstant * (celsius + 273.15));
}

// Saturation vapour density, kg/m³, from the formulas above.
inline double SaturationDensityExact(double celsius)
{
    return VapourDensity(SaturationPressure(celsius), celsius);
}

// The saturation density as a piecewise cubic (Hermite, exact values and slopes at the knots) on
// a 1/16 K grid over the range garments and skin meet, the formula outside it. Within 1e-12 of
// the formula, relatively; the clothing asks for it in every cell at every step, where an exp
// and a division cost more than the rest of the cell's vapour work.
struct SaturationTable {
    static constexpr double Low = -40.0, High = 70.0; // °C
    static constexpr double PerKelvin = 16.0;         // knots per K
    static constexpr int Intervals = int((High - Low) * PerKelvin);
    // Per interval the cubic's coefficients in the interval's own variable t in [0, 1).
    struct Cubic {
        double c0, c1, c2, c3;
    };
    Cubic Pieces[Intervals];
    SaturationTable();

    // The saturation density, kg/m³, at a temperature in °C.
    double At(double celsius) const
    {
        double x = (celsius - Low) * PerKelvin;
        // Written so that NaN fails the test and goes to the formula.
        if (!(x >= 0.0 && x < double(Intervals)))
            return SaturationDensityExact(celsius);
        int i = int(x);
        double t = x - i;
        const Cubic& p = Pieces[i];
        return p.c0 + t * (p.c1 + t * (p.c2 + t * p.c3));
    }
    // The same at two temperatures at once, each lane with the operations of At (to the bit), when
    // both are on the table (false, and *value untouched, when not). The intervals, known to be
    // from 0 on, index the table as unsigned numbers, which need no sign extension.
    bool OnTable(Lanes celsius, Lanes* value) const
    {
        const Lanes x = (celsius - Lanes::Both(Low)) * Lanes::Both(PerKelvin);
        // Written so that NaN fails the test, as At's.
        if (!BothWithin(x, Lanes::Both(0.0), Lanes::Both(double(Intervals)))) [[unlikely]]
            return false;
        int i0 = 0, i1 = 0;
        const Lanes t = x - x.Truncated(&i0, &i1);
        const Cubic &p = Pieces[unsigned(i0)], &q = Pieces[unsigned(i1)];
        const Lanes c0 = Lanes::Load(&p.c0, &q.c0), c1 = Lanes::Load(&p.c1, &q.c1);
        const Lanes c2 = Lanes::Load(&p.c2, &q.c2), c3 = Lanes::Load(&p.c3, &q.c3);
        *value = c0 + t * (c1 + t * (c2 + t * c3));
        return true;
    }
    // The same for any two temperatures: a pair that OnTable does not answer is answered one by one.
    Lanes At(Lanes celsius) const
    {
        Lanes value;
        if (OnTable(celsius, &value))
            return value;
        double lo = At(celsius.Lo()), hi = At(celsius.Hi());
        return Lanes::Load(&lo, &hi);
    }
};

const SaturationTable& SaturationCubics();

inline double SaturationDensity(double celsius)
{
    static const SaturationTable& table = SaturationCubics();
    return table.At(celsius);
}

// Equilibrium regain (kg water per kg dry fibre) of a fibre at relative humidity rh (0 to 1), by
// linear interpolation in its table; the slope dW/drh comes back through slope. Above saturation
// the fibre stays at its table's last regain (condensation is the liquid model's).
inline double EquilibriumRegain(const FiberType& fiber, double rh, double* slope)
{
    const double* h = fiber.RegainHumidity;
    const double* w = fiber.Regain;
    if (rh <= h[0]) {
        if (slope) {
            double dh = h[1] - h[0];
            *slope = dh > 0 ? std::max(0.0, (w[1] - w[0]) / dh) : 0.0;
        }
        return w[0];
    }
    for (int i = 1; i < RegainPointCount; ++i) {
        if (rh <= h[i] || i == RegainPointCount - 1) {
            if (rh > h[i]) {
                if (slope)
                    *slope = 0;
                return w[i];
            }
            double dh = h[i] - h[i - 1];
            double s = dh > 0 ? (w[i] - w[i - 1]) / dh : 0.0;
            if (slope)
                *slope = std::max(0.0, s);
            return w[i - 1] + s * (rh - h[i - 1]);
        }
    }
    if (slope)
        *slope = 0;
    return w[RegainPointCount - 1];
}

// A fibre's regain table prepared for many look-ups: the slope of every interval computed once,
// and the search started from the interval of the previous look-up (the humidity of a cell moves
// little from one step to the next). Gives what EquilibriumRegain gives.
struct RegainCurve {
    const FiberType* Fiber = nullptr;
    // Per interval i, (h[i−1], h[i]]: its ends, the regain at its start, its slope and the slope a
    // look-up gives, max(0, slope). A table whose humidities decrease somewhere keeps NaN for its
    // ends, so that no look-up is answered from the previous interval: it is scanned every time.
    double Lower[RegainPointCount] = {}, Upper[RegainPointCount] = {}, Start[RegainPointCount] = {};
    double Slope[RegainPointCount] = {}, Rising[RegainPointCount] = {};
    bool Ascending = false; // humidities never decrease: the search may start anywhere

    void Set(const FiberType& fiber)
    {
        Fiber = &fiber;
        const double* h = fiber.RegainHumidity;
        const double* w = fiber.Regain;
        Ascending = true;
        for (int i = 1; i < RegainPointCount; ++i) {
            double dh = h[i] - h[i - 1];
            Slope[i] = dh > 0 ? (w[i] - w[i - 1]) / dh : 0.0;
            Rising[i] = std::max(0.0, Slope[i]);
            Start[i] = w[i - 1];
            Ascending = Ascending && dh >= 0;
        }
        for (int i = 1; i < RegainPointCount; ++i) {
            Lower[i] = Ascending ? h[i - 1] : std::numeric_limits<double>::quiet_NaN();
            Upper[i] = Ascending ? h[i] : std::numeric_limits<double>::quiet_NaN();
        }
    }

    // The regain at rh and the slope dW/drh (at least 0) there.
    struct Point {
        double Regain, Slope;
    };
    // *hint: the interval of the previous look-up (any value from 1 on), updated.
    Point At(double rh, int* hint) const
    {
        // Most look-ups fall in the interval of the one before: that case is answered first; the
        // search only when the interval moved. Both inline in the caller's loop, so that no call
        // there takes the caller's registers for the rare case.
        const int last = *hint;
        if (unsigned(last - 1) < unsigned(RegainPointCount - 1) && Holds(rh, last))
            return In(rh, last);
        return Search(rh, hint);
    }
    // Whether rh lies in interval i (1 … RegainPointCount − 1, as Search leaves a hint), and the
    // look-up there, which is At's answer when it does: for a caller whose hints only Search sets.
    bool Holds(double rh, int i) const { return Lower[i] < rh && rh <= Upper[i]; }
    Point In(double rh, int i) const { return {Start[i] + Slope[i] * (rh - Lower[i]), Rising[i]}; }
    // The interval searched from *hint, as At.
    Point Search(double rh, int* hint) const
    {
        const double* h = Fiber->RegainHumidity;
        const double* w = Fiber->Regain;
        double slope = 0;
        if (!Ascending) {
            double regain = EquilibriumRegain(*Fiber, rh, &slope);
            return {regain, slope};
        }
        if (rh <= h[0])
            return {w[0], Rising[1]};
        // The first i with rh <= h[i]: h[i−1] < rh <= h[i], or the last point.
        int i = std::clamp(*hint, 1, RegainPointCount - 1);
        while (i > 1 && rh <= h[i - 1])
            --i;
        while (i < RegainPointCount - 1 && rh > h[i])
            ++i;
        *hint = i;
        if (rh > h[i])
            return {w[i], 0.0};
        return {w[i - 1] + Slope[i] * (rh - h[i - 1]), Rising[i]};
    }
};

// Differential heat of sorption above the latent heat, J/kg, falling from about 1.16 MJ/kg on dry
// fibres toward zero at saturation (wool's measured curve, used for every fibre).
inline double SorptionHeat(double rh)
{
    double r = std::clamp(rh, 0.0, 1.0);
    // 1/(0.2 + r) + 1/(1.05 − r) over one denominator.
    return 1.95e5 * (1.0 - r) * 1.25 / ((0.2 + r) * (1.05 - r));
}

// The same at two humidities at once, each lane with the operations above (std::clamp's
// comparisons are Max and Min's).
inline Lanes SorptionHeat(Lanes rh)
{
    Lanes r = Min(Lanes::Both(1.0), Max(Lanes::Both(0.0), rh));
    return Lanes::Both(1.95e5) * (Lanes::Both(1.0) - r) * Lanes::Both(1.25) /
           ((Lanes::Both(0.2) + r) * (Lanes::Both(1.05) - r));
}

} // namespace tavora::physics
