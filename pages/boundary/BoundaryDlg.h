// CBoundaryDlg: page 5, the boundary conditions of every stage and body segment.
#pragma once

#include "pages/host/HostedPage.h"

class CBoundaryDlg : public CHostedPage {
    Q_OBJECT
public:
    static constexpr int TemplateId = 174;
    CBoundaryDlg(CAppState& state, CPageHost& host, QWidget* parent = nullptr);

    // Takes a fresh working copy of the boundary records from the case.
    void RefreshBoundaryPage();

    // "OK" has stored a non-empty boundary list for the head at least once.
    bool BoundaryStored() const { return m_boundaryStored; }

private:
    bool m_boundaryStored = false;
};
