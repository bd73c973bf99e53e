// The catalogue's pictures, drawn at catalogue creation: a body figure in each human model's
// proportions, and for each garment design its catalogue picture, the picture of the garment
// worn for the segment page, and one picture per body segment showing what the garment covers.
#pragma once

#include <array>
#include <string>

#include "server/CatalogueData.h"

namespace webdb {

inline constexpr int ThumbnailWidth = 130, ThumbnailHeight = 200;
inline constexpr int GarmentPictureWidth = 300, GarmentPictureHeight = 180;
inline constexpr int WornPictureWidth = 180, WornPictureHeight = 360;
inline constexpr int SegmentPictureWidth = 160, SegmentPictureHeight = 80;

// JPEG: the figure drawn to a common scale (one pixel per centimetre), so that heights compare.
std::string DrawHumanThumbnail(const HumanModel& model);

struct GarmentPictures {
    std::string catalogue; // PNG, the garment alone on white
    std::string worn;      // PNG, the garment on a body figure
    // PNG, in the order of the cover-ratio answer: Head, Trunk, Legs, Arms, Hands, Feet.
    std::array<std::string, 6> segments;
};

GarmentPictures DrawGarmentPictures(const GarmentDesign& design);

} // namespace webdb
