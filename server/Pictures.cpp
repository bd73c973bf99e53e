#include "server/Pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "server/ImageCodecs.h"
#include "server/Raster.h"

namespace webdb {

namespace {

constexpr Rgb Skin{226, 194, 164};
constexpr Rgb SkinLine{160, 122, 96};
constexpr Rgb Hair{74, 54, 42};
constexpr Rgb Ruler{190, 196, 204};

Rgb FromHex(unsigned color)
{
    return {static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color)};
}

// The proportions of a standing figure, front view, arms hanging. Body space: centimetres, x to
// the figure's left (viewer's right) from the midline, y down from the crown.
struct Body {
    double H;
    bool female;
    double shoulderW, chestW, waistW, hipW, headH, headW, neckW;
    // heights below the crown
    double yNeckBase, yShoulder, yArmpit, yChest, yWaist, yHip, yCrotch, yKnee, yAnkle, yWrist;

    Body(double height, double breast, double waist, double hip, bool isFemale)
        : H(height), female(isFemale)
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
                Point{waistW / 2 + 2.0 + ElbowW() / 2, 0.385 * H}, Point{hipW / 2 + 2.5 + WristW() / 2, yWrist}};
    }
    // Centre line of the left leg: hip, knee, calf, ankle.
    std::array<Point, 4> Leg() const
    {
        return {Point{hipW / 4 + 0.4, yHip}, Point{KneeW() / 2 + 1.2, yKnee}, Point{CalfW() / 2 + 1.4, 0.8 * H},
                Point{AnkleW() / 2 + 2.6, yAnkle}};
    }
    // From the neck base (0) to the crotch (1).
    double TrunkY(double f) const { return yNeckBase - 0.01 * H + f * (yCrotch - yNeckBase + 0.01 * H); }
    // From the top of the shoulder (0) to the wrist (1).
    double ArmY(double f) const { return yShoulder - 0.02 * H + f * (yWrist - yShoulder + 0.02 * H); }
    // From the crotch (0) to the ankle (1).
    double LegY(double f) const { return yCrotch + f * (yAnkle - yCrotch); }
};

// Closed Catmull-Rom-like smoothing through the given points (open ends kept).
Contour SmoothOpen(const Contour& p, int steps = 6)
{
    if (p.size() < 3)
        return p;
    Contour out;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        Point p0 = i == 0 ? p[i] : p[i - 1], p1 = p[i], p2 = p[i + 1], p3 = i + 2 < p.size() ? p[i + 2] : p[i + 1];
        for (int s = 0; s < steps; ++s) {
            double t = static_cast<double>(s) / steps, t2 = t * t, t3 = t2 * t;
            auto f = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    out.push_back(p.back());
    return out;
}

// A limb as a polygon around its centre line, with the given full widths at the points.
Contour Limb(const std::vector<Point>& centre, const std::vector<double>& widths)
{
    Contour left, right;
    const size_t n = centre.size();
    for (size_t i = 0; i < n; ++i) {
        Point a = centre[i > 0 ? i - 1 : i], b = centre[i + 1 < n ? i + 1 : i];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        double nx = -dy / len * widths[i] / 2, ny = dx / len * widths[i] / 2;
        left.push_back({centre[i].x + nx, centre[i].y + ny});
        right.push_back({centre[i].x - nx, centre[i].y - ny});
    }
    left = SmoothOpen(left);
    right = SmoothOpen(right);
    Contour out = left;
    out.insert(out.end(), right.rbegin(), right.rend());
    return out;
}

// A drawn piece: a polygon, or a round-ended stroke, limited to a band of heights, on one body
// segment (CoverSegment).
struct Piece {
    Contour polygon;
    Point a, b;
    double strokeWidth = 0;  // > 0: the stroke a-b instead of the polygon
    double clipY0 = -1e9, clipY1 = 1e9;
    int segment = CoverTrunk;
};

struct Parts {
    std::vector<Piece> pieces;
    int segment = CoverTrunk;  // of the pieces added next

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

Contour Torso(const Body& b, double ease)
{
    Contour side = {{b.neckW / 2 + ease * 0.5, b.yNeckBase - 0.012 * b.H},
                    {b.shoulderW / 2 - 0.03 * b.H + ease, b.yShoulder - 0.008 * b.H - ease * 0.3},
                    {b.shoulderW / 2 + ease, b.yShoulder + 0.02 * b.H},
                    {b.chestW / 2 + ease, b.yArmpit},
                    {b.chestW / 2 + ease + (b.female ? 0.6 : 0), b.yChest},
                    {b.waistW / 2 + ease, b.yWaist},
                    {b.hipW / 2 + ease, b.yHip},
                    {b.hipW / 2 * 0.98 + ease, b.yCrotch + 0.01 * b.H}};
    Contour right = SmoothOpen(side);
    right.push_back({0, b.yCrotch + 0.01 * b.H});
    Contour left = MirrorX(right, 0);
    Contour out = right;
    out.insert(out.end(), left.begin() + 1, left.end());
    return out;
}

Contour ArmContour(const Body& b, double ease)
{
    auto c = b.Arm();
    return Limb({c[0], c[1], c[2]}, {b.UpperArmW() + 2 * ease, b.ElbowW() + 2 * ease, b.WristW() + 2 * ease});
}

Contour LegContour(const Body& b, double ease)
{
    auto c = b.Leg();
    return Limb({c[0], c[1], c[2], c[3]},
                {b.ThighW() + 2 * ease, b.KneeW() + 2 * ease, b.CalfW() + 2 * ease, b.AnkleW() + 2 * ease});
}

// The left hand, palm forward, thumb away from the body.
void AddHand(Parts& parts, const Body& b, double ease, bool mirrored)
{
    const double s = mirrored ? -1 : 1;
    Point w = b.Arm()[2];
    const double palmW = b.H * 0.05 + 2 * ease, palmH = b.H * 0.055;
    const double x0 = w.x - palmW / 2, top = w.y - 0.5;
    Contour palm = {{x0, top}, {x0 + palmW, top}, {x0 + palmW, top + palmH}, {x0, top + palmH}};
    for (Point& p : palm)
        p.x *= s;
    parts.Add(palm);
    const double fingerW = palmW / 4.2;
    const double lengths[4] = {0.038, 0.045, 0.042, 0.032};  // index (inner) to little finger
    for (int i = 0; i < 4; ++i) {
        double x = x0 + fingerW * (0.6 + i * 1.0);
        parts.AddStroke({s * x, top + palmH - 1}, {s * x, top + palmH + lengths[i] * b.H - fingerW / 2}, fingerW);
    }
    parts.AddStroke({s * (x0 + palmW - 1), top + palmH * 0.35}, {s * (x0 + palmW + 0.02 * b.H), top + palmH * 0.95},
                    fingerW * 1.1);
}

void AddFeet(Parts& parts, const Body& b, double ease)
{
    Point a = b.Leg()[3];
    Contour foot = EllipseContour(a.x + 1.2, b.yAnkle + 0.022 * b.H, 0.03 * b.H + ease, 0.024 * b.H + ease * 0.6);
    parts.AddMirrored(foot);
}

Parts BodyParts(const Body& b)
{
    Parts parts;
    parts.segment = CoverTrunk;
    parts.Add(Torso(b, 0));
    parts.segment = CoverArms;
    parts.AddMirrored(ArmContour(b, 0));
    parts.segment = CoverLegs;
    parts.AddMirrored(LegContour(b, 0));
    parts.segment = CoverHands;
    AddHand(parts, b, 0, false);
    AddHand(parts, b, 0, true);
    parts.segment = CoverFeet;
    AddFeet(parts, b, 0);
    parts.segment = CoverHead;
    parts.Add({{-b.neckW / 2, b.headH * 0.75}, {b.neckW / 2, b.headH * 0.75}, {b.neckW / 2, b.yNeckBase + 1},
               {-b.neckW / 2, b.yNeckBase + 1}});
    parts.Add(EllipseContour(0, b.headH / 2, b.headW / 2, b.headH / 2));
    return parts;
}

// Maps body space to a canvas: pixels per centimetre and where the crown and midline land.
struct Placement {
    double scale, originX, originY;
    Point operator()(Point p) const { return {originX + p.x * scale, originY + p.y * scale}; }
};

// Which pieces a picture shows: one body segment or all, and one side of the midline or both.
struct Filter {
    int segment = -1;  // -1: all
    int side = 0;      // +1: x > 0 only, -1: x < 0 only, 0: both

    bool Takes(int pieceSegment) const { return segment < 0 || segment == pieceSegment; }
};

void ClipTo(Canvas& canvas, const Placement& at, const Filter& filter, double y0, double y1)
{
    double x0 = -1e6, x1 = 1e6;
    if (filter.side > 0)
        x0 = at.originX;
    else if (filter.side < 0)
        x1 = at.originX;
    canvas.SetClip(x0, std::max(-1e6, at.originY + y0 * at.scale), x1, std::min(1e6, at.originY + y1 * at.scale));
}

// Draws the parts as one shape: first every outline, then every fill, so that the seams
// between overlapping parts disappear and only the outer edge keeps its line.
void DrawParts(Canvas& canvas, const Parts& parts, const Placement& at, const Filter& filter, Rgb fill, Rgb line,
               double lineWidthPx)
{
    for (int pass = 0; pass < 2; ++pass) {
        for (const Piece& piece : parts.pieces) {
            if (!filter.Takes(piece.segment))
                continue;
            ClipTo(canvas, at, filter, piece.clipY0, piece.clipY1);
            if (piece.strokeWidth > 0) {
                double w = piece.strokeWidth * at.scale + (pass == 0 ? 2 * lineWidthPx : 0);
                canvas.StrokeLine(at(piece.a), at(piece.b), w, pass == 0 ? line : fill);
            } else {
                Contour c;
                for (const Point& p : piece.polygon)
                    c.push_back(at(p));
                if (pass == 0)
                    canvas.StrokePolyline(c, 2 * lineWidthPx, line, true);
                else
                    canvas.FillPolygon(c, fill);
            }
        }
    }
    canvas.ClearClip();
}

// The box (body space) that the chosen pieces cover; false when none is chosen.
struct Box {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    void Add(Point p)
    {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    bool Empty() const { return x1 < x0; }
};

void AddToBox(Box& box, const Parts& parts, const Filter& filter)
{
    for (const Piece& piece : parts.pieces) {
        if (!filter.Takes(piece.segment))
            continue;
        Box own;
        auto addClipped = [&](Point a, Point b) {
            // the part of the edge a-b inside the piece's band of heights
            if (a.y > b.y)
                std::swap(a, b);
            if (b.y < piece.clipY0 || a.y > piece.clipY1)
                return;
            auto at = [&](double y) {
                double t = b.y == a.y ? 0 : (y - a.y) / (b.y - a.y);
                return Point{a.x + t * (b.x - a.x), y};
            };
            own.Add(a.y < piece.clipY0 ? at(piece.clipY0) : a);
            own.Add(b.y > piece.clipY1 ? at(piece.clipY1) : b);
        };
        if (piece.strokeWidth > 0) {
            const double r = piece.strokeWidth / 2;
            addClipped({piece.a.x - r, piece.a.y - r}, {piece.b.x - r, piece.b.y + r});
            addClipped({piece.a.x + r, piece.a.y - r}, {piece.b.x + r, piece.b.y + r});
        } else {
            for (size_t i = 0; i < piece.polygon.size(); ++i)
                addClipped(piece.polygon[i], piece.polygon[(i + 1) % piece.polygon.size()]);
        }
        if (own.Empty())
            continue;
        if (filter.side > 0)
            own.x0 = std::max(own.x0, 0.0);
        if (filter.side < 0)
            own.x1 = std::min(own.x1, 0.0);
        if (own.x1 > own.x0) {
            box.Add({own.x0, own.y0});
            box.Add({own.x1, own.y1});
        }
    }
}

// A seam, opening or fastening line, on one body segment.
struct Line {
    Contour points;
    int segment;
};

// What a garment lays over the body, as parts, and the seams and fastenings drawn on top.
struct GarmentDrawing {
    Parts parts;
    std::vector<Line> details;
    std::vector<Point> buttons;  // body space, on the trunk; radius buttonRadius
    double buttonRadius = 0.6;

    void Detail(Contour points) { details.push_back({std::move(points), parts.segment}); }
};

double EaseOf(GarmentShape::Kind kind)
{
    switch (kind) {
    case GarmentShape::Underpants:
    case GarmentShape::Bra:
    case GarmentShape::ThermalTop:
    case GarmentShape::ThermalBottom:
    case GarmentShape::Socks:
        return 0.35;
    case GarmentShape::Undershirt:
    case GarmentShape::TShirt:
    case GarmentShape::Gloves:
        return 0.9;
    case GarmentShape::Shirt:
    case GarmentShape::Trousers:
    case GarmentShape::Shorts:
    case GarmentShape::Skirt:
    case GarmentShape::Dress:
    case GarmentShape::Hat:
        return 1.3;
    case GarmentShape::Sweater:
    case GarmentShape::Scarf:
        return 1.8;
    case GarmentShape::Jacket:
        return 2.6;
    case GarmentShape::Coat:
        return 3.4;
    }
    return 1;
}

GarmentDrawing Garment(const GarmentShape& g, const Body& b)
{
    using K = GarmentShape::Kind;
    GarmentDrawing d;
    Parts& parts = d.parts;
    const double e = EaseOf(g.kind);
    const double top = b.TrunkY(g.trunkFrom), bottom = b.TrunkY(g.trunkTo);
    parts.segment = CoverTrunk;
    if (g.kind == K::Bra) {
        double cy = b.yChest, r = b.chestW * 0.2;
        parts.Add(EllipseContour(b.chestW * 0.22, cy, r, r * 0.85));
        parts.Add(EllipseContour(-b.chestW * 0.22, cy, r, r * 0.85));
        parts.Add(Torso(b, e), cy + r * 0.3, cy + r * 0.85);
        d.Detail({{b.chestW * 0.3, cy - r * 0.8}, {b.shoulderW * 0.3, b.yShoulder - 1}});
        d.Detail({{-b.chestW * 0.3, cy - r * 0.8}, {-b.shoulderW * 0.3, b.yShoulder - 1}});
    } else if (g.kind == K::Undershirt) {
        // Armholes cut deep: the trunk below the armpits, straps over the shoulders.
        parts.Add(Torso(b, e), b.yArmpit - 0.01 * b.H, bottom);
        Contour strap = {{b.neckW / 2 + 1, b.yNeckBase - 0.5}, {b.neckW / 2 + 4.5, b.yNeckBase - 0.8},
                         {b.chestW / 2 - 2, b.yArmpit}, {b.chestW / 2 - 6, b.yArmpit}};
        parts.AddMirrored(strap);
    } else if (g.trunkTo > 0 && g.kind != K::Scarf) {
        parts.Add(Torso(b, e), top, bottom);
    }
    if (g.armTo > 0) {
        parts.segment = CoverArms;
        parts.AddMirrored(ArmContour(b, e), b.ArmY(g.armFrom), b.ArmY(g.armTo) + (g.armTo >= 1 ? 0.5 : 0));
    }
    if (g.legTo > 0) {
        parts.segment = CoverLegs;
        double y0 = g.legFrom <= 0 ? b.yHip : b.LegY(g.legFrom), y1 = b.LegY(g.legTo) + (g.legTo >= 1 ? 0.6 : 0);
        if (g.skirt) {
            double topHalf = b.hipW / 2 + e, flare = topHalf + b.H * (0.05 + 0.12 * g.legTo);
            double skirtTop = g.kind == K::Dress || g.kind == K::Coat ? b.yWaist : b.TrunkY(g.trunkFrom);
            parts.Add({{-b.waistW / 2 - e, skirtTop}, {b.waistW / 2 + e, skirtTop}, {topHalf, b.yHip},
                       {flare, y1}, {-flare, y1}, {-topHalf, b.yHip}});
            for (double k : {-0.5, 0.0, 0.5})
                d.Detail({{k * topHalf, b.yHip + 2}, {k * flare, y1 - 1}});
        } else {
            parts.AddMirrored(LegContour(b, e), y0, y1);
        }
    }
    if (g.hands) {
        parts.segment = CoverHands;
        AddHand(parts, b, e, false);
        AddHand(parts, b, e, true);
        d.Detail({{b.Arm()[2].x - b.WristW(), b.yWrist + 1.5}, {b.Arm()[2].x + b.WristW(), b.yWrist + 1.5}});
        d.Detail({{-b.Arm()[2].x - b.WristW(), b.yWrist + 1.5}, {-b.Arm()[2].x + b.WristW(), b.yWrist + 1.5}});
    }
    if (g.feet) {
        parts.segment = CoverFeet;
        AddFeet(parts, b, e);
    }
    if (g.headTop > 0) {
        parts.segment = CoverHead;
        double y1 = b.headH * g.headTop;
        parts.Add(EllipseContour(0, b.headH / 2, b.headW / 2 + e, b.headH / 2 + e), -10, y1);
        parts.Add(EllipseContour(0, -0.4, b.headW * 0.13, b.headW * 0.13));  // pompom
        d.Detail({{-b.headW / 2 - e, y1 - b.headH * 0.12}, {b.headW / 2 + e, y1 - b.headH * 0.12}});
    }
    if (g.neck) {
        // Wound once round the neck, one end hanging over the chest.
        parts.segment = CoverHead;
        double y0 = b.headH * 0.86, y1 = b.yNeckBase + 1.5;
        parts.Add({{-b.neckW / 2 - 1.5, y0}, {b.neckW / 2 + 1.5, y0}, {b.neckW / 2 + 3, y1}, {-b.neckW / 2 - 3, y1}});
        parts.segment = CoverTrunk;
        double x = b.neckW / 2 - 4;
        parts.Add({{x, y1 - 2}, {x + 6, y1 - 2}, {x + 6.5, b.yWaist - 4}, {x + 0.5, b.yWaist - 4}});
        for (double k = 0; k < 5; ++k)
            d.Detail({{x + 1.2 + k * 1.2, b.yWaist - 4}, {x + 1.2 + k * 1.2, b.yWaist - 1.5}});
    }

    // Seams, openings and fastenings of the trunk.
    parts.segment = CoverTrunk;
    const double hemY = bottom - 1.5;
    switch (g.kind) {
    case K::Shirt:
        d.Detail({{-b.neckW / 2 - 1, top}, {0, top + 5}, {b.neckW / 2 + 1, top}});
        d.Detail({{0, top + 5}, {0, bottom}});
        for (double y = top + 7; y < bottom - 2; y += 6)
            d.buttons.push_back({1.0, y});
        d.Detail({{b.chestW * 0.12, b.yChest - 2}, {b.chestW * 0.32, b.yChest - 2}, {b.chestW * 0.32, b.yChest + 4},
                  {b.chestW * 0.12, b.yChest + 4}, {b.chestW * 0.12, b.yChest - 2}});
        break;
    case K::Jacket:
        d.Detail({{0, top + 2}, {0, bottom}});
        d.Detail({{-b.neckW / 2 - 2, top}, {-b.neckW / 2 - 1, top + 5}});
        d.Detail({{b.neckW / 2 + 2, top}, {b.neckW / 2 + 1, top + 5}});
        for (double s : {-1.0, 1.0})
            d.Detail({{s * b.waistW * 0.15, b.yWaist + 4}, {s * b.waistW * 0.4, b.yWaist + 3}});
        d.Detail({{-b.hipW / 2 - e, hemY}, {b.hipW / 2 + e, hemY}});
        break;
    case K::Coat:
        d.Detail({{-b.neckW / 2 - 1, top}, {-1, b.yChest + 2}});
        d.Detail({{b.neckW / 2 + 1, top}, {1, b.yChest + 2}});
        for (double y = b.yChest + 3; y < b.yHip; y += 7) {
            d.buttons.push_back({-b.chestW * 0.12, y});
            d.buttons.push_back({b.chestW * 0.12, y});
        }
        d.buttonRadius = 1.0;
        d.Detail({{-b.waistW / 2 - e, b.yWaist}, {b.waistW / 2 + e, b.yWaist}});
        break;
    case K::Sweater:
    case K::ThermalTop:
        for (double y : {hemY, hemY - 1.5})
            d.Detail({{-b.hipW / 2 - e, y}, {b.hipW / 2 + e, y}});
        d.Detail({{-b.neckW / 2 - 1, top + 1.5}, {0, top + 3.5}, {b.neckW / 2 + 1, top + 1.5}});
        break;
    case K::TShirt:
    case K::Dress:
        d.Detail({{-b.neckW / 2 - 1, top + 0.5}, {0, top + 4}, {b.neckW / 2 + 1, top + 0.5}});
        if (g.kind == K::Dress)
            d.Detail({{-b.waistW / 2 - e, b.yWaist}, {b.waistW / 2 + e, b.yWaist}});
        break;
    case K::Trousers:
    case K::Shorts:
    case K::ThermalBottom:
    case K::Underpants:
    case K::Skirt:
        d.Detail({{-b.hipW / 2 - e, top + 2}, {b.hipW / 2 + e, top + 2}});
        if (g.kind == K::Trousers || g.kind == K::Shorts)
            d.Detail({{0.8, top + 2}, {0.8, b.yCrotch - 2}});
        break;
    case K::Socks: {
        // the cuff, across each leg between calf and ankle
        parts.segment = CoverLegs;
        const auto leg = b.Leg();
        double y = b.LegY(g.legFrom) + 1.5, t = (y - leg[2].y) / (leg[3].y - leg[2].y);
        double cx = leg[2].x + t * (leg[3].x - leg[2].x), w = b.CalfW() + t * (b.AnkleW() - b.CalfW());
        for (double s : {-1.0, 1.0})
            d.Detail({{s * (cx - w / 2), y}, {s * (cx + w / 2), y}});
        break;
    }
    default:
        break;
    }
    return d;
}

// The standard figure a garment design is drawn on.
Body StandardBody(int gender)
{
    return gender == 0 ? Body(175, 92, 78, 95, false) : Body(163, 86, 68, 93, true);
}

void DrawGarment(Canvas& canvas, const GarmentDrawing& garment, const Placement& at, const Filter& filter, Rgb color)
{
    const Rgb line = Shade(color, 0.62);
    DrawParts(canvas, garment.parts, at, filter, color, line, std::max(0.8, at.scale * 0.22));
    const double width = std::max(0.8, at.scale * 0.28);
    for (const Line& detail : garment.details) {
        if (!filter.Takes(detail.segment))
            continue;
        ClipTo(canvas, at, filter, -1e9, 1e9);
        Contour c;
        for (const Point& p : detail.points)
            c.push_back(at(p));
        canvas.StrokePolyline(c, width, line);
    }
    canvas.ClearClip();
    if (!filter.Takes(CoverTrunk))
        return;
    for (const Point& p : garment.buttons) {
        Point c = at(p);
        double r = garment.buttonRadius * at.scale;
        canvas.FillEllipse(c.x, c.y, r * 1.25, r * 1.25, line);
        canvas.FillEllipse(c.x, c.y, r, r, Shade(color, 1.35));
    }
}

GarmentShape Underwear(bool top)
{
    GarmentShape s;
    s.kind = top ? GarmentShape::Bra : GarmentShape::Underpants;
    if (!top) {
        s.trunkFrom = 0.84;
        s.trunkTo = 1;
        s.legTo = 0.07;
    }
    return s;
}

void DrawFigure(Canvas& canvas, const Body& b, const Placement& at, const Filter& filter, bool withUnderwear)
{
    const bool head = filter.Takes(CoverHead) && filter.side == 0;
    // Hair behind the head for the female figure, a short cap for the male one.
    if (b.female && head) {
        Contour c = EllipseContour(0, b.headH * 0.55, b.headW * 0.62, b.headH * 0.62);
        for (Point& p : c)
            p = at(p);
        canvas.FillPolygon(c, Hair);
    }
    DrawParts(canvas, BodyParts(b), at, filter, Skin, SkinLine, std::max(0.8, at.scale * 0.28));
    if (head) {
        Contour cap;
        for (int i = 0; i <= 24; ++i) {
            double a = std::numbers::pi + std::numbers::pi * i / 24;
            cap.push_back(at({b.headW / 2 * 1.04 * std::cos(a), b.headH * 0.47 + b.headH * 0.52 * std::sin(a)}));
        }
        cap.push_back(at({b.headW * 0.45, b.headH * 0.3}));
        cap.push_back(at({-b.headW * 0.45, b.headH * 0.3}));
        canvas.FillPolygon(cap, Hair);
    }
    if (withUnderwear) {
        const Rgb grey{150, 162, 178};
        DrawGarment(canvas, Garment(Underwear(false), b), at, filter, grey);
        if (b.female)
            DrawGarment(canvas, Garment(Underwear(true), b), at, filter, grey);
    }
}

// Draws what paint puts into box (body space) as large as fits into width x height with margin
// pixels to spare, turned a quarter when turn is set (the top of the box then lies on the left).
template <typename Paint>
Image RenderFitted(const Box& box, int width, int height, int margin, bool turn, Paint paint)
{
    if (box.Empty())
        return CenterOn(Image{}, width, height);
    double w = box.x1 - box.x0, h = box.y1 - box.y0;
    double availW = width - 2 * margin, availH = height - 2 * margin;
    if (turn)
        std::swap(availW, availH);
    const double k = std::min(availW / w, availH / h);
    const int cw = std::max(1, static_cast<int>(std::ceil(w * k)) + 2);
    const int ch = std::max(1, static_cast<int>(std::ceil(h * k)) + 2);
    Canvas canvas(cw, ch, 3);
    paint(canvas, Placement{k, 1 - box.x0 * k, 1 - box.y0 * k});
    Image image = canvas.Resolve();
    return CenterOn(turn ? RotateQuarter(image, false) : image, width, height);
}

Image SideBySide(const Image& left, const Image& right, int width, int height)
{
    Image l = CenterOn(left, width / 2, height), r = CenterOn(right, width - width / 2, height);
    Image out = CenterOn(Image{}, width, height);
    for (int y = 0; y < height; ++y) {
        std::copy_n(&l.rgb[static_cast<size_t>(y) * l.width * 3], l.width * 3, &out.rgb[static_cast<size_t>(y) * width * 3]);
        std::copy_n(&r.rgb[static_cast<size_t>(y) * r.width * 3], r.width * 3,
                    &out.rgb[(static_cast<size_t>(y) * width + l.width) * 3]);
    }
    return out;
}

}  // namespace

std::string DrawHumanThumbnail(const HumanModel& model)
{
    const Body body(model.heightCm, model.breastCm, model.waistCm, model.hipCm, model.gender != 0);
    Canvas canvas(ThumbnailWidth, ThumbnailHeight, 2);
    // One pixel per centimetre, feet on a common floor: the figures of a catalogue compare.
    const double floorY = ThumbnailHeight - 4;
    const Placement at{1.0, ThumbnailWidth / 2.0 + 6, floorY - body.H};
    canvas.StrokeLine({12, floorY}, {12, floorY - 190}, 1.2, Ruler);
    for (int cm = 0; cm <= 190; cm += 10)
        canvas.StrokeLine({12, floorY - cm}, {cm % 50 == 0 ? 4.0 : 8.0, floorY - cm}, 1.0, Ruler);
    canvas.FillEllipse(at.originX, floorY, body.hipW * 0.9, 2.5, Rgb{228, 230, 234});
    DrawFigure(canvas, body, at, Filter{}, true);
    return EncodeJpeg(canvas.Resolve(), 90);
}

GarmentPictures DrawGarmentPictures(const GarmentDesign& design)
{
    const Body body = StandardBody(design.gender);
    const GarmentDrawing garment = Garment(design.shape, body);
    const Parts figure = BodyParts(body);
    const Rgb color = FromHex(design.color);
    GarmentPictures out;

    // The garment alone, as if on an invisible figure.
    Box garmentBox;
    AddToBox(garmentBox, garment.parts, Filter{});
    out.catalogue = EncodePng(RenderFitted(garmentBox, GarmentPictureWidth, GarmentPictureHeight, 10, false,
                                           [&](Canvas& canvas, const Placement& at) {
                                               DrawGarment(canvas, garment, at, Filter{}, color);
                                           }));

    // Worn, the whole figure; and each segment alone with what the garment covers of it.
    auto wornPicture = [&](const Filter& filter, int width, int height, int margin, bool turn) {
        Box box;
        AddToBox(box, figure, filter);
        AddToBox(box, garment.parts, filter);
        return RenderFitted(box, width, height, margin, turn, [&](Canvas& canvas, const Placement& at) {
            DrawFigure(canvas, body, at, filter, false);
            DrawGarment(canvas, garment, at, filter, color);
        });
    };
    out.worn = EncodePng(wornPicture(Filter{}, WornPictureWidth, WornPictureHeight, 6, false));
    const int w = SegmentPictureWidth, h = SegmentPictureHeight;
    out.segments[CoverHead] = EncodePng(wornPicture(Filter{CoverHead, 0}, w, h, 4, false));
    out.segments[CoverTrunk] = EncodePng(wornPicture(Filter{CoverTrunk, 0}, w, h, 4, false));
    out.segments[CoverLegs] = EncodePng(wornPicture(Filter{CoverLegs, 0}, w, h, 4, true));
    out.segments[CoverArms] = EncodePng(wornPicture(Filter{CoverArms, 1}, w, h, 4, true));
    out.segments[CoverHands] = EncodePng(SideBySide(wornPicture(Filter{CoverHands, -1}, w / 2, h, 4, false),
                                                    wornPicture(Filter{CoverHands, 1}, w / 2, h, 4, false), w, h));
    out.segments[CoverFeet] = EncodePng(wornPicture(Filter{CoverFeet, 0}, w, h, 4, false));
    return out;
}

}  // namespace webdb
