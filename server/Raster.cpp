#include "server/Raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace webdb {

Rgb Shade(Rgb color, double factor)
{
    auto channel = [factor](uint8_t c) {
        double v = factor <= 1.0 ? c * factor : c + (255 - c) * (factor - 1.0);
        return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    return {channel(color.r), channel(color.g), channel(color.b)};
}

Rgb Image::At(int x, int y) const
{
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
}

Canvas::Canvas(int width, int height, int supersample, Rgb background)
    : width_(width), height_(height), scale_(std::max(1, supersample)), fineWidth_(width * scale_),
      fineHeight_(height * scale_),
      background_(background), pixels_(static_cast<size_t>(fineWidth_) * fineHeight_, background)
{
    ClearClip();
}

void Canvas::SetClip(double x0, double y0, double x1, double y1)
{
    clipX0_ = std::clamp(static_cast<int>(std::floor(x0 * scale_)), 0, fineWidth_);
    clipY0_ = std::clamp(static_cast<int>(std::floor(y0 * scale_)), 0, fineHeight_);
    clipX1_ = std::clamp(static_cast<int>(std::ceil(x1 * scale_)), 0, fineWidth_);
    clipY1_ = std::clamp(static_cast<int>(std::ceil(y1 * scale_)), 0, fineHeight_);
}

void Canvas::ClearClip()
{
    clipX0_ = 0;
    clipY0_ = 0;
    clipX1_ = fineWidth_;
    clipY1_ = fineHeight_;
}

void Canvas::FillPolygon(const Contour& points, Rgb color)
{
    FillContours({points}, color);
}

template <typename Span>
void Canvas::Scan(const std::vector<Contour>& contours, Span span)
{
    struct Edge {
        double x0, y0, x1, y1;
        int winding;
    };
    std::vector<Edge> edges;
    double minY = 1e300, maxY = -1e300;
    for (const Contour& contour : contours) {
        const size_t n = contour.size();
        if (n < 3)
            continue;
        for (size_t i = 0; i < n; ++i) {
            Point a{contour[i].x * scale_, contour[i].y * scale_};
            Point b{contour[(i + 1) % n].x * scale_, contour[(i + 1) % n].y * scale_};
            if (a.y == b.y)
                continue;
            int winding = b.y > a.y ? 1 : -1;
            if (a.y > b.y)
                std::swap(a, b);
            edges.push_back({a.x, a.y, b.x, b.y, winding});
            minY = std::min(minY, a.y);
            maxY = std::max(maxY, b.y);
        }
    }
    if (edges.empty())
        return;

    const int rowBegin = std::max(clipY0_, static_cast<int>(std::floor(minY)));
    const int rowEnd = std::min(clipY1_, static_cast<int>(std::ceil(maxY)) + 1);
    std::vector<std::pair<double, int>> crossings;
    for (int row = rowBegin; row < rowEnd; ++row) {
        const double yc = row + 0.5;  // rows are sampled at their centres
        crossings.clear();
        for (const Edge& e : edges) {
            if (yc < e.y0 || yc >= e.y1)
                continue;
            double x = e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
            crossings.emplace_back(x, e.winding);
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const auto& l, const auto& r) { return l.first < r.first; });
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].second;
            if (winding == 0)
                continue;
            int from = static_cast<int>(std::ceil(crossings[i].first - 0.5));
            int to = static_cast<int>(std::ceil(crossings[i + 1].first - 0.5));
            from = std::max(from, clipX0_);
            to = std::min(to, clipX1_);
            if (from < to)
                span(row, from, to);
        }
    }
}

void Canvas::FillContours(const std::vector<Contour>& contours, Rgb color)
{
    Scan(contours, [&](int row, int from, int to) {
        Rgb* line = &pixels_[static_cast<size_t>(row) * fineWidth_];
        std::fill(line + from, line + to, color);
    });
}

void Canvas::FillContours(const std::vector<Contour>& contours, const LinearPaint& paint)
{
    // 256 steps are finer than the eye sees in a gradient of a few shades.
    std::array<Rgb, 256> ramp;
    for (int i = 0; i < 256; ++i) {
        auto mix = [i](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * (255 - i) + b * i + 127) / 255); };
        ramp[i] = {mix(paint.c0.r, paint.c1.r), mix(paint.c0.g, paint.c1.g), mix(paint.c0.b, paint.c1.b)};
    }
    const double dx = (paint.p1.x - paint.p0.x) * scale_, dy = (paint.p1.y - paint.p0.y) * scale_;
    const double length2 = std::max(1e-9, dx * dx + dy * dy);
    const double ox = paint.p0.x * scale_, oy = paint.p0.y * scale_;
    Scan(contours, [&](int row, int from, int to) {
        Rgb* line = &pixels_[static_cast<size_t>(row) * fineWidth_];
        const double rowPart = (row + 0.5 - oy) * dy;
        for (int x = from; x < to; ++x) {
            double t = ((x + 0.5 - ox) * dx + rowPart) / length2;
            line[x] = ramp[static_cast<size_t>(std::clamp(t, 0.0, 1.0) * 255 + 0.5)];
        }
    });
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

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Rgb color)
{
    // Enough corners that the outline stays smooth at the fine resolution.
    int n = std::clamp(static_cast<int>(std::max(rx, ry) * scale_), 16, 96);
    FillPolygon(EllipseContour(cx, cy, rx, ry, n), color);
}

void Canvas::FillRect(double x0, double y0, double x1, double y1, Rgb color)
{
    FillPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, color);
}

void Canvas::StrokeLine(Point a, Point b, double width, Rgb color)
{
    const double half = width / 2;
    double dx = b.x - a.x, dy = b.y - a.y;
    double length = std::hypot(dx, dy);
    if (length > 0) {
        double nx = -dy / length * half, ny = dx / length * half;
        FillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
                    color);
    }
    FillEllipse(a.x, a.y, half, half, color);
    FillEllipse(b.x, b.y, half, half, color);
}

void Canvas::StrokePolyline(const Contour& points, double width, Rgb color, bool closed)
{
    // Straight pieces without caps, and one disc per corner for the round joins and ends.
    const double half = width / 2;
    const size_t n = points.size();
    const size_t pieces = closed && n > 2 ? n : (n > 0 ? n - 1 : 0);
    for (size_t i = 0; i < pieces; ++i) {
        const Point a = points[i], b = points[(i + 1) % n];
        double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        if (length <= 0)
            continue;
        double nx = -dy / length * half, ny = dx / length * half;
        FillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, color);
    }
    for (const Point& p : points)
        FillEllipse(p.x, p.y, half, half, color);
}

Image Canvas::Resolve() const
{
    return Scaled(0, 0, width_, height_, width_, height_);
}

Image Canvas::Scaled(double x0, double y0, double x1, double y1, int width, int height) const
{
    Image out;
    out.width = std::max(1, width);
    out.height = std::max(1, height);
    out.rgb.assign(static_cast<size_t>(out.width) * out.height * 3, 255);
    const double sx = (x1 - x0) * scale_ / out.width;
    const double sy = (y1 - y0) * scale_ / out.height;
    for (int oy = 0; oy < out.height; ++oy) {
        int fy0 = static_cast<int>(std::floor(y0 * scale_ + oy * sy));
        int fy1 = std::max(fy0 + 1, static_cast<int>(std::floor(y0 * scale_ + (oy + 1) * sy)));
        for (int ox = 0; ox < out.width; ++ox) {
            int fx0 = static_cast<int>(std::floor(x0 * scale_ + ox * sx));
            int fx1 = std::max(fx0 + 1, static_cast<int>(std::floor(x0 * scale_ + (ox + 1) * sx)));
            unsigned long r = 0, g = 0, b = 0, n = 0;
            for (int fy = std::max(fy0, 0); fy < std::min(fy1, fineHeight_); ++fy) {
                const Rgb* line = &pixels_[static_cast<size_t>(fy) * fineWidth_];
                for (int fx = std::max(fx0, 0); fx < std::min(fx1, fineWidth_); ++fx) {
                    r += line[fx].r;
                    g += line[fx].g;
                    b += line[fx].b;
                    ++n;
                }
            }
            if (n == 0)
                continue;  // outside the canvas: stays white
            uint8_t* p = &out.rgb[(static_cast<size_t>(oy) * out.width + ox) * 3];
            p[0] = static_cast<uint8_t>((r + n / 2) / n);
            p[1] = static_cast<uint8_t>((g + n / 2) / n);
            p[2] = static_cast<uint8_t>((b + n / 2) / n);
        }
    }
    return out;
}

void AppendQuad(Contour& out, Point c, Point b, int n)
{
    const Point a = out.empty() ? c : out.back();
    for (int i = 1; i <= n; ++i) {
        double t = static_cast<double>(i) / n, u = 1 - t;
        out.push_back({u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
    }
}

void AppendCubic(Contour& out, Point c1, Point c2, Point b, int n)
{
    const Point a = out.empty() ? c1 : out.back();
    for (int i = 1; i <= n; ++i) {
        double t = static_cast<double>(i) / n, u = 1 - t;
        double wa = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, wb = t * t * t;
        out.push_back({wa * a.x + w1 * c1.x + w2 * c2.x + wb * b.x, wa * a.y + w1 * c1.y + w2 * c2.y + wb * b.y});
    }
}

Contour MirrorX(const Contour& points, double axis)
{
    Contour mirrored(points.rbegin(), points.rend());
    for (Point& p : mirrored)
        p.x = 2 * axis - p.x;
    return mirrored;
}

bool Canvas::InkBounds(double& x0, double& y0, double& x1, double& y1) const
{
    int minX = fineWidth_, minY = fineHeight_, maxX = -1, maxY = -1;
    for (int y = 0; y < fineHeight_; ++y) {
        const Rgb* line = &pixels_[static_cast<size_t>(y) * fineWidth_];
        for (int x = 0; x < fineWidth_; ++x) {
            const Rgb& p = line[x];
            if (p.r == background_.r && p.g == background_.g && p.b == background_.b)
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = y;
        }
    }
    if (maxX < 0)
        return false;
    x0 = static_cast<double>(minX) / scale_;
    y0 = static_cast<double>(minY) / scale_;
    x1 = static_cast<double>(maxX + 1) / scale_;
    y1 = static_cast<double>(maxY + 1) / scale_;
    return true;
}

Image RotateQuarter(const Image& image, bool clockwise)
{
    Image out;
    out.width = image.height;
    out.height = image.width;
    out.rgb.resize(image.rgb.size());
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // clockwise (x, y) goes to (height - 1 - y, x); the other way to (y, width - 1 - x)
            const uint8_t* from = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
            int tx = clockwise ? image.height - 1 - y : y;
            int ty = clockwise ? x : image.width - 1 - x;
            uint8_t* to = &out.rgb[(static_cast<size_t>(ty) * out.width + tx) * 3];
            std::copy(from, from + 3, to);
        }
    return out;
}

Image CenterOn(const Image& image, int width, int height)
{
    Image out;
    out.width = width;
    out.height = height;
    out.rgb.assign(static_cast<size_t>(width) * height * 3, 255);
    const int left = (width - image.width) / 2, top = (height - image.height) / 2;
    for (int y = 0; y < image.height; ++y) {
        int ty = top + y;
        if (ty < 0 || ty >= height)
            continue;
        for (int x = 0; x < image.width; ++x) {
            int tx = left + x;
            if (tx < 0 || tx >= width)
                continue;
            const uint8_t* from = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
            std::copy(from, from + 3, &out.rgb[(static_cast<size_t>(ty) * width + tx) * 3]);
        }
    }
    return out;
}

}  // namespace webdb
