// Step button pictures: a rounded bar with a number badge, the step's name and its mark (a
// question mark while the step is open, a green check once it is done). The corners outside the
// bar are transparent, so the panel background shows through wherever the button stands.
#include <QLinearGradient>
#include <QPainter>

#include "resources/draw/Paint.h"
#include "resources/draw/Pictures.h"

namespace draw {

namespace {

constexpr int kWidth = 178;
constexpr int kHeight = 42;
const QRectF kBar(2.5, 2.0, 173.0, 35.0);
constexpr qreal kRadius = 17.5;

struct Look {
    QColor top, middle, bottom; // bar fill
    QColor rim;
    QColor text;
    QColor badgeTop, badgeBottom, badgeText;
};

Look LookOf(ButtonLook look)
{
    if (look == ButtonLook::Complete)
        return {QColor(46, 92, 128),   QColor(22, 56, 88),    QColor(14, 40, 68),    QColor(132, 196, 224),
                QColor(255, 255, 255), QColor(236, 248, 252), QColor(196, 226, 238), QColor(16, 48, 78)};
    return {QColor(255, 255, 255), QColor(233, 242, 248), QColor(205, 222, 236), QColor(120, 150, 176),
            QColor(18, 44, 70),    QColor(30, 132, 146),  QColor(16, 86, 108),   QColor(255, 255, 255)};
}

void PaintQuestionMark(QPainter& p, QPointF centre)
{
    const QFont font = SansFont(21, true);
    QPainterPath mark = TextPath(QStringLiteral("?"), font, QPointF(0, 0));
    const QRectF box = mark.boundingRect();
    mark.translate(centre - box.center());
    p.setPen(QPen(QColor(255, 255, 255, 200), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 120, 10));
    p.drawPath(mark);
}

void PaintCheckMark(QPainter& p, QPointF centre)
{
    QPainterPath tick;
    tick.moveTo(centre + QPointF(-8, 0.5));
    tick.lineTo(centre + QPointF(-2.5, 6));
    tick.lineTo(centre + QPointF(8.5, -7.5));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(6, 40, 20, 200), 6.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    QLinearGradient green(centre + QPointF(0, -8), centre + QPointF(0, 7));
    green.setColorAt(0.0, QColor(120, 240, 110));
    green.setColorAt(1.0, QColor(40, 190, 60));
    p.setPen(QPen(QBrush(green), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

void PaintChevron(QPainter& p, QPointF centre, const QColor& colour)
{
    QPainterPath chevron;
    chevron.moveTo(centre + QPointF(-3, -6));
    chevron.lineTo(centre + QPointF(3, 0));
    chevron.lineTo(centre + QPointF(-3, 6));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(chevron);
}

} // namespace

QImage DrawStepButton(const QString& number, const QString& label, ButtonLook look)
{
    const Look c = LookOf(look);
    QImage image = Transparent(kWidth, kHeight);
    QPainterPath bar;
    bar.addRoundedRect(kBar, kRadius, kRadius);
    PaintShadow(image, bar, QColor(0, 8, 22, 150), QPointF(0, 2.0), 2);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, kBar.top(), 0, kBar.bottom());
    fill.setColorAt(0.0, c.top);
    fill.setColorAt(0.5, c.middle);
    fill.setColorAt(1.0, c.bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(bar);

    // Gloss on the upper half of the bar.
    QPainterPath gloss;
    gloss.addRoundedRect(kBar.adjusted(3, 1.5, -3, -kBar.height() / 2), kRadius - 3, 9);
    QLinearGradient shine(0, kBar.top(), 0, kBar.center().y());
    shine.setColorAt(0.0, QColor(255, 255, 255, look == ButtonLook::Complete ? 70 : 170));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawPath(gloss);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.rim, 1.0));
    p.drawRoundedRect(kBar.adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5, kRadius - 0.5);

    // Number badge at the left end of the bar.
    const QPointF badge(kBar.left() + 16.5, kBar.center().y());
    const qreal badgeRadius = 12.5;
    QLinearGradient badgeFill(0, badge.y() - badgeRadius, 0, badge.y() + badgeRadius);
    badgeFill.setColorAt(0.0, c.badgeTop);
    badgeFill.setColorAt(1.0, c.badgeBottom);
    p.setPen(
        QPen(look == ButtonLook::Complete ? QColor(255, 255, 255, 140) : QColor(255, 255, 255, 220), 1.2));
    p.setBrush(badgeFill);
    p.drawEllipse(badge, badgeRadius, badgeRadius);
    QPainterPath digit = TextPath(number, SansFont(15, true), QPointF(0, 0));
    digit.translate(badge - digit.boundingRect().center());
    p.setPen(Qt::NoPen);
    p.setBrush(c.badgeText);
    p.drawPath(digit);

    // The step's name, then its mark at the right end.
    const QFont font = SansFont(13, true);
    QPainterPath text = TextPath(label, font, QPointF(0, 0));
    const qreal textLeft = badge.x() + badgeRadius + 7;
    const QRectF textBox = text.boundingRect();
    // Centre on the cap height, not on the descenders.
    const qreal capHeight = TextPath(QStringLiteral("H"), font, QPointF(0, 0)).boundingRect().height();
    text.translate(textLeft - textBox.left(), kBar.center().y() + capHeight / 2);
    if (look == ButtonLook::Complete) {
        p.setBrush(QColor(0, 10, 25, 160));
        p.drawPath(text.translated(0.8, 1.0));
    }
    p.setBrush(c.text);
    p.drawPath(text);

    const QPointF markCentre(kBar.right() - 17, kBar.center().y());
    switch (look) {
    case ButtonLook::Incomplete:
        PaintQuestionMark(p, markCentre);
        break;
    case ButtonLook::Complete:
        PaintCheckMark(p, markCentre);
        break;
    case ButtonLook::Plain:
        PaintChevron(p, markCentre + QPointF(2, 0), c.badgeBottom);
        break;
    }
    return image;
}

} // namespace draw
