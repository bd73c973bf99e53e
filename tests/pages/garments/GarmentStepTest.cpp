// Step 4 through the window against the real tavora-webdb: the example project's model is dressed
// in an undershirt, a shirt and a jacket from the database's pictures, each defined on its
// segment page; "Finish" dresses the stages, the step turns complete, and the saved project runs
// in tavora-sim with the three garments' fabrics from the skin outwards.
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "DialogDriver.h"
#include "app/TavoraDlg.h"
#include "pages/garments/GarmentDlg.h"
#include "pages/garments/GarmentPicDlg.h"
#include "pages/garments/GarmentRecords.h"
#include "pages/garments/GarmentSegDlg.h"
#include "pages/human/HumanDlg.h"
#include "tests/support/AppTestMain.h"
#include "webdb/BundledServer.h"
#include "widgets/SkinButton.h"

using namespace DialogDriver;

class GarmentStepTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(m_server.Start(qEnvironmentVariable("TAVORA_BIN_DIR") + QLatin1Char('/') +
                                    webdb::WebDbProgramName(),
                                m_folder.filePath(QStringLiteral("webdb.sqlite")), 0),
                 qPrintable(m_server.Error()));
        theApp()->State().SetBaseUrl(m_server.BaseUrl());
        theApp()->State().SetModuleDir(m_folder.path() + QLatin1Char('/'));
        CMainForm* form = theApp()->MainForm();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }

    void threeGarmentsDressTheModelAndRun()
    {
        Messages::Recorder recorder;
        CSimulateData& data = theApp()->SimData();
        QVERIFY(theApp()->LoadXmlProjectFrom(qEnvironmentVariable("TAVORA_SOURCE_DIR") +
                                             QStringLiteral("/docs/example.xml")));
        data.GarmentCovers.clear();
        data.Garments.clear();
        struct Choice {
            int Picture; // in the man's list: undershirt, shirt, jacket
            QString Garment;
            std::array<QString, 3> Layers;
        };
        const Choice choices[] = {{1, "Undershirt", {"Fabric1", "", ""}},
                                  {6, "Shirt", {"Fabric2", "", "Fabric1"}},
                                  {11, "Jacket", {"Fabric3", "Fabric2", ""}}};
        for (const Choice& choice : choices)
            data.Garments.push_back(MakeGarment(choice.Garment, data.Fabrics, choice.Layers, {}));

        CMainForm* form = theApp()->MainForm();
        CGarmentDlg* page = form->GarmentPage();
        QTest::mouseClick(form->NavPanel()->Button(StepGarments), Qt::LeftButton);
        QTRY_COMPARE(form->CurrentPage(), static_cast<QWidget*>(page));
        // The loaded project's human model is asked for again; its answer starts the garment load.
        QTRY_COMPARE_WITH_TIMEOUT(form->HumanPage()->QueriesUnderWay(), 0, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(page->QueriesUnderWay(), 0, 20000);
        QCOMPARE(page->GarmentList()->count(), 15);
        QVERIFY(page->FittingPanels().empty()); // the project's covers were taken away before the panels came

        for (const Choice& choice : choices) {
            page->GarmentList()->setCurrentRow(choice.Picture);
            QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("AddButton")), Qt::LeftButton);
        }
        QCOMPARE(page->FittingPanels().size(), std::size_t(3));
        for (std::size_t k = 0; k < 3; ++k) {
            CGarmentPicDlg* panel = page->FittingPanels()[k];
            QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("DefineButton")), Qt::LeftButton);
            QTRY_COMPARE(form->CurrentMode(), int(ModeSubPage));
            CGarmentSegDlg* segment = panel->SegmentPage();
            QCOMPARE(form->CurrentPage(), static_cast<QWidget*>(segment));
            CComboListCtrl* table = segment->Table();
            int covered = 0;
            for (int row = 0; row < CGarmentSegDlg::RowCount; ++row)
                if (segment->WorkingRatio(row) > 0) {
                    QVERIFY(PickInCell(table, row, CGarmentSegDlg::GarmentColumn, choices[k].Garment));
                    ++covered;
                }
            QVERIFY(covered > 0);
            QTest::mouseClick(segment->findChild<QPushButton*>(QStringLiteral("FinishButton")),
                              Qt::LeftButton);
            QTRY_COMPARE(form->CurrentPage(), static_cast<QWidget*>(page));
        }
        QCOMPARE(data.GarmentCovers.size(), std::size_t(3));
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("FinishButton")), Qt::LeftButton);
        QTRY_COMPARE(form->CurrentMode(), int(ModeNavigation));
        QVERIFY2(recorder.messages.isEmpty(), qPrintable(recorder.messages.value(0).text));
        QVERIFY(form->NavPanel()->StepShownComplete(StepGarments));

        // The trunk wears all three: the undershirt's fabric next to the skin, the jacket's shell
        // outermost.
        const std::vector<int32_t> trunk{0, 0, 1, 1, 2};
        for (const auto& stage : data.Stages) {
            const int32_t worn = stage->SegmentWornGarment[SegmentTrunk];
            QVERIFY(worn >= 0);
            QCOMPARE(data.WornGarments[worn]->FabricIndices, trunk);
            QCOMPARE(stage->SegmentMicroclimate[SegmentTrunk].size(), trunk.size() + 1);
        }
        for (const auto& boundary : data.SegmentBoundaries[SegmentTrunk])
            QCOMPARE(boundary.Layers.size(), trunk.size());

        const QString saved = m_folder.filePath(QStringLiteral("dressed.xml"));
        QVERIFY(data.SaveXML(QFile::encodeName(saved).constData()));
        const QString results = m_folder.filePath(QStringLiteral("results"));
        QProcess sim;
        sim.start(qEnvironmentVariable("TAVORA_BIN_DIR") + QStringLiteral("/tavora-sim"),
                  {saved, QStringLiteral("--out"), results});
        QVERIFY(sim.waitForFinished(60000));
        QCOMPARE(sim.exitCode(), 0);
        QFile clothing(results + QStringLiteral("/clothing.csv"));
        QVERIFY(clothing.open(QIODevice::ReadOnly));
        // time_s,stage,segment,layer,point,fabric,...: the fabric of each trunk layer.
        std::map<int, int> trunkFabric;
        clothing.readLine();
        while (!clothing.atEnd()) {
            const QList<QByteArray> fields = clothing.readLine().split(',');
            if (fields.size() > 5 && fields[2] == "Trunk")
                trunkFabric[fields[3].toInt()] = fields[5].toInt();
        }
        QCOMPARE(trunkFabric.size(), trunk.size());
        for (std::size_t layer = 0; layer < trunk.size(); ++layer)
            QCOMPARE(trunkFabric[int(layer) + 1], trunk[layer]);
    }

private:
    QTemporaryDir m_folder;
    webdb::WebDbProcess m_server;
};

TAVORA_APP_TEST_MAIN(GarmentStepTest)
#include "GarmentStepTest.moc"
