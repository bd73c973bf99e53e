// The boundary conditions page on a stand-in host with a case of its own: the tree, the stage
// list and the captions, what reaches the working copy when the selection moves and the case on
// "OK", the defaults of the panels, the layer table, and selections that name no record.
#include "pages/boundary/BoundaryDlg.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "pages/boundary/EnvironmentBoundaryDlg.h"
#include "pages/boundary/FabricBoudaryDlg.h"
#include "pages/boundary/HumanBoundaryDlg.h"
#include "tests/core/physics/CaseBuilder.h"
#include "tests/pages/host/StandInHost.h"
#include "widgets/ComboListCtrl.h"
#include "widgets/FieldReader.h"
#include "widgets/InPlaceCombo.h"
#include "widgets/InPlaceEdit.h"
#include "widgets/Messages.h"

namespace {

using tavora::test::StageSpec;

LayerBoundaryType Layer(int fabric, double heatInner)
{
    return LayerBoundaryType{fabric, false, false, heatInner, 13.7, 0.019359, 0.019359, 13.7, 0, 0};
}

// A case of `stages` stages (the first at 30 °C, 50 %, 3.5 m/s, 58.7 W/m²; later ones warmer)
// and the page made on it, on screen and refreshed.
struct PageFixture {
    explicit PageFixture(int stages = 3)
    {
        CSimulateData& data = state.SimData();
        for (int i = 0; i < stages; ++i) {
            const std::string name = "Stage" + std::to_string(i + 1);
            tavora::test::AddStage(data,
                                   StageSpec{name.c_str(), 30.0 + i, 50.0 + i, 3.5 + i, 58.7 + 10 * i, 30});
        }
        page = std::make_unique<CBoundaryDlg>(state, host);
        page->show();
        page->RefreshBoundaryPage();
    }
    CSimulateData& Data() { return state.SimData(); }
    const SegmentBoundaryType& Working(int segment, int stage) const
    {
        return page->WorkingBoundaries()[segment][stage];
    }
    QLineEdit* Env(int field) const { return page->EnvPanel()->Field(field); }
    QLineEdit* Human(int field) const { return page->HumanPanel()->Field(field); }
    CComboListCtrl* Table() const { return page->FabricPanel()->Table(); }

    // -1: below the last row.
    void ClickStage(int row)
    {
        CComboListCtrl* list = page->StageList();
        const QPoint p = row < 0 ? QPoint(20, list->viewport()->height() - 5)
                                 : QPoint(20, list->rowViewportPosition(row) + list->rowHeight(row) / 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, p);
    }
    // kind -1: the segment node itself.
    void ClickNode(int segment, int kind)
    {
        QTreeWidget* tree = page->Tree();
        QTreeWidgetItem* node = tree->topLevelItem(segment);
        if (kind >= 0) {
            node->setExpanded(true);
            node = node->child(kind);
        }
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    }
    QString Caption() const { return page->PanelFrame()->title(); }
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < Table()->rowCount(); ++row)
            texts << Table()->GetItemText(row, column);
        return texts;
    }

    CAppState state;
    CStandInHost host;
    std::unique_ptr<CBoundaryDlg> page;
};

QStringList Texts(const QList<QLabel*>& labels)
{
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    return texts;
}

} // namespace

class BoundaryDlgTest : public QObject {
    Q_OBJECT
private slots:
    void startsOnTheHeadEnvironmentOfTheFirstStage();
    void panelsCarryTheirLabels();
    void captionsFollowTheNodeClicked();
    void keyboardMovesUseTheSelectedNode();
    void typedValuesReachTheirOwnRecordWhenTheSelectionMoves();
    void clickingTheChosenStageOrNodeAgainDiscardsInput();
    void cancelLeavesTheCaseAndARefreshShowsIt();
    void clickBelowTheStagesAsksForOne();
    void fieldWithoutANumberStopsTheRead();
    void defaultsComeFromTheFirstStage();
    void layerTableShowsEachLayer();
    void layerTableStoresWhatWasTyped();
    void contactFlagsAreChosenAndSurvive();
    void segmentWithoutLayersStoresNone();
    void everyStageOfALongScheduleCanBeChosen();
    void missingRecordShowsEmptyDisabledFields();
    void okWithoutBoundariesConfirmsNothing();
};

void BoundaryDlgTest::startsOnTheHeadEnvironmentOfTheFirstStage()
{
    PageFixture f;
    QTreeWidget* tree = f.page->Tree();
    QCOMPARE(tree->topLevelItemCount(), 6);
    for (int s = 0; s < 6; ++s) {
        QTreeWidgetItem* node = tree->topLevelItem(s);
        QCOMPARE(node->text(0), QString::fromLatin1(CBoundaryDlg::SegmentNames[s]));
        QCOMPARE(node->childCount(), 3);
        QCOMPARE(node->child(0)->text(0), "Environment");
        QCOMPARE(node->child(1)->text(0), "Human body");
        QCOMPARE(node->child(2)->text(0), "Fabric layers");
        QCOMPARE(node->isExpanded(), s == 0);
    }
    QCOMPARE(f.Caption(), "Head : Environment");
    QCOMPARE(f.page->Selection(), BoundarySelection{});
    QVERIFY(f.page->EnvPanel()->isVisible());
    QVERIFY(!f.page->HumanPanel()->isVisible());
    QVERIFY(!f.page->FabricPanel()->isVisible());
    for (QWidget* panel :
         {static_cast<QWidget*>(f.page->EnvPanel()), static_cast<QWidget*>(f.page->HumanPanel()),
          static_cast<QWidget*>(f.page->FabricPanel())})
        QCOMPARE(panel->geometry(), QRect(150, 20, 500, 500));

    CComboListCtrl* list = f.page->StageList();
    QCOMPARE(list->GetItemCount(), 3);
    QCOMPARE(list->GetItemText(2, 0), "Stage3");
    QCOMPARE(list->GetFirstSelectedItem(), -1);
    QCOMPARE(list->columnWidth(0), 100);
    QCOMPARE(qobject_cast<QGroupBox*>(list->parentWidget())->title(), "Stage list ");
    // The refresh shows the Head record of the first stage.
    QCOMPARE(f.Env(CEnvironmentBoundaryDlg::AirTemperature)->text(),
             QString::number(f.Working(0, 0).BoundaryAirTemperature, 'g', 15));
    QCOMPARE(f.page->findChild<QPushButton*>("OkButton")->isDefault(), true);
}

void BoundaryDlgTest::panelsCarryTheirLabels()
{
    PageFixture f;
    QCOMPARE(Texts(f.page->EnvPanel()->findChildren<QLabel*>()),
             (QStringList{
                 "Air temperature (deg.): ", "Thermo radiation source (cal.cm-2):", "Relative humidity (%): ",
                 "Liquid  volumetric fraction (cm.s-1): ", "Wind velocity (m.s-1): "}));
    QCOMPARE(Texts(f.page->HumanPanel()->findChildren<QLabel*>()),
             (QStringList{
                 "Metabolic Rate (W/m2):", "Convective heat transfer coeffcient of uncovered body (J/m2.K):",
                 "Convective heat transfer coeffcient of covered body (J/m2.K):",
                 "Linear radiant heat transfer coefficient of uncovered body: ",
                 "Linear radiant heat transfer coefficient of covered body: "}));
    QStringList frames;
    for (const QGroupBox* box : f.page->HumanPanel()->findChildren<QGroupBox*>())
        frames << box->title();
    QCOMPARE(frames, (QStringList{"Human body state ", "Transfer Coefficient"}));

    CComboListCtrl* table = f.Table();
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->columnWidth(0), 0);
    QCOMPARE(table->columnWidth(1), 330);
    QCOMPARE(table->ReadOnlyColumns, (QList<int>{0, 1}));
    QCOMPARE(table->ValidEditChars, "+-0123456789.");
    QCOMPARE(f.Column(1),
             (QStringList{"Inner contact: ", "Outer contact: ",
                          "Heat transfer coefficient of inner side of fabric (cal.s-1.cm-2.k-1):",
                          "Heat transfer coefficient of outer side of fabric (cal.s-1.cm-2.k-1):",
                          "Mass transfer coefficient of inner side of fabric (cm.s-1):",
                          "Mass transfer coefficient of outer side of fabric (cm.s-1):",
                          "Mass transfer coefficient for evaporation and condensation: ",
                          "Mass pumping ratio (%): ", "Heat pumping ratio (%): "}));
}

void BoundaryDlgTest::captionsFollowTheNodeClicked()
{
    PageFixture f;
    f.ClickNode(0, KindHuman);
    QCOMPARE(f.Caption(), "HEAD : Human body");
    QCOMPARE(f.page->Selection(), (BoundarySelection{0, 0, KindHuman}));
    QVERIFY(f.page->HumanPanel()->isVisible());
    QVERIFY(!f.page->EnvPanel()->isVisible());

    f.ClickNode(4, KindFabric);
    QCOMPARE(f.Caption(), "LEG : Fabric layers");
    QCOMPARE(f.page->Selection(), (BoundarySelection{0, 4, KindFabric}));
    QVERIFY(f.page->FabricPanel()->isVisible());

    // A segment node changes the caption only.
    f.ClickNode(1, -1);
    QCOMPARE(f.Caption(), " : Trunk");
    QCOMPARE(f.page->Selection(), (BoundarySelection{0, 4, KindFabric}));
    QVERIFY(f.page->FabricPanel()->isVisible());
}

void BoundaryDlgTest::keyboardMovesUseTheSelectedNode()
{
    PageFixture f;
    f.ClickNode(0, KindEnvironment);
    f.page->Tree()->setFocus();
    QTest::keyClick(f.page->Tree(), Qt::Key_Down);
    QCOMPARE(f.page->Selection(), (BoundarySelection{0, 0, KindHuman}));
    QCOMPARE(f.Caption(), "HEAD : Human body");
    QVERIFY(f.page->HumanPanel()->isVisible());
    QCOMPARE(f.Human(CHumanBoundaryDlg::MetabolicRate)->text(),
             QString::number(f.Working(0, 0).BodyMetabolicRate));

    // The stage list's keyboard selection leaves the record alone.
    f.ClickStage(0);
    QTest::keyClick(f.page->StageList(), Qt::Key_Down);
    QCOMPARE(f.page->Selection().stage, 0);
}

void BoundaryDlgTest::typedValuesReachTheirOwnRecordWhenTheSelectionMoves()
{
    PageFixture f;
    f.ClickNode(1, KindHuman);
    f.ClickStage(0);
    const double first[] = {58.7, 0.001, 0.002, 0.003, 0.004};
    for (int i = 0; i < 5; ++i)
        f.Human(i)->setText(QString::number(first[i]));
    const SegmentBoundaryType secondBefore = f.Working(1, 1);

    f.ClickStage(1);
    const SegmentBoundaryType& stored = f.Working(1, 0);
    QCOMPARE(stored.BodyMetabolicRate, 58); // cut to a whole number
    QCOMPARE(stored.ConvectiveUncovered, 0.001);
    QCOMPARE(stored.ConvectiveCovered, 0.002);
    QCOMPARE(stored.RadiantUncovered, 0.003);
    QCOMPARE(stored.RadiantCovered, 0.004);
    QCOMPARE(f.Human(CHumanBoundaryDlg::MetabolicRate)->text(),
             QString::number(secondBefore.BodyMetabolicRate));
    QCOMPARE(f.Data().SegmentBoundaries[1][0].ConvectiveUncovered,
             secondBefore.ConvectiveUncovered); // not yet

    f.Human(CHumanBoundaryDlg::MetabolicRate)->setText("-12.9");
    f.Human(CHumanBoundaryDlg::RadiantCovered)->setText("0.5");
    QTest::mouseClick(f.page->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
    const auto& data = f.Data().SegmentBoundaries;
    QCOMPARE(data[1][0].BodyMetabolicRate, 58);
    QCOMPARE(data[1][0].RadiantCovered, 0.004);
    QCOMPARE(data[1][1].BodyMetabolicRate, -12);
    QCOMPARE(data[1][1].RadiantCovered, 0.5);
    QCOMPARE(data[1][1].ConvectiveCovered, secondBefore.ConvectiveCovered);
    QCOMPARE(data[1][2].BodyMetabolicRate, f.Working(1, 2).BodyMetabolicRate);
    QVERIFY(f.page->BoundaryStored());
    QCOMPARE(f.host.Requests, (QStringList{"Refresh(0)", "ShowPage(0, null)"}));

    // 58.7 comes back as 58.
    f.ClickStage(0);
    QCOMPARE(f.Human(CHumanBoundaryDlg::MetabolicRate)->text(), "58");
}

void BoundaryDlgTest::clickingTheChosenStageOrNodeAgainDiscardsInput()
{
    PageFixture f;
    f.ClickStage(1);
    const double air = f.Working(0, 1).BoundaryAirTemperature;
    f.Env(CEnvironmentBoundaryDlg::AirTemperature)->setText("99");
    f.ClickStage(1);
    QCOMPARE(f.Env(CEnvironmentBoundaryDlg::AirTemperature)->text(), QString::number(air, 'g', 15));
    QCOMPARE(f.Working(0, 1).BoundaryAirTemperature, air);

    f.ClickNode(0, KindEnvironment);
    f.Env(CEnvironmentBoundaryDlg::AirTemperature)->setText("98");
    f.ClickNode(0, KindEnvironment);
    QCOMPARE(f.Env(CEnvironmentBoundaryDlg::AirTemperature)->text(), QString::number(air, 'g', 15));
    QCOMPARE(f.Working(0, 1).BoundaryAirTemperature, air);
}

void BoundaryDlgTest::cancelLeavesTheCaseAndARefreshShowsIt()
{
    PageFixture f;
    const double air = f.Data().SegmentBoundaries[0][0].BoundaryAirTemperature;
    f.ClickStage(0);
    f.Env(CEnvironmentBoundaryDlg::AirTemperature)->setText("12");
    f.ClickStage(1); // into the working copy
    QCOMPARE(f.Working(0, 0).BoundaryAirTemperature, 12.0);
    QTest::mouseClick(f.page->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    QCOMPARE(f.host.Requests, QStringList{"ShowPage(0, null)"});
    QCOMPARE(f.Data().SegmentBoundaries[0][0].BoundaryAirTemperature, air);
    QVERIFY(!f.page->BoundaryStored());

    f.page->RefreshBoundaryPage();
    QCOMPARE(f.Working(0, 0).BoundaryAirTemperature, air);
    f.ClickStage(0);
    QCOMPARE(f.Env(CEnvironmentBoundaryDlg::AirTemperature)->text(), QString::number(air, 'g', 15));
}

void BoundaryDlgTest::clickBelowTheStagesAsksForOne()
{
    PageFixture f;
    f.ClickStage(2);
    Messages::Recorder recorder;
    f.ClickStage(-1);
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].text, "Please choose one at least!");
    QCOMPARE(recorder.messages[0].caption, QString());
    QCOMPARE(recorder.messages[0].icon, Messages::Icon::Warning);
    QCOMPARE(f.page->Selection().stage, 2);
}

void BoundaryDlgTest::fieldWithoutANumberStopsTheRead()
{
    PageFixture f;
    f.ClickStage(0);
    const SegmentBoundaryType before = f.Working(0, 0);
    f.Env(CEnvironmentBoundaryDlg::AirTemperature)->setText("21.5");
    f.Env(CEnvironmentBoundaryDlg::Radiation)->setText("abc");
    f.Env(CEnvironmentBoundaryDlg::Humidity)->setText("77");
    Messages::Recorder recorder;
    f.ClickStage(1);
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].text, FieldReader::NotANumberText());
    QCOMPARE(f.Working(0, 0).BoundaryAirTemperature, 21.5);
    QCOMPARE(f.Working(0, 0).BoundaryRadiation, before.BoundaryRadiation);
    QCOMPARE(f.Working(0, 0).BoundaryHumidity, before.BoundaryHumidity);
}

void BoundaryDlgTest::defaultsComeFromTheFirstStage()
{
    PageFixture f;
    f.ClickStage(2);
    const SegmentBoundaryType before = f.Working(0, 2);
    QTest::mouseClick(f.page->EnvPanel()->DefaultButton(), Qt::LeftButton);
    QStringList shown;
    for (int i = 0; i < 5; ++i)
        shown << f.Env(i)->text();
    QCOMPARE(shown, (QStringList{"30", "0", "50", "2e-20", "3.5"}));
    QCOMPARE(f.Working(0, 2).BoundaryAirTemperature, before.BoundaryAirTemperature); // not yet stored
    f.ClickStage(1);
    QCOMPARE(f.Working(0, 2).BoundaryAirTemperature, 30.0);
    QCOMPARE(f.Working(0, 2).BoundaryLiquidFraction, 2e-20);

    f.ClickNode(2, KindHuman);
    QTest::mouseClick(f.page->HumanPanel()->DefaultButton(), Qt::LeftButton);
    shown.clear();
    for (int i = 0; i < 5; ++i)
        shown << f.Human(i)->text();
    QCOMPARE(shown, (QStringList{"58.7", "0.000239", "0.000239", "0.0001434", "0.0001434"}));
}

void BoundaryDlgTest::layerTableShowsEachLayer()
{
    PageFixture f;
    auto& layers = f.Data().SegmentBoundaries[1][0].Layers;
    layers = {Layer(2, 13.7), Layer(0, 1.25e-7)};
    layers[1].MassPumpingRatio = 0.125f;
    layers[1].HeatPumpingRatio = 0.5f;
    layers[1].InnerContact = true;
    f.page->RefreshBoundaryPage();
    f.ClickNode(1, KindFabric);

    CComboListCtrl* table = f.Table();
    QCOMPARE(table->columnCount(), 4);
    QCOMPARE(table->horizontalHeaderItem(2)->text(), "Fabric2");
    QCOMPARE(table->horizontalHeaderItem(3)->text(), "Fabric0");
    QVERIFY(table->columnWidth(2) >= 70);
    QCOMPARE(f.Column(2),
             (QStringList{"False", "False", "13.7", "13.7", "0.019359", "0.019359", "13.7", "0", "0"}));
    QCOMPARE(f.Column(3), (QStringList{"True", "False", "1.25e-07", "13.7", "0.019359", "0.019359", "13.7",
                                       "12.5", "50"}));

    // Another record with fewer layers drops the extra column.
    f.ClickNode(0, KindFabric);
    QCOMPARE(table->columnCount(), 2);
}

void BoundaryDlgTest::layerTableStoresWhatWasTyped()
{
    PageFixture f;
    f.Data().SegmentBoundaries[1][0].Layers = {Layer(1, 13.7), Layer(3, 0.000123456)};
    f.page->RefreshBoundaryPage();
    f.ClickNode(1, KindFabric);

    // Typed as the user does: the edit box over the cell, then Enter, which ends the edit by
    // taking the focus away, so the page must be the active window.
    f.page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.page.get()));
    CComboListCtrl* table = f.Table();
    const QRect cell = table->visualItemRect(table->item(CFabricBoudaryDlg::MassPumpingRow, 3));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(CComboListCtrl::ActiveEdit());
    QTest::keyClick(CComboListCtrl::ActiveEdit(), Qt::Key_Backspace);
    QTest::keyClicks(CComboListCtrl::ActiveEdit(), "12.5");
    QTest::keyClick(CComboListCtrl::ActiveEdit(), Qt::Key_Return);
    QVERIFY(!CComboListCtrl::ActiveEdit());
    table->SetItemText(CFabricBoudaryDlg::HeatInnerRow, 2, " 2.5x ");
    // An edit still open when the user clicks another stage counts too.
    const QRect open = table->visualItemRect(table->item(CFabricBoudaryDlg::HeatOuterRow, 2));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, open.center());
    QVERIFY(CComboListCtrl::ActiveEdit());
    QTest::keyClick(CComboListCtrl::ActiveEdit(), Qt::Key_Backspace);
    QTest::keyClicks(CComboListCtrl::ActiveEdit(), "4");

    f.ClickStage(1);
    QVERIFY(!CComboListCtrl::ActiveEdit());
    const auto& stored = f.Working(1, 0).Layers;
    QCOMPARE(stored.size(), std::size_t(2));
    QCOMPARE(stored[1].MassPumpingRatio, 0.125f);
    QCOMPARE(stored[0].HeatTransferInner, 2.5);
    QCOMPARE(stored[0].HeatTransferOuter, 4.0);
    // Cells left as loaded give the same coefficients back.
    QCOMPARE(stored[0].FabricIndex, 1);
    QCOMPARE(stored[0].MassTransferInner, 0.019359);
    QCOMPARE(stored[1].FabricIndex, 3);
    QCOMPARE(stored[1].HeatTransferInner, 0.000123456);
    QCOMPARE(stored[1].EvaporationCoefficient, 13.7);
    QCOMPARE(stored[1].HeatPumpingRatio, 0.0f);

    f.ClickStage(0);
    QCOMPARE(table->GetItemText(CFabricBoudaryDlg::MassPumpingRow, 3), "12.5");
}

void BoundaryDlgTest::contactFlagsAreChosenAndSurvive()
{
    PageFixture f;
    f.Data().SegmentBoundaries[0][0].Layers = {Layer(0, 13.7)};
    f.Data().SegmentBoundaries[0][0].Layers[0].OuterContact = true;
    f.page->RefreshBoundaryPage();
    f.ClickNode(0, KindFabric);
    CComboListCtrl* table = f.Table();
    QCOMPARE(table->GetItemText(CFabricBoudaryDlg::OuterContactRow, 2), "True");

    const QRect cell = table->visualItemRect(table->item(CFabricBoudaryDlg::InnerContactRow, 2));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    CInPlaceCombo* combo = CComboListCtrl::ActiveCombo();
    QVERIFY(combo);
    QVERIFY(!CComboListCtrl::ActiveEdit());
    QCOMPARE(combo->Choices, (QStringList{"True", "False"}));
    QCOMPARE(combo->currentText(), "False");
    combo->setCurrentIndex(0);
    combo->EndEdit();
    QCOMPARE(table->GetItemText(CFabricBoudaryDlg::InnerContactRow, 2), "True");

    // Store, load and store again: both flags hold.
    f.ClickStage(1);
    f.ClickStage(0);
    f.ClickStage(1);
    QVERIFY(f.Working(0, 0).Layers[0].InnerContact);
    QVERIFY(f.Working(0, 0).Layers[0].OuterContact);

    // A number still counts: 0 is false, anything else true.
    f.ClickStage(0);
    table->SetItemText(CFabricBoudaryDlg::OuterContactRow, 2, "0");
    f.ClickStage(1);
    QVERIFY(!f.Working(0, 0).Layers[0].OuterContact);
    QVERIFY(CFabricBoudaryDlg::ReadFlag("1"));
    QVERIFY(!CFabricBoudaryDlg::ReadFlag("False"));
}

void BoundaryDlgTest::segmentWithoutLayersStoresNone()
{
    PageFixture f;
    f.ClickNode(3, KindFabric);
    QCOMPARE(f.Table()->columnCount(), 2);
    QVERIFY(f.Table()->isEnabled());
    f.ClickStage(1);
    QVERIFY(f.Working(3, 0).Layers.empty());
}

void BoundaryDlgTest::everyStageOfALongScheduleCanBeChosen()
{
    PageFixture f(12);
    QCOMPARE(f.page->StageList()->GetItemCount(), 12);
    const double first = f.Working(0, 0).BoundaryWindVelocity;
    const double second = f.Working(0, 1).BoundaryWindVelocity;
    for (int row : {10, 11}) {
        f.page->StageList()->scrollToItem(f.page->StageList()->item(row, 0));
        f.ClickStage(row);
        QCOMPARE(f.page->Selection().stage, row);
        QCOMPARE(f.Env(CEnvironmentBoundaryDlg::WindVelocity)->text(),
                 QString::number(f.Working(0, row).BoundaryWindVelocity, 'g', 15));
        f.Env(CEnvironmentBoundaryDlg::WindVelocity)->setText(QString::number(100 + row));
    }
    QTest::mouseClick(f.page->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
    const auto& head = f.Data().SegmentBoundaries[0];
    QCOMPARE(head[10].BoundaryWindVelocity, 110.0);
    QCOMPARE(head[11].BoundaryWindVelocity, 111.0);
    QCOMPARE(head[0].BoundaryWindVelocity, first);
    QCOMPARE(head[1].BoundaryWindVelocity, second);
}

void BoundaryDlgTest::missingRecordShowsEmptyDisabledFields()
{
    PageFixture f;
    f.Data().SegmentBoundaries[1].resize(1);
    f.page->RefreshBoundaryPage();
    f.ClickNode(1, KindHuman);
    f.ClickStage(2);
    QVERIFY(!f.Human(CHumanBoundaryDlg::MetabolicRate)->isEnabled());
    QVERIFY(f.Human(CHumanBoundaryDlg::MetabolicRate)->text().isEmpty());
    QVERIFY(!f.page->HumanPanel()->DefaultButton()->isEnabled());
    f.ClickNode(1, KindFabric);
    QVERIFY(!f.Table()->isEnabled());

    QTest::mouseClick(f.page->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
    QCOMPARE(f.Data().SegmentBoundaries[1].size(), std::size_t(1));

    f.ClickStage(0);
    QVERIFY(f.Table()->isEnabled());
    f.ClickNode(1, KindHuman);
    QVERIFY(f.Human(CHumanBoundaryDlg::MetabolicRate)->isEnabled());
}

void BoundaryDlgTest::okWithoutBoundariesConfirmsNothing()
{
    PageFixture f(0);
    QVERIFY(!f.Env(CEnvironmentBoundaryDlg::AirTemperature)->isEnabled());
    QTest::mouseClick(f.page->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
    QVERIFY(!f.page->BoundaryStored());
    QCOMPARE(f.host.Requests, (QStringList{"Refresh(0)", "ShowPage(0, null)"}));
}

QTEST_MAIN(BoundaryDlgTest)
#include "BoundaryDlgTest.moc"
