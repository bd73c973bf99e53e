// Encoders for the catalogue's pictures: PNG (lossless, for the garment drawings whose white
// background the program keys out as transparent) and baseline JPEG (the human thumbnails).
#pragma once

#include <string>

#include "server/Raster.h"

namespace webdb {

// Empty when encoding failed.
std::string EncodePng(const Image& image);
// quality 1..100
std::string EncodeJpeg(const Image& image, int quality = 90);

}  // namespace webdb
