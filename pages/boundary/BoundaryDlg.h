// CBoundaryDlg: page 5, the boundary conditions of every stage and body segment.
#pragma once

#include "widgets/MyDialog.h"

class CBoundaryDlg : public CMyDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 174;
    explicit CBoundaryDlg(QWidget* parent = nullptr);

    // Takes a fresh working copy of the boundary records from the case.
    void RefreshBoundaryPage();

    // "OK" has stored a non-empty boundary list for the head at least once.
    bool BoundaryStored() const { return m_boundaryStored; }

private:
    bool m_boundaryStored = false;
};
