// CEnvDlg: page 2, the environment of each stage.
#pragma once

#include "widgets/MyDialog.h"

class CEnvDlg : public CMyDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 131;
    explicit CEnvDlg(QWidget* parent = nullptr);

    // Rebuilds the environment list from the stages of the case.
    void FillEnvironmentList();
};
