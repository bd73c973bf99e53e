// The pages stand on their host alone: each is made with a case of its own and a stand-in host,
// with no application object and no main window, and asks its host what it needs in order.
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "StandInHost.h"
#include "pages/boundary/BoundaryDlg.h"
#include "pages/garments/GarmentDlg.h"
#include "pages/human/HumanDlg.h"
#include "pages/schedule/EnvDlg.h"
#include "pages/schedule/SimSettingDlg.h"
#include "pages/schedule/WhatDlg.h"
#include "widgets/ComboListCtrl.h"
#include "widgets/Messages.h"
#include "widgets/TextConversion.h"

namespace {

QString Step(RefreshStep step)
{
    return QStringLiteral("Refresh(%1)").arg(int(step));
}

void AddStage(CSimulateData& data, const char* name, double rate, double minutes)
{
    auto stage = std::make_unique<StageType>();
    WideToAnsi(stage->StageName, QString::fromLatin1(name));
    stage->MetabolicRate = rate;
    stage->Duration = minutes;
    for (int segment = 0; segment < SegmentCount; ++segment)
        data.SetBoudanrySegmentCondition(stage.get(), segment);
    data.Stages.push_back(std::move(stage));
}

using PageMaker = std::function<QWidget*(CAppState&, CPageHost&)>;

} // namespace

Q_DECLARE_METATYPE(PageMaker)

class HostedPagesTest : public QObject {
    Q_OBJECT
private slots:
    void closingButtonsAskOnlyForTheNavigationPanel_data()
    {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<QString>("button");
        QTest::newRow("human Cancel")
            << PageMaker([](CAppState& s, CPageHost& h) { return new CHumanDlg(s, h); }) << "Cancel";
        QTest::newRow("garments Finish")
            << PageMaker([](CAppState& s, CPageHost& h) { return new CGarmentDlg(s, h); }) << "Finish";
        QTest::newRow("boundary Cancel")
            << PageMaker([](CAppState& s, CPageHost& h) { return new CBoundaryDlg(s, h); }) << "Cancel";
    }
    void closingButtonsAskOnlyForTheNavigationPanel()
    {
        QFETCH(PageMaker, make);
        QFETCH(QString, button);
        CAppState state;
        CStandInHost host;
        std::unique_ptr<QWidget> page(make(state, host));
        QPushButton* pressed = nullptr;
        for (QPushButton* candidate : page->findChildren<QPushButton*>())
            if (candidate->text() == button)
                pressed = candidate;
        QVERIFY(pressed);
        QTest::mouseClick(pressed, Qt::LeftButton);
        QCOMPARE(host.Requests, QStringList{"ShowPage(0, null)"});
    }

    void activityFinishStoresIntoItsOwnCaseThenRefreshesStatusAndEnvironment()
    {
        CAppState state;
        AddStage(state.SimData(), "Sleeping", 46, 30);
        CStandInHost host;
        CWhatDlg page(state, host);
        page.FillScheduleList();
        QCOMPARE(page.ScheduleList()->GetItemCount(), 1);
        page.ScheduleList()->SetItemText(0, 2, QStringLiteral("45"));

        page.Finish();
        QCOMPARE(state.SimData().Stages.size(), size_t(1));
        QCOMPARE(state.SimData().Stages[0]->Duration, 45.0);
        QCOMPARE(host.Requests, (QStringList{Step(RefreshStep::StepStatus),
                                             Step(RefreshStep::EnvironmentList), "ShowPage(0, null)"}));
    }

    void environmentFinishAsksForTheFullRefresh()
    {
        CAppState state;
        AddStage(state.SimData(), "Walking", 110, 20);
        CStandInHost host;
        CEnvDlg page(state, host);
        page.FillEnvironmentList();
        QCOMPARE(page.EnvironmentList()->GetItemCount(), 1);

        page.Finish();
        QVERIFY(state.SimData().Stages[0]->EnvironmentSet);
        QCOMPARE(host.Requests, (QStringList{"RefreshPages(0, all)", "ShowPage(0, null)"}));
    }

    void refusedInputAsksTheHostForNothing()
    {
        Messages::Recorder recorder;
        CAppState state;
        AddStage(state.SimData(), "Walking", 110, 20);
        CStandInHost host;
        CWhatDlg page(state, host);
        page.FillScheduleList();
        page.ScheduleList()->SetItemText(0, 2, QString()); // no duration

        page.Finish();
        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY(host.Requests.isEmpty());
    }

    void settingsFinishUsesTheProgramFolderOfItsState()
    {
        Messages::Recorder recorder;
        recorder.answers << QString(); // the folder browser is cancelled
        CAppState state;
        state.SetModuleDir(QStringLiteral("/opt/tavora-test/"));
        CStandInHost host;
        CSimSettingDlg page(state, host);
        page.Browse();
        QCOMPARE(AnsiToWide(state.SimData().SimDir), QStringLiteral("/opt/tavora-test/"));

        page.Finish();
        QCOMPARE(host.Requests, (QStringList{Step(RefreshStep::StepStatus), "ShowPage(0, null)"}));
    }
};

QTEST_MAIN(HostedPagesTest)
#include "HostedPagesTest.moc"
