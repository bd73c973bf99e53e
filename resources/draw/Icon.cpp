// The program icon: a shirt in front of a thermometer on a tile in the navigation panel's deep
// teal and blue, with warm waves rising from the collar. Drawn on a 256-unit design grid and
// scaled; the small sizes leave out the waves and thicken the thermometer so it still reads.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "resources/draw/Paint.h"
#include "resources/draw/Pictures.h"

namespace draw {

namespace {

constexpr qreal kGrid = 256;

const QColor kTileTop(18, 98, 96);
const QColor kTileMiddle(11, 60, 88);
const QColor kTileBottom(7, 28, 66);
const QColor kShirtLight(255, 255, 255);
const QColor kShirtShade(198, 226, 240);
const QColor kWarm(255, 160, 60);

QPainterPath Tile(qreal inset)
{
    QPainterPath tile;
    tile.addRoundedRect(QRectF(inset, inset, kGrid - 2 * inset, kGrid - 2 * inset), 52, 52);
    return tile;
}

// A short-sleeved shirt, front view, centred at x = 118 (before the shift in DrawProgramIcon).
QPainterPath Shirt()
{
    QPainterPath shirt;
    shirt.moveTo(94, 70);                     // left end of the collar
    shirt.cubicTo(104, 88, 132, 88, 142, 70); // neck opening
    shirt.lineTo(174, 80);                    // right shoulder
    shirt.lineTo(210, 112);                   // right sleeve, outer
    shirt.lineTo(188, 138);                   // right cuff
    shirt.lineTo(170, 124);                   // right armpit
    shirt.lineTo(172, 206);                   // right side
    shirt.quadTo(118, 214, 64, 206);          // hem
    shirt.lineTo(66, 124);                    // left side
    shirt.lineTo(48, 138);                    // left armpit to cuff
    shirt.lineTo(26, 112);                    // left sleeve, outer
    shirt.lineTo(62, 80);                     // left shoulder
    shirt.closeSubpath();
    return shirt;
}

void PaintTile(QPainter& p)
{
    const QPainterPath tile = Tile(6);
    QLinearGradient base(0, 6, 0, kGrid - 6);
    base.setColorAt(0.0, kTileTop);
    base.setColorAt(0.55, kTileMiddle);
    base.setColorAt(1.0, kTileBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(base);
    p.drawPath(tile);

    // The panel's light band, as a glow across the upper left.
    QRadialGradient glow(QPointF(40, 30), 190);
    glow.setColorAt(0.0, QColor(214, 240, 248, 90));
    glow.setColorAt(1.0, QColor(214, 240, 248, 0));
    p.setBrush(glow);
    p.drawPath(tile);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(kGlow.red(), kGlow.green(), kGlow.blue(), 150), 5));
    p.drawPath(Tile(8.5));
}

void PaintWaves(QPainter& p)
{
    for (int i = 0; i < 3; ++i) {
        const qreal x = 96 + i * 22;
        QPainterPath wave;
        wave.moveTo(x, 62);
        wave.cubicTo(x - 12, 55, x + 12, 47, x, 40);
        wave.cubicTo(x - 12, 33, x + 12, 25, x, 18);
        QLinearGradient fade(0, 62, 0, 18);
        fade.setColorAt(0.0, QColor(kWarm.red(), kWarm.green(), kWarm.blue(), 230));
        fade.setColorAt(1.0, QColor(kWarm.red(), kWarm.green(), kWarm.blue(), 40));
        p.setPen(QPen(QBrush(fade), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    }
}

void PaintShirt(QPainter& p, bool small)
{
    const QPainterPath shirt = Shirt();
    QLinearGradient cloth(40, 70, 200, 210);
    cloth.setColorAt(0.0, kShirtLight);
    cloth.setColorAt(1.0, kShirtShade);
    p.setBrush(cloth);
    p.setPen(QPen(QColor(7, 28, 66, 200), small ? 10 : 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shirt);
    if (small)
        return;
    // Seams where the sleeves meet the body, and the collar band.
    p.setPen(QPen(QColor(120, 160, 186), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(66, 124), QPointF(64, 86));
    p.drawLine(QPointF(170, 124), QPointF(172, 86));
    QPainterPath collar;
    collar.moveTo(98, 76);
    collar.cubicTo(106, 92, 130, 92, 138, 76);
    p.drawPath(collar);
}

// The thermometer stands at the shirt's lower right: a white tube with a red column and bulb.
void PaintThermometer(QPainter& p, bool small)
{
    const qreal x = 194;
    const qreal top = small ? 108 : 116;
    const qreal bulbY = 206;
    const qreal tube = small ? 30 : 24;
    const qreal bulb = small ? 32 : 27;

    QPainterPath outline;
    outline.addRoundedRect(QRectF(x - tube / 2, top, tube, bulbY - top), tube / 2, tube / 2);
    outline.addEllipse(QPointF(x, bulbY), bulb, bulb);
    outline = outline.simplified();
    p.setPen(QPen(QColor(7, 28, 66, 220), small ? 10 : 7));
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(outline);

    const qreal inner = tube * 0.42;
    QLinearGradient heat(0, bulbY, 0, top);
    heat.setColorAt(0.0, kAccentRed);
    heat.setColorAt(1.0, QColor(255, 110, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(heat);
    p.drawRoundedRect(QRectF(x - inner / 2, top + (small ? 16 : 22), inner, bulbY - top), inner / 2,
                      inner / 2);
    p.drawEllipse(QPointF(x, bulbY), bulb * 0.66, bulb * 0.66);

    if (small)
        return;
    // Scale marks on the left of the tube.
    p.setPen(QPen(QColor(7, 28, 66, 170), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const qreal y = top + 18 + i * 17;
        p.drawLine(QPointF(x - tube / 2 + 3, y), QPointF(x - tube / 2 + 9, y));
    }
    // A highlight on the bulb.
    p.setBrush(QColor(255, 255, 255, 150));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(x - bulb * 0.25, bulbY - bulb * 0.28), bulb * 0.17, bulb * 0.13);
}

} // namespace

QImage DrawProgramIcon(int size)
{
    const bool small = size <= 32;
    QImage icon = Transparent(size, size);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kGrid, size / kGrid);
    PaintTile(p);
    p.translate(8, 0); // the shirt in the middle of the tile, the thermometer beside it
    if (!small)
        PaintWaves(p);
    PaintShirt(p, small);
    p.translate(-8, 0);
    PaintThermometer(p, small);
    return icon;
}

} // namespace draw
