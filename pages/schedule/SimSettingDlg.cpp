#include "pages/schedule/SimSettingDlg.h"

#include <QPushButton>

#include "app/MainForm.h"
#include "app/TavoraApp.h"
#include "widgets/DialogUnits.h"
#include "widgets/PageLayout.h"

CSimSettingDlg::CSimSettingDlg(QWidget* parent) : CMyDialog(TemplateId, parent)
{
    // 321 x 361 dialog units, centred under the header band of the 1008-pixel window.
    setGeometry(DialogRect(175, 41, 321, 361));
    AddPendingNote(this, QStringLiteral("Simulation settings"),
                   QStringLiteral("The simulation settings are not available in this version yet."));
    QPushButton* finish = AddClosingButton(this, QStringLiteral("Finish"));
    connect(finish, &QPushButton::clicked, this, [] { theApp()->MainForm()->ShowPage(ModeNavigation, nullptr); });
}
