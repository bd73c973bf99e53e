#include "app/MainForm.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <cstdio>

#include "app/AboutDlg.h"
#include "app/Commands.h"
#include "app/StepStatus.h"
#include "app/TavoraApp.h"
#include "app/TavoraDlg.h"
#include "pages/boundary/BoundaryDlg.h"
#include "pages/garments/GarmentDlg.h"
#include "pages/human/HumanDlg.h"
#include "pages/schedule/EnvDlg.h"
#include "pages/schedule/SimSettingDlg.h"
#include "pages/schedule/WhatDlg.h"
#include "resources/Bitmaps.h"
#include "widgets/Messages.h"

namespace {

constexpr int WindowWidth = 1010;
constexpr int WindowHeight = 718;

}  // namespace

CMainForm::CMainForm(QWidget* parent) : CMyDialog(TemplateId, parent)
{
    setObjectName(QStringLiteral("MainForm"));
    KeepOpenOnEscape();  // Escape would end the program
    setWindowTitle(QStringLiteral("Tavora"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    BuildMenus();
    move(0, 0);
    setFixedSize(WindowWidth, WindowHeight);
    const int menuHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, WindowWidth, menuHeight);

    // Everything below the menu bar: the header band, the panel and the pages.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    m_client->setGeometry(0, menuHeight, WindowWidth, WindowHeight - menuHeight);
    m_client->installEventFilter(this);

    NavPanel = new CTavoraDlg(m_client);
    NavPanel->setGeometry(0, 0, 1008, 718);

    WhatPage = new CWhatDlg;
    EnvPage = new CEnvDlg;
    HumanPage = new CHumanDlg;
    GarmentPage = new CGarmentDlg;
    BoundaryPage = new CBoundaryDlg;
    SettingsPage = new CSimSettingDlg;
    CMyDialog* const pages[] = {WhatPage, EnvPage, HumanPage, GarmentPage, BoundaryPage, SettingsPage};
    for (CMyDialog* page : pages) {
        const QRect templateRect = page->geometry();
        page->hide();
        page->MakeChildOf(m_client);
        page->setGeometry(templateRect);
        page->hide();
    }
    // The five step pages sit below the header band; the settings page keeps its place.
    for (CMyDialog* page : pages)
        if (page != SettingsPage)
            page->move(page->pos() + QPoint(0, PageOffset));
    WhatPage->setObjectName(QStringLiteral("WhatPage"));
    EnvPage->setObjectName(QStringLiteral("EnvPage"));
    HumanPage->setObjectName(QStringLiteral("HumanPage"));
    GarmentPage->setObjectName(QStringLiteral("GarmentPage"));
    BoundaryPage->setObjectName(QStringLiteral("BoundaryPage"));
    SettingsPage->setObjectName(QStringLiteral("SettingsPage"));

    HeaderBitmap = 187;
    NavPanel->show();
    CurrentMode = RequestedMode = ModeNavigation;
    RequestedPage = nullptr;
    CurrentPage = NavPanel;
}

CMainForm::~CMainForm() = default;

void CMainForm::BuildMenus()
{
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    CTavoraApp* app = theApp();
    auto add = [this, app](QMenu* menu, const QString& text, int id) {
        QAction* action = menu->addAction(text);
        action->setData(id);
        action->setObjectName(QStringLiteral("Command%1").arg(id));
        connect(action, &QAction::triggered, this, [app, id] { app->OnCommand(id); });
        return action;
    };

    QMenu* file = m_menuBar->addMenu(QStringLiteral("File"));
    add(file, QStringLiteral("Load Tavora File"), CmdLoadXml);
    add(file, QStringLiteral("Save Tavora File"), CmdSaveXml);
    file->addSeparator();
    add(file, QStringLiteral("Load Project (*.sdf)..."), CmdLoadProject);
    add(file, QStringLiteral("Save Project (s.sdf)"), CmdSaveProject);

    QMenu* simulation = m_menuBar->addMenu(QStringLiteral("Simulation"));
    add(simulation, QStringLiteral("Simulation Settings..."), CmdSimulationSettings);
    add(simulation, QStringLiteral("Boundary Conditions..."), CmdBoundaryDialog);
    simulation->addSeparator();
    add(simulation, QStringLiteral("Run Simulation"), CmdRunSimulation);
    add(simulation, QStringLiteral("Show Results"), CmdShowResults);

    QMenu* help = m_menuBar->addMenu(QStringLiteral("Help"));
    add(help, QStringLiteral("关于 Tavora(&A)..."), CmdAbout);

    for (QMenu* menu : {file, simulation, help})
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateCommandStates(menu); });
}

void CMainForm::UpdateCommandStates(QMenu* menu)
{
    const CSimulateData& data = theApp()->SimData;
    for (QAction* action : menu->actions()) {
        const int id = action->data().toInt();
        if (id == CmdBoundaryDialog)
            action->setEnabled(BoundaryDialogAvailable(data));
        else if (id == CmdSimulationSettings)
            action->setEnabled(CurrentMode == ModeNavigation);  // pages are entered from the panel only
    }
}

void CMainForm::SetHeaderBitmap(int id)
{
    HeaderBitmap = id;
    m_client->update(0, 0, 1008, PageOffset);
}

void CMainForm::ShowPage(int mode, QWidget* window)
{
    if (!window)
        window = NavPanel;
    if (mode == CurrentMode || m_switchPending)
        return;
    RequestedMode = mode;
    RequestedPage = window;
    // The switch completes once the caller (a button's handler) has returned.
    m_switchPending = true;
    QMetaObject::invokeMethod(this, [this] { FinishPageSwitch(); }, Qt::QueuedConnection);
}

void CMainForm::FinishPageSwitch()
{
    if (CurrentPage)
        CurrentPage->hide();
    if (RequestedPage)
        RequestedPage->show();
    CurrentMode = RequestedMode;
    CurrentPage = RequestedPage;
    m_switchPending = false;
}

void CMainForm::Refresh(std::initializer_list<RefreshStep> steps)
{
    for (RefreshStep step : steps) {
        if (RefreshTrace)
            RefreshTrace(step);
        switch (step) {
        case RefreshStep::StepStatus:
            NavPanel->UpdateStepStatus();
            break;
        case RefreshStep::ScheduleList:
            WhatPage->FillScheduleList();
            break;
        case RefreshStep::EnvironmentList:
            EnvPage->FillEnvironmentList();
            break;
        case RefreshStep::HumanRefresh:
            StartHumanRefresh();
            break;
        case RefreshStep::GarmentRefresh:
            GarmentPage->StartLoadGarmentImages();  // started without a check, as always
            break;
        case RefreshStep::BoundaryRefresh:
            BoundaryPage->RefreshBoundaryPage();
            break;
        }
    }
}

void CMainForm::RefreshPages(int step, bool all)
{
    Refresh({RefreshStep::StepStatus});
    if (step == 1 || all)
        Refresh({RefreshStep::ScheduleList});
    if (step == 2 || all)
        Refresh({RefreshStep::EnvironmentList});
    if (step == 3 || all)
        Refresh({RefreshStep::HumanRefresh});
    if (step == 4 || all) {
        Refresh({RefreshStep::GarmentRefresh});
        if (all)
            Refresh({RefreshStep::BoundaryRefresh});
    }
}

void CMainForm::StartHumanRefresh()
{
    if (!HumanPage->StartRequeryHumanModel())
        Messages::Plain(nullptr, QStringLiteral("create thread error \n"));
}

void CMainForm::RefreshAfterProjectLoad()
{
    Refresh({RefreshStep::StepStatus, RefreshStep::ScheduleList, RefreshStep::EnvironmentList,
             RefreshStep::HumanRefresh, RefreshStep::GarmentRefresh, RefreshStep::BoundaryRefresh});
}

void CMainForm::RefreshAfterXmlLoad()
{
    // The XML load leaves the garment page and the boundary page as they were.
    Refresh({RefreshStep::StepStatus, RefreshStep::ScheduleList, RefreshStep::StepStatus,
             RefreshStep::EnvironmentList, RefreshStep::StepStatus, RefreshStep::HumanRefresh,
             RefreshStep::StepStatus});
}

bool CMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client && event->type() == QEvent::Paint) {
        PaintHeader();
        return true;
    }
    return CMyDialog::eventFilter(watched, event);
}

void CMainForm::PaintHeader()
{
    QPainter painter(m_client);
    painter.fillRect(m_client->rect(), BackgroundColor);
    painter.drawPixmap(0, 0, TavoraBitmap(186));
    painter.drawPixmap(0, 0, TavoraBitmap(HeaderBitmap));
    painter.end();

    if (!m_firstPaintReported) {
        m_firstPaintReported = true;
        CTavoraApp* app = theApp();
        if (app->MeasureStartup) {
            // The panel paints after the client area; report once the whole window is on screen.
            QTimer::singleShot(0, this, [this, app] {
                std::printf("first window painted after %lld ms\n",
                            static_cast<long long>(app->StartupElapsedMs()));
                std::fflush(stdout);
                done(0);
            });
        }
    }
}
