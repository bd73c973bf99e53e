#include "pages/schedule/EnvDlg.h"

#include <QPushButton>

#include "app/MainForm.h"
#include "app/TavoraApp.h"
#include "widgets/PageLayout.h"

CEnvDlg::CEnvDlg(QWidget* parent) : CMyDialog(TemplateId, parent)
{
    setGeometry(0, 0, 1008, 658);
    AddPendingNote(this, QStringLiteral("Environment"),
                   QStringLiteral("The environment schedule is not available in this version yet."));
    QPushButton* finish = AddClosingButton(this, QStringLiteral("Finish"));
    connect(finish, &QPushButton::clicked, this, [] { theApp()->MainForm()->ShowPage(ModeNavigation, nullptr); });
}

void CEnvDlg::FillEnvironmentList() {}
