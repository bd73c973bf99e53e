// The catalogue's drawings, made directly (no server): the canvas's fills, and that every
// garment picture shows the whole garment in its colour with white all round.
#include "server/Pictures.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <cairo.h>
#include <gtest/gtest.h>
#include <jpeglib.h>

#include "server/Canvas.h"
#include "server/CatalogueData.h"
#include "server/FlatDrawing.h"
#include "server/GarmentStyles.h"

using namespace webdb;

namespace {

// 0xRRGGBB
using Color = uint32_t;

int Red(Color c)
{
    return c >> 16 & 0xFF;
}
int Green(Color c)
{
    return c >> 8 & 0xFF;
}
int Blue(Color c)
{
    return c & 0xFF;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<Color> pixels;

    Color pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Decodes a PNG; an empty picture when it is not one.
Picture DecodePng(const std::string& data)
{
    struct Reader {
        const std::string& data;
        size_t at = 0;
    } reader{data};
    auto read = [](void* closure, unsigned char* out, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        if (r->data.size() - r->at < length)
            return CAIRO_STATUS_READ_ERROR;
        std::copy_n(r->data.data() + r->at, length, out);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(read, &reader);
    Picture picture;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        picture.width = cairo_image_surface_get_width(surface);
        picture.height = cairo_image_surface_get_height(surface);
        const unsigned char* bytes = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                picture.pixels.push_back(reinterpret_cast<const uint32_t*>(bytes + y * stride)[x] & 0xFFFFFF);
    }
    cairo_surface_destroy(surface);
    return picture;
}

bool IsWhite(Color c)
{
    return c == 0xFFFFFF;
}

// The rectangle of pixels that are not pure white, corners included; empty when there are none.
struct Rect {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool isEmpty() const { return x1 < x0; }
    int left() const { return x0; }
    int top() const { return y0; }
    int right() const { return x1; }
    int bottom() const { return y1; }
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

Rect Ink(const Picture& image)
{
    Rect r{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (!IsWhite(image.pixel(x, y))) {
                r.x0 = std::min(r.x0, x);
                r.x1 = std::max(r.x1, x);
                r.y0 = std::min(r.y0, y);
                r.y1 = std::max(r.y1, y);
            }
    return r.x1 < 0 ? Rect{} : r;
}

TEST(Canvas, HolesStayOpenAndGradientsRunFromEndToEnd)
{
    Canvas canvas(40, 20);
    // A ring: the inner contour runs the other way round, so its inside stays white.
    Contour hole = EllipseContour(10, 10, 4, 4, 64);
    std::reverse(hole.begin(), hole.end());
    canvas.FillContours({EllipseContour(10, 10, 8, 8, 64), hole}, Rgb{0, 0, 0});
    canvas.FillContours({{{20, 0}, {40, 0}, {40, 20}, {20, 20}}},
                        LinearPaint{{22, 0}, {38, 0}, {200, 0, 0}, {0, 0, 200}});
    const Picture image = DecodePng(canvas.Png());
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 20);
    EXPECT_EQ(Red(image.pixel(10, 10)), 255) << "the hole";
    EXPECT_EQ(Red(image.pixel(3, 10)), 0) << "the ring";
    EXPECT_EQ(Green(image.pixel(0, 0)), 255) << "outside";
    EXPECT_EQ(Red(image.pixel(20, 10)), 200);
    EXPECT_EQ(Blue(image.pixel(20, 10)), 0);
    EXPECT_EQ(Blue(image.pixel(39, 10)), 200);
    EXPECT_NEAR(Red(image.pixel(30, 10)), 100, 8) << "halfway";
    EXPECT_NEAR(Blue(image.pixel(30, 10)), 100, 8);
}

TEST(Canvas, TurnedFramePutsTheTopOnTheLeft)
{
    // A bar along the top of a 30 x 10 drawing, turned into a 10 x 30 place at (5, 5).
    Canvas canvas(20, 40);
    canvas.SetFrame(5, 35, true);
    canvas.FillPolygon({{0, 0}, {30, 0}, {30, 3}, {0, 3}}, Rgb{0, 0, 0});
    const Picture image = DecodePng(canvas.Png());
    const Rect ink = Ink(image);
    EXPECT_EQ(ink.left(), 5);
    EXPECT_EQ(ink.right(), 7);
    EXPECT_EQ(ink.top(), 5);
    EXPECT_EQ(ink.bottom(), 34);
}

TEST(Canvas, CurvesPassThroughTheirEndsAndStayOnTheCurve)
{
    const Contour c = Path(0, 0).C(0, 10, 10, 10, 10, 0);
    ASSERT_GT(c.size(), 8u);
    EXPECT_DOUBLE_EQ(c.back().x, 10);
    EXPECT_DOUBLE_EQ(c.back().y, 0);
    double top = 0;
    for (const Point& p : c) {
        top = std::max(top, p.y);
        EXPECT_LE(p.y, 7.5 + 1e-9);
    }
    EXPECT_NEAR(top, 7.5, 0.05) << "the top of the symmetric arch";
    // A quadratic is the cubic with controls two thirds of the way: its top at half the control's height.
    const Contour q = Path(0, 0).Q(5, 10, 10, 0);
    double qTop = 0;
    for (const Point& p : q)
        qTop = std::max(qTop, p.y);
    EXPECT_NEAR(qTop, 5, 0.05);
}

// The first pixel of a baseline JPEG, as 0xRRGGBB.
Color FirstJpegPixel(const std::string& data)
{
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    std::vector<unsigned char> row(static_cast<size_t>(info.output_width) * info.output_components);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    jpeg_abort_decompress(&info);
    jpeg_destroy_decompress(&info);
    return static_cast<Color>(row[0]) << 16 | static_cast<Color>(row[1]) << 8 | row[2];
}

TEST(Canvas, JpegAndPngKeepTheColours)
{
    for (Rgb c : {Rgb{220, 30, 40}, Rgb{20, 200, 60}, Rgb{30, 40, 210}}) {
        Canvas canvas(16, 16, c);
        const Color expected = static_cast<Color>(c.r) << 16 | c.g << 8 | c.b;
        EXPECT_EQ(DecodePng(canvas.Png()).pixel(8, 8), expected);
        const Color jpeg = FirstJpegPixel(canvas.Jpeg(95));
        EXPECT_NEAR(Red(jpeg), c.r, 6);
        EXPECT_NEAR(Green(jpeg), c.g, 6);
        EXPECT_NEAR(Blue(jpeg), c.b, 6);
    }
}

// Runs of ink along the middle row of a picture's ink.
int InkRunsAcross(const Picture& picture)
{
    const Rect ink = Ink(picture);
    const int y = (ink.top() + ink.bottom()) / 2;
    int runs = 0;
    for (int x = 1; x < picture.width; ++x)
        runs += !IsWhite(picture.pixel(x, y)) && IsWhite(picture.pixel(x - 1, y));
    return runs;
}

TEST(FlatShapes, PartsAreMirroredRepeatedHalvedAndCopiedAsTheTableSays)
{
    const Outline square{M(10, 0), L(20, 0), L(20, 10), L(10, 10)};
    struct Case {
        const char* name;
        FlatShape shape;
        int runs;
        bool inkOnTheMidline; // the drawing is centred: whether its middle column is cloth
        double aspect;        // of the drawing's box, width over height
    };
    FlatShape mirrored, repeated, halved, copied;
    mirrored.parts = {Mirrored(Panel(square))};
    repeated.parts = {Repeated(Panel(square), 3, 15, 0)};
    halved.parts = {Halves({M(0, 0), L(20, 0), L(20, 10), L(0, 10)})};
    copied.parts = {Panel(square)};
    copied.copies = {{}, {.mirrored = true}};
    const Case cases[] = {{"mirrored", mirrored, 2, false, 4},
                          {"repeated", repeated, 3, true, 4},
                          {"halved", halved, 1, true, 4},
                          {"copied mirrored", copied, 2, false, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture picture = DecodePng(DrawFlat(c.shape, Rgb{40, 90, 160}, 200, 60, 10));
        EXPECT_EQ(InkRunsAcross(picture), c.runs);
        const Rect ink = Ink(picture);
        EXPECT_EQ(!IsWhite(picture.pixel(picture.width / 2, (ink.top() + ink.bottom()) / 2)),
                  c.inkOnTheMidline);
        EXPECT_NEAR(static_cast<double>(ink.width()) / ink.height() / c.aspect, 1, 0.1);
    }
}

TEST(GarmentStyles, EveryKindHasItsRowInBothCuts)
{
    for (int k = GarmentShape::Underpants; k <= GarmentShape::Scarf; ++k)
        for (bool female : {false, true}) {
            const auto kind = static_cast<GarmentShape::Kind>(k);
            const GarmentStyle& style = StyleOf(kind, female);
            EXPECT_EQ(style.kind, kind) << k;
            EXPECT_GT(style.worn.ease, 0) << k;
            const FlatShape& flat = style.flat;
            EXPECT_TRUE(flat.top || flat.legs != FlatShape::Legs::None || !flat.parts.empty()) << k;
        }
    // Gender-specific rows are the ones found.
    EXPECT_LT(StyleOf(GarmentShape::Shirt, true).flat.cut.hemY,
              StyleOf(GarmentShape::Shirt, false).flat.cut.hemY);
}

TEST(GarmentPictures, WholeGarmentInItsColourWithWhiteAllRound)
{
    for (const GarmentDesign& design : MakeGarmentDesigns()) {
        SCOPED_TRACE(design.number + " " + design.name);
        const GarmentPictures pictures = DrawGarmentPictures(design);

        const Picture picture = DecodePng(pictures.catalogue);
        ASSERT_EQ(picture.width, GarmentPictureWidth);
        ASSERT_EQ(picture.height, GarmentPictureHeight);
        const Rect ink = Ink(picture);
        ASSERT_FALSE(ink.isEmpty());
        // Nothing cut by the edges: a white margin on every side, and the garment as large as
        // the margin allows in one direction at least.
        EXPECT_GE(ink.left(), 8);
        EXPECT_GE(ink.top(), 8);
        EXPECT_LE(ink.right(), picture.width - 9);
        EXPECT_LE(ink.bottom(), picture.height - 9);
        EXPECT_TRUE(ink.height() >= 0.8 * picture.height || ink.width() >= 0.8 * picture.width)
            << ink.width() << " x " << ink.height();
        // The design's colour is the garment's main colour: many pixels close to it.
        const int r = design.color >> 16 & 0xFF, g = design.color >> 8 & 0xFF, b = design.color & 0xFF;
        int close = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x) {
                Color c = picture.pixel(x, y);
                close += std::abs(Red(c) - r) + std::abs(Green(c) - g) + std::abs(Blue(c) - b) < 36;
            }
        EXPECT_GT(close, ink.width() * ink.height() / 10) << "pixels near #" << std::hex << design.color;

        // The worn garment and the segment pictures keep clear of their edges too.
        std::vector<std::pair<std::string, const std::string*>> others = {{"worn", &pictures.worn}};
        for (size_t k = 0; k < pictures.segments.size(); ++k)
            others.emplace_back("segment " + std::to_string(k), &pictures.segments[k]);
        for (const auto& [name, data] : others) {
            const Picture image = DecodePng(*data);
            const Rect inkOf = Ink(image);
            ASSERT_FALSE(inkOf.isEmpty()) << name;
            EXPECT_GT(inkOf.left(), 0) << name;
            EXPECT_GT(inkOf.top(), 0) << name;
            EXPECT_LT(inkOf.right(), image.width - 1) << name;
            EXPECT_LT(inkOf.bottom(), image.height - 1) << name;
        }
    }
}

} // namespace

namespace {

int Distance(Color a, Color b)
{
    return std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b));
}

int Luma(Color c)
{
    return Red(c) * 3 + Green(c) * 6 + Blue(c);
}

// Worn, a long sleeve covers the forearm in the garment's colour and keeps its own edge over the
// garment's body (an outline or a gap), so that it reads as a sleeve; a short one leaves the
// forearm bare. The arm's own picture is covered about as much as the arm's cover ratio says.
TEST(GarmentPictures, SleevesCoverTheArmsAsFarAsTheCoverRatioSays)
{
    int sleeved = 0;
    for (const GarmentDesign& design : MakeGarmentDesigns()) {
        SCOPED_TRACE(design.number + " " + design.name);
        const GarmentPictures pictures = DrawGarmentPictures(design);
        const Picture worn = DecodePng(pictures.worn);
        const Rect figure = Ink(worn); // crown to soles
        ASSERT_FALSE(figure.isEmpty());
        const Color garment = design.color;
        // The face, at six tenths of the head's height (a head is an eighth of the figure's height
        // or less), is bare in every picture.
        const Color skin =
            worn.pixel(worn.width / 2, figure.top() + static_cast<int>(0.08 * figure.height()));
        ASSERT_LT(Distance(skin, 0xE2C2A4), 60) << "the face's colour";
        auto isCloth = [&](Color c) { return !IsWhite(c) && Distance(c, garment) < Distance(c, skin); };

        // (Cloth in a colour near the skin's, as a skin-coloured thermal layer, cannot be told
        // from the shaded skin pixel by pixel.)
        if (Distance(garment, skin) > 80) {
            const Picture arm = DecodePng(pictures.segments[CoverArms]);
            int inkPixels = 0, clothPixels = 0;
            for (int y = 0; y < arm.height; ++y)
                for (int x = 0; x < arm.width; ++x) {
                    inkPixels += !IsWhite(arm.pixel(x, y));
                    clothPixels += isCloth(arm.pixel(x, y));
                }
            ASSERT_GT(inkPixels, 0);
            EXPECT_NEAR(static_cast<double>(clothPixels) / inkPixels, design.cover[CoverArms], 0.1)
                << "share of the arm's picture in the garment's colour";
        }

        if (design.shape.armTo <= 0 || design.shape.armFrom > 0)
            continue;
        ++sleeved;
        // A row across both forearms, between the elbows and the wrists.
        const int y = figure.top() + static_cast<int>(0.44 * figure.height());
        for (int dir : {1, -1}) {
            SCOPED_TRACE(dir > 0 ? "arm on the left" : "arm on the right");
            const int centre = worn.width / 2;
            int outer = dir > 0 ? 0 : worn.width - 1;
            while (outer != centre && IsWhite(worn.pixel(outer, y)))
                outer += dir;
            const int sample = outer + 3 * dir;
            if (design.cover[CoverArms] < 0.5) {
                EXPECT_FALSE(isCloth(worn.pixel(sample, y))) << "a bare forearm";
                continue;
            }
            ASSERT_TRUE(isCloth(worn.pixel(sample, y))) << "the sleeve over the forearm";
            // The sleeve's inner edge: a pixel darker than cloth two pixels to either side of it,
            // or white, in the outer six tenths of the way to the midline.
            bool edge = false;
            for (int x = sample + 2 * dir; (x - outer) * dir < 0.6 * (centre - outer) * dir && !edge;
                 x += dir) {
                const Color before = worn.pixel(x - 2 * dir, y), c = worn.pixel(x, y),
                            after = worn.pixel(x + 2 * dir, y);
                edge = isCloth(before) && isCloth(after) &&
                       (IsWhite(c) || Luma(c) < 0.94 * std::min(Luma(before), Luma(after)));
            }
            EXPECT_TRUE(edge) << "the sleeve stands out from the garment's body";
        }
    }
    EXPECT_GE(sleeved, 8);
}

} // namespace
