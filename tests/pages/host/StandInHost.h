// A page host for tests: pages are made and driven without the main window, and every request a
// page makes of its window is written down in order.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "pages/host/AppState.h"
#include "pages/host/PageHost.h"

class CStandInHost : public CPageHost {
public:
    void ShowPage(int mode, QWidget* window) override
    {
        Requests << QStringLiteral("ShowPage(%1, %2)")
                        .arg(mode)
                        .arg(window ? window->objectName() : QStringLiteral("null"));
        Mode = mode;
    }
    int CurrentMode() const override { return Mode; }
    void RefreshPages(int step, bool all) override
    {
        Requests << QStringLiteral("RefreshPages(%1, %2)").arg(step).arg(all ? "all" : "one");
    }
    void Refresh(std::initializer_list<RefreshStep> steps) override
    {
        for (RefreshStep step : steps)
            Requests << QStringLiteral("Refresh(%1)").arg(int(step));
    }
    void StartHumanRefresh() override { Requests << QStringLiteral("StartHumanRefresh"); }

    QStringList Requests;
    int Mode = ModePage; // a page under test is on show
};
