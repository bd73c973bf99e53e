// CPageHost: what a page may ask of the window that shows it. The main window implements it;
// tests host a page with a stand-in that records the requests.
#pragma once

#include <initializer_list>

class QWidget;

enum DisplayMode { ModeNavigation = 0, ModePage = 1, ModeSubPage = 2 };

// The pieces from which the refresh sequences after a change of the case are made.
enum class RefreshStep {
    StepStatus,      // the navigation panel's step pictures
    ScheduleList,    // the activity page's list
    EnvironmentList, // the environment page's list
    HumanRefresh,    // the human page's background refresh
    GarmentRefresh,  // the garment page's background refresh
    BoundaryRefresh, // the boundary page's working copy
};

class CPageHost {
public:
    virtual ~CPageHost() = default;

    // Starts a switch of the display to window (the navigation panel when null) in mode. Does
    // nothing when mode is the mode in force or while another switch is under way.
    virtual void ShowPage(int mode, QWidget* window) = 0;
    virtual int CurrentMode() const = 0;

    // Brings the navigation panel and the pages up to date after the case changed.
    virtual void RefreshPages(int step, bool all) = 0;
    // Runs the refresh steps in the order given.
    virtual void Refresh(std::initializer_list<RefreshStep> steps) = 0;

    // The navigation panel's step pictures follow the case.
    void UpdateStepStatus() { Refresh({RefreshStep::StepStatus}); }
    // Starts the human page's background refresh; reports a thread that cannot be started.
    virtual void StartHumanRefresh() = 0;
};
