#include "model/DefaultFibers.h"

#include <cstring>

namespace {

// Relative humidity of the sixteen regain points; 0.333 (not 0.3333) is how the table was measured.
#define TAVORA_REGAIN_RH                                                                                     \
    {                                                                                                        \
        0, 0.0667, 0.1333, 0.2, 0.2667, 0.333, 0.4, 0.4667, 0.5333, 0.6, 0.6667, 0.7333, 0.8, 0.8667,        \
            0.9333, 1.0                                                                                      \
    }

// Diameter cm, density g/cm³, conductivity cal/(s·cm·K), vapour diffusivity in the fibre cm²/s,
// contact angle deg, emissivity, dry specific heat cal/(g·K) (cotton 1.30, nylon 1.70,
// polypropylene 1.80, polyester 1.30, wool 1.36 J/(g·K)).
const FiberType Table[DefaultFiberCount] = {
    {"Cotton",
     0.00206,
     1.55,
     0.00072,
     6e-09,
     80,
     0.9,
     0.311,
     TAVORA_REGAIN_RH,
     {0, 0.02, 0.03, 0.04, 0.045, 0.055, 0.06, 0.065, 0.07, 0.075, 0.08, 0.1, 0.12, 0.16, 0.19, 0.25}},
    {"Nylon",
     0.00204,
     0.935,
     0.00275,
     3.9e-09,
     70,
     0.9,
     0.406,
     TAVORA_REGAIN_RH,
     {0, 0.0106, 0.0123, 0.0142, 0.0165, 0.019, 0.022, 0.0255, 0.0295, 0.0341, 0.0395, 0.0457, 0.0529, 0.0612,
      0.0708, 0.0819}},
    {"Polypropylene",
     0.002,
     0.91,
     0.0025,
     1.3e-09,
     70,
     0.9,
     0.430,
     TAVORA_REGAIN_RH,
     {0, 0.00023, 0.00028, 0.00032, 0.00035, 0.00037, 0.00039, 0.00041, 0.00043, 0.00044, 0.00046, 0.00047,
      0.00049, 0.0005, 0.00051, 0.00052}},
    {"Polyester",
     0.002,
     1.38,
     0.00084,
     3.9e-09,
     70,
     0.9,
     0.311,
     TAVORA_REGAIN_RH,
     {0, 0.00277, 0.00333, 0.00388, 0.00444, 0.005, 0.00555, 0.00556, 0.00557, 0.00558, 0.00559, 0.00666,
      0.00722, 0.00999, 0.0116, 0.01944}},
    {"Wool",
     0.00206,
     1.32,
     0.00052,
     9e-09,
     80,
     0.9,
     0.325,
     TAVORA_REGAIN_RH,
     {0, 0.0325, 0.05, 0.065, 0.0738, 0.085, 0.093, 0.105, 0.115, 0.132, 0.15, 0.166, 0.187, 0.21, 0.253,
      0.38}},
};

#undef TAVORA_REGAIN_RH

} // namespace

const FiberType& DefaultFiberData(int index)
{
    if (index < 0 || index >= DefaultFiberCount)
        index = 0;
    return Table[index];
}

const FiberType* FindDefaultFiber(const char* name)
{
    if (!name)
        return nullptr;
    for (const FiberType& fiber : Table)
        if (std::strcmp(fiber.Name, name) == 0)
            return &fiber;
    return nullptr;
}
