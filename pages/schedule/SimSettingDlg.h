// CSimSettingDlg: the numerical settings of a run and the simulation files directory.
#pragma once

#include "widgets/MyDialog.h"

class CSimSettingDlg : public CMyDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 173;
    explicit CSimSettingDlg(QWidget* parent = nullptr);
};
