#include "server/FlatDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace webdb {

namespace {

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
        double tone = 1;       // factor on the garment colour (Shade)
        bool outline = true;   // Panel: the darker edge
        bool flatFill = false; // Panel: one colour, no gradient
        double width = 1;      // Line: pixels
        bool dashed = false;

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
    void PanelWithHoles(std::vector<Contour> c, double tone = 1)
    {
        items.push_back(Item::Of(Item::Panel, std::move(c), tone));
    }
    // A tinted part of the panel below: a heel, a toe, a stripe.
    void Patch(Contour c, double tone)
    {
        Item item = Item::Of(Item::Panel, {std::move(c)}, tone);
        item.outline = false;
        items.push_back(std::move(item));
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
            Item hole = Item::Of(Item::Panel,
                                 {EllipseContour(p.x + s * r * 0.32, p.y, r * 0.16, r * 0.16, 10)}, 0.45);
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
    const double k =
        std::min((width - 2 * margin) / (box.x1 - box.x0), (height - 2 * margin) / (box.y1 - box.y0));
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
        if (item.outline)
            for (const Contour& c : contours)
                canvas.StrokePolyline(c, 2 * outlinePx, outline, true);
        if (item.flatFill) {
            canvas.FillContours(contours, color);
        } else {
            // Light from the upper left: a few shades across the panel give it some body.
            canvas.FillContours(
                contours,
                LinearPaint{{own.x0, own.y0}, {own.x1, own.y1}, Shade(color, 1.14), Shade(color, 0.88)});
        }
    }
    return canvas.Png();
}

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
void RibLines(Flat& flat, Point a0, Point a1, Point b0, Point b1, int n, double tone = 0.8)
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

// The sleeves' ends: a hem's stitching, a band (ribbed, or with a button), or a tailored hem with
// three buttons.
void Cuffs(Flat& flat, const TopCut& t, FlatShape::Cuffs style)
{
    using Cuffs = FlatShape::Cuffs;
    const Sleeve s = SleeveOf(t);
    const double f = 1 - t.cuffLength / t.sleeveLength;
    const bool banded = style == Cuffs::Band || style == Cuffs::Ribbed || style == Cuffs::Buttoned;
    for (int side = 0; side < 2; ++side) {
        auto m = [side](Contour c) { return side ? Mirror(c) : c; };
        auto mp = [side](Point p) { return side ? Point{-p.x, p.y} : p; };
        if (style == Cuffs::None)
            continue;
        if (!banded) {
            const double h = 1 - 1.6 / t.sleeveLength;
            flat.Stitch(m({s.Top(h), s.Bottom(h)}));
            if (style == Cuffs::Tailored)
                for (double k : {0.86, 0.9, 0.94})
                    flat.Button(mp(Lerp(s.Top(k), s.Bottom(k), 0.72)), 0.55);
            continue;
        }
        flat.Panel(m(SleeveBand(s, f, 1)), 0.93);
        if (style == Cuffs::Ribbed)
            RibLines(flat, mp(s.Top(f)), mp(s.Bottom(f)), mp(s.cuffTop), mp(s.cuffBottom), 7);
        if (style == Cuffs::Buttoned)
            flat.Button(mp(Lerp(Lerp(s.Top(f), s.cuffTop, 0.5), Lerp(s.Bottom(f), s.cuffBottom, 0.5), 0.25)),
                        0.8);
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

// A collar's back seen behind the neck: half as wide as w, rising to height above the neck line,
// its curve flattening in at round from the middle.
void CollarBack(Flat& flat, double w, double height, double round)
{
    const double shoulder = height * 0.72; // where the sides turn in
    flat.Panel(Path(-w, 2)
                   .C(-w, -shoulder, -round, -height, 0, -height)
                   .C(round, -height, w, -shoulder, w, 2)
                   .L(0, 6),
               0.8);
}

// What lies behind the neck, drawn before the body: the inside of a scooped neck, a shirt's
// collar stand, a tailored collar's back and the lining seen in the V.
void NeckBehind(Flat& flat, const FlatShape& shape)
{
    using Neck = FlatShape::Neck;
    const TopCut& t = shape.cut;
    if (shape.neck == Neck::Scoop) {
        Contour inside = Reversed(NeckCurve(t.neckW, 2));
        for (const Point& p : NeckCurve(t.neckW, t.neckFront))
            inside.push_back(p);
        flat.Panel(inside, 0.62);
    } else if (shape.neck == Neck::ShirtCollar) {
        CollarBack(flat, t.neckW + 1.2, 3.4, 3.5);
    } else if (shape.neck == Neck::Lapels) {
        CollarBack(flat, t.neckW + 1.5, 3.5, 4);
        flat.Panel({{-t.neckW, 0}, {t.neckW, 0}, {0, shape.lapelBreak}}, 0.5);
    }
}

// A collar lying over the front: a shirt's leaves with the collar button, or lapels.
void NeckOver(Flat& flat, const FlatShape& shape)
{
    using Neck = FlatShape::Neck;
    const TopCut& t = shape.cut;
    if (shape.neck == Neck::ShirtCollar) {
        Contour leaf = Path(0.3, 5.6)
                           .L(t.neckW + 0.8, -1.6)
                           .C(t.neckW + 2.2, 0.5, t.neckW + 3.4, 2.5, t.neckW + 4, 4)
                           .L(5.8, 12.8)
                           .C(3.8, 9.5, 1.6, 7.2, 0.3, 5.6);
        flat.Panel(leaf, 1.04);
        flat.Panel(Mirror(leaf), 1.04);
        flat.Button({0, 3.4}, 0.8);
    } else if (shape.neck == Neck::Lapels) {
        const double breakY = shape.lapelBreak, peak = shape.lapelPeak;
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
    }
}

void FrontOf(Flat& flat, const FlatShape& shape)
{
    using Front = FlatShape::Front;
    const TopCut& t = shape.cut;
    if (shape.front == Front::ButtonStand) {
        flat.Seam({{1.9, 5}, {1.9, t.hemY}}, 0.8);
        flat.Seam({{-1.9, 5}, {-1.9, t.hemY}}, 0.8);
        for (double y = 11; y < t.hemY - 4; y += 9.5)
            flat.Button({0, y}, 0.95);
    } else if (shape.front == Front::Placket) {
        const double y0 = t.neckFront + 1.2;
        flat.Panel(RoundRect(-2.2, y0, 2.2, y0 + 15, 0.6), 1.02);
        for (double y : {y0 + 3.2, y0 + 7.6, y0 + 12})
            flat.Button({0, y}, 0.85);
    } else if (shape.front == Front::OpenEdge) {
        // The front edge, right over left.
        const double breakY = shape.lapelBreak;
        flat.Seam(Path(0, breakY)
                      .Q(2.4, breakY + 1, 2.4, breakY + 4)
                      .L(2.4, t.hemY - 3)
                      .Q(2.4, t.hemY, 5.5, t.hemY));
    }
}

void HemOf(Flat& flat, const FlatShape& shape)
{
    using Hem = FlatShape::Hem;
    const TopCut& t = shape.cut;
    if (shape.hem == Hem::Stitch) {
        flat.Stitch({{-t.hemX + 0.8, t.hemY - 2}, {t.hemX - 0.8, t.hemY - 2}});
    } else if (shape.hem == Hem::DoubleStitch) {
        for (double dy : {1.6, 2.8})
            flat.Stitch({{-t.hemX + 0.8, t.hemY - dy}, {t.hemX - 0.8, t.hemY - dy}});
    } else if (shape.hem == Hem::Ribbed) {
        const double band = 6;
        flat.Panel(RoundRect(-t.hemX + 0.2, t.hemY - band, t.hemX - 0.2, t.hemY, 0.6), 0.93);
        RibLines(flat, {-t.hemX + 0.2, t.hemY - band}, {t.hemX - 0.2, t.hemY - band}, {-t.hemX + 0.2, t.hemY},
                 {t.hemX - 0.2, t.hemY}, 26);
    } else if (shape.hem == Hem::ShirtTail) {
        flat.Stitch(
            Path(-t.hemX + 0.8, t.hemY - t.tail - 1.2)
                .C(-t.hemX * 0.75, t.hemY - t.tail * 0.15 - 1.2, -t.hemX * 0.4, t.hemY - 1.2, 0, t.hemY - 1.2)
                .C(t.hemX * 0.4, t.hemY - 1.2, t.hemX * 0.75, t.hemY - t.tail * 0.15 - 1.2, t.hemX - 0.8,
                   t.hemY - t.tail - 1.2));
    }
}

// A pair of legs under a waistband: tailored (belt loops, buttoned fly, pockets, creases and
// hems) or knitted (ribbed waist and ankles, a curved fly).
void LegsOf(Flat& flat, const BottomCut& b, FlatShape::Legs style)
{
    const bool knitted = style == FlatShape::Legs::Knitted;
    Path half(0, 0);
    half.L(b.waistX, 0).C(b.waistX + 3, 8, b.hipX, 15, b.hipX, 24);
    if (b.shorts)
        half.C(b.hipX, 30, b.hemOut, b.length - 8, b.hemOut, b.length)
            .L(b.hemIn, b.length - 1.5)
            .C(b.hemIn, b.length - 5, 1.2, b.crotchY + 3, 0.8, b.crotchY);
    else
        half.C(b.hipX, 50, b.hemOut + b.bow, b.length - 40, b.hemOut, b.length)
            .L(b.hemIn, b.length)
            .C(b.hemIn, b.length - 30, 1.5, b.crotchY + 12, 0.8, b.crotchY);
    half.L(0, b.crotchY);
    flat.Panel(Symmetric(half));
    flat.Panel(RoundRect(-b.waistX - 0.3, 0, b.waistX + 0.3, b.band, 0.5), 0.92);
    if (knitted) {
        RibLines(flat, {-b.waistX - 0.3, 0}, {b.waistX + 0.3, 0}, {-b.waistX - 0.3, b.band},
                 {b.waistX + 0.3, b.band}, 30, 0.82);
        for (double s : {-1.0, 1.0}) {
            Contour cuff = {{s * b.hemIn, b.length - 6},
                            {s * (b.hemOut + 0.25), b.length - 6},
                            {s * b.hemOut, b.length},
                            {s * b.hemIn, b.length}};
            flat.Panel(cuff, 0.93);
            RibLines(flat, cuff[0], cuff[1], cuff[3], cuff[2], 6);
        }
        flat.Seam(Path(-5, b.band).C(-5, b.band + 10, -3, b.crotchY - 5, 0.8, b.crotchY), 0.8);
        flat.Stitch(
            Path(-6.2, b.band + 0.5).C(-6.2, b.band + 10.5, -4.2, b.crotchY - 4.5, -0.6, b.crotchY + 0.6));
        return;
    }
    for (double x : {-b.waistX + 3, -9.0, 9.0, b.waistX - 3})
        flat.Panel(RoundRect(x - 0.9, -0.8, x + 0.9, b.band + 1.2, 0.3), 0.95);
    flat.Button({0, b.band / 2}, 1.0, 0.85);
    flat.Seam({{0, b.band}, {0, b.crotchY}}, 0.9);
    flat.Stitch(
        Path(-3.6, b.band + 0.5).L(-3.6, b.crotchY - 8).Q(-3.6, b.crotchY - 3.5, -0.2, b.crotchY - 2));
    for (double s : {-1.0, 1.0}) {
        flat.Seam(Path(s * (b.waistX - 6.5), b.band)
                      .C(s * (b.waistX - 5.5), b.band + 7, s * (b.hipX - 3), 15, s * (b.hipX + 0.1), 17),
                  0.9);
        if (!b.shorts)
            flat.Seam({{s * 12.5, b.crotchY - 4}, {s * (b.hemIn + b.hemOut) / 2, b.length - 4}}, 0.6, 0.8);
        const double y = b.length - (b.shorts ? 3.5 : 3);
        flat.Stitch({{s * (b.hemIn + 0.6), y - (b.shorts ? 1.5 : 0)}, {s * (b.hemOut - 0.6), y}});
    }
}

// An outline of the style table as a contour in drawing units.
Contour ToContour(const Outline& outline)
{
    std::optional<Path> path;
    for (const Step& step : outline) {
        const double* v = step.v;
        switch (step.op) {
        case Step::Move:
            path.emplace(v[0], v[1]);
            break;
        case Step::Line:
            path->L(v[0], v[1]);
            break;
        case Step::Quad:
            path->Q(v[0], v[1], v[2], v[3]);
            break;
        case Step::Cubic:
            path->C(v[0], v[1], v[2], v[3], v[4], v[5]);
            break;
        case Step::Ellipse: {
            Contour c = EllipseContour(v[0], v[1], v[2], v[3], 64);
            return v[4] < 0 ? Reversed(c) : c;
        }
        case Step::RoundRect:
            return RoundRect(v[0], v[1], v[2], v[3], v[4]);
        case Step::Capsule:
            return Capsule({v[0], v[1]}, {v[2], v[3]}, v[4]);
        case Step::Wavy: {
            Contour c;
            const int n = 72;
            for (int i = 0; i < n; ++i) {
                const double a = 2 * std::numbers::pi * i / n, r = v[2] + v[3] * std::cos(v[4] * a);
                c.push_back({v[0] + r * std::cos(a), v[1] + r * std::sin(a)});
            }
            return c;
        }
        }
    }
    return path ? path->Points() : Contour{};
}

void AddPart(Flat& flat, const FlatPart& part)
{
    for (int i = 0; i < part.repeat; ++i)
        for (int side = 0; side < (part.mirrored ? 2 : 1); ++side) {
            std::vector<Contour> contours;
            for (const Outline& outline : part.outlines) {
                Contour c = Moved(ToContour(outline), i * part.dx, i * part.dy);
                if (part.halves)
                    c = Symmetric(c);
                contours.push_back(side ? Mirror(c) : c);
            }
            if (contours.empty() || contours[0].empty())
                continue;
            const Contour& c = contours[0];
            switch (part.type) {
            case FlatPart::Panel:
                flat.PanelWithHoles(std::move(contours), part.tone);
                break;
            case FlatPart::Patch:
                flat.Patch(c, part.tone);
                break;
            case FlatPart::Seam:
                flat.Seam(c, part.width, part.tone);
                break;
            case FlatPart::Stitch:
                flat.Stitch(c, part.tone);
                break;
            case FlatPart::Button:
                flat.Button(c[0], part.width, part.tone);
                break;
            case FlatPart::Ribs:
                if (c.size() == 4)
                    RibLines(flat, c[0], c[1], c[2], c[3], part.count, part.tone);
                break;
            }
        }
}

// The drawing from the cut in its fixed order, then the free-form parts, then its copies.
Flat Build(const FlatShape& shape)
{
    Flat flat;
    const TopCut& t = shape.cut;
    if (t.sleeveLength > 0) {
        BothSleeves(flat, t);
        Cuffs(flat, t, shape.cuffs);
    }
    NeckBehind(flat, shape);
    if (shape.top) {
        const bool lapels = shape.neck == FlatShape::Neck::Lapels;
        flat.Panel(Symmetric(TopBodyHalf(t, lapels ? shape.lapelBreak : t.neckFront)));
    }
    if (shape.neck == FlatShape::Neck::Crew)
        CrewNeck(flat, t, shape.neckBand);
    FrontOf(flat, shape);
    NeckOver(flat, shape);
    HemOf(flat, shape);
    if (shape.yoke) {
        flat.Seam({{t.neckW + 0.3, 5.5}, {t.shoulderX - 0.3, t.shoulderY + 1.2}}, 0.6, 0.75);
        flat.Seam({{-t.neckW - 0.3, 5.5}, {-t.shoulderX + 0.3, t.shoulderY + 1.2}}, 0.6, 0.75);
    }
    if (shape.legs != FlatShape::Legs::None)
        LegsOf(flat, shape.bottom, shape.legs);
    for (const FlatPart& part : shape.parts)
        AddPart(flat, part);

    Flat out;
    for (const FlatShape::Copy& copy : shape.copies)
        for (Flat::Item item : flat.items) {
            for (Contour& c : item.contours)
                c = Moved(copy.mirrored ? Mirror(c) : c, copy.dx, copy.dy);
            item.tone *= copy.tone;
            out.items.push_back(std::move(item));
        }
    return out;
}

} // namespace

std::string DrawFlat(const FlatShape& shape, Rgb color, int width, int height, double margin)
{
    return RenderFlat(Build(shape), color, width, height, margin);
}

} // namespace webdb
