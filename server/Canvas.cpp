#include "server/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <cairo.h>

#include "server/ImageCodecs.h"

namespace webdb {

Rgb Shade(Rgb color, double factor)
{
    auto channel = [factor](uint8_t c) {
        double v = factor <= 1.0 ? c * factor : c + (255 - c) * (factor - 1.0);
        return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    return {channel(color.r), channel(color.g), channel(color.b)};
}

namespace {

void SetColor(cairo_t* cr, Rgb c)
{
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

} // namespace

Canvas::Canvas(int width, int height, Rgb background)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, width), std::max(1, height))),
      cr_(cairo_create(surface_))
{
    SetColor(cr_, background);
    cairo_paint(cr_);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::SetFrame(double dx, double dy, bool turn)
{
    cairo_identity_matrix(cr_);
    cairo_translate(cr_, dx, dy);
    if (turn)
        cairo_rotate(cr_, -std::numbers::pi / 2);
}

void Canvas::AddContours(const std::vector<Contour>& contours)
{
    cairo_new_path(cr_);
    for (const Contour& c : contours) {
        if (c.empty())
            continue;
        cairo_move_to(cr_, c[0].x, c[0].y);
        for (size_t i = 1; i < c.size(); ++i)
            cairo_line_to(cr_, c[i].x, c[i].y);
        cairo_close_path(cr_);
    }
}

void Canvas::FillPolygon(const Contour& points, Rgb color)
{
    FillContours({points}, color);
}

void Canvas::FillContours(const std::vector<Contour>& contours, Rgb color)
{
    AddContours(contours);
    SetColor(cr_, color);
    cairo_fill(cr_);
}

void Canvas::FillContours(const std::vector<Contour>& contours, const LinearPaint& paint)
{
    AddContours(contours);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(paint.p0.x, paint.p0.y, paint.p1.x, paint.p1.y);
    cairo_pattern_add_color_stop_rgb(gradient, 0, paint.c0.r / 255.0, paint.c0.g / 255.0, paint.c0.b / 255.0);
    cairo_pattern_add_color_stop_rgb(gradient, 1, paint.c1.r / 255.0, paint.c1.g / 255.0, paint.c1.b / 255.0);
    cairo_pattern_set_extend(gradient, CAIRO_EXTEND_PAD);
    cairo_set_source(cr_, gradient);
    cairo_fill(cr_);
    cairo_pattern_destroy(gradient);
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Rgb color)
{
    if (rx <= 0 || ry <= 0)
        return;
    cairo_new_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr_);
    SetColor(cr_, color);
    cairo_fill(cr_);
}

void Canvas::StrokePolyline(const Contour& points, double width, Rgb color, bool closed, double dashOn,
                            double dashOff)
{
    if (points.empty())
        return;
    cairo_new_path(cr_);
    cairo_move_to(cr_, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr_, points[i].x, points[i].y);
    if (closed)
        cairo_close_path(cr_);
    if (dashOn > 0) {
        const double dashes[2] = {dashOn, dashOff};
        cairo_set_dash(cr_, dashes, 2, 0);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    }
    cairo_set_line_width(cr_, width);
    SetColor(cr_, color);
    cairo_stroke(cr_);
    if (dashOn > 0) {
        cairo_set_dash(cr_, nullptr, 0, 0);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    }
}

void Canvas::StrokeLine(Point a, Point b, double width, Rgb color)
{
    StrokePolyline({a, b}, width, color);
}

void Canvas::SetClip(double x0, double y0, double x1, double y1)
{
    cairo_reset_clip(cr_);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr_);
}

void Canvas::ClearClip()
{
    cairo_reset_clip(cr_);
}

std::string Canvas::Png() const
{
    cairo_surface_flush(surface_);
    return EncodePng(surface_);
}

std::string Canvas::Jpeg(int quality) const
{
    cairo_surface_flush(surface_);
    return EncodeJpeg(surface_, quality);
}

void Box::Add(Point p)
{
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
}

Point Lerp(Point a, Point b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Contour Capsule(Point a, Point b, double r)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::max(1e-9, std::hypot(dx, dy));
    const double ux = dx / len, uy = dy / len;
    Contour out;
    const int n = 12;
    for (int i = 0; i <= n; ++i) { // round the end at b, from one side over the tip to the other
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

Contour EllipseContour(double cx, double cy, double rx, double ry, int n)
{
    Contour points;
    points.reserve(n);
    for (int i = 0; i < n; ++i) {
        double a = 2 * std::numbers::pi * i / n;
        points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return points;
}

Contour MirrorX(const Contour& points, double axis)
{
    Contour mirrored(points.rbegin(), points.rend());
    for (Point& p : mirrored)
        p.x = 2 * axis - p.x;
    return mirrored;
}

namespace {

// One context per thread for flattening curves: the catalogue's pictures are drawn in parallel.
cairo_t* FlatteningContext()
{
    struct Scratch {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* cr = cairo_create(surface);
        Scratch() { cairo_set_tolerance(cr, 0.01); }
        ~Scratch()
        {
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
        }
    };
    thread_local Scratch scratch;
    return scratch.cr;
}

// Appends the flattened curve from the last point of out over c1 and c2 to b (b included).
void AppendFlattened(Contour& out, Point c1, Point c2, Point b)
{
    const size_t before = out.size();
    cairo_t* cr = FlatteningContext();
    cairo_new_path(cr);
    cairo_move_to(cr, out.back().x, out.back().y);
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, b.x, b.y);
    cairo_path_t* path = cairo_copy_path_flat(cr);
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t& d = path->data[i];
        if (d.header.type == CAIRO_PATH_LINE_TO)
            out.push_back({path->data[i + 1].point.x, path->data[i + 1].point.y});
    }
    cairo_path_destroy(path);
    cairo_new_path(cr);
    if (out.size() == before) // a curve of no length
        out.push_back(b);
    else
        out.back() = b; // exactly, not within the tolerance
}

} // namespace

Path::Path(double x, double y)
{
    points_.push_back({x, y});
}

Path& Path::L(double x, double y)
{
    points_.push_back({x, y});
    return *this;
}

Path& Path::C(double x1, double y1, double x2, double y2, double x, double y)
{
    AppendFlattened(points_, {x1, y1}, {x2, y2}, {x, y});
    return *this;
}

Path& Path::Q(double cx, double cy, double x, double y)
{
    // The cubic with the same shape: its controls two thirds of the way to the quadratic's.
    const Point a = points_.back();
    return C(a.x + 2.0 / 3 * (cx - a.x), a.y + 2.0 / 3 * (cy - a.y), x + 2.0 / 3 * (cx - x),
             y + 2.0 / 3 * (cy - y), x, y);
}

} // namespace webdb
