#include "core/physics/Comfort.h"

#include <algorithm>
#include <cmath>

namespace tavora::physics {

double PredictedMeanVote(const PmvInput& in, double* ppd)
{
    // The standard's own saturation pressure (its program's FNPS, kPa): the table of worked cases
    // is computed with it.
    double pa = in.RelativeHumidity * 10.0 * std::exp(16.6536 - 4030.183 / (in.AirTemperature + 235.0)); // Pa
    double icl = std::max(in.Insulation, 0.0);
    double m = in.Metabolic, w = in.ExternalWork, mw = m - w;
    double fcl = icl <= 0.078 ? 1.0 + 1.29 * icl : 1.05 + 0.645 * icl;
    double hcf = 12.1 * std::sqrt(std::max(in.AirVelocity, 0.0));
    double taa = in.AirTemperature + 273.0, tra = in.RadiantTemperature + 273.0;
    // Clothing surface temperature by the standard's fixed-point iteration.
    double tcla = taa + (35.5 - in.AirTemperature) / (3.5 * icl + 0.1);
    double p1 = icl * fcl, p2 = p1 * 3.96, p3 = p1 * 100.0, p4 = p1 * taa;
    double p5 = 308.7 - 0.028 * mw + p2 * std::pow(tra / 100.0, 4);
    double xn = tcla / 100.0, xf = xn, hc = hcf;
    for (int i = 0; i < 150; ++i) {
        xf = (xf + xn) / 2.0;
        double hcn = 2.38 * std::pow(std::fabs(100.0 * xf - taa), 0.25);
        hc = std::max(hcf, hcn);
        xn = (p5 + p4 * hc - p2 * std::pow(xf, 4)) / (100.0 + p3 * hc);
        if (std::fabs(xn - xf) < 1.5e-5)
            break;
    }
    double tcl = 100.0 * xn - 273.0;
    double hl1 = 3.05e-3 * (5733.0 - 6.99 * mw - pa);
    double hl2 = mw > 58.15 ? 0.42 * (mw - 58.15) : 0.0;
    double hl3 = 1.7e-5 * m * (5867.0 - pa);
    double hl4 = 0.0014 * m * (34.0 - in.AirTemperature);
    double hl5 = 3.96 * fcl * (std::pow(xn, 4) - std::pow(tra / 100.0, 4));
    double hl6 = fcl * hc * (tcl - in.AirTemperature);
    double ts = 0.303 * std::exp(-0.036 * m) + 0.028;
    double pmv = ts * (mw - hl1 - hl2 - hl3 - hl4 - hl5 - hl6);
    if (ppd)
        *ppd = 100.0 - 95.0 * std::exp(-0.03353 * std::pow(pmv, 4) - 0.2179 * pmv * pmv);
    return pmv;
}

} // namespace tavora::physics
