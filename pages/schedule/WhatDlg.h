// CWhatDlg: page 1, "What To Do". The user builds the activity schedule: each row is one
// activity with its metabolic rate (W/m²) and duration (minutes); "Finish" turns the rows into
// the stages of the case.
#pragma once

#include <QStringList>

#include "pages/host/HostedPage.h"

class CComboListCtrl;
class QButtonGroup;
class QLineEdit;
class QPushButton;
struct StageType;
class CSimulateData;

class CWhatDlg : public CHostedPage {
    Q_OBJECT
public:
    static constexpr int TemplateId = 130;
    static constexpr int ActivityCount = 38;
    static constexpr int BasicActivityCount = 8;     // the "Activities  " group; sports and works follow
    static constexpr int MoreActivitiesHeight = 410; // px of the "Sports" and "Works" groups
    static constexpr int FullHeight = 630;           // px, with the sports and works shown

    struct Activity {
        const char* Label; // the button's text
        const char* Name;  // the schedule's name for it
        const char* Rate;  // metabolic rate, W/m², as put into the rate box
    };
    static const Activity Activities[ActivityCount];

    CWhatDlg(CAppState& state, CPageHost& host, QWidget* parent = nullptr);

    // Rebuilds the schedule list from the stages of the case.
    void FillScheduleList();

    // ">>": appends the selected activity with the text of the rate box and an empty duration.
    void AddScheduleRow();
    void MoveUp();
    void MoveDown();
    void DeleteRow();
    // Stores the rows into the stages and returns to the navigation panel; stops at a row
    // without a duration.
    void Finish();
    // "More Activities" / "Close More": shows or hides the sports and works.
    void ToggleMoreActivities();

    // The name a new row for the activity name gets: name itself, or name followed by a number,
    // so that no row of rows carries it.
    static QString UniqueScheduleName(const QStringList& rows, const QString& name);

    int SelectedActivity() const { return m_selectedActivity; }
    CComboListCtrl* ScheduleList() const { return m_schedule; }

private:
    void BuildActivityButtons();
    void SwapRows(int a, int b);
    static StageType* FindStage(CSimulateData& data, const QString& name);

    CComboListCtrl* m_schedule = nullptr;
    QButtonGroup* m_activities = nullptr;
    QLineEdit* m_rate = nullptr;
    QPushButton* m_more = nullptr;
    int m_selectedActivity = 0;
};
