// CHumanDlg: page 3, the human model.
#pragma once

#include "pages/host/HostedPage.h"

class CHumanDlg : public CHostedPage {
    Q_OBJECT
public:
    static constexpr int TemplateId = 132;
    CHumanDlg(CAppState& state, CPageHost& host, QWidget* parent = nullptr);

    // Starts the background refresh by the stored model identifier; false when it cannot start.
    bool StartRequeryHumanModel();
};
