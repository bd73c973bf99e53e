// Human figures: the runner of the panel background and the front-view body figures of the human
// model page. Each is a union of round-jointed limb segments, so the outline stays smooth at any
// scale.
#include "resources/draw/Figures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "resources/draw/Paint.h"
#include "resources/draw/Pictures.h"

namespace draw {

namespace {

QPainterPath Join(std::initializer_list<QPainterPath> parts)
{
    QPainterPath all;
    all.setFillRule(Qt::WindingFill);
    for (const QPainterPath& part : parts)
        all = all.united(part);
    return all.simplified();
}

} // namespace

QPainterPath RunnerPath()
{
    // A runner in mid stride, facing right, in units of about one head height / 32; the origin is
    // at the hip. The trunk leans forward, the front knee is high and the rear foot kicks back.
    const QPointF head(43, -115);
    const QPointF neck(35, -99);
    const QPointF shoulder(26, -85);
    const QPointF waist(11, -38);
    const QPointF hip(0, 0);
    const QPointF frontElbow(59, -55);
    const QPointF frontHand(85, -85);
    const QPointF backElbow(-23, -75);
    const QPointF backHand(-47, -43);
    const QPointF frontKnee(62, 8);
    const QPointF frontAnkle(48, 66);
    const QPointF frontToe(70, 74);
    const QPointF backKnee(-26, 58);
    const QPointF backAnkle(-80, 48);
    const QPointF backToe(-94, 66);

    QPainterPath headShape;
    headShape.addEllipse(head, 16, 17.5);
    return Join({
        headShape,
        Capsule(head + QPointF(-5, 6), 8.5, neck, 8.5),
        Capsule(neck, 8.5, shoulder, 12),
        Capsule(shoulder + QPointF(1, 4), 16.5, waist, 14.5),
        Capsule(waist, 14.5, hip, 17),
        Capsule(shoulder, 9.5, frontElbow, 7),
        Capsule(frontElbow, 7, frontHand, 5.5),
        Capsule(shoulder + QPointF(-3, 0), 9.5, backElbow, 7),
        Capsule(backElbow, 7, backHand, 5.5),
        Capsule(hip + QPointF(4, -2), 15.5, frontKnee, 10),
        Capsule(frontKnee, 10, frontAnkle, 6.5),
        Capsule(frontAnkle, 6, frontToe, 4.5),
        Capsule(hip + QPointF(-2, 0), 15.5, backKnee, 10),
        Capsule(backKnee, 10, backAnkle, 6.5),
        Capsule(backAnkle, 6, backToe, 4.5),
    });
}

namespace {

// A closed curve through the points (Catmull-Rom, drawn as cubic Bezier segments).
QPainterPath SmoothClosed(const QList<QPointF>& points)
{
    QPainterPath path;
    const qsizetype n = points.size();
    path.moveTo(points[0]);
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF p0 = points[(i + n - 1) % n];
        const QPointF p1 = points[i];
        const QPointF p2 = points[(i + 1) % n];
        const QPointF p3 = points[(i + 2) % n];
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    path.closeSubpath();
    return path;
}

// The right half of an outline, top to bottom, mirrored about x = 0 into a closed outline.
QList<QPointF> Mirrored(const QList<QPointF>& rightHalf)
{
    QList<QPointF> all = rightHalf;
    for (qsizetype i = rightHalf.size() - 1; i >= 0; --i) {
        if (rightHalf[i].x() > 0.01)
            all << QPointF(-rightHalf[i].x(), rightHalf[i].y());
    }
    return all;
}

// Half widths of the trunk and limb radii of a standing figure, in pixels.
struct Build {
    qreal shoulder, chest, waist, hip;
    qreal upperArm, forearm, hand;
    qreal elbowX, wristX; // where the hanging arms' joints are, off the middle
    qreal thigh, knee, calf, ankle;
    qreal legSpacing; // half distance between the legs' axes
    qreal headRx, headRy;
};

} // namespace

QImage DrawBodyFigure(bool male)
{
    const int width = male ? 114 : 104;
    const int height = male ? 140 : 139;
    const Build b =
        male ? Build{23.0, 14.6, 12.0, 14.8, 4.6, 3.4, 3.2, 26.2, 31.0, 7.6, 4.8, 4.6, 2.7, 7.6, 7.8, 9.6}
             : Build{19.0, 12.6, 9.6, 16.2, 3.9, 2.9, 2.8, 22.2, 27.2, 7.9, 4.5, 4.4, 2.5, 8.2, 7.4, 9.2};
    // Heights on a figure about seven and a half heads tall standing on the floor line.
    const qreal cx = width / 2.0;
    const qreal top = 4.0;
    const qreal floorY = height - 5.0;
    const qreal headH = (floorY - top) / 7.5;
    const QPointF headCentre(0, top + b.headRy);
    const qreal neckY = top + 2 * b.headRy - 1;
    const qreal shoulderY = top + 1.36 * headH;
    const qreal chestY = top + 2.1 * headH;
    const qreal waistY = top + 3.0 * headH;
    const qreal hipY = top + 3.75 * headH;
    const qreal crotchY = top + 4.05 * headH;
    const qreal kneeY = floorY - 2.05 * headH;

    // The trunk, neck to crotch, as one smooth outline.
    const QList<QPointF> trunkHalf = {
        {0, neckY - 1},
        {3.8, neckY},
        {4.3, shoulderY - 3},
        {b.shoulder - 6.5, shoulderY - 0.8},
        {b.shoulder - 1.2, shoulderY + 2.2},
        {b.shoulder - 2 * b.upperArm, shoulderY + 8},
        {b.chest, chestY},
        {(b.chest + b.waist) / 2 + 0.6, (chestY + waistY) / 2},
        {b.waist, waistY},
        {b.hip, hipY},
        {b.hip - 2.0, crotchY - 1},
        {3.0, crotchY + 1},
        {0, crotchY},
    };
    QPainterPath body = SmoothClosed(Mirrored(trunkHalf));
    body.setFillRule(Qt::WindingFill);
    for (int side : {-1, 1}) {
        const qreal s = side;
        const QPointF shoulderJoint(s * (b.shoulder - b.upperArm), shoulderY + 4);
        const QPointF elbow(s * b.elbowX, waistY - 1);
        const QPointF wrist(s * b.wristX, crotchY + 1);
        const QPointF hand(s * (b.wristX + 0.4), crotchY + 6.5);
        body = body.united(Capsule(shoulderJoint, b.upperArm + 0.6, elbow, b.upperArm - 0.8));
        body = body.united(Capsule(elbow, b.upperArm - 0.8, wrist, b.forearm - 0.6));
        body = body.united(Capsule(wrist, b.forearm - 0.6, hand, b.hand));
        const QPointF hipJoint(s * b.legSpacing, hipY + 2);
        const QPointF knee(s * (b.legSpacing - 0.3), kneeY);
        const QPointF calf(s * (b.legSpacing - 0.1), kneeY + 0.45 * headH);
        const QPointF ankle(s * (b.legSpacing - 0.8), floorY - 4.5);
        const QPointF toe(s * (b.legSpacing + 2.4), floorY - 1.6);
        body = body.united(Capsule(hipJoint, b.thigh, knee, b.knee));
        body = body.united(Capsule(knee, b.knee, calf, b.calf));
        body = body.united(Capsule(calf, b.calf, ankle, b.ankle));
        body = body.united(Capsule(ankle, b.ankle, toe, b.ankle - 0.2));
    }
    QPainterPath head;
    head.addEllipse(headCentre, b.headRx, b.headRy);
    body = body.united(head).simplified();

    // Hair a shade darker: a short crop for the man, a bob for the woman.
    QPainterPath face;
    face.addEllipse(headCentre + QPointF(0, male ? 3.2 : 3.6), b.headRx - (male ? 1.0 : 1.3),
                    b.headRy - (male ? 1.9 : 2.3));
    QPainterPath hair;
    if (male) {
        hair.addEllipse(headCentre + QPointF(0, -0.4), b.headRx + 0.5, b.headRy + 0.2);
        QPainterPath belowEars;
        belowEars.addRect(QRectF(-20, headCentre.y() + 1.5, 40, 30));
        hair = hair.subtracted(face).subtracted(belowEars);
    } else {
        hair = SmoothClosed(Mirrored({
            {0, headCentre.y() - b.headRy - 1.2},
            {b.headRx + 0.6, headCentre.y() - b.headRy + 3.5},
            {b.headRx + 2.2, headCentre.y() + 2},
            {b.headRx + 2.4, headCentre.y() + b.headRy + 0.8},
            {b.headRx - 1.2, headCentre.y() + b.headRy + 0.6},
            {0.0, headCentre.y() + b.headRy - 2},
        }));
        hair = hair.subtracted(face);
    }

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(233, 240, 247));
    QTransform place;
    place.translate(cx, 0);
    body = place.map(body);
    hair = place.map(hair);

    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Floor shadow under the feet.
        const QPointF feet(cx, floorY);
        QRadialGradient floor(feet, 28);
        floor.setColorAt(0.0, QColor(60, 90, 120, 80));
        floor.setColorAt(1.0, QColor(60, 90, 120, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(floor);
        p.translate(feet);
        p.scale(1.0, 0.15);
        p.translate(-feet);
        p.drawEllipse(feet, 28, 28);
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, width, height);
    fill.setColorAt(0.0, QColor(150, 182, 210));
    fill.setColorAt(0.5, QColor(108, 146, 180));
    fill.setColorAt(1.0, QColor(78, 114, 150));
    p.setPen(QPen(QColor(62, 96, 130, 200), 0.9));
    p.setBrush(fill);
    p.drawPath(body);
    // A soft light down the figure's left side gives it volume.
    QLinearGradient light(cx - 24, 0, cx + 8, 0);
    light.setColorAt(0.0, QColor(255, 255, 255, 70));
    light.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPath(body);
    p.setBrush(QColor(66, 96, 128));
    p.drawPath(hair);
    p.end();
    return Opaque(image);
}

} // namespace draw
