// The figure the catalogue's pictures draw: a standing body in given proportions, front view,
// as pieces on the body segments (trunk, arms, legs, hands, feet, head) for the pictures to
// filter, and its hair.
#pragma once

#include <array>
#include <vector>

#include "server/Canvas.h"
#include "server/CatalogueData.h"

namespace webdb {

// The proportions of a standing figure, front view, arms hanging. Body space: centimetres, x to
// the figure's left (viewer's right) from the midline, y down from the crown.
struct Body {
    double H;
    bool female;
    double shoulderW, chestW, waistW, hipW, headH, headW, neckW;
    // heights below the crown
    double yNeckBase, yShoulder, yArmpit, yChest, yWaist, yHip, yCrotch, yKnee, yAnkle, yWrist;

    Body(double height, double breast, double waist, double hip, bool isFemale) : H(height), female(isFemale)
    {
        // An elliptical section of width w and depth w / 1.4 has a girth near 2.7 w / 1.4 * pi / 2;
        // the factor 1.15 / pi turns a girth into the width seen from the front.
        chestW = breast * 1.15 / std::numbers::pi;
        waistW = waist * 1.15 / std::numbers::pi;
        hipW = hip * 1.2 / std::numbers::pi;
        shoulderW = std::max(chestW + 4, H * (female ? 0.235 : 0.262));
        headH = H / 7.5;
        headW = headH * (female ? 0.64 : 0.67);
        neckW = H * (female ? 0.058 : 0.07);
        yNeckBase = 0.155 * H;
        yShoulder = 0.185 * H;
        yArmpit = 0.245 * H;
        yChest = 0.275 * H;
        yWaist = (female ? 0.375 : 0.385) * H;
        yHip = 0.49 * H;
        yCrotch = 0.53 * H;
        yKnee = 0.72 * H;
        yAnkle = 0.955 * H;
        yWrist = 0.49 * H;
    }

    double UpperArmW() const { return H * (female ? 0.05 : 0.058); }
    double ElbowW() const { return H * (female ? 0.04 : 0.046); }
    double WristW() const { return H * (female ? 0.03 : 0.034); }
    double ThighW() const { return hipW * 0.5; }
    double KneeW() const { return H * (female ? 0.058 : 0.062); }
    double CalfW() const { return H * (female ? 0.06 : 0.066); }
    double AnkleW() const { return H * 0.036; }

    // Centre line of the figure's left arm (x > 0): shoulder, elbow, wrist.
    std::array<Point, 3> Arm() const
    {
        return {Point{shoulderW / 2 - UpperArmW() / 2, yShoulder + 0.012 * H},
                Point{waistW / 2 + 2.0 + ElbowW() / 2, 0.385 * H},
                Point{hipW / 2 + 2.5 + WristW() / 2, yWrist}};
    }
    // Centre line of the left leg: hip, knee, calf, ankle.
    std::array<Point, 4> Leg() const
    {
        return {Point{hipW / 4 + 0.4, yHip}, Point{KneeW() / 2 + 1.2, yKnee},
                Point{CalfW() / 2 + 1.4, 0.8 * H}, Point{AnkleW() / 2 + 2.6, yAnkle}};
    }
    // From the neck base (0) to the crotch (1).
    double TrunkY(double f) const { return yNeckBase - 0.01 * H + f * (yCrotch - yNeckBase + 0.01 * H); }
    // From the top of the shoulder (0) to the wrist (1).
    double ArmY(double f) const { return yShoulder - 0.02 * H + f * (yWrist - yShoulder + 0.02 * H); }
    // From the crotch (0) to the ankle (1).
    double LegY(double f) const { return yCrotch + f * (yAnkle - yCrotch); }
};

// The two edges of a limb around its centre line, with the given full widths at the points,
// both running from the first centre point to the last. For a centre line running downwards,
// left lies towards smaller x. The smoothed edges have equal numbers of points, and points of the
// same index face each other across the limb.
struct LimbSides {
    Contour left, right;
};

LimbSides Sides(const std::vector<Point>& centre, const std::vector<double>& widths);

// A drawn piece: a polygon, or a round-ended stroke, limited to a band of heights, on one body
// segment (CoverSegment).
struct Piece {
    Contour polygon;
    Point a, b;
    double strokeWidth = 0; // > 0: the stroke a-b instead of the polygon
    double clipY0 = -1e9, clipY1 = 1e9;
    int segment = CoverTrunk;
};

struct Parts {
    std::vector<Piece> pieces;
    int segment = CoverTrunk; // of the pieces added next

    void Add(Contour polygon, double y0 = -1e9, double y1 = 1e9)
    {
        pieces.push_back({std::move(polygon), {}, {}, 0, y0, y1, segment});
    }
    void AddStroke(Point a, Point b, double width, double y0 = -1e9, double y1 = 1e9)
    {
        pieces.push_back({{}, a, b, width, y0, y1, segment});
    }
    void AddMirrored(const Contour& polygon, double y0 = -1e9, double y1 = 1e9)
    {
        Add(polygon, y0, y1);
        Add(MirrorX(polygon, 0), y0, y1);
    }
};

// The outlines of the trunk, the left arm and the left leg, ease centimetres outside the body.
Contour Torso(const Body& b, double ease);
LimbSides ArmSides(const Body& b, double ease);
Contour ArmContour(const Body& b, double ease);
Contour LegContour(const Body& b, double ease);

// The left hand, palm forward, fingers together, thumb away from the body.
void AddHand(Parts& parts, const Body& b, double ease, bool mirrored);

// The feet seen from the front: narrow at the ankle, widening to the toes, the big toe inward.
void AddFeet(Parts& parts, const Body& b, double ease);

// The bare figure, each piece on its segment.
Parts BodyParts(const Body& b);

// The standard figure a garment design is drawn on.
Body StandardBody(int gender);

// Hair, body space: behind the head for the female figure (drawn before it), a short cap for
// the male one and a fringe for the female one (drawn over it).
Contour HairBehind(const Body& b);
Contour HairCap(const Body& b);

} // namespace webdb
