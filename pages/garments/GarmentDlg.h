// CGarmentDlg: page 4, the garments worn from inner to outer.
#pragma once

#include "widgets/MyDialog.h"

class CGarmentDlg : public CMyDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 141;
    explicit CGarmentDlg(QWidget* parent = nullptr);

    // Starts loading the garment pictures for the chosen human model in the background.
    void StartLoadGarmentImages();
};
