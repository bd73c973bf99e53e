#include "pages/schedule/WhatDlg.h"

#include <QPushButton>

#include "app/MainForm.h"
#include "app/TavoraApp.h"
#include "widgets/PageLayout.h"

CWhatDlg::CWhatDlg(QWidget* parent) : CMyDialog(TemplateId, parent)
{
    setGeometry(0, 0, 1008, 658);
    AddPendingNote(this, QStringLiteral("What To Do"),
                   QStringLiteral("The activity schedule is not available in this version yet."));
    QPushButton* finish = AddClosingButton(this, QStringLiteral("Finish"));
    connect(finish, &QPushButton::clicked, this, [] { theApp()->MainForm()->ShowPage(ModeNavigation, nullptr); });
}

void CWhatDlg::FillScheduleList() {}
