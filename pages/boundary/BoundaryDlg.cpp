#include "pages/boundary/BoundaryDlg.h"

#include <QPushButton>

#include "app/MainForm.h"
#include "app/TavoraApp.h"
#include "widgets/PageLayout.h"

CBoundaryDlg::CBoundaryDlg(QWidget* parent) : CMyDialog(TemplateId, parent)
{
    setGeometry(0, 0, 1008, 658);
    AddPendingNote(this, QStringLiteral("Boundary"),
                   QStringLiteral("The boundary conditions page is not available in this version yet."));
    auto back = [] { theApp()->MainForm()->ShowPage(ModeNavigation, nullptr); };
    connect(AddClosingButton(this, QStringLiteral("Cancel"), 0), &QPushButton::clicked, this, back);
    connect(AddClosingButton(this, QStringLiteral("OK"), 1), &QPushButton::clicked, this, back);
}

void CBoundaryDlg::RefreshBoundaryPage() {}
