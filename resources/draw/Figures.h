#pragma once

#include <QPainterPath>

namespace draw {

// The running figure of the panel background, facing right, about 250 units tall with the hip at
// the origin.
QPainterPath RunnerPath();

} // namespace draw
