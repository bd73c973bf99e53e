// A small software rasteriser for the catalogue's pictures: filled polygons (non-zero winding, so
// holes of opposite winding stay open) in flat colours or linear gradients, ellipses and thick
// polylines on an RGB canvas. Anti-aliasing comes from drawing on a finer grid and averaging it
// down (Resolve, Scaled).
#pragma once

#include <cstdint>
#include <vector>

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

// A linear gradient: c0 at p0 and before it, c1 at p1 and beyond, blended in between along p0-p1.
struct LinearPaint {
    Point p0, p1;
    Rgb c0, c1;
};

// 8-bit RGB pixels, row by row from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3

    Rgb At(int x, int y) const;
};

class Canvas {
public:
    // Coordinates given to the drawing calls are in output pixels; supersample sub-pixels per
    // pixel and axis are drawn and averaged by Resolve.
    Canvas(int width, int height, int supersample, Rgb background = White);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void FillPolygon(const Contour& points, Rgb color);
    // Several contours filled as one shape, so that holes (opposite winding) stay open.
    void FillContours(const std::vector<Contour>& contours, Rgb color);
    void FillContours(const std::vector<Contour>& contours, const LinearPaint& paint);
    void FillEllipse(double cx, double cy, double rx, double ry, Rgb color);
    void FillRect(double x0, double y0, double x1, double y1, Rgb color);
    // A line of the given width with round joins and ends.
    void StrokePolyline(const Contour& points, double width, Rgb color, bool closed = false);
    void StrokeLine(Point a, Point b, double width, Rgb color);

    // Restricts drawing to a rectangle (output pixels) until ClearClip.
    void SetClip(double x0, double y0, double x1, double y1);
    void ClearClip();

    // The bounding box of everything not in the background colour, in output pixels; false when
    // nothing was drawn.
    bool InkBounds(double& x0, double& y0, double& x1, double& y1) const;

    Image Resolve() const;
    // Averages the rectangle (x0, y0)-(x1, y1), in output pixels, into a picture of
    // width x height; used to cut one part out of a large drawing.
    Image Scaled(double x0, double y0, double x1, double y1, int width, int height) const;

private:
    // Calls span(row, from, to) for every run of fine pixels [from, to) inside the contours.
    template <typename Span>
    void Scan(const std::vector<Contour>& contours, Span span);

    int width_, height_, scale_;
    int fineWidth_, fineHeight_;
    int clipX0_, clipY0_, clipX1_, clipY1_;  // fine pixels, half-open
    Rgb background_;
    std::vector<Rgb> pixels_;
};

// An ellipse as a polygon of n points.
Contour EllipseContour(double cx, double cy, double rx, double ry, int n = 48);
// A quadratic Bezier from a over control c to b, appended as n points (a excluded).
void AppendQuad(Contour& out, Point c, Point b, int n = 12);
// A cubic Bezier from the last point over controls c1 and c2 to b, appended as n points.
void AppendCubic(Contour& out, Point c1, Point c2, Point b, int n = 16);
// Mirror image of a contour about the vertical line x = axis, in reverse order so that the
// winding direction is kept.
Contour MirrorX(const Contour& points, double axis);

// Rotates a picture a quarter turn.
Image RotateQuarter(const Image& image, bool clockwise);
// Places a picture centred on a white picture of width x height (cut when larger).
Image CenterOn(const Image& image, int width, int height);

}  // namespace webdb
