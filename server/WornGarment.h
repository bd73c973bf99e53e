// A garment as it lies on the figure: the pieces of cloth over the body segments, set-in sleeves
// of their own, and the seams, openings and fastenings drawn on top, from the garment's shape in
// the catalogue and the style table.
#pragma once

#include <array>
#include <vector>

#include "server/Figure.h"
#include "server/GarmentStyles.h"

namespace webdb {

// A seam, opening or fastening line, on one body segment.
struct Line {
    Contour points;
    int segment;
};

// What a garment lays over the body, as parts, and the seams and fastenings drawn on top.
struct GarmentDrawing {
    Parts parts;
    std::vector<Line> details;
    std::vector<Point> buttons; // body space, on the trunk; radius buttonRadius
    double buttonRadius = 0.6;
    // Set-in sleeves, drawn over the body of the garment with their own outline so that they
    // read as tubes round the arms; with each sleeve the line across it along which it shades.
    // The arm's own picture shows the sleeves as tubes round the arm alone, cut square where
    // the arm is (sleevesAlone).
    Parts sleeves, sleevesAlone;
    std::vector<std::array<Point, 2>> sleeveShading;
    std::vector<Line> sleeveDetails;

    // The sleeves as a picture of the given segment (CoverSegment, -1 for all) shows them.
    const Parts& SleevesFor(int segment) const { return segment == CoverArms ? sleevesAlone : sleeves; }

    void Detail(Contour points) { details.push_back({std::move(points), parts.segment}); }
};

GarmentDrawing Garment(const GarmentShape& g, const WornShape& style, const Body& b);

// The underwear every figure wears beneath a garment (top: the bra).
GarmentShape Underwear(bool top);

} // namespace webdb
