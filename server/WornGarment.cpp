#include "server/WornGarment.h"

#include <algorithm>
#include <cmath>

namespace webdb {

namespace {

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
    const LimbSides arm = ArmSides(b, e); // left: the underarm side, right: the outer side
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
                                armpit.x + 0.15 * (shoulder.x - armpit.x),
                                armpit.y - 0.5 * (armpit.y - shoulder.y), armpit.x, armpit.y);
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
    size_t seamEnd = seam.size() - 1; // where the sleeve's edge joins the armhole seam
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
    for (size_t i = cap ? seamEnd : seamEnd + 1; i-- > 1;) // back up the seam; the shoulder point closes it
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
                            .Q(Lerp(elbow[0], elbow[1], 0.2).x, elbow[0].y + 0.2,
                               Lerp(elbow[0], elbow[1], 0.4).x, elbow[1].y + 0.3));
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
        d.sleeves.Add(side > 0 ? Contour(sleeve) : MirrorX(sleeve, 0),
                      g.trunkTo > 0 ? b.TrunkY(g.trunkFrom) : -1e9);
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

} // namespace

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
        Contour strap = {{b.neckW / 2 + 1, b.yNeckBase - 0.5},
                         {b.neckW / 2 + 4.5, b.yNeckBase - 0.8},
                         {b.chestW / 2 - 2, b.yArmpit},
                         {b.chestW / 2 - 6, b.yArmpit}};
        parts.AddMirrored(strap);
    } else if (g.trunkTo > 0 && style.trunk == Trunk::Body) {
        parts.Add(Torso(b, e), top, bottom);
    }
    if (g.armTo > 0 && g.armFrom <= 0) {
        AddSleeves(d, g, style, b, e);
    } else if (g.armTo > 0) { // a band round the forearm: a glove's gauntlet
        parts.segment = CoverArms;
        parts.AddMirrored(ArmContour(b, e), b.ArmY(g.armFrom), b.ArmY(g.armTo) + (g.armTo >= 1 ? 0.5 : 0));
    }
    if (g.legTo > 0) {
        parts.segment = CoverLegs;
        double y0 = g.legFrom <= 0 ? b.yHip : b.LegY(g.legFrom),
               y1 = b.LegY(g.legTo) + (g.legTo >= 1 ? 0.6 : 0);
        if (g.skirt) {
            // A coat falls nearly straight from the hips; skirts and dresses flare.
            const bool coat = style.straightSkirt;
            double topHalf = b.hipW / 2 + e;
            double flare =
                topHalf + b.H * (coat ? (b.female ? 0.035 : 0.012) * g.legTo * 2 : 0.05 + 0.12 * g.legTo);
            // Under a bodice (a dress, a coat) the skirt begins at the waist.
            double skirtTop = std::max(b.yWaist, b.TrunkY(g.trunkFrom));
            parts.Add({{-b.waistW / 2 - e, skirtTop},
                       {b.waistW / 2 + e, skirtTop},
                       {topHalf, b.yHip},
                       {flare, y1},
                       {-flare, y1},
                       {-topHalf, b.yHip}});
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
            d.Detail({{s * (w.x - halfW * 0.85), w.y + length * 0.2},
                      {s * (w.x + halfW * 0.85), w.y + length * 0.2}});
            for (double k : {-0.45, 0.0, 0.45})
                d.Detail({{s * (w.x + k * halfW), w.y + length * 0.58},
                          {s * (w.x + k * halfW * 1.1), w.y + length * 0.9}});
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
        parts.Add(EllipseContour(0, -0.4, b.headW * 0.13, b.headW * 0.13)); // pompom
        d.Detail({{-b.headW / 2 - e, y1 - b.headH * 0.12}, {b.headW / 2 + e, y1 - b.headH * 0.12}});
    }
    if (g.neck) {
        // Wound round the neck, both ends hanging over the chest, fringed.
        parts.segment = CoverHead;
        const double y0 = b.headH * 0.84, y1 = b.yNeckBase + 2.5, w = b.neckW / 2 + 3.2;
        parts.Add(Path(-w + 0.8, y0)
                      .L(w - 0.8, y0)
                      .C(w + 0.6, y0 + 2, w + 0.8, y1 - 3, w, y1)
                      .C(w * 0.5, y1 + 1.5, -w * 0.5, y1 + 1.5, -w, y1)
                      .C(-w - 0.8, y1 - 3, -w - 0.6, y0 + 2, -w + 0.8, y0));
        d.Detail(
            Path(-w + 1, y0 + (y1 - y0) * 0.5).Q(0, y0 + (y1 - y0) * 0.5 + 2.2, w - 1, y0 + (y1 - y0) * 0.5));
        parts.segment = CoverTrunk;
        const double ends[2][3] = {{0.2, 5.2, b.yChest + 9},
                                   {-3.6, 1.2, b.yChest + 4}}; // left, right, length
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
        d.Detail({{b.chestW * 0.12, b.yChest - 2},
                  {b.chestW * 0.32, b.yChest - 2},
                  {b.chestW * 0.32, b.yChest + 4},
                  {b.chestW * 0.12, b.yChest + 4},
                  {b.chestW * 0.12, b.yChest - 2}});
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

} // namespace webdb
