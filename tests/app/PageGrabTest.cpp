// `tavora --grab-page NAME --grab FILE.png [PROJECT]`, run as a user runs it: the program itself
// on the test display, its picture read back.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class PageGrabTest : public QObject {
    Q_OBJECT
private:
    // The database address is not the built-in one, so no bundled database is started.
    static int RunTavora(const QStringList& arguments, QString* printed = nullptr)
    {
        QProcess tavora;
        tavora.setProcessChannelMode(QProcess::MergedChannels);
        tavora.start(qEnvironmentVariable("TAVORA_BIN_DIR") + QStringLiteral("/tavora"),
                     QStringList{QStringLiteral("--base-url"), QStringLiteral("http://127.0.0.1:9/")} +
                         arguments);
        if (!tavora.waitForFinished(60000)) {
            tavora.kill();
            tavora.waitForFinished();
            return -1;
        }
        if (printed)
            *printed = QString::fromLocal8Bit(tavora.readAll());
        return tavora.exitStatus() == QProcess::NormalExit ? tavora.exitCode() : -1;
    }

private slots:
    void pagesAreGrabbedAsTheUserSeesThem_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("withProject");
        QTest::addColumn<bool>("headerBand"); // the step pages show the band above them
        QTest::newRow("navigation") << "navigation" << false << false;
        QTest::newRow("activities of the example") << "activities" << true << true;
        QTest::newRow("settings") << "settings" << false << true;
    }
    void pagesAreGrabbedAsTheUserSeesThem()
    {
        QFETCH(QString, page);
        QFETCH(bool, withProject);
        QFETCH(bool, headerBand);
        QTemporaryDir dir;
        const QString file = dir.filePath(page + QStringLiteral(".png"));
        QStringList arguments{QStringLiteral("--grab-page"), page, QStringLiteral("--grab"), file};
        if (withProject)
            arguments << qEnvironmentVariable("TAVORA_SOURCE_DIR") + QStringLiteral("/docs/example.xml");
        QString printed;
        QCOMPARE(RunTavora(arguments, &printed), 0);
        const QImage picture(file);
        QCOMPARE(picture.size(), QSize(1010, 718));
        // The navigation panel's dark background against the band's title and the light page.
        const QColor belowBand = picture.pixelColor(500, 400);
        QCOMPARE(belowBand.lightness() > 200, headerBand);
    }

    void wrongRequestsAreRefusedWithoutAWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("unknown page") << QStringList{"--grab-page", "kitchen", "--grab", "x.png"} << 2;
        QTest::newRow("no file") << QStringList{"--grab-page", "navigation"} << 2;
        QTest::newRow("project without a page") << QStringList{"m.xml"} << 2;
        QTest::newRow("project that does not open")
            << QStringList{"--grab-page", "navigation", "--grab", "x.png", "/nonexistent/m.xml"} << 1;
    }
    void wrongRequestsAreRefusedWithoutAWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        for (QString& argument : arguments)
            if (argument == QLatin1String("x.png"))
                argument = dir.filePath(argument);
        QString printed;
        QCOMPARE(RunTavora(arguments, &printed), exitCode);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.png"))));
        QVERIFY2(printed.contains(QLatin1String("tavora")) || printed.contains(QLatin1String("--grab")),
                 qPrintable(printed));
    }
};

QTEST_GUILESS_MAIN(PageGrabTest)
#include "PageGrabTest.moc"
