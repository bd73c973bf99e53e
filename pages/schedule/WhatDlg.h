// CWhatDlg: page 1, the activity schedule.
#pragma once

#include "widgets/MyDialog.h"

class CWhatDlg : public CMyDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 130;
    explicit CWhatDlg(QWidget* parent = nullptr);

    // Rebuilds the schedule list from the stages of the case.
    void FillScheduleList();
};
