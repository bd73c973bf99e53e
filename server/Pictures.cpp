#include "server/Pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "server/Canvas.h"
#include "server/FlatDrawing.h"
#include "server/GarmentStyles.h"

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
void AddSleeves(GarmentDrawing& d, const GarmentShape& g, const WornShape& style, const Body& b, double e)
{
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
        const bool knitted = style.ribbedCuff;
        const double depth = style.cuffDepth * b.H;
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

GarmentDrawing Garment(const GarmentShape& g, const WornShape& style, const Body& b)
{
    using Trunk = WornShape::Trunk;
    GarmentDrawing d;
    Parts& parts = d.parts;
    const double e = style.ease;
    const double top = b.TrunkY(g.trunkFrom), bottom = b.TrunkY(g.trunkTo);
    parts.segment = CoverTrunk;
    if (style.trunk == Trunk::Cups) {
        double cy = b.yChest, r = b.chestW * 0.2;
        parts.Add(EllipseContour(b.chestW * 0.22, cy, r, r * 0.85));
        parts.Add(EllipseContour(-b.chestW * 0.22, cy, r, r * 0.85));
        parts.Add(Torso(b, e), cy + r * 0.3, cy + r * 0.85);
        d.Detail({{b.chestW * 0.3, cy - r * 0.8}, {b.shoulderW * 0.3, b.yShoulder - 1}});
        d.Detail({{-b.chestW * 0.3, cy - r * 0.8}, {-b.shoulderW * 0.3, b.yShoulder - 1}});
    } else if (style.trunk == Trunk::Straps) {
        // Armholes cut deep: the trunk below the armpits, straps over the shoulders.
        parts.Add(Torso(b, e), b.yArmpit - 0.01 * b.H, bottom);
        Contour strap = {{b.neckW / 2 + 1, b.yNeckBase - 0.5}, {b.neckW / 2 + 4.5, b.yNeckBase - 0.8},
                         {b.chestW / 2 - 2, b.yArmpit}, {b.chestW / 2 - 6, b.yArmpit}};
        parts.AddMirrored(strap);
    } else if (g.trunkTo > 0 && style.trunk == Trunk::Body) {
        parts.Add(Torso(b, e), top, bottom);
    }
    if (g.armTo > 0 && g.armFrom <= 0) {
        AddSleeves(d, g, style, b, e);
    } else if (g.armTo > 0) {  // a band round the forearm: a glove's gauntlet
        parts.segment = CoverArms;
        parts.AddMirrored(ArmContour(b, e), b.ArmY(g.armFrom), b.ArmY(g.armTo) + (g.armTo >= 1 ? 0.5 : 0));
    }
    if (g.legTo > 0) {
        parts.segment = CoverLegs;
        double y0 = g.legFrom <= 0 ? b.yHip : b.LegY(g.legFrom), y1 = b.LegY(g.legTo) + (g.legTo >= 1 ? 0.6 : 0);
        if (g.skirt) {
            // A coat falls nearly straight from the hips; skirts and dresses flare.
            const bool coat = style.straightSkirt;
            double topHalf = b.hipW / 2 + e;
            double flare = topHalf + b.H * (coat ? (b.female ? 0.035 : 0.012) * g.legTo * 2 : 0.05 + 0.12 * g.legTo);
            // Under a bodice (a dress, a coat) the skirt begins at the waist.
            double skirtTop = std::max(b.yWaist, b.TrunkY(g.trunkFrom));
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
    using Neck = WornShape::Neck;
    using Front = WornShape::Front;
    if (style.neck == Neck::ShirtV)
        d.Detail({{-b.neckW / 2 - 1, top}, {0, top + 5}, {b.neckW / 2 + 1, top}});
    else if (style.neck == Neck::Notched) {
        d.Detail({{-b.neckW / 2 - 2, top}, {-b.neckW / 2 - 1, top + 5}});
        d.Detail({{b.neckW / 2 + 2, top}, {b.neckW / 2 + 1, top + 5}});
    } else if (style.neck == Neck::CoatV) {
        d.Detail({{-b.neckW / 2 - 1, top}, {-1, b.yChest + 2}});
        d.Detail({{b.neckW / 2 + 1, top}, {1, b.yChest + 2}});
    } else if (style.neck == Neck::RibbedCrew)
        d.Detail({{-b.neckW / 2 - 1, top + 1.5}, {0, top + 3.5}, {b.neckW / 2 + 1, top + 1.5}});
    else if (style.neck == Neck::Crew)
        d.Detail({{-b.neckW / 2 - 1, top + 0.5}, {0, top + 4}, {b.neckW / 2 + 1, top + 0.5}});

    if (style.front == Front::Buttons) {
        d.Detail({{0, top + 5}, {0, bottom}});
        for (double y = top + 7; y < bottom - 2; y += 6)
            d.buttons.push_back({1.0, y});
    } else if (style.front == Front::Opening) {
        d.Detail({{0, top + 2}, {0, bottom}});
    } else if (style.front == Front::DoubleButtons) {
        for (double y = b.yChest + 3; y < b.yHip; y += 7) {
            d.buttons.push_back({-b.chestW * 0.12, y});
            d.buttons.push_back({b.chestW * 0.12, y});
        }
        d.buttonRadius = 1.0;
    }
    if (style.chestPocket)
        d.Detail({{b.chestW * 0.12, b.yChest - 2}, {b.chestW * 0.32, b.yChest - 2}, {b.chestW * 0.32, b.yChest + 4},
                  {b.chestW * 0.12, b.yChest + 4}, {b.chestW * 0.12, b.yChest - 2}});
    if (style.pocketFlaps)
        for (double s : {-1.0, 1.0})
            d.Detail({{s * b.waistW * 0.15, b.yWaist + 4}, {s * b.waistW * 0.4, b.yWaist + 3}});
    if (style.hemLine)
        d.Detail({{-b.hipW / 2 - e, hemY}, {b.hipW / 2 + e, hemY}});
    if (style.ribbedHem)
        for (double y : {hemY, hemY - 1.5})
            d.Detail({{-b.hipW / 2 - e, y}, {b.hipW / 2 + e, y}});
    if (style.belt)
        for (double y : {b.yWaist - 1.5, b.yWaist + 1.5})
            d.Detail({{-b.waistW / 2 - e, y}, {b.waistW / 2 + e, y}});
    if (style.waistSeam)
        d.Detail({{-b.waistW / 2 - e, b.yWaist}, {b.waistW / 2 + e, b.yWaist}});
    if (style.waistband)
        d.Detail({{-b.hipW / 2 - e, top + 2}, {b.hipW / 2 + e, top + 2}});
    if (style.fly)
        d.Detail({{0.8, top + 2}, {0.8, b.yCrotch - 2}});
    if (style.sockCuff) {
        // the cuff, across each leg between calf and ankle
        parts.segment = CoverLegs;
        const auto leg = b.Leg();
        double y = b.LegY(g.legFrom) + 1.5, t = (y - leg[2].y) / (leg[3].y - leg[2].y);
        double cx = leg[2].x + t * (leg[3].x - leg[2].x), w = b.CalfW() + t * (b.AnkleW() - b.CalfW());
        for (double s : {-1.0, 1.0})
            d.Detail({{s * (cx - w / 2), y}, {s * (cx + w / 2), y}});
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
        DrawGarment(canvas, Garment(Underwear(false), StyleOf(GarmentShape::Underpants, b.female).worn, b), at, filter,
                    grey);
        if (b.female)
            DrawGarment(canvas, Garment(Underwear(true), StyleOf(GarmentShape::Bra, true).worn, b), at, filter, grey);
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
    const GarmentStyle& style = StyleOf(design.shape.kind, design.gender != 0);
    const GarmentDrawing garment = Garment(design.shape, style.worn, body);
    const Parts figure = BodyParts(body);
    const Rgb color = FromHex(design.color);
    GarmentPictures out;

    out.catalogue = DrawFlat(style.flat, color, GarmentPictureWidth, GarmentPictureHeight, 14);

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
