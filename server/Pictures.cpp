#include "server/Pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "server/Canvas.h"
#include "server/Figure.h"
#include "server/FlatDrawing.h"
#include "server/GarmentStyles.h"
#include "server/WornGarment.h"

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

// Which pieces a picture shows: one body segment or all, and one side of the midline or both.
struct Filter {
    int segment = -1; // -1: all
    int side = 0;     // +1: x > 0 only, -1: x < 0 only, 0: both

    bool Takes(int pieceSegment) const { return segment < 0 || segment == pieceSegment; }
};

void ClipTo(Canvas& canvas, const Placement& at, const Filter& filter, double y0, double y1)
{
    double x0 = -1e6, x1 = 1e6;
    if (filter.side > 0)
        x0 = at.originX;
    else if (filter.side < 0)
        x1 = at.originX;
    canvas.SetClip(x0, std::max(-1e6, at.originY + y0 * at.scale), x1,
                   std::min(1e6, at.originY + y1 * at.scale));
}

// Draws the parts as one shape: first every outline, then every fill, so that the seams
// between overlapping parts disappear and only the outer edge keeps its line.
// rounded: the pieces are tubes (sleeves) whose light falls off across them, piece i from
// rounded[i][0] (its side towards the body, in shadow) to rounded[i][1].
void DrawParts(Canvas& canvas, const Parts& parts, const Placement& at, const Filter& filter, Rgb fill,
               Rgb line, double lineWidthPx, const std::vector<std::array<Point, 2>>* rounded = nullptr)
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

void DrawGarment(Canvas& canvas, const GarmentDrawing& garment, const Placement& at, const Filter& filter,
                 Rgb color)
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
    DrawParts(canvas, garment.SleevesFor(filter.segment), at, filter, color, line, outline,
              &garment.sleeveShading);
    drawLines(garment.sleeveDetails);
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
        DrawGarment(canvas, Garment(Underwear(false), StyleOf(GarmentShape::Underpants, b.female).worn, b),
                    at, filter, grey);
        if (b.female)
            DrawGarment(canvas, Garment(Underwear(true), StyleOf(GarmentShape::Bra, true).worn, b), at,
                        filter, grey);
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

} // namespace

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
    auto drawWorn = [&](Canvas& canvas, const Filter& filter, double x0, double width, int margin,
                        bool turn) {
        Box box;
        AddToBox(box, figure, filter);
        // The hair rises above the crown by a few pixels in the whole figure, which its margin
        // holds; drawn as large as the head's own picture, it needs room of its own.
        if (ShowsHair(filter) && filter.segment == CoverHead)
            for (const Point& p : HairBehind(body))
                box.Add(p);
        AddToBox(box, garment.parts, filter);
        AddToBox(box, garment.SleevesFor(filter.segment), filter);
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

} // namespace webdb
