// Drawing for the catalogue's pictures, over Cairo: filled contours (non-zero winding, so holes of
// opposite winding stay open) in flat colours or linear gradients, ellipses and round-ended lines
// on a white RGB canvas, anti-aliased by Cairo. Geometry stays in plain point lists so that the
// pictures' code can measure, mirror and clip it; curves are flattened by Cairo as well.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace webdb {

struct Rgb {
    uint8_t r = 255, g = 255, b = 255;
};

inline constexpr Rgb White{255, 255, 255};

// Multiplies each channel by factor (below 1 darkens, above 1 lightens towards white).
Rgb Shade(Rgb color, double factor);

struct Point {
    double x = 0, y = 0;
};
using Contour = std::vector<Point>;

// Maps drawing units (centimetres of the body or the garment) to canvas pixels: pixels per
// unit and where the origin lands.
struct Placement {
    double scale, originX, originY;
    Point operator()(Point p) const { return {originX + p.x * scale, originY + p.y * scale}; }
};

// A linear gradient: c0 at p0 and before it, c1 at p1 and beyond, blended in between along p0-p1.
struct LinearPaint {
    Point p0, p1;
    Rgb c0, c1;
};

class Canvas {
public:
    Canvas(int width, int height, Rgb background = White);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Where later drawing lands: user coordinates are moved by (dx, dy) and, with turn, turned a
    // quarter anticlockwise about the origin first (so what would lie at the top lies on the left).
    void SetFrame(double dx, double dy, bool turn = false);

    void FillPolygon(const Contour& points, Rgb color);
    // Several contours filled as one shape, so that holes (opposite winding) stay open.
    void FillContours(const std::vector<Contour>& contours, Rgb color);
    void FillContours(const std::vector<Contour>& contours, const LinearPaint& paint);
    void FillEllipse(double cx, double cy, double rx, double ry, Rgb color);
    // A line of the given width with round joins and ends; dashed: on and off lengths in pixels.
    void StrokePolyline(const Contour& points, double width, Rgb color, bool closed = false,
                        double dashOn = 0, double dashOff = 0);
    void StrokeLine(Point a, Point b, double width, Rgb color);

    // Restricts drawing to a rectangle (user coordinates) until ClearClip.
    void SetClip(double x0, double y0, double x1, double y1);
    void ClearClip();

    // Empty when encoding failed.
    std::string Png() const;
    // quality 1..100
    std::string Jpeg(int quality = 90) const;

private:
    void AddContours(const std::vector<Contour>& contours);

    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// The bounding box of points; empty until a point is added.
struct Box {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    void Add(Point p);
    bool Empty() const { return x1 < x0; }
};

Point Lerp(Point a, Point b, double t);
// A rounded bar from a to b of radius r (a finger, a strap).
Contour Capsule(Point a, Point b, double r);
// An ellipse as a polygon of n points.
Contour EllipseContour(double cx, double cy, double rx, double ry, int n = 48);
// Mirror image of a contour about the vertical line x = axis, in reverse order so that the
// winding direction is kept.
Contour MirrorX(const Contour& points, double axis);

// A contour from straight lines and Bezier curves; the curves are flattened to within a
// hundredth of a unit, finely enough for every scale the pictures are drawn at.
class Path {
public:
    Path(double x, double y);
    Path& L(double x, double y);
    Path& C(double x1, double y1, double x2, double y2, double x, double y);
    Path& Q(double cx, double cy, double x, double y);
    operator Contour() const { return points_; }
    const Contour& Points() const { return points_; }

private:
    Contour points_;
};

} // namespace webdb
