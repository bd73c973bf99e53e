#include "pages/human/HumanDlg.h"

#include <QPushButton>

#include "widgets/PageLayout.h"

CHumanDlg::CHumanDlg(CAppState& state, CPageHost& host, QWidget* parent)
    : CHostedPage(TemplateId, state, host, parent)
{
    setGeometry(0, 0, 1008, 658);
    AddPendingNote(this, QStringLiteral("Human Model"),
                   QStringLiteral("The human model page is not available in this version yet."));
    QPushButton* finish = AddClosingButton(this, QStringLiteral("Finish"));
    connect(finish, &QPushButton::clicked, this, [this] { Host().ShowPage(ModeNavigation, nullptr); });
}

bool CHumanDlg::StartRequeryHumanModel() { return true; }
