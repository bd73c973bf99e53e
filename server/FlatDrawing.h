// The catalogue picture of a garment: the garment laid flat, drawn as a technical flat
// illustration from its shape in the style table.
#pragma once

#include <string>

#include "server/Canvas.h"
#include "server/GarmentStyles.h"

namespace webdb {

// PNG of width x height, the drawing as large as fits with margin pixels to spare.
std::string DrawFlat(const FlatShape& shape, Rgb color, int width, int height, double margin);

} // namespace webdb
