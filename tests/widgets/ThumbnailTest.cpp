#include "widgets/Thumbnail.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class ThumbnailTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placement_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("scaled");
        QTest::addColumn<QRect>("drawn");
        // Wider than the box's shape: full width, centred vertically at the left.
        QTest::newRow("wide") << QSize(400, 100) << QSize(200, 120) << QSize(200, 50)
                              << QRect(0, 35, 200, 50);
        // Taller: full height, centred horizontally at the top.
        QTest::newRow("tall") << QSize(100, 400) << QSize(200, 120) << QSize(30, 120)
                              << QRect(85, 0, 30, 120);
        QTest::newRow("same shape") << QSize(400, 240) << QSize(200, 120) << QSize(200, 120)
                                    << QRect(0, 0, 200, 120);
        // The integer shape test sees 160/80 = 2 and 300/150 = 2 as equal: scaled by width.
        QTest::newRow("integer tie") << QSize(300, 150) << QSize(160, 80) << QSize(160, 80)
                                     << QRect(0, 0, 160, 80);
        // 3/2 = 1 is not above 5/4 = 1 in integers, so the scale follows the width although
        // the picture is relatively taller; the placement still follows the true shape.
        QTest::newRow("integer rounding")
            << QSize(125, 100) << QSize(150, 100) << QSize(150, 120) << QRect(12, 0, 125, 100);
    }
    void placement()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, box);
        QFETCH(QSize, scaled);
        QFETCH(QRect, drawn);
        const ThumbnailPlacement place = PlaceThumbnail(picture, box);
        QCOMPARE(place.scaled, scaled);
        QCOMPARE(place.drawn, drawn);
    }

    void drawsFramedPictureOnWhite()
    {
        QTemporaryDir dir;
        // Decoded by content: a PNG under the name the downloads use.
        const QString path = dir.filePath(QStringLiteral("garment.bmp"));
        QImage red(400, 100, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(path, "PNG"));

        const QImage thumb = MakeThumbnail(path, nullptr, 200, 120).toImage();
        QCOMPARE(thumb.size(), QSize(200, 120));
        QCOMPARE(thumb.pixelColor(0, 0), QColor(192, 192, 192));
        QCOMPARE(thumb.pixelColor(199, 119), QColor(192, 192, 192));
        QCOMPARE(thumb.pixelColor(100, 10), QColor(Qt::white));  // above the picture
        QCOMPARE(thumb.pixelColor(100, 110), QColor(Qt::white)); // below it
        QCOMPARE(thumb.pixelColor(100, 60), QColor(Qt::red));
        QCOMPARE(thumb.pixelColor(1, 36), QColor(Qt::red));
        QCOMPARE(thumb.pixelColor(100, 35), QColor(Qt::white)); // the one-pixel inset
        QCOMPARE(thumb.pixelColor(198, 83), QColor(Qt::red));
        QCOMPARE(thumb.pixelColor(100, 84), QColor(Qt::white));
    }

    void noThumbnailForMissingOrBrokenFile()
    {
        QTemporaryDir dir;
        QVERIFY(MakeThumbnail(dir.filePath(QStringLiteral("none.bmp")), nullptr, 200, 120).isNull());
        const QString broken = dir.filePath(QStringLiteral("broken.bmp"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html>404 Not Found</html>");
        file.close();
        QVERIFY(MakeThumbnail(broken, nullptr, 200, 120).isNull());
    }
};

QTEST_MAIN(ThumbnailTest)
#include "ThumbnailTest.moc"
