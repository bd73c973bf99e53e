// The boundary conditions through the whole window: the modal dialog of the Simulation menu on
// the example project, and the page opened from the navigation panel, with step 5 following.
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "app/Commands.h"
#include "app/TavoraDlg.h"
#include "pages/boundary/BoundaryDlg.h"
#include "pages/boundary/EnvironmentBoundaryDlg.h"
#include "pages/boundary/FabricBoudaryDlg.h"
#include "pages/boundary/HumanBoundaryDlg.h"
#include "tests/support/AppTestMain.h"
#include "widgets/ComboListCtrl.h"
#include "widgets/SkinButton.h"

namespace {

CSimulateData& Case()
{
    return theApp()->SimData();
}

void LoadExample()
{
    const QString example = qEnvironmentVariable("TAVORA_SOURCE_DIR") + QStringLiteral("/docs/example.xml");
    QCOMPARE(Case().LoadXMLFile(QFile::encodeName(example).constData()), int(ProjectLoaded));
}

bool SameLayer(const LayerBoundaryType& a, const LayerBoundaryType& b)
{
    return a.FabricIndex == b.FabricIndex && a.InnerContact == b.InnerContact &&
           a.OuterContact == b.OuterContact && a.HeatTransferInner == b.HeatTransferInner &&
           a.HeatTransferOuter == b.HeatTransferOuter && a.MassTransferInner == b.MassTransferInner &&
           a.MassTransferOuter == b.MassTransferOuter &&
           a.EvaporationCoefficient == b.EvaporationCoefficient && a.MassPumpingRatio == b.MassPumpingRatio &&
           a.HeatPumpingRatio == b.HeatPumpingRatio;
}

bool SameRecord(const SegmentBoundaryType& a, const SegmentBoundaryType& b)
{
    if (a.Layers.size() != b.Layers.size())
        return false;
    for (std::size_t i = 0; i < a.Layers.size(); ++i)
        if (!SameLayer(a.Layers[i], b.Layers[i]))
            return false;
    return a.BodyMetabolicRate == b.BodyMetabolicRate && a.ConvectiveUncovered == b.ConvectiveUncovered &&
           a.ConvectiveCovered == b.ConvectiveCovered && a.RadiantUncovered == b.RadiantUncovered &&
           a.RadiantCovered == b.RadiantCovered && a.BoundaryAirTemperature == b.BoundaryAirTemperature &&
           a.BoundaryRadiation == b.BoundaryRadiation && a.BoundaryHumidity == b.BoundaryHumidity &&
           a.BoundaryLiquidFraction == b.BoundaryLiquidFraction &&
           a.BoundaryWindVelocity == b.BoundaryWindVelocity;
}

void ClickRow(CComboListCtrl* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(20, list->rowViewportPosition(row) + list->rowHeight(row) / 2));
}

void ClickNode(QTreeWidget* tree, int segment, int kind)
{
    QTreeWidgetItem* node = tree->topLevelItem(segment);
    node->setExpanded(true);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node->child(kind)).center());
}

} // namespace

class BoundaryDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init() { LoadExample(); }

    void menuCommandOpensAFilledModalDialog_data();
    void menuCommandOpensAFilledModalDialog();
    void pageFromTheNavigationPanelCompletesStepFive();
};

void BoundaryDialogTest::menuCommandOpensAFilledModalDialog_data()
{
    QTest::addColumn<QString>("button");
    // In this order: the page's flag never goes back to false.
    QTest::newRow("Cancel") << "CancelButton";
    QTest::newRow("OK") << "OkButton";
}

void BoundaryDialogTest::menuCommandOpensAFilledModalDialog()
{
    QFETCH(QString, button);
    CMainForm* form = theApp()->MainForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const bool ok = button == "OkButton";
    const double before = Case().SegmentBoundaries[1][2].BoundaryAirTemperature;
    const std::size_t layers = Case().SegmentBoundaries[1][2].Layers.size();
    QVERIFY(layers > 0);

    // Read inside the dialog, compared once it has ended: a failed check there would leave the
    // dialog open.
    bool driven = false;
    int rows = -1, columns = -1;
    QString headAir;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<CBoundaryDlg*>(modal);
        if (!dialog) {
            if (modal)
                modal->close();
            return;
        }
        // Filled before anything is selected: every stage listed, the Head record shown.
        rows = dialog->StageList()->GetItemCount();
        headAir = dialog->EnvPanel()->Field(CEnvironmentBoundaryDlg::AirTemperature)->text();
        ClickNode(dialog->Tree(), 1, KindFabric);
        ClickRow(dialog->StageList(), 2);
        columns = dialog->FabricPanel()->Table()->columnCount();
        ClickNode(dialog->Tree(), 1, KindEnvironment);
        dialog->EnvPanel()->Field(CEnvironmentBoundaryDlg::AirTemperature)->setText("41.5");
        driven = true;
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    });
    theApp()->OnCommand(CmdBoundaryDialog);
    QVERIFY(driven);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(rows, int(Case().Stages.size()));
    QCOMPARE(headAir, QString::number(Case().SegmentBoundaries[0][0].BoundaryAirTemperature, 'g', 15));
    QCOMPARE(columns, 2 + int(layers));
    QCOMPARE(Case().SegmentBoundaries[1][2].BoundaryAirTemperature, ok ? 41.5 : before);
    QCOMPARE(Case().SegmentBoundaries[1][2].Layers.size(), layers);
    QCOMPARE(form->BoundaryPage()->BoundaryStored(), ok);
    QCOMPARE(form->NavPanel()->StepShownComplete(StepBoundary), ok);
}

void BoundaryDialogTest::pageFromTheNavigationPanelCompletesStepFive()
{
    CMainForm* form = theApp()->MainForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    BoundaryLists expected = Case().SegmentBoundaries;
    QTest::mouseClick(form->NavPanel()->Button(StepBoundary), Qt::LeftButton);
    CBoundaryDlg* page = form->BoundaryPage();
    QTRY_COMPARE(form->CurrentPage(), static_cast<QWidget*>(page));
    QCOMPARE(page->StageList()->GetItemCount(), int(Case().Stages.size()));

    // Three edits of three kinds on three segments and stages; every other value stays.
    ClickNode(page->Tree(), 4, KindFabric);
    ClickRow(page->StageList(), 1);
    CComboListCtrl* table = page->FabricPanel()->Table();
    QVERIFY(table->columnCount() > 2);
    table->SetItemText(CFabricBoudaryDlg::HeatOuterRow, 2, "7.25");
    expected[4][1].Layers[0].HeatTransferOuter = 7.25;
    ClickNode(page->Tree(), 2, KindEnvironment);
    ClickRow(page->StageList(), 2);
    page->EnvPanel()->Field(CEnvironmentBoundaryDlg::AirTemperature)->setText("33");
    expected[2][2].BoundaryAirTemperature = 33;
    ClickNode(page->Tree(), 1, KindHuman);
    ClickRow(page->StageList(), 0);
    page->HumanPanel()->Field(CHumanBoundaryDlg::MetabolicRate)->setText("99.9");
    expected[1][0].BodyMetabolicRate = 99;
    QTest::mouseClick(page->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
    QTRY_COMPARE(form->CurrentMode(), int(ModeNavigation));

    for (int s = 0; s < SegmentCount; ++s) {
        QCOMPARE(Case().SegmentBoundaries[s].size(), expected[s].size());
        for (std::size_t i = 0; i < expected[s].size(); ++i)
            QVERIFY2(SameRecord(Case().SegmentBoundaries[s][i], expected[s][i]),
                     qPrintable(QStringLiteral("segment %1, stage %2").arg(s).arg(i)));
    }
    QVERIFY(form->NavPanel()->StepShownComplete(StepBoundary));
}

TAVORA_APP_TEST_MAIN(BoundaryDialogTest)
#include "BoundaryDialogTest.moc"
