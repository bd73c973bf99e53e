// The activity page: naming the rows, the activity buttons and the rate box, moving and deleting
// rows, and "Finish" turning the rows into the stages of the case.
#include "pages/schedule/WhatDlg.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "SchedulePageTest.h"
#include "pages/schedule/EnvDlg.h"
#include "tests/support/AppTestMain.h"
#include "widgets/Messages.h"

using namespace SchedulePageTest;

class WhatDlgTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void scheduleColumns();
    void uniqueScheduleName_data();
    void uniqueScheduleName();
    void addingRowsThroughTheButtons();
    void moreActivitiesToggle();
    void upDownAndDel();

    void finishCreatesStagesAndReturns();
    void finishUpdatesAnExistingStage();
    void finishStopsAtAMissingDuration();
    void finishWithAnEmptyList();
    void fillScheduleListFormatsNumbers();

private:
    CWhatDlg* Page() const { return Form()->WhatPage(); }
    CComboListCtrl* List() const { return Page()->ScheduleList(); }
    template <typename T = QPushButton> T* Control(const char* name) const
    {
        return Page()->findChild<T*>(QString::fromLatin1(name));
    }
    void Click(const char* button) { QTest::mouseClick(Control(button), Qt::LeftButton); }
    void Add(int activity)
    {
        QTest::mouseClick(Control<QRadioButton>(QStringLiteral("Activity%1").arg(activity).toLatin1()),
                          Qt::LeftButton);
        Click("AddButton");
    }
    QStringList Names() const
    {
        QStringList names;
        for (int row = 0; row < List()->GetItemCount(); ++row)
            names << List()->GetItemText(row, 0);
        return names;
    }
};

void WhatDlgTest::initTestCase()
{
    QVERIFY(ShowForm());
}

void WhatDlgTest::init()
{
    ClearStages();
    Page()->FillScheduleList();
    if (Control("MoreButton")->text() != QLatin1String("More Activities"))
        Click("MoreButton");
    QVERIFY(OpenPage(Page()));
}

void WhatDlgTest::scheduleColumns()
{
    // Their widths as given; a column grows only where its title would not fit.
    const QStringList titles = {"Activities    ", "Metabolic Rate (W/m2)", "Duration(min)"};
    const int widths[] = {100, 140, 100};
    QCOMPARE(List()->columnCount(), 3);
    for (int column = 0; column < 3; ++column) {
        QCOMPARE(List()->horizontalHeaderItem(column)->text(), titles[column]);
        const int titleWidth =
            List()->horizontalHeader()->fontMetrics().horizontalAdvance(titles[column].trimmed());
        if (titleWidth + 20 < widths[column])
            QCOMPARE(List()->columnWidth(column), widths[column]);
        else
            QVERIFY(List()->columnWidth(column) > titleWidth);
    }
    QCOMPARE(List()->columnWidth(0), 100);
}

void WhatDlgTest::uniqueScheduleName_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first of its kind") << QStringList{"Reclining"} << "Sleeping"
                                       << "Sleeping";
    QTest::newRow("second gets 1") << QStringList{"Sleeping"} << "Sleeping"
                                   << "Sleeping1";
    QTest::newRow("third gets 2") << QStringList{"Sleeping", "Sleeping1"} << "Sleeping"
                                  << "Sleeping2";
    QTest::newRow("a free number is taken") << QStringList{"Sleeping", "Sleeping2"} << "Sleeping"
                                            << "Sleeping1";
    // One pass in list order would give Sleeping1 a second time.
    QTest::newRow("numbered row before the plain one") << QStringList{"Sleeping1", "Sleeping"} << "Sleeping"
                                                       << "Sleeping2";
    QTest::newRow("letter case counts") << QStringList{"sleeping"} << "Sleeping"
                                        << "Sleeping";
    QTest::newRow("sport named by its label") << QStringList{"Tennis", "Tennis1"} << "Tennis"
                                              << "Tennis2";
}

void WhatDlgTest::uniqueScheduleName()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString unique = CWhatDlg::UniqueScheduleName(rows, name);
    QCOMPARE(unique, expected);
    QVERIFY(!rows.contains(unique));
}

void WhatDlgTest::addingRowsThroughTheButtons()
{
    // "   Sleeping" is on at the start, with its rate in the box.
    QCOMPARE(Page()->SelectedActivity(), 0);
    QCOMPARE(Control<QLineEdit>("RateEdit")->text(), QStringLiteral("41"));

    Add(1); // "   Reclining"
    Add(1);
    QCOMPARE(Control<QLineEdit>("RateEdit")->text(), QStringLiteral("46"));
    // The rate goes in as typed.
    QTest::mouseClick(Control<QRadioButton>("Activity6"), Qt::LeftButton);
    QLineEdit* rate = Control<QLineEdit>("RateEdit");
    rate->clear();
    QTest::keyClicks(rate, QStringLiteral("120 W"));
    Click("AddButton");
    // Only one activity button is on at a time.
    QVERIFY(!Control<QRadioButton>("Activity1")->isChecked());

    Click("MoreButton");
    Add(16); // "Tennis", a sport: named by its label
    Add(30); // "Teaching", a work

    QCOMPARE(Names(), (QStringList{"Reclining", "Reclining1", "Moving activity", "Tennis", "Teaching"}));
    const QStringList rates = {"46", "46", "120 W", "268", "93"};
    for (int row = 0; row < rates.size(); ++row) {
        QCOMPARE(List()->GetItemText(row, 1), rates[row]);
        QCOMPARE(List()->GetItemText(row, 2), QString());
    }
}

void WhatDlgTest::moreActivitiesToggle()
{
    const QRect shortPage = Page()->geometry();
    QCOMPARE(shortPage.height(), CWhatDlg::FullHeight - CWhatDlg::MoreActivitiesHeight);
    QRadioButton* tennis = Control<QRadioButton>("Activity16");
    QVERIFY(tennis->visibleRegion().isEmpty());

    Click("MoreButton");
    QCOMPARE(Control("MoreButton")->text(), QStringLiteral("Close More"));
    QCOMPARE(Page()->geometry(), shortPage.adjusted(0, 0, 0, CWhatDlg::MoreActivitiesHeight));
    QVERIFY(!tennis->visibleRegion().isEmpty());

    Click("MoreButton");
    QCOMPARE(Control("MoreButton")->text(), QStringLiteral("More Activities"));
    QCOMPARE(Page()->geometry(), shortPage);
}

void WhatDlgTest::upDownAndDel()
{
    Messages::Recorder recorder;
    Add(0);
    Add(1);
    Add(2);
    List()->clearSelection();
    Click("UpButton");
    Click("DownButton");
    QCOMPARE(recorder.messages.size(), 2);
    QCOMPARE(recorder.messages[0].text, QStringLiteral("It's at the top "));
    QCOMPARE(recorder.messages[1].text, QStringLiteral("It is at the bottom"));
    QCOMPARE(recorder.messages[1].caption, QStringLiteral("Warning"));
    QCOMPARE(recorder.messages[1].icon, Messages::Icon::Warning);
    recorder.clear();

    List()->SelectOnly(1);
    Click("UpButton");
    QCOMPARE(Names(), (QStringList{"Reclining", "Sleeping", "Seated relaxed"}));
    QCOMPARE(List()->GetItemText(0, 1), QStringLiteral("46"));
    QCOMPARE(List()->GetFirstSelectedItem(), 0);
    QCOMPARE(List()->currentIndex().row(), 0);
    QCOMPARE(QApplication::focusWidget(), List());
    Click("UpButton");
    QCOMPARE(recorder.messages.size(), 1);

    Click("DownButton");
    Click("DownButton");
    QCOMPARE(Names(), (QStringList{"Sleeping", "Seated relaxed", "Reclining"}));
    QCOMPARE(List()->GetFirstSelectedItem(), 2);
    Click("DownButton");
    QCOMPARE(recorder.messages.size(), 2);
    QCOMPARE(recorder.messages[1].text, QStringLiteral("It is at the bottom"));

    Click("DelButton");
    QCOMPARE(Names(), (QStringList{"Sleeping", "Seated relaxed"}));
    QVERIFY(Data().Stages.empty());
}

void WhatDlgTest::finishCreatesStagesAndReturns()
{
    Add(0);
    Add(4);
    Add(0);
    QVERIFY(TypeIntoCell(List(), 0, 2, QStringLiteral("30")));
    QVERIFY(TypeIntoCell(List(), 1, 1, QStringLiteral("75")));
    QVERIFY(TypeIntoCell(List(), 1, 2, QStringLiteral("45")));
    QVERIFY(TypeIntoCell(List(), 2, 2, QStringLiteral("15")));

    Click("FinishButton");
    QVERIFY(BackOnNavigationPanel());
    QCOMPARE(Data().Stages.size(), size_t(3));
    const char* names[] = {"Sleeping", "Sitting activity", "Sleeping1"};
    const double rates[] = {41, 75, 41};
    const double durations[] = {30, 45, 15};
    for (int i = 0; i < 3; ++i) {
        const StageType& stage = *Data().Stages[i];
        QCOMPARE(AnsiToWide(stage.StageName), QString::fromLatin1(names[i]));
        QCOMPARE(stage.MetabolicRate, rates[i]);
        QCOMPARE(stage.Duration, durations[i]);
        QVERIFY(!stage.EnvironmentSet);
    }
    for (const auto& list : Data().SegmentBoundaries)
        QCOMPARE(list.size(), size_t(3));
    QCOMPARE(Data().SegmentBoundaries[SegmentTrunk][1].BodyMetabolicRate, 75);
    QVERIFY(Form()->NavPanel()->StepShownComplete(StepWhat));
    QCOMPARE(Form()->EnvPage()->EnvironmentList()->GetItemCount(), 3);
    QCOMPARE(Form()->EnvPage()->EnvironmentList()->GetItemText(2, 0), QStringLiteral("Sleeping1"));
}

void WhatDlgTest::finishUpdatesAnExistingStage()
{
    StageType* sleeping = AddStage("Sleeping", 41, 60);
    sleeping->EnvironmentSet = true;
    sleeping->AirTemperature = 25;
    WideToAnsi(sleeping->Weather, QStringLiteral("Cloudy"));
    Page()->FillScheduleList();
    QVERIFY(TypeIntoCell(List(), 0, 1, QStringLiteral("50")));
    QVERIFY(TypeIntoCell(List(), 0, 2, QStringLiteral("20")));

    Click("FinishButton");
    QVERIFY(BackOnNavigationPanel());
    QCOMPARE(Data().Stages.size(), size_t(1));
    QCOMPARE(Data().Stages[0].get(), sleeping);
    QCOMPARE(sleeping->MetabolicRate, 50.0);
    QCOMPARE(sleeping->Duration, 20.0);
    QVERIFY(sleeping->EnvironmentSet);
    QCOMPARE(sleeping->AirTemperature, 25.0);
    QCOMPARE(AnsiToWide(sleeping->Weather), QStringLiteral("Cloudy"));
    // The boundary conditions follow the new rate.
    QCOMPARE(Data().SegmentBoundaries[SegmentHead].size(), size_t(1));
    QCOMPARE(Data().SegmentBoundaries[SegmentHead][0].BodyMetabolicRate, 50);
}

void WhatDlgTest::finishStopsAtAMissingDuration()
{
    StageType* existing = AddStage("Reclining", 46, 10);
    Page()->FillScheduleList();
    Add(0); // Sleeping, new, without a duration
    Add(2); // Seated relaxed, never reached
    QVERIFY(TypeIntoCell(List(), 0, 1, QStringLiteral("48")));
    QVERIFY(TypeIntoCell(List(), 0, 2, QStringLiteral("12")));
    QVERIFY(TypeIntoCell(List(), 2, 2, QStringLiteral("5")));

    Messages::Recorder recorder;
    Click("FinishButton");
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].text, QStringLiteral("Please input the duration of the activity"));
    QCOMPARE(recorder.messages[0].caption, QStringLiteral("Warning"));
    // The first row was stored; the new stage of the second row was dropped; the page stays.
    QCOMPARE(Data().Stages.size(), size_t(1));
    QCOMPARE(existing->MetabolicRate, 48.0);
    QCOMPARE(existing->Duration, 12.0);
    QCOMPARE(Data().SegmentBoundaries[SegmentHead].size(), size_t(1));
    QTest::qWait(20);
    QCOMPARE(Form()->CurrentPage(), static_cast<QWidget*>(Page()));
    QCOMPARE(List()->GetItemCount(), 3);

    // With the duration given the same rows go through.
    QVERIFY(TypeIntoCell(List(), 1, 2, QStringLiteral("8")));
    Click("FinishButton");
    QVERIFY(BackOnNavigationPanel());
    QCOMPARE(Data().Stages.size(), size_t(3));
    QCOMPARE(AnsiToWide(Data().Stages[1]->StageName), QStringLiteral("Sleeping"));
}

void WhatDlgTest::finishWithAnEmptyList()
{
    AddStage("Sleeping", 41, 60);
    Form()->EnvPage()->FillEnvironmentList();
    List()->DeleteAllItems(); // as after "Del" on every row: the stage stays
    Form()->EnvPage()->EnvironmentList()->DeleteAllItems();

    Click("FinishButton");
    QVERIFY(BackOnNavigationPanel());
    QCOMPARE(Data().Stages.size(), size_t(1));
    // The environment page was rebuilt from the case.
    QCOMPARE(Form()->EnvPage()->EnvironmentList()->GetItemCount(), 1);
    QVERIFY(Form()->NavPanel()->StepShownComplete(StepWhat));
}

void WhatDlgTest::fillScheduleListFormatsNumbers()
{
    AddStage("Sleeping", 41, 12.5);
    AddStage("Tennis", 268.0000001, 1e7);
    Page()->FillScheduleList();
    QCOMPARE(Names(), (QStringList{"Sleeping", "Tennis"}));
    QCOMPARE(List()->GetItemText(0, 1), QStringLiteral("41"));
    QCOMPARE(List()->GetItemText(0, 2), QStringLiteral("12.5"));
    QCOMPARE(List()->GetItemText(1, 1), QStringLiteral("268"));
    QCOMPARE(List()->GetItemText(1, 2), QStringLiteral("1e+07"));
}

TAVORA_APP_TEST_MAIN(WhatDlgTest)
#include "WhatDlgTest.moc"
