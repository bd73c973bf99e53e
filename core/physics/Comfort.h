// Comfort indices: PMV and PPD per ISO 7730 (Fanger).
#pragma once

namespace tavora::physics {

struct PmvInput {
    double AirTemperature = 22;     // °C
    double RadiantTemperature = 22; // °C
    double AirVelocity = 0.1;       // m/s, relative
    double RelativeHumidity = 60;   // percent
    double Metabolic = 69.8;        // W/m²
    double ExternalWork = 0;        // W/m²
    double Insulation = 0.0775;     // m²·K/W
};

// Returns PMV; ppd receives PPD in percent.
double PredictedMeanVote(const PmvInput& in, double* ppd);

} // namespace tavora::physics
