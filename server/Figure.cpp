#include "server/Figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace webdb {

namespace {

// Closed Catmull-Rom-like smoothing through the given points (open ends kept).
Contour SmoothOpen(const Contour& p, int steps = 6)
{
    if (p.size() < 3)
        return p;
    Contour out;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        Point p0 = i == 0 ? p[i] : p[i - 1], p1 = p[i], p2 = p[i + 1],
              p3 = i + 2 < p.size() ? p[i + 2] : p[i + 1];
        for (int s = 0; s < steps; ++s) {
            double t = static_cast<double>(s) / steps, t2 = t * t, t3 = t2 * t;
            auto f = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                              (-a + 3 * b - 3 * c + d) * t3);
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
    const LimbSides sides = Sides(centre, widths);
    Contour out = sides.left;
    out.insert(out.end(), sides.right.rbegin(), sides.right.rend());
    return out;
}

} // namespace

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
    return Sides({c[0], c[1], c[2]},
                 {b.UpperArmW() + 2 * ease, b.ElbowW() + 2 * ease, b.WristW() + 2 * ease});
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
    const Point thumbBase{w.x + halfW * 0.7, top + length * 0.3},
        thumbTip{w.x + halfW * 1.35, top + length * 0.62};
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
    Contour foot =
        Path(x - half, top)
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
    parts.Add({{-b.neckW / 2, b.headH * 0.75},
               {b.neckW / 2, b.headH * 0.75},
               {b.neckW / 2, b.yNeckBase + 1},
               {-b.neckW / 2, b.yNeckBase + 1}});
    parts.Add(EllipseContour(0, b.headH / 2, b.headW / 2, b.headH / 2));
    return parts;
}

// The standard figure a garment design is drawn on.
Body StandardBody(int gender)
{
    return gender == 0 ? Body(175, 92, 78, 95, false) : Body(163, 86, 68, 93, true);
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

} // namespace webdb
