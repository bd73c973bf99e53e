#include "widgets/SkinButton.h"

#include <QEnterEvent>
#include <QTest>
#include <QWindow>

namespace {

QPixmap Solid(QColor color)
{
    QPixmap pixmap(178, 42);
    pixmap.fill(color);
    return pixmap;
}

QColor CentreOf(QWidget& widget)
{
    return widget.grab().toImage().pixelColor(widget.width() / 2, widget.height() / 2);
}

} // namespace

class SkinButtonTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        button = new CxSkinButton;
        button->setGeometry(100, 100, 178, 42);
        button->SetSkin(Solid(Qt::red), Solid(Qt::green), Solid(Qt::blue), Solid(Qt::gray));
        button->show();
        QVERIFY(QTest::qWaitForWindowExposed(button));
    }
    void cleanup()
    {
        delete button;
        button = nullptr;
    }

    void showsThePictureOfEachState()
    {
        QCOMPARE(CentreOf(*button), QColor(Qt::red));

        QPointF inside(10, 10);
        QEnterEvent enter(inside, button->mapToGlobal(inside), button->mapToGlobal(inside));
        QApplication::sendEvent(button, &enter);
        QVERIFY(button->Hover());
        QCOMPARE(CentreOf(*button), QColor(Qt::blue));

        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(button->Pressed());
        QVERIFY(!button->Hover()); // a press ends hover tracking
        QCOMPARE(CentreOf(*button), QColor(Qt::green));

        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!button->Pressed());
        QCOMPARE(CentreOf(*button), QColor(Qt::red));

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &enter);
        QApplication::sendEvent(button, &leave);
        QVERIFY(!button->Hover());
        QCOMPARE(CentreOf(*button), QColor(Qt::red));

        button->setEnabled(false);
        QCOMPARE(CentreOf(*button), QColor(Qt::gray));
    }

    void firstMoveAfterAPressSetsHover_data()
    {
        QTest::addColumn<bool>("moveWhileDown");
        QTest::newRow("press, release, move") << false;
        QTest::newRow("press, move, release") << true;
    }
    void firstMoveAfterAPressSetsHover()
    {
        QFETCH(bool, moveWhileDown);
        // Through the window, as the window system delivers them (Qt makes the enter events).
        QWindow* window = button->windowHandle();
        QTest::mouseMove(window, QPoint(10, 10));
        QVERIFY(button->Hover());
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!button->Hover());
        if (moveWhileDown) {
            QTest::mouseMove(window, QPoint(24, 20));
            QVERIFY(button->Hover());
            QCOMPARE(CentreOf(*button), QColor(Qt::green)); // the pushed look wins while down
        }
        // Where the last event was: a release elsewhere would come with a move of its own.
        QTest::mouseRelease(window, Qt::LeftButton, {}, moveWhileDown ? QPoint(24, 20) : QPoint(20, 20));
        if (!moveWhileDown)
            QVERIFY(!button->Hover());
        QTest::mouseMove(window, QPoint(30, 22));
        QVERIFY(button->Hover());
        QCOMPARE(CentreOf(*button), QColor(Qt::blue));
    }

    void pressedLookFollowsTheCursorWhileTheButtonIsDown()
    {
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(button, QPoint(400, 20)); // off the button, still held
        QCOMPARE(CentreOf(*button), QColor(Qt::red));
        QTest::mouseMove(button, QPoint(30, 20));
        QCOMPARE(CentreOf(*button), QColor(Qt::green));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(30, 20));
    }

    void clickOnlyWhenReleasedOverTheButton()
    {
        int clicks = 0;
        connect(button, &CxSkinButton::clicked, this, [&clicks] { ++clicks; });
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(clicks, 1);
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(button, QPoint(400, 20));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(400, 20));
        QCOMPARE(clicks, 1);
    }

    void stateWithoutPictureShowsButtonFace()
    {
        button->SetSkin(QPixmap(), QPixmap(), QPixmap(), QPixmap());
        QCOMPARE(CentreOf(*button), button->palette().color(QPalette::Button));
    }

    void textIsCentredOverThePicture()
    {
        button->SetSkin(Solid(Qt::white), Solid(Qt::white), Solid(Qt::white), Solid(Qt::white));
        button->setText(QStringLiteral("MMMM"));
        const QImage image = button->grab().toImage();
        int left = image.width(), right = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y) != QColor(Qt::white)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY(right > left);
        QVERIFY(qAbs((left + right) / 2 - image.width() / 2) <= 2);
    }

    void handCursor() { QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor); }

private:
    CxSkinButton* button = nullptr;
};

QTEST_MAIN(SkinButtonTest)
#include "SkinButtonTest.moc"
