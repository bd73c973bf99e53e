// The environment page: what a stage shows, the check of empty cells, what "Finish" stores and
// how the numbers of the cells are read and shown.
#include "pages/schedule/EnvDlg.h"

#include <QAbstractItemView>
#include <QPushButton>

#include "SchedulePageTest.h"
#include "pages/schedule/WhatDlg.h"
#include "tests/support/AppTestMain.h"
#include "widgets/InPlaceCombo.h"
#include "widgets/Messages.h"

using namespace SchedulePageTest;

class EnvDlgTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void columnsAndEditing();
    void unsetStagesShowAndStoreTheDefaults();
    void editedValuesAreStored();
    void emptyCellStopsWithItsColumnNumber_data();
    void emptyCellStopsWithItsColumnNumber();
    void storedValuesShowRoundedToSixDigits();
    void cellsAreReadByTheirLeadingNumber_data();
    void cellsAreReadByTheirLeadingNumber();
    void finishWithoutStages();

private:
    CEnvDlg* Page() const { return Form()->EnvPage(); }
    CComboListCtrl* List() const { return Page()->EnvironmentList(); }
    void Finish() { QTest::mouseClick(Page()->findChild<QPushButton*>("FinishButton"), Qt::LeftButton); }
    QStringList Row(int row) const
    {
        QStringList texts;
        for (int column = 0; column < List()->columnCount(); ++column)
            texts << List()->GetItemText(row, column);
        return texts;
    }
};

void EnvDlgTest::initTestCase()
{
    QVERIFY(ShowForm());
}

void EnvDlgTest::init()
{
    ClearStages();
    Page()->FillEnvironmentList();
    QVERIFY(OpenPage(Page()));
}

void EnvDlgTest::columnsAndEditing()
{
    const QStringList titles = {"Activity Schedule    ", "Temperature(C)",   "Relative Humidity(%)",
                                "Wind Velocity(m/s)",    "Air Pressure(Pa)", "Weather"};
    const int widths[] = {170, 90, 120, 120, 90, 100};
    QCOMPARE(List()->columnCount(), 6);
    for (int column = 0; column < 6; ++column) {
        QCOMPARE(List()->horizontalHeaderItem(column)->text(), titles[column]);
        QVERIFY(List()->columnWidth(column) >= widths[column]);
    }
    QCOMPARE(List()->ReadOnlyColumns, QList<int>{0});
    QCOMPARE(List()->ValidEditChars, QStringLiteral("+-0123456789."));
    QCOMPARE(List()->ComboColumns.size(), 1);
    QCOMPARE(List()->ComboColumns[0].Column, 5);
    QCOMPARE(List()->ComboColumns[0].Items, (QStringList{"Sunny", "Tender rain", "Cloudy", "Heavy rain"}));
    QVERIFY(Page()->findChild<QPushButton*>("FinishButton")->isDefault());
}

void EnvDlgTest::unsetStagesShowAndStoreTheDefaults()
{
    AddStage("Sleeping", 41, 30);
    AddStage("Tennis", 268, 45);
    Page()->FillEnvironmentList();
    QCOMPARE(Row(0), (QStringList{"Sleeping", "30", "50", "3.5", "101325", "Sunny"}));
    QCOMPARE(Row(1), (QStringList{"Tennis", "30", "50", "3.5", "101325", "Sunny"}));

    Finish();
    QVERIFY(BackOnNavigationPanel());
    for (const auto& stage : Data().Stages) {
        QVERIFY(stage->EnvironmentSet);
        QCOMPARE(stage->AirTemperature, 30.0);
        QCOMPARE(stage->RelativeHumidity, 50.0);
        QCOMPARE(stage->WindVelocity, 3.5);
        QCOMPARE(stage->AirPressure, 101325.0);
        QCOMPARE(AnsiToWide(stage->Weather), QStringLiteral("Sunny"));
        const double fixed[] = {stage->StageValue1, stage->StageValue2, stage->StageValue3,
                                stage->StageValue4, stage->StageValue5, stage->StageValue6,
                                stage->StageValue7, stage->StageValue8};
        const double expected[] = {293.16, 0.6, 0.1, 0.001, 0.001, 101325.0, 0, 0};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(fixed[i], expected[i]);
        // Rate and duration are the activity page's.
    }
    QCOMPARE(Data().Stages[1]->MetabolicRate, 268.0);
    QCOMPARE(Data().Stages[1]->Duration, 45.0);
    QCOMPARE(Data().SegmentBoundaries[SegmentFoot][1].BoundaryAirTemperature, 30.0);
    QVERIFY(Form()->NavPanel()->StepShownComplete(StepEnvironment));
}

void EnvDlgTest::editedValuesAreStored()
{
    AddStage("Sleeping", 41, 30);
    AddStage("Walking", 110, 20);
    Page()->FillEnvironmentList();
    QVERIFY(TypeIntoCell(List(), 1, 1, QStringLiteral("-5.5")));
    QVERIFY(TypeIntoCell(List(), 1, 3, QStringLiteral("12")));
    // The weather from its drop-down list.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                      List()->visualRect(List()->model()->index(1, 5)).center());
    CInPlaceCombo* weather = CComboListCtrl::ActiveCombo();
    QVERIFY(weather);
    QTest::keyClick(weather, Qt::Key_Down);
    QTest::keyClick(weather, Qt::Key_Down);
    QTest::keyClick(weather, Qt::Key_Return);
    QCOMPARE(List()->GetItemText(1, 5), QStringLiteral("Cloudy"));

    Finish();
    QVERIFY(BackOnNavigationPanel());
    const StageType& walking = *Data().Stages[1];
    QCOMPARE(walking.AirTemperature, -5.5);
    QCOMPARE(walking.WindVelocity, 12.0);
    QCOMPARE(AnsiToWide(walking.Weather), QStringLiteral("Cloudy"));
    QCOMPARE(Data().SegmentBoundaries[SegmentHead][1].BoundaryWindVelocity, 12.0);
    QCOMPARE(Data().Stages[0]->AirTemperature, 30.0);
    // The activity page was rebuilt from the stages on the way.
    QCOMPARE(Form()->WhatPage()->ScheduleList()->GetItemCount(), 2);
    QCOMPARE(Row(1), (QStringList{"Walking", "-5.5", "50", "12", "101325", "Cloudy"}));
}

void EnvDlgTest::emptyCellStopsWithItsColumnNumber_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");
    QTest::newRow("temperature") << 1 << "Please input the right value in colomus 2!";
    QTest::newRow("humidity") << 2 << "Please input the right value in colomus 3!";
    QTest::newRow("wind") << 3 << "Please input the right value in colomus 4!";
    QTest::newRow("pressure") << 4 << "Please input the right value in colomus 5!";
}

void EnvDlgTest::emptyCellStopsWithItsColumnNumber()
{
    QFETCH(int, column);
    QFETCH(QString, message);
    AddStage("Sleeping", 41, 30);
    AddStage("Tennis", 268, 45);
    Page()->FillEnvironmentList();
    QVERIFY(TypeIntoCell(List(), 0, 1, QStringLiteral("22")));
    QVERIFY(TypeIntoCell(List(), 1, column, QString()));
    // Blanks are text; the weather column is not checked.
    List()->SetItemText(0, 2, QStringLiteral(" "));
    List()->SetItemText(0, 5, QString());

    Messages::Recorder recorder;
    Finish();
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].text, message);
    QCOMPARE(recorder.messages[0].caption, QStringLiteral("Warning"));
    QCOMPARE(recorder.messages[0].icon, Messages::Icon::Warning);
    // Nothing stored, not even the rows before; the page stays.
    for (const auto& stage : Data().Stages) {
        QVERIFY(!stage->EnvironmentSet);
        QCOMPARE(stage->AirTemperature, 0.0);
    }
    QTest::qWait(20);
    QCOMPARE(Form()->CurrentPage(), static_cast<QWidget*>(Page()));
}

void EnvDlgTest::storedValuesShowRoundedToSixDigits()
{
    StageType* stage = AddStage("Sleeping", 41, 30);
    stage->EnvironmentSet = true;
    stage->AirTemperature = 21.123456789;
    stage->RelativeHumidity = 65;
    stage->WindVelocity = 0.1;
    stage->AirPressure = 101325.4;
    WideToAnsi(stage->Weather, QStringLiteral("Heavy rain"));
    Page()->FillEnvironmentList();
    QCOMPARE(Row(0), (QStringList{"Sleeping", "21.1235", "65", "0.1", "101325", "Heavy rain"}));

    Finish();
    QVERIFY(BackOnNavigationPanel());
    QCOMPARE(stage->AirTemperature, 21.1235);
    QCOMPARE(stage->AirPressure, 101325.0);
    QCOMPARE(AnsiToWide(stage->Weather), QStringLiteral("Heavy rain"));
}

void EnvDlgTest::cellsAreReadByTheirLeadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("second point") << "12.5.3" << 12.5;
    QTest::newRow("only a sign") << "-" << 0.0;
    QTest::newRow("signs after the number") << "7+-" << 7.0;
}

void EnvDlgTest::cellsAreReadByTheirLeadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    AddStage("Sleeping", 41, 30);
    Page()->FillEnvironmentList();
    QVERIFY(TypeIntoCell(List(), 0, 2, text));
    QCOMPARE(List()->GetItemText(0, 2), text);
    Messages::Recorder recorder;
    Finish();
    QVERIFY(recorder.messages.isEmpty());
    QCOMPARE(Data().Stages[0]->RelativeHumidity, value);
}

void EnvDlgTest::finishWithoutStages()
{
    QCOMPARE(List()->GetItemCount(), 0);
    Messages::Recorder recorder;
    Finish();
    QVERIFY(BackOnNavigationPanel());
    QVERIFY(recorder.messages.isEmpty());
    QVERIFY(Data().Stages.empty());
}

TAVORA_APP_TEST_MAIN(EnvDlgTest)
#include "EnvDlgTest.moc"
