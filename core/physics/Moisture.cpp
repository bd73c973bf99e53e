#include "core/physics/Moisture.h"

namespace tavora::physics {

SaturationTable::SaturationTable()
{
    const double h = 1.0 / PerKelvin;
    // Value and slope (per unit of t, so times the knot spacing) at a knot. d ln ρ_s/dT is the
    // Tetens exponent's derivative less that of the absolute temperature.
    auto knot = [h](int k, double* value, double* slope) {
        double celsius = Low + k * h;
        double rho = SaturationDensityExact(celsius);
        double exponent = 17.27 * 237.3 / ((celsius + 237.3) * (celsius + 237.3)) - 1.0 / (celsius + 273.15);
        *value = rho;
        *slope = rho * exponent * h;
    };
    double y0 = 0, d0 = 0;
    knot(0, &y0, &d0);
    for (int k = 0; k < Intervals; ++k) {
        double y1 = 0, d1 = 0;
        knot(k + 1, &y1, &d1);
        Pieces[k] = {y0, d0, 3.0 * (y1 - y0) - 2.0 * d0 - d1, 2.0 * (y0 - y1) + d0 + d1};
        y0 = y1;
        d0 = d1;
    }
}

const SaturationTable& SaturationCubics()
{
    static const SaturationTable table;
    return table;
}

} // namespace tavora::physics
