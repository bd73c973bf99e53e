#include "server/Pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "server/Canvas.h"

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

// A rounded bar from a to b of radius r (a finger, a strap).
Contour Capsule(Point a, Point b, double r)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::max(1e-9, std::hypot(dx, dy));
    const double ux = dx / len, uy = dy / len;
    Contour out;
    const int n = 12;
    for (int i = 0; i <= n; ++i) {  // round the end at b, from one side over the tip to the other
        double a0 = std::numbers::pi * i / n - std::numbers::pi / 2;
        double c = std::cos(a0), s = std::sin(a0);
        out.push_back({b.x + r * (ux * c - uy * s), b.y + r * (uy * c + ux * s)});
    }
    for (int i = 0; i <= n; ++i) {
        double a0 = std::numbers::pi * i / n + std::numbers::pi / 2;
        double c = std::cos(a0), s = std::sin(a0);
        out.push_back({a.x + r * (ux * c - uy * s), a.y + r * (uy * c + ux * s)});
    }
    return out;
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

// The two edges of a limb around its centre line, with the given full widths at the points,
// both running from the first centre point to the last. For a centre line running downwards,
// left lies towards smaller x. The smoothed edges have equal numbers of points, and points of the
// same index face each other across the limb.
struct LimbSides {
    Contour left, right;
};

LimbSides Sides(const std::vector<Point>& centre, const std::vector<double>& widths)
{
    LimbSides out;
    const size_t n = centre.size();
    for (size_t i = 0; i < n; ++i) {
        Point a = centre[i > 0 ? i - 1 : i], b = centre[i + 1 < n ? i + 1 : i];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        double nx = -dy / len * widths[i] / 2, ny = dx / len * widths[i] / 2;
        out.left.push_back({centre[i].x + nx, centre[i].y + ny});
        out.right.push_back({centre[i].x - nx, centre[i].y - ny});
    }
    out.left = SmoothOpen(out.left);
    out.right = SmoothOpen(out.right);
    return out;
}

// A limb as a polygon around its centre line, with the given full widths at the points.
Contour Limb(const std::vector<Point>& centre, const std::vector<double>& widths)
{
    const LimbSides sides = Sides(centre, widths);
    Contour out = sides.left;
    out.insert(out.end(), sides.right.rbegin(), sides.right.rend());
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

LimbSides ArmSides(const Body& b, double ease)
{
    auto c = b.Arm();
    return Sides({c[0], c[1], c[2]}, {b.UpperArmW() + 2 * ease, b.ElbowW() + 2 * ease, b.WristW() + 2 * ease});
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

// The left hand, palm forward, fingers together, thumb away from the body.
void AddHand(Parts& parts, const Body& b, double ease, bool mirrored)
{
    const Point w = b.Arm()[2];
    const double halfW = b.H * 0.025 + ease, length = b.H * 0.105 + ease, top = w.y - 1;
    Contour hand = Path(w.x - halfW * 0.8, top)
                       .L(w.x + halfW * 0.8, top)
                       .C(w.x + halfW * 1.05, top + length * 0.3, w.x + halfW * 0.95, top + length * 0.75,
                          w.x + halfW * 0.55, top + length * 0.95)
                       .Q(w.x, top + length * 1.05, w.x - halfW * 0.6, top + length * 0.93)
                       .C(w.x - halfW * 1.0, top + length * 0.75, w.x - halfW * 1.05, top + length * 0.3,
                          w.x - halfW * 0.8, top);
    const Point thumbBase{w.x + halfW * 0.7, top + length * 0.3}, thumbTip{w.x + halfW * 1.35, top + length * 0.62};
    Contour thumb = Capsule(thumbBase, thumbTip, halfW * 0.32 + ease * 0.3);
    if (mirrored) {
        hand = MirrorX(hand, 0);
        thumb = MirrorX(thumb, 0);
    }
    parts.Add(thumb);
    parts.Add(hand);
}

// The feet seen from the front: narrow at the ankle, widening to the toes, the big toe inward.
void AddFeet(Parts& parts, const Body& b, double ease)
{
    const Point a = b.Leg()[3];
    const double half = b.AnkleW() / 2 + ease, sole = b.H + ease * 0.3, x = a.x + 0.8, top = b.yAnkle - 1.5;
    Contour foot = Path(x - half, top)
                       .L(x + half, top)
                       .C(x + half + 0.4, b.yAnkle + 2.5, x + half + 2.4, sole - 4, x + half + 2.2, sole - 1.2)
                       .Q(x + half + 2, sole, x + half, sole)
                       .L(x - half - 0.8, sole)
                       .Q(x - half - 2.3, sole, x - half - 2.3, sole - 1.8)
                       .C(x - half - 2.3, sole - 4, x - half - 0.2, b.yAnkle + 3, x - half, top);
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
// rounded: the pieces are tubes (sleeves) whose light falls off across them, piece i from
// rounded[i][0] (its side towards the body, in shadow) to rounded[i][1].
void DrawParts(Canvas& canvas, const Parts& parts, const Placement& at, const Filter& filter, Rgb fill, Rgb line,
               double lineWidthPx, const std::vector<std::array<Point, 2>>* rounded = nullptr)
{
    // Light from the upper left, one gradient for all the parts so that their seams stay hidden.
    const Point lightFrom{-30, 0}, lightTo{30, 25};
    const LinearPaint light{at(lightFrom), at(lightTo), Shade(fill, 1.1), Shade(fill, 0.9)};
    auto paintOf = [&](size_t i) {
        if (!rounded)
            return light;
        // The tone the flat gradient has at the middle of the tube, darkened towards the body.
        const auto& [inner, outer] = (*rounded)[i];
        const double dx = lightTo.x - lightFrom.x, dy = lightTo.y - lightFrom.y;
        const double t = std::clamp(((inner.x + outer.x) / 2 - lightFrom.x) * dx / (dx * dx + dy * dy) +
                                        ((inner.y + outer.y) / 2 - lightFrom.y) * dy / (dx * dx + dy * dy),
                                    0.0, 1.0);
        const double tone = 1.1 - 0.2 * t;
        return LinearPaint{at(inner), at(outer), Shade(fill, tone * 0.84), Shade(fill, tone * 1.05)};
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < parts.pieces.size(); ++i) {
            const Piece& piece = parts.pieces[i];
            if (!filter.Takes(piece.segment))
                continue;
            const LinearPaint paint = paintOf(i);
            ClipTo(canvas, at, filter, piece.clipY0, piece.clipY1);
            if (piece.strokeWidth > 0) {
                double w = piece.strokeWidth * at.scale + (pass == 0 ? 2 * lineWidthPx : 0);
                if (pass == 0)
                    canvas.StrokeLine(at(piece.a), at(piece.b), w, line);
                else
                    canvas.FillContours({Capsule(at(piece.a), at(piece.b), w / 2)}, paint);
            } else {
                Contour c;
                for (const Point& p : piece.polygon)
                    c.push_back(at(p));
                if (pass == 0)
                    canvas.StrokePolyline(c, 2 * lineWidthPx, line, true);
                else
                    canvas.FillContours({c}, paint);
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
    // Set-in sleeves, drawn over the body of the garment with their own outline so that they
    // read as tubes round the arms; with each sleeve the line across it along which it shades.
    // The arm's own picture shows the sleeves as tubes round the arm alone, cut square where
    // the arm is (sleevesAlone).
    Parts sleeves, sleevesAlone;
    std::vector<std::array<Point, 2>> sleeveShading;
    std::vector<Line> sleeveDetails;

    const Parts& SleevesFor(const Filter& filter) const { return filter.segment == CoverArms ? sleevesAlone : sleeves; }

    void Detail(Contour points) { details.push_back({std::move(points), parts.segment}); }
};

Point Lerp(Point a, Point b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Where a line across the limb at height y meets its two edges: the points of equal smoothed
// index on both sides, so that the line runs square to the limb rather than level.
std::array<Point, 2> Across(const LimbSides& limb, double y)
{
    const Contour &l = limb.left, &r = limb.right;
    auto midY = [&](size_t i) { return (l[i].y + r[i].y) / 2; };
    size_t i = 0;
    while (i + 2 < l.size() && midY(i + 1) < y)
        ++i;
    const double span = midY(i + 1) - midY(i);
    const double t = span > 0 ? std::clamp((y - midY(i)) / span, 0.0, 1.0) : 0.0;
    return {Lerp(l[i], l[i + 1], t), Lerp(r[i], r[i + 1], t)};
}

// The part of an edge between the heights y0 and y1 (exclusive), top to bottom.
Contour EdgeBetween(const Contour& edge, double y0, double y1)
{
    Contour out;
    for (const Point& p : edge)
        if (p.y > y0 && p.y < y1)
            out.push_back(p);
    return out;
}

// Sleeves from the armhole down the arm to the garment's sleeve length: the cap rounds over the
// shoulder point of the garment's trunk, the underarm follows the figure's arm (eased), a short
// sleeve stands off the arm a little at its hem, and the armhole seam closes it over the trunk.
void AddSleeves(GarmentDrawing& d, const GarmentShape& g, const Body& b, double e)
{
    using K = GarmentShape::Kind;
    const LimbSides arm = ArmSides(b, e);  // left: the underarm side, right: the outer side
    const bool full = g.armTo >= 0.6;
    const double yEnd = b.ArmY(g.armTo) + (g.armTo >= 1 ? 0.5 : 0);
    auto across = [&](double y, double extra) {
        auto p = Across(arm, y);
        const double dx = p[1].x - p[0].x, dy = p[1].y - p[0].y, len = std::max(1e-9, std::hypot(dx, dy));
        p[0] = {p[0].x - dx / len * extra, p[0].y - dy / len * extra};
        p[1] = {p[1].x + dx / len * extra, p[1].y + dy / len * extra};
        return p;
    };

    // The shoulder point, where the trunk's shoulder line ends (as in Torso), and the armhole
    // seam from it down to the underarm, falling and curving in under the arm.
    const Point shoulder{b.shoulderW / 2 - 0.03 * b.H + e, b.yShoulder - 0.008 * b.H - 0.3 * e};
    const Point armpit = Across(arm, b.yArmpit)[0];
    const Contour seam = Path(shoulder.x, shoulder.y)
                             .C(shoulder.x - 0.4, shoulder.y + 0.4 * (armpit.y - shoulder.y),
                                armpit.x + 0.15 * (shoulder.x - armpit.x), armpit.y - 0.5 * (armpit.y - shoulder.y),
                                armpit.x, armpit.y);
    // A cap sleeve ends above the underarm: its hem runs in to the armhole seam.
    const bool cap = yEnd < b.yArmpit + 1;
    const double yCap = std::min(b.yShoulder + 0.03 * b.H, yEnd - 0.5);
    const Point capEnd = Across(arm, yCap)[1];
    // A short sleeve flares off the arm at its hem, mostly on the outer side; a cap sleeve only
    // just.
    const double standOff = full ? 0 : cap ? 0.3 : 0.5 + 0.6 * e;
    const Point hemOuter = across(yEnd, standOff)[1], hemInner = across(yEnd, 0.3 * standOff)[0];

    // The cap carries the shoulder line on and turns down into the outer side of the arm.
    const Point neck{b.neckW / 2 + e * 0.5, b.yNeckBase - 0.012 * b.H};
    const double slope = (shoulder.y - neck.y) / std::max(1e-9, shoulder.x - neck.x);
    const double reach = 0.55 * (capEnd.x - shoulder.x);
    Path sleeve(shoulder.x, shoulder.y);
    sleeve.C(shoulder.x + reach, shoulder.y + reach * slope, capEnd.x + 0.2,
             capEnd.y - 0.5 * (capEnd.y - shoulder.y), capEnd.x, capEnd.y);
    for (const Point& p : EdgeBetween(arm.right, yCap, yEnd - 0.3))
        sleeve.L(p.x, p.y);
    sleeve.L(hemOuter.x, hemOuter.y);
    size_t seamEnd = seam.size() - 1;  // where the sleeve's edge joins the armhole seam
    if (cap) {
        seamEnd = 0;
        while (seamEnd + 1 < seam.size() && seam[seamEnd].y < yEnd)
            ++seamEnd;
        // the hem rounds in from the outer side to the seam
        const Point in = seam[seamEnd];
        sleeve.Q((hemOuter.x + in.x) / 2, std::max(hemOuter.y, in.y) + 0.8, in.x, in.y);
    } else {
        sleeve.L(hemInner.x, hemInner.y);
        Contour under = EdgeBetween(arm.left, b.yArmpit, yEnd - 0.3);
        for (auto it = under.rbegin(); it != under.rend(); ++it)
            sleeve.L(it->x, it->y);
    }
    for (size_t i = cap ? seamEnd : seamEnd + 1; i-- > 1;)  // back up the seam; the shoulder point closes it
        sleeve.L(seam[i].x, seam[i].y);

    // Shading runs across the upper arm.
    const auto shade = across(std::min(yEnd - 1, (b.yArmpit + b.ArmY(0.5)) / 2), 0);

    std::vector<Contour> lines;
    if (full) {
        // The cuff; knitted tops end in a rib, tailored ones in a band or a turned-back cuff.
        const bool knitted = g.kind == K::Sweater || g.kind == K::ThermalTop;
        const double depth = knitted ? 0.02 * b.H : g.kind == K::Shirt ? 0.022 * b.H : 0.03 * b.H;
        const auto cuff = across(yEnd - depth, 0);
        lines.push_back({cuff[0], cuff[1]});
        if (knitted)
            for (double k : {0.25, 0.5, 0.75}) {
                const auto a = across(yEnd - depth + 0.4, 0), z = across(yEnd - 0.4, 0);
                lines.push_back({Lerp(a[0], a[1], k), Lerp(z[0], z[1], k)});
            }
        // A crease in the crook of the elbow.
        const auto elbow = across(b.Arm()[1].y, 0);
        lines.push_back(Path(elbow[0].x, elbow[0].y - 0.6)
                            .Q(Lerp(elbow[0], elbow[1], 0.2).x, elbow[0].y + 0.2, Lerp(elbow[0], elbow[1], 0.4).x,
                               elbow[1].y + 0.3));
    } else if (!cap) {
        // The hem's stitching.
        const auto stitch = across(yEnd - 1.2, 0.8 * standOff);
        lines.push_back({Lerp(stitch[0], stitch[1], 0.06), stitch[1]});
    }

    // Alone: the arm's edges down to the hem, and back up.
    Contour alone;
    for (const Point& p : arm.right)
        if (p.y < yEnd - 0.3)
            alone.push_back(p);
    alone.push_back(hemOuter);
    alone.push_back(hemInner);
    for (auto it = arm.left.rbegin(); it != arm.left.rend(); ++it)
        if (it->y < yEnd - 0.3)
            alone.push_back(*it);

    d.sleeves.segment = d.sleevesAlone.segment = CoverArms;
    for (int side : {1, -1}) {
        auto place = [&](Point p) { return Point{side * p.x, p.y}; };
        // not above the neckline of a garment cut low at the shoulders
        d.sleeves.Add(side > 0 ? Contour(sleeve) : MirrorX(sleeve, 0), g.trunkTo > 0 ? b.TrunkY(g.trunkFrom) : -1e9);
        d.sleevesAlone.Add(side > 0 ? alone : MirrorX(alone, 0));
        d.sleeveShading.push_back({place(shade[0]), place(shade[1])});
        for (const Contour& line : lines) {
            Contour placed;
            for (const Point& p : line)
                placed.push_back(place(p));
            d.sleeveDetails.push_back({std::move(placed), CoverArms});
        }
    }
}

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
    if (g.armTo > 0 && g.armFrom <= 0) {
        AddSleeves(d, g, b, e);
    } else if (g.armTo > 0) {  // a band round the forearm: a glove's gauntlet
        parts.segment = CoverArms;
        parts.AddMirrored(ArmContour(b, e), b.ArmY(g.armFrom), b.ArmY(g.armTo) + (g.armTo >= 1 ? 0.5 : 0));
    }
    if (g.legTo > 0) {
        parts.segment = CoverLegs;
        double y0 = g.legFrom <= 0 ? b.yHip : b.LegY(g.legFrom), y1 = b.LegY(g.legTo) + (g.legTo >= 1 ? 0.6 : 0);
        if (g.skirt) {
            // A coat falls nearly straight from the hips; skirts and dresses flare.
            const bool coat = g.kind == K::Coat;
            double topHalf = b.hipW / 2 + e;
            double flare = topHalf + b.H * (coat ? (b.female ? 0.035 : 0.012) * g.legTo * 2 : 0.05 + 0.12 * g.legTo);
            double skirtTop = g.kind == K::Dress || coat ? b.yWaist : b.TrunkY(g.trunkFrom);
            parts.Add({{-b.waistW / 2 - e, skirtTop}, {b.waistW / 2 + e, skirtTop}, {topHalf, b.yHip},
                       {flare, y1}, {-flare, y1}, {-topHalf, b.yHip}});
            if (coat)
                d.Detail({{1, b.yHip - 2}, {1, y1 - 0.5}});
            else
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
        // The cuff's edge, and the fingers.
        const Point w = b.Arm()[2];
        const double halfW = b.H * 0.025 + e, length = b.H * 0.105 + e;
        for (double s : {-1.0, 1.0}) {
            d.Detail({{s * (w.x - halfW * 0.85), w.y + length * 0.2}, {s * (w.x + halfW * 0.85), w.y + length * 0.2}});
            for (double k : {-0.45, 0.0, 0.45})
                d.Detail({{s * (w.x + k * halfW), w.y + length * 0.58}, {s * (w.x + k * halfW * 1.1), w.y + length * 0.9}});
        }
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
        // Wound round the neck, both ends hanging over the chest, fringed.
        parts.segment = CoverHead;
        const double y0 = b.headH * 0.84, y1 = b.yNeckBase + 2.5, w = b.neckW / 2 + 3.2;
        parts.Add(Path(-w + 0.8, y0).L(w - 0.8, y0).C(w + 0.6, y0 + 2, w + 0.8, y1 - 3, w, y1)
                      .C(w * 0.5, y1 + 1.5, -w * 0.5, y1 + 1.5, -w, y1)
                      .C(-w - 0.8, y1 - 3, -w - 0.6, y0 + 2, -w + 0.8, y0));
        d.Detail(Path(-w + 1, y0 + (y1 - y0) * 0.5).Q(0, y0 + (y1 - y0) * 0.5 + 2.2, w - 1, y0 + (y1 - y0) * 0.5));
        parts.segment = CoverTrunk;
        const double ends[2][3] = {{0.2, 5.2, b.yChest + 9}, {-3.6, 1.2, b.yChest + 4}};  // left, right, length
        for (const auto& end : ends) {
            const double a = end[0], c = end[1], y = end[2];
            parts.Add({{a, y1 - 2}, {c + 0.8, y1 - 2}, {c + 2.4, y}, {a + 1.6, y}});
            for (double k = 0; k <= 4; ++k) {
                const double x = a + 2.1 + k * (c - a - 0.4) / 4;
                d.Detail({{x, y}, {x + 0.2, y + 2.2}});
            }
        }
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
        if (b.female)  // the belt
            for (double y : {b.yWaist - 1.5, b.yWaist + 1.5})
                d.Detail({{-b.waistW / 2 - e, y}, {b.waistW / 2 + e, y}});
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
    const double outline = std::max(0.8, at.scale * 0.22), width = std::max(0.8, at.scale * 0.28);
    auto drawLines = [&](const std::vector<Line>& lines) {
        for (const Line& detail : lines) {
            if (!filter.Takes(detail.segment))
                continue;
            ClipTo(canvas, at, filter, -1e9, 1e9);
            Contour c;
            for (const Point& p : detail.points)
                c.push_back(at(p));
            canvas.StrokePolyline(c, width, line);
        }
        canvas.ClearClip();
    };
    DrawParts(canvas, garment.parts, at, filter, color, line, outline);
    drawLines(garment.details);
    if (filter.Takes(CoverTrunk))
        for (const Point& p : garment.buttons) {
            Point c = at(p);
            double r = garment.buttonRadius * at.scale;
            canvas.FillEllipse(c.x, c.y, r * 1.25, r * 1.25, line);
            canvas.FillEllipse(c.x, c.y, r, r, Shade(color, 1.35));
        }
    DrawParts(canvas, garment.SleevesFor(filter), at, filter, color, line, outline, &garment.sleeveShading);
    drawLines(garment.sleeveDetails);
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

// Hair, body space: behind the head for the female figure (drawn before it), a short cap for
// the male one and a fringe for the female one (drawn over it).
Contour HairBehind(const Body& b)
{
    return b.female ? EllipseContour(0, b.headH * 0.55, b.headW * 0.62, b.headH * 0.62) : Contour{};
}

Contour HairCap(const Body& b)
{
    Contour cap;
    for (int i = 0; i <= 24; ++i) {
        double a = std::numbers::pi + std::numbers::pi * i / 24;
        cap.push_back({b.headW / 2 * 1.04 * std::cos(a), b.headH * 0.47 + b.headH * 0.52 * std::sin(a)});
    }
    cap.push_back({b.headW * 0.45, b.headH * 0.3});
    cap.push_back({-b.headW * 0.45, b.headH * 0.3});
    return cap;
}

bool ShowsHair(const Filter& filter)
{
    return filter.Takes(CoverHead) && filter.side == 0;
}

void DrawFigure(Canvas& canvas, const Body& b, const Placement& at, const Filter& filter, bool withUnderwear)
{
    auto fill = [&](Contour c) {
        for (Point& p : c)
            p = at(p);
        canvas.FillPolygon(c, Hair);
    };
    if (ShowsHair(filter))
        fill(HairBehind(b));
    DrawParts(canvas, BodyParts(b), at, filter, Skin, SkinLine, std::max(0.8, at.scale * 0.28));
    if (ShowsHair(filter))
        fill(HairCap(b));
    if (withUnderwear) {
        const Rgb grey{150, 162, 178};
        DrawGarment(canvas, Garment(Underwear(false), b), at, filter, grey);
        if (b.female)
            DrawGarment(canvas, Garment(Underwear(true), b), at, filter, grey);
    }
}

// Draws what paint puts into box (body space) as large as fits into the canvas's columns from x0
// to x0 + width with margin pixels to spare all round, centred, turned a quarter when turn is set
// (the top of the box then lies on the left).
template <typename Paint>
void DrawFitted(Canvas& canvas, const Box& box, double x0, double width, int margin, bool turn, Paint paint)
{
    if (box.Empty())
        return;
    const double w = box.x1 - box.x0, h = box.y1 - box.y0;
    double availW = width - 2 * margin, availH = canvas.Height() - 2 * margin;
    if (turn)
        std::swap(availW, availH);
    const double k = std::min(availW / w, availH / h);
    // The fitted drawing's own frame runs from (0, 0) to (w k, h k); its centre goes to the
    // centre of the columns.
    const double cx = x0 + width / 2, cy = canvas.Height() / 2.0;
    if (turn)
        canvas.SetFrame(cx - h * k / 2, cy + w * k / 2, true);
    else
        canvas.SetFrame(cx - w * k / 2, cy - h * k / 2);
    paint(canvas, Placement{k, -box.x0 * k, -box.y0 * k});
    canvas.SetFrame(0, 0);
}

// ---- The catalogue picture: the garment laid flat, drawn as a technical flat illustration ----

// A closed contour from its right half, drawn from the top of the midline to its bottom.
Contour Symmetric(const Contour& half)
{
    Contour out = half;
    const Contour left = MirrorX(half, 0);
    out.insert(out.end(), left.begin() + 1, left.end() - 1);
    return out;
}

Contour Mirror(const Contour& c)
{
    return MirrorX(c, 0);
}

Contour Moved(Contour c, double dx, double dy)
{
    for (Point& p : c) {
        p.x += dx;
        p.y += dy;
    }
    return c;
}

Contour Reversed(Contour c)
{
    std::reverse(c.begin(), c.end());
    return c;
}

Contour RoundRect(double x0, double y0, double x1, double y1, double r)
{
    r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
    Path p(x0 + r, y0);
    p.L(x1 - r, y0).Q(x1, y0, x1, y0 + r).L(x1, y1 - r).Q(x1, y1, x1 - r, y1).L(x0 + r, y1);
    p.Q(x0, y1, x0, y1 - r).L(x0, y0 + r).Q(x0, y0, x0 + r, y0);
    return p;
}

// What a flat drawing is made of, in drawing order: panels of cloth in a tone of the garment's
// colour with a darker outline, seams and stitching on them, and buttons.
struct Flat {
    struct Item {
        enum Type { Panel, Line } type = Panel;
        std::vector<Contour> contours;
        double tone = 1;        // factor on the garment colour (Shade)
        bool outline = true;    // Panel: the darker edge
        bool flatFill = false;  // Panel: one colour, no gradient
        double width = 1;       // Line: pixels
        bool dashed = false;
        bool clipped = false;  // Panel: only inside clip (drawing units)
        Box clip;

        static Item Of(Type type, std::vector<Contour> contours, double tone)
        {
            Item item;
            item.type = type;
            item.contours = std::move(contours);
            item.tone = tone;
            return item;
        }
    };
    std::vector<Item> items;

    void Panel(Contour c, double tone = 1) { items.push_back(Item::Of(Item::Panel, {std::move(c)}, tone)); }
    void PanelWithHoles(std::vector<Contour> c, double tone = 1) { items.push_back(Item::Of(Item::Panel, std::move(c), tone)); }
    // A tinted part of the panel below, cut to a box: a heel, a toe, a shadow.
    void Patch(Contour c, double tone)
    {
        Item item = Item::Of(Item::Panel, {std::move(c)}, tone);
        item.outline = false;
        items.push_back(std::move(item));
    }
    void Patch(Contour c, double tone, Box clip)
    {
        Patch(std::move(c), tone);
        items.back().clipped = true;
        items.back().clip = clip;
    }
    void Seam(Contour c, double width = 1.0, double tone = 0.62)
    {
        Item item = Item::Of(Item::Line, {std::move(c)}, tone);
        item.width = width;
        items.push_back(std::move(item));
    }
    void Stitch(Contour c, double tone = 0.66)
    {
        Item item = Item::Of(Item::Line, {std::move(c)}, tone);
        item.width = 0.8;
        item.dashed = true;
        items.push_back(std::move(item));
    }
    void Button(Point p, double r, double tone = 0.78)
    {
        Panel(EllipseContour(p.x, p.y, r, r, 20), tone);
        for (double s : {-1.0, 1.0}) {
            Item hole = Item::Of(Item::Panel, {EllipseContour(p.x + s * r * 0.32, p.y, r * 0.16, r * 0.16, 10)}, 0.45);
            hole.outline = false;
            hole.flatFill = true;
            items.push_back(std::move(hole));
        }
    }
};

std::string RenderFlat(const Flat& flat, Rgb base, int width, int height, double margin)
{
    Box box;
    for (const Flat::Item& item : flat.items)
        for (const Contour& c : item.contours)
            for (const Point& p : c)
                box.Add(p);
    Canvas canvas(width, height);
    if (box.Empty())
        return canvas.Png();
    const double k = std::min((width - 2 * margin) / (box.x1 - box.x0), (height - 2 * margin) / (box.y1 - box.y0));
    const Placement at{k, width / 2.0 - (box.x0 + box.x1) / 2 * k, height / 2.0 - (box.y0 + box.y1) / 2 * k};
    const Rgb outline = Shade(base, 0.5);
    const double outlinePx = 1.25;
    for (const Flat::Item& item : flat.items) {
        std::vector<Contour> contours;
        Box own;
        for (const Contour& c : item.contours) {
            Contour t;
            for (const Point& p : c) {
                t.push_back(at(p));
                own.Add(t.back());
            }
            contours.push_back(std::move(t));
        }
        const Rgb color = Shade(base, item.tone);
        if (item.type == Flat::Item::Line) {
            for (const Contour& c : contours) {
                if (item.dashed)
                    canvas.StrokePolyline(c, item.width, color, false, 2.6, 1.8);
                else
                    canvas.StrokePolyline(c, item.width, color);
            }
            continue;
        }
        if (item.clipped) {
            Point p0 = at({item.clip.x0, item.clip.y0}), p1 = at({item.clip.x1, item.clip.y1});
            canvas.SetClip(p0.x, p0.y, p1.x, p1.y);
        }
        if (item.outline)
            for (const Contour& c : contours)
                canvas.StrokePolyline(c, 2 * outlinePx, outline, true);
        if (item.flatFill) {
            canvas.FillContours(contours, color);
        } else {
            // Light from the upper left: a few shades across the panel give it some body.
            canvas.FillContours(contours, LinearPaint{{own.x0, own.y0}, {own.x1, own.y1}, Shade(color, 1.14),
                                                      Shade(color, 0.88)});
        }
        canvas.ClearClip();
    }
    return canvas.Png();
}

// The cut of a top, right half (x > 0 is the viewer's right), in centimetres from the side
// neck points' line down.
struct TopCut {
    double neckW = 8, neckFront = 7;
    double shoulderX = 23, shoulderY = 5;
    double armpitX = 25, armpitY = 25;
    double waistX = 25, waistY = 45;
    double hemX = 25.5, hemY = 70, tail = 0;  // tail: how far the hem's sides rise (shirt tails)
    double sleeveLength = 0, sleeveAngle = 20, cuffHalf = 5.5, cuffLength = 0;  // angle from the vertical, degrees
};

// A neckline from (-w, y0) down through (0, y0 + depth) to (w, y0).
Contour NeckCurve(double w, double depth, double y0 = 0)
{
    Path p(-w, y0);
    p.C(-w, y0 + depth * 0.6, -w * 0.55, y0 + depth, 0, y0 + depth);
    p.C(w * 0.55, y0 + depth, w, y0 + depth * 0.6, w, y0);
    return p;
}

Contour TopBodyHalf(const TopCut& t, double neckDepth)
{
    Path p(0, neckDepth);
    p.C(t.neckW * 0.55, neckDepth, t.neckW, neckDepth * 0.6, t.neckW, 0);
    p.L(t.shoulderX, t.shoulderY);
    p.C(t.shoulderX + 0.6, t.shoulderY + 7, t.armpitX - 1.2, t.armpitY - 7, t.armpitX, t.armpitY);
    p.C(t.armpitX, t.armpitY + 8, t.waistX, t.waistY - 8, t.waistX, t.waistY);
    p.C(t.waistX, t.waistY + 8, t.hemX, t.hemY - t.tail - 8, t.hemX, t.hemY - t.tail);
    p.C(t.hemX * 0.75, t.hemY - t.tail * 0.15, t.hemX * 0.4, t.hemY, 0, t.hemY);
    return p;
}

// The right sleeve's corners: at the shoulder, at the armpit, and the cuff's upper and lower ends.
struct Sleeve {
    Point shoulder, armpit, cuffTop, cuffBottom;
    Point Top(double f) const { return Lerp(shoulder, cuffTop, f); }
    Point Bottom(double f) const { return Lerp(armpit, cuffBottom, f); }
};

Sleeve SleeveOf(const TopCut& t)
{
    const double a = t.sleeveAngle * std::numbers::pi / 180;
    Sleeve s{{t.shoulderX, t.shoulderY}, {t.armpitX, t.armpitY}, {}, {}};
    const Point mid = Lerp(s.shoulder, s.armpit, 0.5);
    const Point end{mid.x + t.sleeveLength * std::sin(a), mid.y + t.sleeveLength * std::cos(a)};
    s.cuffTop = {end.x + t.cuffHalf * std::cos(a), end.y - t.cuffHalf * std::sin(a)};
    s.cuffBottom = {end.x - t.cuffHalf * std::cos(a), end.y + t.cuffHalf * std::sin(a)};
    return s;
}

Contour SleeveContour(const TopCut& t, const Sleeve& s)
{
    Path p(s.shoulder.x, s.shoulder.y);
    const Point m = Lerp(s.shoulder, s.cuffTop, 0.45);
    p.Q(m.x + 0.8, m.y - 0.5, s.cuffTop.x, s.cuffTop.y);
    p.L(s.cuffBottom.x, s.cuffBottom.y);
    const Point n = Lerp(s.armpit, s.cuffBottom, 0.5);
    p.Q(n.x - 0.4, n.y + 0.3, s.armpit.x, s.armpit.y);
    p.C(t.armpitX - 1.2, t.armpitY - 7, t.shoulderX + 0.6, t.shoulderY + 7, t.shoulderX, t.shoulderY);
    return p;
}

// A band across the sleeve from the fraction f0 of its length to f1, as a quadrilateral.
Contour SleeveBand(const Sleeve& s, double f0, double f1)
{
    return {s.Top(f0), s.Top(f1), s.Bottom(f1), s.Bottom(f0)};
}

// Lines along a band (ribbing): n - 1 lines from the edge a0-a1 to the edge b0-b1.
void Ribs(Flat& flat, Point a0, Point a1, Point b0, Point b1, int n, double tone = 0.8)
{
    for (int i = 1; i < n; ++i) {
        double f = static_cast<double>(i) / n;
        flat.Seam({Lerp(a0, a1, f), Lerp(b0, b1, f)}, 0.6, tone);
    }
}

void BothSleeves(Flat& flat, const TopCut& t, double tone = 0.95)
{
    const Sleeve s = SleeveOf(t);
    const Contour c = SleeveContour(t, s);
    flat.Panel(c, tone);
    flat.Panel(Mirror(c), tone);
}

// Cuff bands (or, with length 0, a hem stitch) on both sleeves.
void Cuffs(Flat& flat, const TopCut& t, bool ribbed, bool button)
{
    const Sleeve s = SleeveOf(t);
    const double f = 1 - t.cuffLength / t.sleeveLength;
    for (int side = 0; side < 2; ++side) {
        auto m = [side](Contour c) { return side ? Mirror(c) : c; };
        auto mp = [side](Point p) { return side ? Point{-p.x, p.y} : p; };
        if (t.cuffLength <= 0) {
            const double h = 1 - 1.6 / t.sleeveLength;
            flat.Stitch(m({s.Top(h), s.Bottom(h)}));
            continue;
        }
        flat.Panel(m(SleeveBand(s, f, 1)), 0.93);
        if (ribbed)
            Ribs(flat, mp(s.Top(f)), mp(s.Bottom(f)), mp(s.cuffTop), mp(s.cuffBottom), 7);
        if (button)
            flat.Button(mp(Lerp(Lerp(s.Top(f), s.cuffTop, 0.5), Lerp(s.Bottom(f), s.cuffBottom, 0.5), 0.25)), 0.8);
    }
}

// A ribbed crew neck: the inside of the back, then the band round the front.
void CrewNeck(Flat& flat, const TopCut& t, double band)
{
    const double slope = (t.shoulderY) / (t.shoulderX - t.neckW);
    Contour inside = Reversed(NeckCurve(t.neckW, 1.6));
    for (const Point& p : NeckCurve(t.neckW, t.neckFront))
        inside.push_back(p);
    flat.Panel(inside, 0.62);
    Contour rib = NeckCurve(t.neckW + band, t.neckFront + band, band * slope);
    Contour inner = Reversed(NeckCurve(t.neckW, t.neckFront));
    rib.insert(rib.end(), inner.begin(), inner.end());
    flat.Panel(rib, 0.93);
}

Flat FlatTop(GarmentShape::Kind kind, bool female)
{
    using K = GarmentShape::Kind;
    Flat flat;
    TopCut t;
    if (female) {
        t.neckW = 8;
        t.shoulderX = 19.5;
        t.shoulderY = 4;
        t.armpitX = 22;
        t.armpitY = 22.5;
        t.waistX = 20;
        t.waistY = 40;
        t.hemX = 23.5;
        t.hemY = 63;
    }
    switch (kind) {
    case K::TShirt:
        t.neckFront = female ? 9 : 7;
        t.sleeveLength = female ? 13 : 17;
        t.sleeveAngle = 52;
        t.cuffHalf = female ? 6.5 : 7.5;
        break;
    case K::Shirt:
        t.neckW = female ? 6.5 : 7;
        t.neckFront = 3;
        t.hemY += 6;
        t.tail = female ? 4 : 6;
        t.sleeveLength = female ? 54 : 61;
        t.sleeveAngle = 19;
        t.cuffHalf = female ? 4.5 : 5;
        t.cuffLength = female ? 6 : 7;
        break;
    case K::Sweater:
        t.neckFront = 5.5;
        t.shoulderX += 0.5;
        t.armpitX += 1;
        t.armpitY += 1;
        t.waistX += 1;
        t.hemX -= 0.5;
        t.sleeveLength = female ? 53 : 59;
        t.sleeveAngle = 18;
        t.cuffHalf = female ? 4.5 : 5;
        t.cuffLength = 6;
        break;
    case K::ThermalTop:
        t.neckW -= 1;
        t.neckFront = 5;
        t.shoulderX -= 1.5;
        t.armpitX -= 1.5;
        t.armpitY -= 1;
        t.waistX -= 2;
        t.hemX -= 2;
        t.sleeveLength = female ? 54 : 60;
        t.sleeveAngle = 14;
        t.cuffHalf = female ? 3.6 : 4;
        t.cuffLength = 5;
        break;
    case K::Jacket:
    case K::Coat: {
        const bool coat = kind == K::Coat;
        t.neckW = 7.5;
        t.shoulderX += 1;
        t.armpitX += 1.5;
        t.armpitY += 1.5;
        t.waistX += coat ? 0.8 : 0.5;
        t.hemX += coat ? (female ? 10 : 3.5) : 1.5;
        t.hemY += coat ? (female ? 40 : 42) : 6;
        t.sleeveLength = female ? 54 : 61;
        t.sleeveAngle = 17;
        t.cuffHalf = female ? 5.2 : 6;
        break;
    }
    default:
        break;
    }

    if (kind == K::Jacket || kind == K::Coat) {
        const bool coat = kind == K::Coat;
        const double breakY = coat ? 34 : 33, peak = coat ? 10.5 : 8;
        BothSleeves(flat, t);
        Cuffs(flat, t, false, false);
        for (int side = 0; side < 2; ++side) {  // buttons on the cuffs
            const Sleeve s = SleeveOf(t);
            for (double f : {0.86, 0.9, 0.94}) {
                Point p = Lerp(s.Top(f), s.Bottom(f), 0.72);
                flat.Button({side ? -p.x : p.x, p.y}, 0.55);
            }
        }
        // The back collar behind the neck, the lining seen in the V, then the fronts.
        flat.Panel(Path(-t.neckW - 1.5, 2).C(-t.neckW - 1.5, -2.5, -4, -3.5, 0, -3.5)
                       .C(4, -3.5, t.neckW + 1.5, -2.5, t.neckW + 1.5, 2).L(0, 6),
                   0.8);
        flat.Panel({{-t.neckW, 0}, {t.neckW, 0}, {0, breakY}}, 0.5);
        Contour half = TopBodyHalf(t, breakY);
        half[0] = {0, breakY};
        flat.Panel(Symmetric(half));
        Contour lapel = Path(t.neckW - 1, -1)
                            .L(t.neckW + 3.8, 9)
                            .L(t.neckW + 2.6, 10.8)
                            .L(t.neckW + peak, 11.8)
                            .C(t.neckW + peak - 1, 20, 4, breakY - 4, 0, breakY)
                            .L(t.neckW * 0.3, 2);
        flat.Panel(lapel, 1.04);
        flat.Panel(Mirror(lapel), 1.04);
        flat.Seam({{t.neckW + 3.8, 9}, {t.neckW * 0.62, 7.5}}, 0.8);
        flat.Seam({{-t.neckW - 3.8, 9}, {-t.neckW * 0.62, 7.5}}, 0.8);
        // The front edge, right over left, and the buttons on the centre line.
        flat.Seam(Path(0, breakY).Q(2.4, breakY + 1, 2.4, breakY + 4).L(2.4, t.hemY - 3).Q(2.4, t.hemY, 5.5, t.hemY));
        if (coat) {
            for (double y = breakY + 5; y < breakY + (female ? 28 : 36); y += female ? 9 : 12) {
                flat.Button({-6, y}, 1.3);
                flat.Button({6, y}, 1.3);
            }
            if (female) {
                const double wy = t.waistY + 1;
                flat.Panel(RoundRect(-t.waistX - 0.6, wy - 2.6, t.waistX + 0.6, wy + 2.6, 0.8), 0.9);
                flat.Panel(RoundRect(-3, wy - 3.6, 3, wy + 3.6, 0.8), 0.7);
                flat.Panel(RoundRect(-1.8, wy - 2.4, 1.8, wy + 2.4, 0.5), 0.9);
                flat.Stitch({{-t.waistX + 1, wy - 1.6}, {-3.5, wy - 1.6}});
                flat.Stitch({{3.5, wy - 1.6}, {t.waistX - 1, wy - 1.6}});
            }
            const double py = female ? t.waistY + 12 : t.waistY + 14;
            for (double s : {-1.0, 1.0}) {
                flat.Panel({{s * 9.5, py}, {s * 21, py - 1}, {s * 21.5, py + 5}, {s * 10, py + 6}}, 1.03);
                flat.Stitch({{s * 10.5, py + 0.9}, {s * 20.3, py}});
            }
            flat.Stitch({{-t.hemX + 1, t.hemY - 2.5}, {t.hemX - 1, t.hemY - 2.5}});
        } else {
            flat.Button({0, breakY + 4}, 1.25);
            flat.Button({0, breakY + 16}, 1.25);
            const double py = t.hemY - 20;
            for (double s : {-1.0, 1.0}) {
                flat.Panel({{s * 9, py}, {s * 20, py}, {s * 20, py + 4.5}, {s * 9, py + 4.5}}, 1.03);
                flat.Seam({{s * 12.5, 27}, {s * 13, py}}, 0.7, 0.75);  // darts
            }
            flat.Panel({{10, 22.5}, {17.5, 21.5}, {17.5, 23.8}, {10, 24.8}}, 1.03);  // breast pocket
        }
        return flat;
    }

    if (kind == K::Undershirt) {
        const double strapIn = 8.5, strapOut = 14, scoop = 20, armpitY = 28;
        Contour half = Path(0, scoop)
                           .C(5.5, scoop, strapIn, 9, strapIn, 0)
                           .L(strapOut, 0)
                           .C(strapOut, 10, 19, armpitY - 2, t.armpitX, armpitY)
                           .C(t.armpitX + 0.4, 40, t.waistX, 50, t.hemX - 0.5, t.hemY)
                           .L(0, t.hemY);
        Contour inside = Reversed(NeckCurve(strapIn, 4));
        Contour front = Path(-strapIn, 0).C(-strapIn, 9, -5.5, scoop, 0, scoop).C(5.5, scoop, strapIn, 9, strapIn, 0);
        inside.insert(inside.end(), front.begin(), front.end());
        flat.Panel(inside, 0.62);
        flat.Panel(Symmetric(half));
        for (int s : {1, -1}) {
            auto m = [s](Contour c) { return s > 0 ? c : Mirror(c); };
            flat.Stitch(m(Path(1.4, scoop + 1.3).C(6.5, scoop + 1.1, strapIn + 1.2, 9, strapIn + 1.2, 0.6)));
            flat.Stitch(m(Path(strapOut - 1.2, 0.6).C(strapOut - 1.2, 10, 19, armpitY - 3.4, t.armpitX - 0.6, armpitY - 1.2)));
        }
        flat.Stitch({{-t.hemX + 1, t.hemY - 2}, {t.hemX - 1, t.hemY - 2}});
        return flat;
    }

    BothSleeves(flat, t);
    if (kind == K::Shirt) {
        Cuffs(flat, t, false, true);
        // The collar stand behind the neck, the body, then the collar's leaves.
        flat.Panel(Path(-t.neckW - 1.2, 2)
                       .C(-t.neckW - 1.2, -2.4, -3.5, -3.4, 0, -3.4)
                       .C(3.5, -3.4, t.neckW + 1.2, -2.4, t.neckW + 1.2, 2)
                       .L(0, 6),
                   0.8);
        flat.Panel(Symmetric(TopBodyHalf(t, t.neckFront)));
        flat.Seam({{1.9, 5}, {1.9, t.hemY}}, 0.8);
        flat.Seam({{-1.9, 5}, {-1.9, t.hemY}}, 0.8);
        for (double y = 11; y < t.hemY - 4; y += 9.5)
            flat.Button({0, y}, 0.95);
        Contour leaf = Path(0.3, 5.6)
                           .L(t.neckW + 0.8, -1.6)
                           .C(t.neckW + 2.2, 0.5, t.neckW + 3.4, 2.5, t.neckW + 4, 4)
                           .L(5.8, 12.8)
                           .C(3.8, 9.5, 1.6, 7.2, 0.3, 5.6);
        flat.Panel(leaf, 1.04);
        flat.Panel(Mirror(leaf), 1.04);
        flat.Button({0, 3.4}, 0.8);
        if (!female) {
            flat.Panel(Path(7.5, 21).L(16, 21).L(16, 30.5).L(11.75, 32.5).L(7.5, 30.5), 1.02);
            flat.Stitch({{8.1, 22.6}, {15.4, 22.6}});
        }
        flat.Seam({{t.neckW + 0.3, 5.5}, {t.shoulderX - 0.3, t.shoulderY + 1.2}}, 0.6, 0.75);
        flat.Seam({{-t.neckW - 0.3, 5.5}, {-t.shoulderX + 0.3, t.shoulderY + 1.2}}, 0.6, 0.75);
        flat.Stitch(Path(-t.hemX + 0.8, t.hemY - t.tail - 1.2)
                        .C(-t.hemX * 0.75, t.hemY - t.tail * 0.15 - 1.2, -t.hemX * 0.4, t.hemY - 1.2, 0, t.hemY - 1.2)
                        .C(t.hemX * 0.4, t.hemY - 1.2, t.hemX * 0.75, t.hemY - t.tail * 0.15 - 1.2, t.hemX - 0.8,
                           t.hemY - t.tail - 1.2));
        return flat;
    }

    Cuffs(flat, t, kind != K::TShirt, false);
    flat.Panel(Symmetric(TopBodyHalf(t, t.neckFront)));
    CrewNeck(flat, t, kind == K::TShirt ? 2 : 2.6);
    if (kind == K::Sweater) {
        const double band = 6;
        flat.Panel(RoundRect(-t.hemX + 0.2, t.hemY - band, t.hemX - 0.2, t.hemY, 0.6), 0.93);
        Ribs(flat, {-t.hemX + 0.2, t.hemY - band}, {t.hemX - 0.2, t.hemY - band}, {-t.hemX + 0.2, t.hemY},
             {t.hemX - 0.2, t.hemY}, 26);
        // Two cables down the front: the knit that makes it a sweater at a glance.
        for (double cx : {-8.0, 8.0}) {
            for (double y = 12; y < t.hemY - band - 5; y += 5) {
                flat.Seam(Path(cx - 1.6, y).C(cx - 1.6, y + 2, cx + 1.6, y + 3, cx + 1.6, y + 5), 0.8, 0.7);
                flat.Seam(Path(cx + 1.6, y).C(cx + 1.6, y + 1.6, cx + 0.6, y + 2.2, cx + 0.2, y + 2.4), 0.8, 0.7);
            }
            flat.Seam({{cx - 3, 11}, {cx - 3, t.hemY - band - 1}}, 0.6, 0.8);
            flat.Seam({{cx + 3, 11}, {cx + 3, t.hemY - band - 1}}, 0.6, 0.8);
        }
    } else if (kind == K::ThermalTop) {
        // A buttoned placket and a double-stitched hem.
        const double y0 = t.neckFront + 1.2;
        flat.Panel(RoundRect(-2.2, y0, 2.2, y0 + 15, 0.6), 1.02);
        for (double y : {y0 + 3.2, y0 + 7.6, y0 + 12})
            flat.Button({0, y}, 0.85);
        for (double dy : {1.6, 2.8})
            flat.Stitch({{-t.hemX + 0.8, t.hemY - dy}, {t.hemX - 0.8, t.hemY - dy}});
    } else {
        flat.Stitch({{-t.hemX + 0.8, t.hemY - 2}, {t.hemX - 0.8, t.hemY - 2}});
    }
    return flat;
}

// Trousers, shorts and long underwear: a waistband over the right leg's half of the pattern.
Flat FlatBottom(GarmentShape::Kind kind, bool female)
{
    using K = GarmentShape::Kind;
    Flat flat;
    const bool thermal = kind == K::ThermalBottom, shorts = kind == K::Shorts;
    const double waistX = female ? 19 : 20.5, hipX = female ? 25.5 : 25, band = thermal ? 6 : 5;
    const double crotchY = shorts ? 31 : 35, length = shorts ? (female ? 40 : 46) : 110;
    const double hemOut = shorts ? hipX + 2.5 : (thermal ? 13.5 : 23), hemIn = shorts ? 2.2 : (thermal ? 4.5 : 4);
    Path half(0, 0);
    half.L(waistX, 0).C(waistX + 3, 8, hipX, 15, hipX, 24);
    if (shorts)
        half.C(hipX, 30, hemOut, length - 8, hemOut, length).L(hemIn, length - 1.5).C(hemIn, length - 5, 1.2, crotchY + 3, 0.8, crotchY);
    else
        half.C(hipX, 50, hemOut + (thermal ? 2 : 0.5), length - 40, hemOut, length)
            .L(hemIn, length)
            .C(hemIn, length - 30, 1.5, crotchY + 12, 0.8, crotchY);
    half.L(0, crotchY);
    flat.Panel(Symmetric(half));
    flat.Panel(RoundRect(-waistX - 0.3, 0, waistX + 0.3, band, 0.5), 0.92);
    if (thermal) {
        Ribs(flat, {-waistX - 0.3, 0}, {waistX + 0.3, 0}, {-waistX - 0.3, band}, {waistX + 0.3, band}, 30, 0.82);
        // The ribbed ankle cuffs and the curved fly.
        for (double s : {-1.0, 1.0}) {
            Contour cuff = {{s * hemIn, length - 6}, {s * (hemOut + 0.25), length - 6}, {s * hemOut, length}, {s * hemIn, length}};
            flat.Panel(cuff, 0.93);
            Ribs(flat, cuff[0], cuff[1], cuff[3], cuff[2], 6);
        }
        flat.Seam(Path(-5, band).C(-5, band + 10, -3, crotchY - 5, 0.8, crotchY), 0.8);
        flat.Stitch(Path(-6.2, band + 0.5).C(-6.2, band + 10.5, -4.2, crotchY - 4.5, -0.6, crotchY + 0.6));
        return flat;
    }
    // Belt loops, the fly, the front pockets, the crease and the hem.
    for (double x : {-waistX + 3, -9.0, 9.0, waistX - 3})
        flat.Panel(RoundRect(x - 0.9, -0.8, x + 0.9, band + 1.2, 0.3), 0.95);
    flat.Button({0, band / 2}, 1.0, 0.85);
    flat.Seam({{0, band}, {0, crotchY}}, 0.9);
    flat.Stitch(Path(-3.6, band + 0.5).L(-3.6, crotchY - 8).Q(-3.6, crotchY - 3.5, -0.2, crotchY - 2));
    for (double s : {-1.0, 1.0}) {
        flat.Seam(Path(s * (waistX - 6.5), band).C(s * (waistX - 5.5), band + 7, s * (hipX - 3), 15, s * (hipX + 0.1), 17),
                  0.9);
        if (!shorts)
            flat.Seam({{s * 12.5, crotchY - 4}, {s * (hemIn + hemOut) / 2, length - 4}}, 0.6, 0.8);
        const double y = length - (shorts ? 3.5 : 3);
        flat.Stitch({{s * (hemIn + 0.6), y - (shorts ? 1.5 : 0)}, {s * (hemOut - 0.6), y}});
    }
    return flat;
}

Flat FlatUnderpants(bool female)
{
    Flat flat;
    const double w = female ? 22 : 25, band = female ? 3 : 5.5, side = female ? 7 : 12, crotch = female ? 31 : 34;
    const double gusset = female ? 6 : 7;
    Contour half = Path(0, 0)
                       .L(w, 0)
                       .L(w + 0.3, side)
                       .C(w - 5, side + 8, gusset + 3, crotch - 10, gusset, crotch)
                       .L(0, crotch);
    flat.Panel(Symmetric(half));
    flat.Panel(RoundRect(-w - 0.3, 0, w + 0.3, band, 0.6), female ? 0.9 : 0.8);
    if (female) {
        flat.Panel(EllipseContour(-1.8, band + 0.8, 1.8, 1.1, 16), 0.85);  // the small bow
        flat.Panel(EllipseContour(1.8, band + 0.8, 1.8, 1.1, 16), 0.85);
        flat.Panel(EllipseContour(0, band + 0.8, 0.8, 0.8, 12), 0.75);
    } else {
        flat.Seam({{-w + 1, band * 0.5}, {w - 1, band * 0.5}}, 1.2, 1.2);
        // The front pouch.
        flat.Seam(Path(-7, band).C(-8, band + 10, -6, crotch - 8, 0, crotch - 5).C(6, crotch - 8, 8, band + 10, 7, band),
                  0.9);
    }
    flat.Seam({{-gusset + 0.3, crotch - 6}, {gusset - 0.3, crotch - 6}}, 0.7, 0.78);
    for (double s : {-1.0, 1.0})
        flat.Stitch(Path(s * (w - 0.6), side + 1.2).C(s * (w - 5.5), side + 8.5, s * (gusset + 2.4), crotch - 10.5,
                                                       s * (gusset - 0.6), crotch - 1));
    return flat;
}

Flat FlatBra()
{
    Flat flat;
    // The straps behind, the band, then the cups.
    for (double s : {-1.0, 1.0}) {
        Contour strap = Path(s * 12.5, 4).C(s * 12, -8, s * 14, -15, s * 18, -15).C(s * 22, -15, s * 24, -6, s * 24, 16);
        Flat::Item band = Flat::Item::Of(Flat::Item::Line, {strap}, 0.5);
        band.width = 4.2;
        flat.items.push_back(band);
        Flat::Item inner = Flat::Item::Of(Flat::Item::Line, {strap}, 0.92);
        inner.width = 2.6;
        flat.items.push_back(inner);
        flat.Panel(RoundRect(s * 13.2 - 1.6, -4, s * 13.2 + 1.6, -1.5, 0.4), 0.75);  // the slider
    }
    flat.Panel(Path(-26, 17).L(26, 17).L(26, 27).C(10, 28, -10, 28, -26, 27), 0.9);
    for (double s : {-1.0, 1.0}) {
        Contour cup = Path(s * 1.2, 15)
                          .C(s * 4, 8, s * 8, 3, s * 12.5, 3)
                          .C(s * 18, 5, s * 23, 12, s * 24, 19)
                          .C(s * 20, 24.5, s * 6, 25, s * 1.2, 21);
        flat.Panel(s > 0 ? cup : Reversed(cup));
        flat.Seam(Path(s * 4.5, 11).C(s * 9, 13, s * 14, 13, s * 22, 15), 0.7, 0.75);
        flat.Stitch(Path(s * 2.6, 21).C(s * 7, 23.2, s * 18, 22.8, s * 22.6, 19.3));
    }
    flat.Panel(EllipseContour(0, 16, 1.8, 1.4, 14), 0.8);
    return flat;
}

Flat FlatSkirt()
{
    Flat flat;
    const double w = 17, band = 5, hem = 58, flare = 33;
    flat.Panel(Symmetric(Path(0, 0).L(w, 0).C(w + 4, 15, flare - 3, 40, flare, hem).C(20, hem + 2.2, 10, hem + 2.6, 0, hem + 2.6)));
    flat.Panel(RoundRect(-w - 0.3, 0, w + 0.3, band, 0.5), 0.9);
    for (double s : {-1.0, 1.0}) {
        flat.Seam({{s * 6, band}, {s * 11, hem + 1.8}}, 0.8, 0.72);
        flat.Seam({{s * 12.5, band}, {s * 23, hem + 0.8}}, 0.8, 0.72);
    }
    flat.Stitch(Path(-flare + 1.5, hem - 1.8).C(-20, hem + 0.2, -10, hem + 0.6, 0, hem + 0.6).C(10, hem + 0.6, 20, hem + 0.2, flare - 1.5, hem - 1.8));
    flat.Button({w - 3, band / 2}, 0.9);
    return flat;
}

Flat FlatDress()
{
    Flat flat;
    TopCut t;
    t.neckW = 7;
    t.neckFront = 10;
    t.shoulderX = 14.5;
    t.shoulderY = 3;
    t.armpitX = 18.5;
    t.armpitY = 20;
    t.sleeveLength = 7;
    t.sleeveAngle = 62;
    t.cuffHalf = 7.5;
    const double waistY = 38, hem = 100, flare = 37;
    BothSleeves(flat, t);
    Cuffs(flat, t, false, false);
    Contour inside = Reversed(NeckCurve(t.neckW, 2));
    for (const Point& p : NeckCurve(t.neckW, t.neckFront))
        inside.push_back(p);
    flat.Panel(inside, 0.62);
    flat.Panel(Symmetric(Path(0, t.neckFront)
                             .C(t.neckW * 0.55, t.neckFront, t.neckW, t.neckFront * 0.6, t.neckW, 0)
                             .L(t.shoulderX, t.shoulderY)
                             .C(t.shoulderX + 0.6, t.shoulderY + 6, t.armpitX - 1, t.armpitY - 6, t.armpitX, t.armpitY)
                             .C(t.armpitX, t.armpitY + 7, 15.5, waistY - 7, 15.5, waistY)
                             .C(18, waistY + 18, flare - 4, hem - 30, flare, hem)
                             .C(25, hem + 3, 12, hem + 3.5, 0, hem + 3.5)));
    flat.Panel(RoundRect(-16, waistY - 1.6, 16, waistY + 3, 0.6), 0.82);
    for (double s : {-1.0, 1.0}) {
        flat.Seam({{s * 5, waistY + 4}, {s * 10, hem + 2.8}}, 0.8, 0.75);
        flat.Seam({{s * 11, waistY + 4}, {s * 24, hem + 1.2}}, 0.8, 0.75);
        flat.Seam(Path(s * 8, 16).C(s * 8.5, 24, s * 8, 30, s * 8, waistY - 1.6), 0.6, 0.78);
    }
    flat.Stitch(Path(t.neckW - 1.1, 0.5).C(t.neckW - 1.1, t.neckFront * 0.6, t.neckW * 0.5, t.neckFront - 1.2, 0, t.neckFront - 1.2)
                    .C(-t.neckW * 0.5, t.neckFront - 1.2, -t.neckW + 1.1, t.neckFront * 0.6, -t.neckW + 1.1, 0.5));
    return flat;
}

// One sock, its foot to the right: cuff, leg, heel, foot and toe.
Contour SockContour()
{
    return Path(0, 0)
        .L(13, 0)
        .L(13.2, 25)
        .C(14, 28.5, 20, 29, 27, 29.5)
        .C(34, 30, 36, 33, 36, 36.5)
        .C(36, 40.5, 33, 42, 28, 42)
        .L(9, 42)
        .C(2.5, 42, -0.5, 38, -0.4, 32)
        .L(0, 0);
}

void AddSock(Flat& flat, double dx, double dy, double tone)
{
    const Contour sock = Moved(SockContour(), dx, dy);
    flat.Panel(sock, tone);
    // The heel and toe knitted in a darker yarn, the ribbed cuff at the top.
    const Contour heel = Path(-0.4, 31).C(-0.5, 38, 2.5, 42, 9, 42).C(10.5, 37, 6, 32, -0.4, 29.5);
    const Contour toe = Path(29, 29.6).C(34, 30, 36, 33, 36, 36.5).C(36, 40.5, 33, 42, 28, 42).C(30.6, 38, 30.6, 33.5, 29, 29.6);
    flat.Patch(Moved(heel, dx, dy), tone * 0.82);
    flat.Patch(Moved(toe, dx, dy), tone * 0.82);
    flat.Panel(RoundRect(dx - 0.1, dy, dx + 13.1, dy + 7, 0.5), tone * 0.92);
    Ribs(flat, {dx, dy}, {dx + 13, dy}, {dx, dy + 7}, {dx + 13, dy + 7}, 8, tone * 0.78);
}

Flat FlatSocks()
{
    Flat flat;
    AddSock(flat, 17, -5, 0.9);  // the one behind
    AddSock(flat, 0, 0, 1);
    return flat;
}

// One glove, back of the hand, thumb to the left: fingers, thumb, hand, cuff.
void AddGlove(Flat& flat, bool mirrored, double dx)
{
    auto m = [&](Contour c) { return Moved(mirrored ? Mirror(c) : c, dx, 0); };
    auto mp = [&](Point p) { return Point{(mirrored ? -p.x : p.x) + dx, p.y}; };
    const double r = 2.05, tips[4] = {6, 3, 4.5, 9};  // index to little finger
    for (int i = 0; i < 4; ++i) {
        const double x = 2.4 + i * 4.3;
        flat.Panel(m(Capsule({x, 24}, {x, tips[i] + r}, r)));
    }
    flat.Panel(m(Capsule({1.5, 33}, {-6.5, 19}, 2.5)));  // thumb
    flat.Panel(m(Path(0.2, 22).C(4, 21, 14, 21, 19, 22.5).C(19.6, 30, 19.2, 37, 18, 44).L(1, 44).C(0.3, 37, -0.6, 28, 0.2, 22)));
    flat.Panel(m(RoundRect(0.2, 43, 18.8, 53, 0.8)), 0.9);
    Ribs(flat, mp({0.2, 43}), mp({18.8, 43}), mp({0.2, 53}), mp({18.8, 53}), 9, 0.76);
    for (double x : {5.5, 9.6, 13.7})  // the three lines of stitching on the back of the hand
        flat.Stitch(m({{x, 24.5}, {x + (x - 9.6) * 0.1, 38}}));
}

Flat FlatGloves()
{
    Flat flat;
    AddGlove(flat, false, 0);
    AddGlove(flat, true, 43.5);
    return flat;
}

Flat FlatHat()
{
    Flat flat;
    // The crown, the folded cuff and the pompom on top.
    flat.Panel(Symmetric(Path(0, 0).C(12, 0, 21, 9, 21.5, 30).L(0, 30)));
    for (double x : {-14.0, -7.0, 0.0, 7.0, 14.0})
        flat.Seam(Path(x * 1.35, 30).Q(x * 1.2, 12, x * 0.25, 2), 0.7, 0.8);
    flat.Panel(RoundRect(-23.5, 27, 23.5, 41, 1.5), 0.9);
    Ribs(flat, {-23.5, 27}, {23.5, 27}, {-23.5, 41}, {23.5, 41}, 20, 0.74);
    Contour pom;
    for (int i = 0; i < 72; ++i) {  // a fluffy edge
        double a = 2 * std::numbers::pi * i / 72, r = 7.5 + 0.4 * std::cos(16 * a);
        pom.push_back({r * std::cos(a), -4 + r * std::sin(a)});
    }
    flat.Panel(pom, 1.06);
    return flat;
}

Flat FlatScarf()
{
    Flat flat;
    // The loop round the neck (its back half seen from inside), the knot, then the two hanging ends.
    const Contour outer = EllipseContour(0, 10, 25, 10.5, 64), inner = Reversed(EllipseContour(0, 9.5, 16, 5.2, 64));
    flat.PanelWithHoles({outer, inner}, 0.78);
    Contour front = Path(-25, 10).C(-25, 24, 25, 24, 25, 10).C(20, 10.5, 16, 10.5, 16, 9.5).C(16, 17, -16, 17, -16, 9.5)
                        .C(-16, 10.5, -20, 10.5, -25, 10);
    flat.Panel(front);
    for (double x : {-19.0, -9.0, 9.0, 19.0})  // folds of the cloth round the neck
        flat.Seam(Path(x * 0.85, 10 + (std::abs(x) > 10 ? 2.5 : 5.5)).Q(x, 15, x * 1.05, 17.5 + (std::abs(x) > 10 ? -2 : 1)), 0.7, 0.78);
    const double endY[2] = {70, 64};
    const double x0[2] = {-12, 0}, x1[2] = {-15, 4};
    for (int i = 0; i < 2; ++i) {
        const double w = 11;
        Contour tail = Path(x0[i], 18).L(x0[i] + w, 18).L(x1[i] + w, endY[i]).L(x1[i], endY[i]);
        for (int f = 0; f <= 7; ++f) {  // the fringe
            const double x = x1[i] + 0.6 + f * (w - 1.2) / 7;
            flat.Seam({{x, endY[i]}, {x + 0.2, endY[i] + 5}}, 1.1, 0.8);
        }
        flat.Panel(tail, i == 0 ? 0.92 : 1);
        for (double y : {endY[i] - 11, endY[i] - 6.5}) {  // woven stripes near the end
            const double f0 = (y - 18) / (endY[i] - 18), f1 = (y + 2.2 - 18) / (endY[i] - 18);
            const double a0 = x0[i] + (x1[i] - x0[i]) * f0, a1 = x0[i] + (x1[i] - x0[i]) * f1;
            flat.Patch({{a0, y}, {a0 + w, y}, {a1 + w, y + 2.2}, {a1, y + 2.2}}, i == 0 ? 0.72 : 0.8);
        }
    }
    flat.Panel(RoundRect(-8, 13, 5.5, 22, 3.5), 0.96);  // the knot
    flat.Seam({{-4, 14}, {-3, 21}}, 0.6, 0.75);
    flat.Seam({{1.5, 14}, {2, 21}}, 0.6, 0.75);
    return flat;
}

Flat FlatDrawing(const GarmentDesign& design)
{
    using K = GarmentShape::Kind;
    const bool female = design.gender != 0;
    switch (design.shape.kind) {
    case K::Underpants:
        return FlatUnderpants(female);
    case K::Bra:
        return FlatBra();
    case K::Trousers:
    case K::Shorts:
    case K::ThermalBottom:
        return FlatBottom(design.shape.kind, female);
    case K::Skirt:
        return FlatSkirt();
    case K::Dress:
        return FlatDress();
    case K::Socks:
        return FlatSocks();
    case K::Gloves:
        return FlatGloves();
    case K::Hat:
        return FlatHat();
    case K::Scarf:
        return FlatScarf();
    default:
        return FlatTop(design.shape.kind, female);
    }
}

}  // namespace

std::string DrawHumanThumbnail(const HumanModel& model)
{
    const Body body(model.heightCm, model.breastCm, model.waistCm, model.hipCm, model.gender != 0);
    Canvas canvas(ThumbnailWidth, ThumbnailHeight);
    // One pixel per centimetre, feet on a common floor: the figures of a catalogue compare.
    const double floorY = ThumbnailHeight - 4;
    const Placement at{1.0, ThumbnailWidth / 2.0 + 6, floorY - body.H};
    canvas.StrokeLine({12, floorY}, {12, floorY - 190}, 1.2, Ruler);
    for (int cm = 0; cm <= 190; cm += 10)
        canvas.StrokeLine({12, floorY - cm}, {cm % 50 == 0 ? 4.0 : 8.0, floorY - cm}, 1.0, Ruler);
    canvas.FillEllipse(at.originX, floorY, body.hipW * 0.9, 2.5, Rgb{228, 230, 234});
    DrawFigure(canvas, body, at, Filter{}, true);
    return canvas.Jpeg(90);
}

GarmentPictures DrawGarmentPictures(const GarmentDesign& design)
{
    const Body body = StandardBody(design.gender);
    const GarmentDrawing garment = Garment(design.shape, body);
    const Parts figure = BodyParts(body);
    const Rgb color = FromHex(design.color);
    GarmentPictures out;

    out.catalogue = (RenderFlat(FlatDrawing(design), color, GarmentPictureWidth, GarmentPictureHeight, 14));

    // Worn, the whole figure; and each segment alone with what the garment covers of it.
    auto drawWorn = [&](Canvas& canvas, const Filter& filter, double x0, double width, int margin, bool turn) {
        Box box;
        AddToBox(box, figure, filter);
        // The hair rises above the crown by a few pixels in the whole figure, which its margin
        // holds; drawn as large as the head's own picture, it needs room of its own.
        if (ShowsHair(filter) && filter.segment == CoverHead)
            for (const Point& p : HairBehind(body))
                box.Add(p);
        AddToBox(box, garment.parts, filter);
        AddToBox(box, garment.SleevesFor(filter), filter);
        DrawFitted(canvas, box, x0, width, margin, turn, [&](Canvas& c, const Placement& at) {
            DrawFigure(c, body, at, filter, false);
            DrawGarment(c, garment, at, filter, color);
        });
    };
    auto worn = [&](const Filter& filter, int width, int height, int margin, bool turn) {
        Canvas canvas(width, height);
        drawWorn(canvas, filter, 0, width, margin, turn);
        return canvas.Png();
    };
    out.worn = worn(Filter{}, WornPictureWidth, WornPictureHeight, 6, false);
    const int w = SegmentPictureWidth, h = SegmentPictureHeight;
    out.segments[CoverHead] = worn(Filter{CoverHead, 0}, w, h, 4, false);
    out.segments[CoverTrunk] = worn(Filter{CoverTrunk, 0}, w, h, 4, false);
    out.segments[CoverLegs] = worn(Filter{CoverLegs, 0}, w, h, 4, true);
    out.segments[CoverArms] = worn(Filter{CoverArms, 1}, w, h, 4, true);
    // The hands side by side, each in its half.
    Canvas hands(w, h);
    drawWorn(hands, Filter{CoverHands, -1}, 0, w / 2, 4, false);
    drawWorn(hands, Filter{CoverHands, 1}, w / 2, w - w / 2, 4, false);
    out.segments[CoverHands] = hands.Png();
    out.segments[CoverFeet] = worn(Filter{CoverFeet, 0}, w, h, 4, false);
    return out;
}

}  // namespace webdb
