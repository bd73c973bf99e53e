// CGarmentDlg: page 4, the garments worn from inner to outer.
#pragma once

#include "pages/host/HostedPage.h"

class CGarmentDlg : public CHostedPage {
    Q_OBJECT
public:
    static constexpr int TemplateId = 141;
    CGarmentDlg(CAppState& state, CPageHost& host, QWidget* parent = nullptr);

    // Starts loading the garment pictures for the chosen human model in the background.
    void StartLoadGarmentImages();
};
