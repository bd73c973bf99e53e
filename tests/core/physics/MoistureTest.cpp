// The tabulated saturation vapour density against its formula.
#include "core/physics/Moisture.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace tavora::physics;

TEST(Moisture, TabulatedSaturationDensityFollowsTheFormula)
{
    // Many points per knot interval, off the knots (a step that is no divisor of the spacing),
    // across the whole table and a little beyond either end.
    double worst = 0, worstAt = 0;
    for (double t = SaturationTable::Low - 2.0; t <= SaturationTable::High + 2.0; t += 0.001953125 * 0.77) {
        double exact = SaturationDensityExact(t);
        double error = std::fabs(SaturationDensity(t) - exact) / exact;
        if (error > worst) {
            worst = error;
            worstAt = t;
        }
    }
    EXPECT_LE(worst, 1e-10) << "at " << worstAt << " °C";
    // The knots and the ends themselves.
    for (double t :
         {SaturationTable::Low, 0.0, 20.0, 33.9375, SaturationTable::High - 1e-9, SaturationTable::High})
        EXPECT_NEAR(SaturationDensity(t) / SaturationDensityExact(t), 1.0, 1e-12) << t;
    // Outside the table and for a NaN the formula answers.
    EXPECT_EQ(SaturationDensity(-60.0), SaturationDensityExact(-60.0));
    EXPECT_EQ(SaturationDensity(95.0), SaturationDensityExact(95.0));
    EXPECT_TRUE(std::isnan(SaturationDensity(std::numeric_limits<double>::quiet_NaN())));
}
