// Every unit conversion of the simulation core.
//
// The case is stored in the centimetre-gram-second-calorie system (fabric, fibre, PCM and boundary
// coefficients), the body tables in W, W·h/K and L/h, the stage's environment in °C, percent, m/s
// and Pa. The solver works in SI (m, kg, s, J, W, K with temperatures in °C); every value crosses
// into it here and nowhere else.
#pragma once

namespace tavora::units {

// Thermochemical calorie: 0.000239 cal/(s·cm²·K) is 10.0 W/(m²·K).
inline constexpr double JoulePerCalorie = 4.184;
inline constexpr double SecondsPerHour = 3600.0;
inline constexpr double SecondsPerMinute = 60.0;
// The case writes kelvin as °C + 273.16 (garment initial temperature); physics uses 273.15.
inline constexpr double CaseKelvinOffset = 273.16;
inline constexpr double KelvinOffset = 273.15;
inline constexpr double StandardPressurePa = 101325.0;

inline constexpr double CmToM(double cm)
{
    return cm * 0.01;
}
inline constexpr double GPerCm3ToKgPerM3(double v)
{
    return v * 1000.0;
}
inline constexpr double CalPerGKToJPerKgK(double v)
{
    return v * JoulePerCalorie * 1000.0;
}
inline constexpr double CalPerGToJPerKg(double v)
{
    return v * JoulePerCalorie * 1000.0;
}
// cal/(s·cm·K) → W/(m·K)
inline constexpr double CalPerScmKToWPerMK(double v)
{
    return v * JoulePerCalorie * 100.0;
}
// cal/(s·cm²·K) → W/(m²·K)
inline constexpr double CalPerScm2KToWPerM2K(double v)
{
    return v * JoulePerCalorie * 1.0e4;
}
inline constexpr double WPerM2KToCalPerScm2K(double v)
{
    return v / (JoulePerCalorie * 1.0e4);
}
// cm/s → m/s, cm²/s → m²/s
inline constexpr double CmPerSToMPerS(double v)
{
    return v * 0.01;
}
inline constexpr double Cm2PerSToM2PerS(double v)
{
    return v * 1.0e-4;
}
// W·h/K → J/K
inline constexpr double WhPerKToJPerK(double v)
{
    return v * SecondsPerHour;
}
// Heat carried by blood: 1.067 W·h/(L·K) (0.92 kcal/(L·°C)); a flow in L/h gives W/K directly.
inline constexpr double BloodHeatWhPerLK = 1.067;
inline constexpr double CaseKelvinToCelsius(double k)
{
    return k - CaseKelvinOffset;
}
inline constexpr double CelsiusToKelvin(double c)
{
    return c + KelvinOffset;
}
// Skin vapour resistance of the body table, Pa·cm²/W → Pa·m²/W.
inline constexpr double PaCm2PerWToPaM2PerW(double v)
{
    return v * 1.0e-4;
}
// Clothing insulation: 1 clo = 0.155 m²·K/W.
inline constexpr double M2KPerWPerClo = 0.155;
// Metabolic rate: 1 met = 58.15 W/m².
inline constexpr double WPerM2PerMet = 58.15;

} // namespace tavora::units
