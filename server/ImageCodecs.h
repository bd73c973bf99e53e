// Encoders for the catalogue's pictures, from a Cairo RGB24 image surface: PNG (lossless, for the
// garment drawings whose white background the program keys out as transparent) through Cairo, and
// baseline JPEG (the human thumbnails) through libjpeg.
#pragma once

#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace webdb {

// Empty when encoding failed.
std::string EncodePng(cairo_surface_t* surface);
// quality 1..100
std::string EncodeJpeg(cairo_surface_t* surface, int quality = 90);

} // namespace webdb
