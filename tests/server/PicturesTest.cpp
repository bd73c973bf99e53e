// The catalogue's drawings, made directly (no server): the rasteriser's fills, and that every
// garment picture shows the whole garment in its colour with white all round.
#include <algorithm>
#include <cstdlib>

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include "server/CatalogueData.h"
#include "server/Pictures.h"
#include "server/Raster.h"

using namespace webdb;

namespace {

QImage DecodePng(const std::string& data)
{
    return QImage::fromData(QByteArray::fromStdString(data), "PNG").convertToFormat(QImage::Format_RGB888);
}

bool IsWhite(QRgb c)
{
    return qRed(c) == 255 && qGreen(c) == 255 && qBlue(c) == 255;
}

// The rectangle of pixels that are not pure white; empty when there are none.
QRect Ink(const QImage& image)
{
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!IsWhite(image.pixel(x, y))) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

TEST(Raster, HolesStayOpenAndGradientsRunFromEndToEnd)
{
    Canvas canvas(40, 20, 4);
    // A ring: the inner contour runs the other way round, so its inside stays white.
    Contour hole = EllipseContour(10, 10, 4, 4, 64);
    std::reverse(hole.begin(), hole.end());
    canvas.FillContours({EllipseContour(10, 10, 8, 8, 64), hole}, Rgb{0, 0, 0});
    canvas.FillContours({{{20, 0}, {40, 0}, {40, 20}, {20, 20}}}, LinearPaint{{22, 0}, {38, 0}, {200, 0, 0}, {0, 0, 200}});
    const Image image = canvas.Resolve();
    EXPECT_EQ(image.At(10, 10).r, 255) << "the hole";
    EXPECT_EQ(image.At(3, 10).r, 0) << "the ring";
    EXPECT_EQ(image.At(0, 0).g, 255) << "outside";
    EXPECT_EQ(image.At(20, 10).r, 200);
    EXPECT_EQ(image.At(20, 10).b, 0);
    EXPECT_EQ(image.At(39, 10).b, 200);
    EXPECT_NEAR(image.At(30, 10).r, 100, 8) << "halfway";
    EXPECT_NEAR(image.At(30, 10).b, 100, 8);
}

TEST(Raster, CubicCurvesPassThroughTheirEnds)
{
    Contour c{{0, 0}};
    AppendCubic(c, {0, 10}, {10, 10}, {10, 0}, 8);
    ASSERT_EQ(c.size(), 9u);
    EXPECT_DOUBLE_EQ(c.back().x, 10);
    EXPECT_DOUBLE_EQ(c.back().y, 0);
    EXPECT_NEAR(c[4].x, 5, 1e-9);
    EXPECT_NEAR(c[4].y, 7.5, 1e-9) << "the top of the symmetric arch";
}

TEST(GarmentPictures, WholeGarmentInItsColourWithWhiteAllRound)
{
    for (const GarmentDesign& design : MakeGarmentDesigns()) {
        SCOPED_TRACE(design.number + " " + design.name);
        const GarmentPictures pictures = DrawGarmentPictures(design);

        const QImage picture = DecodePng(pictures.catalogue);
        ASSERT_EQ(picture.size(), QSize(GarmentPictureWidth, GarmentPictureHeight));
        const QRect ink = Ink(picture);
        ASSERT_FALSE(ink.isEmpty());
        // Nothing cut by the edges: a white margin on every side, and the garment as large as
        // the margin allows in one direction at least.
        EXPECT_GE(ink.left(), 8);
        EXPECT_GE(ink.top(), 8);
        EXPECT_LE(ink.right(), picture.width() - 9);
        EXPECT_LE(ink.bottom(), picture.height() - 9);
        EXPECT_TRUE(ink.height() >= 0.8 * picture.height() || ink.width() >= 0.8 * picture.width())
            << ink.width() << " x " << ink.height();
        // The design's colour is the garment's main colour: many pixels close to it.
        const int r = design.color >> 16 & 0xFF, g = design.color >> 8 & 0xFF, b = design.color & 0xFF;
        int close = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x) {
                QRgb c = picture.pixel(x, y);
                close += std::abs(qRed(c) - r) + std::abs(qGreen(c) - g) + std::abs(qBlue(c) - b) < 36;
            }
        EXPECT_GT(close, ink.width() * ink.height() / 10) << "pixels near #" << std::hex << design.color;

        // The worn garment and the segment pictures keep clear of their edges too.
        std::vector<std::pair<std::string, const std::string*>> others = {{"worn", &pictures.worn}};
        for (size_t k = 0; k < pictures.segments.size(); ++k)
            others.emplace_back("segment " + std::to_string(k), &pictures.segments[k]);
        for (const auto& [name, data] : others) {
            const QImage image = DecodePng(*data);
            const QRect inkOf = Ink(image);
            ASSERT_FALSE(inkOf.isEmpty()) << name;
            EXPECT_GT(inkOf.left(), 0) << name;
            EXPECT_GT(inkOf.top(), 0) << name;
            EXPECT_LT(inkOf.right(), image.width() - 1) << name;
            EXPECT_LT(inkOf.bottom(), image.height() - 1) << name;
        }
    }
}

}  // namespace

namespace {

int Distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

int Luma(QRgb c)
{
    return qRed(c) * 3 + qGreen(c) * 6 + qBlue(c);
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
        const QImage worn = DecodePng(pictures.worn);
        const QRect figure = Ink(worn);  // crown to soles
        ASSERT_FALSE(figure.isEmpty());
        const QRgb garment = qRgb(design.color >> 16 & 0xFF, design.color >> 8 & 0xFF, design.color & 0xFF);
        // The face, at six tenths of the head's height (a head is an eighth of the figure's height
        // or less), is bare in every picture.
        const QRgb skin = worn.pixel(worn.width() / 2, figure.top() + static_cast<int>(0.08 * figure.height()));
        ASSERT_LT(Distance(skin, qRgb(226, 194, 164)), 60) << "the face's colour";
        auto isCloth = [&](QRgb c) { return !IsWhite(c) && Distance(c, garment) < Distance(c, skin); };

        // (Cloth in a colour near the skin's, as a skin-coloured thermal layer, cannot be told
        // from the shaded skin pixel by pixel.)
        if (Distance(garment, skin) > 80) {
            const QImage arm = DecodePng(pictures.segments[CoverArms]);
            int inkPixels = 0, clothPixels = 0;
            for (int y = 0; y < arm.height(); ++y)
                for (int x = 0; x < arm.width(); ++x) {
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
            const int centre = worn.width() / 2;
            int outer = dir > 0 ? 0 : worn.width() - 1;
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
            for (int x = sample + 2 * dir; (x - outer) * dir < 0.6 * (centre - outer) * dir && !edge; x += dir) {
                const QRgb before = worn.pixel(x - 2 * dir, y), c = worn.pixel(x, y), after = worn.pixel(x + 2 * dir, y);
                edge = isCloth(before) && isCloth(after) &&
                       (IsWhite(c) || Luma(c) < 0.94 * std::min(Luma(before), Luma(after)));
            }
            EXPECT_TRUE(edge) << "the sleeve stands out from the garment's body";
        }
    }
    EXPECT_GE(sleeved, 8);
}

}  // namespace
