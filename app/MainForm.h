// CMainForm: the main window. It hosts the navigation panel and the six pages, paints the header
// band above the pages, carries the menu bar and switches between the panel, a page and a
// sub-page.
#pragma once

#include <QPointer>
#include <functional>
#include <initializer_list>

#include "widgets/MyDialog.h"

class QMenu;
class QMenuBar;
class CTavoraDlg;
class CWhatDlg;
class CEnvDlg;
class CHumanDlg;
class CGarmentDlg;
class CBoundaryDlg;
class CSimSettingDlg;

enum DisplayMode { ModeNavigation = 0, ModePage = 1, ModeSubPage = 2 };

// The pieces from which the refresh sequences after a change of the case are made.
enum class RefreshStep {
    StepStatus,       // the navigation panel's step pictures
    ScheduleList,     // the activity page's list
    EnvironmentList,  // the environment page's list
    HumanRefresh,     // the human page's background refresh
    GarmentRefresh,   // the garment page's background refresh
    BoundaryRefresh,  // the boundary page's working copy
};

class CMainForm : public CMyDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 128;
    static constexpr int PageOffset = 60;  // the step pages sit below the header band

    explicit CMainForm(QWidget* parent = nullptr);
    ~CMainForm() override;

    // Starts a switch of the display to window (the navigation panel when null) in mode. Does
    // nothing when mode is the mode in force or while another switch is under way; the switch
    // itself happens once control returns to the event loop.
    void ShowPage(int mode, QWidget* window);

    // Brings the navigation panel and the pages up to date after the case changed.
    void RefreshPages(int step, bool all);

    // The same sequence after a project file was loaded.
    void RefreshAfterProjectLoad();
    void RefreshAfterXmlLoad();

    // Starts the human page's background refresh; reports a thread that cannot be started.
    void StartHumanRefresh();

    // Runs the refresh steps in the order given.
    void Refresh(std::initializer_list<RefreshStep> steps);
    // When set, told of every refresh step as it runs (tests follow the order with it).
    std::function<void(RefreshStep)> RefreshTrace;

    bool SwitchPending() const { return m_switchPending; }
    // Where pages live: the area below the menu bar.
    QWidget* ClientArea() const { return m_client; }

    int CurrentMode = ModeNavigation;
    QPointer<QWidget> CurrentPage;
    int RequestedMode = ModeNavigation;
    QPointer<QWidget> RequestedPage;
    int HeaderBitmap = 187;
    CTavoraDlg* NavPanel = nullptr;
    CWhatDlg* WhatPage = nullptr;
    CEnvDlg* EnvPage = nullptr;
    CHumanDlg* HumanPage = nullptr;
    CGarmentDlg* GarmentPage = nullptr;
    CBoundaryDlg* BoundaryPage = nullptr;
    CSimSettingDlg* SettingsPage = nullptr;

    // Sets the header title (a resource id) and repaints the band.
    void SetHeaderBitmap(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void UpdateCommandStates(QMenu* menu);
    void FinishPageSwitch();
    void PaintHeader();

    QMenuBar* m_menuBar = nullptr;
    QWidget* m_client = nullptr;
    bool m_switchPending = false;
    bool m_firstPaintReported = false;
};
