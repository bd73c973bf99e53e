#include "pages/boundary/BoundaryDlg.h"

#include <QPushButton>

#include "widgets/PageLayout.h"

CBoundaryDlg::CBoundaryDlg(CAppState& state, CPageHost& host, QWidget* parent)
    : CHostedPage(TemplateId, state, host, parent)
{
    setGeometry(0, 0, 1008, 658);
    AddPendingNote(this, QStringLiteral("Boundary"),
                   QStringLiteral("The boundary conditions page is not available in this version yet."));
    auto back = [this] { Host().ShowPage(ModeNavigation, nullptr); };
    connect(AddClosingButton(this, QStringLiteral("Cancel"), 0), &QPushButton::clicked, this, back);
    connect(AddClosingButton(this, QStringLiteral("OK"), 1), &QPushButton::clicked, this, back);
}

void CBoundaryDlg::RefreshBoundaryPage() {}
