// CHumanDlg: page 3, the human model.
#pragma once

#include "widgets/MyDialog.h"

class CHumanDlg : public CMyDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 132;
    explicit CHumanDlg(QWidget* parent = nullptr);

    // Starts the background refresh by the stored model identifier; false when it cannot start.
    bool StartRequeryHumanModel();
};
