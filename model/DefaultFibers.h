// The built-in data of the five default fibres. One table feeds the fibre list of every new case,
// the fibre design dialog and the physics.
#pragma once

#include "model/CoreExport.h"
#include "model/Records.h"

inline constexpr int DefaultFiberCount = 5;

// Cotton, Nylon, Polypropylene, Polyester, Wool, in that order.
TAVORA_CORE_EXPORT const FiberType& DefaultFiberData(int index);

// The fibre of that name among the five, or null.
TAVORA_CORE_EXPORT const FiberType* FindDefaultFiber(const char* name);
