#include "pages/human/HumanDlg.h"

#include <QPushButton>

#include "app/MainForm.h"
#include "app/TavoraApp.h"
#include "widgets/PageLayout.h"

CHumanDlg::CHumanDlg(QWidget* parent) : CMyDialog(TemplateId, parent)
{
    setGeometry(0, 0, 1008, 658);
    AddPendingNote(this, QStringLiteral("Human Model"),
                   QStringLiteral("The human model page is not available in this version yet."));
    QPushButton* finish = AddClosingButton(this, QStringLiteral("Finish"));
    connect(finish, &QPushButton::clicked, this, [] { theApp()->MainForm()->ShowPage(ModeNavigation, nullptr); });
}

bool CHumanDlg::StartRequeryHumanModel() { return true; }
