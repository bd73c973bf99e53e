#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/Commands.h"
#include "app/SimulationThread.h"
#include "app/TavoraDlg.h"
#include "tests/support/AppTestMain.h"
#include "widgets/Messages.h"
#include "widgets/SkinButton.h"
#include "widgets/TextConversion.h"

namespace {

CSimulateData& Case()
{
    return theApp()->SimData();
}
CTavoraDlg* Panel()
{
    return theApp()->MainForm()->NavPanel();
}

} // namespace

class SimulationRunTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        const QString example =
            qEnvironmentVariable("TAVORA_SOURCE_DIR") + QStringLiteral("/docs/example.xml");
        QCOMPARE(Case().LoadXMLFile(QFile::encodeName(example).constData()), int(ProjectLoaded));
        results = std::make_unique<QTemporaryDir>();
        WideToAnsi(Case().SimDir, results->path());
        theApp()->SetSimulationFinished(false);
    }
    void cleanup() { theApp()->Simulation()->StopAndWait(); }

    void progressCalls_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("finishes");
        QTest::newRow("under way") << 40 << 100 << false;
        QTest::newRow("total 0 never finishes") << 0 << 0 << false;
        QTest::newRow("beyond 16 bits") << 50000 << 100000 << false;
        QTest::newRow("last step") << 100000 << 100000 << true;
    }
    void progressCalls()
    {
        QFETCH(int, current);
        QFETCH(int, total);
        QFETCH(bool, finishes);
        char text[] = "Stage Walking: 12.5 min";
        QCOMPARE(SimulationProgress(current, total, text), 0);
        QCOMPARE(Panel()->StatusLine()->text(), QStringLiteral("Stage Walking: 12.5 min"));
        const QProgressBar* bar = Panel()->Progress();
        if (total > 0)
            QCOMPARE(double(bar->value()) / bar->maximum(), double(current) / total);
        else
            QCOMPARE(bar->value(), 0);
        QCOMPARE(bool(theApp()->SimulationFinished()), finishes);
        if (finishes)
            QVERIFY(Panel()->StepShownComplete(StepSimulation));
    }

    void runFromTheMenuShowsProgressAndWritesResults()
    {
        Messages::Recorder recorder;
        theApp()->OnCommand(CmdRunSimulation);
        QVERIFY2(recorder.messages.isEmpty(), qPrintable(recorder.messages.value(0).text));
        QVERIFY(!Panel()->Progress()->isHidden());
        QVERIFY(!Panel()->StatusLine()->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!theApp()->Simulation()->Running(), 120000);
        QTRY_VERIFY(theApp()->SimulationFinished());
        QTRY_VERIFY(Panel()->StepShownComplete(StepSimulation));
        QCOMPARE(Panel()->Progress()->value(), Panel()->Progress()->maximum());
        QVERIFY(!Panel()->StatusLine()->text().isEmpty());
        QVERIFY(QFile::exists(results->filePath(QStringLiteral("body.csv"))));
        QVERIFY(QFileInfo(results->filePath(QStringLiteral("body.csv"))).size() > 100);
    }

    void stepSevenRunsTheSimulationOnACopy()
    {
        Messages::Recorder recorder;
        Case().TimeStep = 0.01; // long enough to edit the case while it runs
        QTest::mouseClick(Panel()->Button(StepSimulation), Qt::LeftButton);
        QVERIFY(theApp()->Simulation()->Running());
        // The pages stay usable: the run works on its own copy.
        Case().Stages.clear();
        Case().Fabrics.clear();
        QTest::mouseClick(Panel()->Button(StepSimulation), Qt::LeftButton); // a second start
        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY(recorder.messages[0].text.contains(QStringLiteral("already running")));
        theApp()->Simulation()->StopAndWait();
        QVERIFY(!theApp()->Simulation()->Running());
        QVERIFY(!theApp()->SimulationFinished()); // stopped before its last step
    }

    void caseThatCannotRunIsRefused_data()
    {
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("named");
        QTest::newRow("no stage") << 0 << "no stage";
        QTest::newRow("no environment") << 1 << "environment";
        QTest::newRow("no duration") << 2 << "duration";
        QTest::newRow("no simulation directory") << 3 << "directory";
    }
    void caseThatCannotRunIsRefused()
    {
        QFETCH(int, what);
        QFETCH(QString, named);
        switch (what) {
        case 0:
            Case().Stages.clear();
            break;
        case 1:
            Case().Stages[1]->EnvironmentSet = false;
            break;
        case 2:
            Case().Stages[2]->Duration = 0;
            break;
        default:
            Case().SimDir[0] = '\0';
            break;
        }
        Messages::Recorder recorder;
        theApp()->OnCommand(CmdRunSimulation);
        QVERIFY(!theApp()->Simulation()->Running());
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages[0].caption, QStringLiteral("Warning"));
        QVERIFY2(recorder.messages[0].text.contains(named, Qt::CaseInsensitive),
                 qPrintable(recorder.messages[0].text));
        QVERIFY(QDir(results->path()).isEmpty());
    }

private:
    std::unique_ptr<QTemporaryDir> results;
};

TAVORA_APP_TEST_MAIN(SimulationRunTest)
#include "SimulationRunTest.moc"
