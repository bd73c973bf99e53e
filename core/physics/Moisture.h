// Water vapour in air, fibre regain and the heat of sorption.
#pragma once

#include <algorithm>
#include <cmath>

#include "model/Records.h"

namespace tavora::physics {

inline constexpr double WaterMolarMass = 0.018015;     // kg/mol
inline constexpr double GasConstant = 8.314462;        // J/(mol·K)
inline constexpr double VapourGasConstant = GasConstant / WaterMolarMass;  // J/(kg·K)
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

inline double SaturationDensity(double celsius)
{
    return VapourDensity(SaturationPressure(celsius), celsius);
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

// Differential heat of sorption above the latent heat, J/kg, falling from about 1.16 MJ/kg on dry
// fibres toward zero at saturation (wool's measured curve, used for every fibre).
inline double SorptionHeat(double rh)
{
    double r = std::clamp(rh, 0.0, 1.0);
    return 1.95e5 * (1.0 - r) * (1.0 / (0.2 + r) + 1.0 / (1.05 - r));
}

}  // namespace tavora::physics
