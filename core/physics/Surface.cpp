#include "core/physics/Surface.h"

#include <algorithm>
#include <cmath>

#include "core/physics/Moisture.h"

namespace tavora::physics {

namespace {
constexpr double MetToWPerM2 = 58.15;
} // namespace

double RelativeAirSpeed(double airSpeed, double metabolic)
{
    return std::max(airSpeed, 0.0) + 0.3 * std::max(0.0, metabolic / MetToWPerM2 - 1.0);
}

double ConvectiveCoefficient(double relativeSpeed, double surfaceMinusAir, bool standing)
{
    // Forced: whole-body manikin fits, seated 10.1·v^0.61, standing 10.4·v^0.56. Free: 2.38·|Δt|^0.25.
    double v = std::max(relativeSpeed, 0.0);
    double forced = standing ? 10.4 * std::pow(v, 0.56) : 10.1 * std::pow(v, 0.61);
    double free = 2.38 * std::pow(std::fabs(surfaceMinusAir), 0.25);
    return std::max(forced, free);
}

double RadiativeCoefficient(double surface, double radiant, double emissivity, bool standing)
{
    // Effective radiating area over the body's surface: 0.70 sitting, 0.73 standing.
    double share = standing ? 0.73 : 0.70;
    double mean = (surface + radiant) / 2.0 + 273.15;
    return 4.0 * emissivity * StefanBoltzmann * share * mean * mean * mean;
}

Respiratory RespiratoryLoss(double metabolic, double airTemperature, double vapourPressure)
{
    double m = std::max(metabolic, 0.0);
    return {0.0014 * m * (34.0 - airTemperature), 1.7e-5 * m * (5867.0 - vapourPressure)};
}

} // namespace tavora::physics
