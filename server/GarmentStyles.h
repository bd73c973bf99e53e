// How each garment design is drawn, as data: one row per design (a kind of garment in one
// gender's cut) with the cut's measures, the details it has (collar, cuffs, fastening, hem,
// pockets) and the free-form parts of its flat drawing, for the flat catalogue picture and for
// the garment worn on the figure.
#pragma once

#include <vector>

#include "server/Canvas.h"
#include "server/CatalogueData.h"

namespace webdb {

// One step of an outline in drawing units (centimetres of the laid-out garment): Move starts it;
// Ellipse (cx, cy, rx, ry, direction +1 or -1), RoundRect (x0, y0, x1, y1, r), Capsule (ax, ay,
// bx, by, r) and Wavy (cx, cy, r, depth, waves) are whole contours of their own.
struct Step {
    enum Op { Move, Line, Quad, Cubic, Ellipse, RoundRect, Capsule, Wavy } op = Move;
    double v[6] = {};
};
using Outline = std::vector<Step>;

inline Step M(double x, double y)
{
    return {Step::Move, {x, y}};
}
inline Step L(double x, double y)
{
    return {Step::Line, {x, y}};
}
inline Step Q(double cx, double cy, double x, double y)
{
    return {Step::Quad, {cx, cy, x, y}};
}
inline Step C(double x1, double y1, double x2, double y2, double x, double y)
{
    return {Step::Cubic, {x1, y1, x2, y2, x, y}};
}

// A piece of a flat drawing, in drawing order: a panel of cloth (outlined, shaded), a patch (a
// tint without outline), a seam or a stitched (dashed) line, a button, or ribbing (lines across a
// band between the edges a0-a1 and b0-b1, given as the outline's four points).
struct FlatPart {
    enum Type { Panel, Patch, Seam, Stitch, Button, Ribs } type = Panel;
    std::vector<Outline> outlines{}; // a Panel's second and further outlines are holes
    double tone = 1;                 // factor on the garment colour (Shade)
    double width = 1;                // Seam: pixels; Button: radius in drawing units
    int count = 0;                   // Ribs: bands
    bool halves = false;             // the outline is a right half from the top of the midline down
    bool mirrored = false;           // drawn again mirrored about the midline, right after
    int repeat = 1;                  // drawn this many times, moved by (dx, dy) each time
    double dx = 0, dy = 0;
};

FlatPart Panel(Outline o, double tone = 1);
FlatPart Panel(std::vector<Outline> withHoles, double tone);
FlatPart Halves(Outline rightHalf, double tone = 1);
FlatPart Patch(Outline o, double tone);
FlatPart Seam(Outline o, double width = 1.0, double tone = 0.62);
FlatPart Stitch(Outline o, double tone = 0.66);
FlatPart Button(double x, double y, double r, double tone = 0.78);
FlatPart Ribs(Point a0, Point a1, Point b0, Point b1, int n, double tone = 0.8);
FlatPart Mirrored(FlatPart part);
FlatPart Repeated(FlatPart part, int times, double dx, double dy);
Outline EllipseOutline(double cx, double cy, double rx, double ry, bool reversed = false);
Outline RoundRectOutline(double x0, double y0, double x1, double y1, double r);
Outline CapsuleOutline(Point a, Point b, double r);

// A top's cut, right half (x > 0 is the viewer's right), from the side neck points' line down.
struct TopCut {
    double neckW = 8, neckFront = 7;
    double shoulderX = 23, shoulderY = 5;
    double armpitX = 25, armpitY = 25;
    double waistX = 25, waistY = 45;
    double hemX = 25.5, hemY = 70, tail = 0; // tail: how far the hem's sides rise (shirt tails)
    // The angle from the vertical, degrees; no sleeves when the length is 0.
    double sleeveLength = 0, sleeveAngle = 20, cuffHalf = 5.5, cuffLength = 0;
};

// A pair of legs from the waistband down, right half.
struct BottomCut {
    double waistX = 20.5, hipX = 25, band = 5, crotchY = 35, length = 110, hemOut = 23, hemIn = 4;
    double bow = 0.5;    // how far the outer side bows out above the hem
    bool shorts = false; // the legs flare from the hips to a short hem
};

// The flat catalogue drawing. The parts drawn from the cut come in a fixed order: sleeves, their
// cuffs, what lies behind the neck, the body, its fastening, the neck, the hem; then parts.
struct FlatShape {
    enum class Cuffs { None, Hem, Band, Ribbed, Buttoned, Tailored };
    enum class Neck { None, Crew, Scoop, ShirtCollar, Lapels };
    enum class Front { None, ButtonStand, Placket, OpenEdge };
    enum class Hem { None, Stitch, DoubleStitch, Ribbed, ShirtTail };
    // Tailored legs: belt loops, a buttoned fly, pockets, creases; knitted: ribbed waist and
    // ankles, a curved fly.
    enum class Legs { None, Tailored, Knitted };

    bool top = false; // a body from the cut (TopCut)
    TopCut cut{};
    Cuffs cuffs = Cuffs::None;
    Neck neck = Neck::None;
    double neckBand = 2;                   // Crew: the rib's width
    double lapelBreak = 33, lapelPeak = 8; // Lapels: where they meet the front edge, how wide
    Front front = Front::None;
    Hem hem = Hem::None;
    bool yoke = false; // shoulder seams a little below the shoulder line

    Legs legs = Legs::None;
    BottomCut bottom{};

    std::vector<FlatPart> parts{};
    // The whole drawing again at each of these places, in this order (socks, gloves): moved,
    // mirrored first when set, its tones scaled.
    struct Copy {
        double dx = 0, dy = 0;
        bool mirrored = false;
        double tone = 1;
    };
    std::vector<Copy> copies = {Copy{}};
};

// The garment worn on the figure.
struct WornShape {
    enum class Trunk { Body, Cups, Straps, None };
    enum class Neck { None, ShirtV, Notched, CoatV, RibbedCrew, Crew };
    enum class Front { None, Buttons, Opening, DoubleButtons };

    double ease = 1; // cm the cloth stands off the body
    Trunk trunk = Trunk::Body;
    bool straightSkirt = false; // falls nearly straight from the hips (a coat), else flares
    double cuffDepth = 0.03;    // of a long sleeve, share of the figure's height
    bool ribbedCuff = false;
    Neck neck = Neck::None;
    Front front = Front::None;
    bool chestPocket = false, pocketFlaps = false, hemLine = false, ribbedHem = false, waistSeam = false,
         belt = false, waistband = false, fly = false, sockCuff = false;
};

struct GarmentStyle {
    GarmentShape::Kind kind;
    enum Genders { Both, Male, Female } genders = Both;
    FlatShape flat;
    WornShape worn;
};

// The style of a kind of garment in one gender's cut.
const GarmentStyle& StyleOf(GarmentShape::Kind kind, bool female);

} // namespace webdb
