#include "pages/garments/GarmentDlg.h"

#include <QPushButton>

#include "widgets/PageLayout.h"

CGarmentDlg::CGarmentDlg(CAppState& state, CPageHost& host, QWidget* parent)
    : CHostedPage(TemplateId, state, host, parent)
{
    setGeometry(0, 0, 1008, 658);
    AddPendingNote(this, QStringLiteral("Garments"),
                   QStringLiteral("The garment page is not available in this version yet."));
    QPushButton* finish = AddClosingButton(this, QStringLiteral("Finish"));
    connect(finish, &QPushButton::clicked, this, [this] { Host().ShowPage(ModeNavigation, nullptr); });
}

void CGarmentDlg::StartLoadGarmentImages() {}
