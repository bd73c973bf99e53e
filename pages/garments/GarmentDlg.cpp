#include "pages/garments/GarmentDlg.h"

#include <QPushButton>

#include "app/MainForm.h"
#include "app/TavoraApp.h"
#include "widgets/PageLayout.h"

CGarmentDlg::CGarmentDlg(QWidget* parent) : CMyDialog(TemplateId, parent)
{
    setGeometry(0, 0, 1008, 658);
    AddPendingNote(this, QStringLiteral("Garments"),
                   QStringLiteral("The garment page is not available in this version yet."));
    QPushButton* finish = AddClosingButton(this, QStringLiteral("Finish"));
    connect(finish, &QPushButton::clicked, this, [] { theApp()->MainForm()->ShowPage(ModeNavigation, nullptr); });
}

void CGarmentDlg::StartLoadGarmentImages() {}
