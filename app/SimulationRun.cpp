#include "app/SimulationRun.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <chrono>
#include <cstring>

#include "app/MainForm.h"
#include "app/TavoraApp.h"
#include "app/TavoraDlg.h"
#include "app/TextConversion.h"
#include "model/SimulateData.h"
#include "widgets/Messages.h"

namespace {

// Runs f on the UI thread and waits, or at once when already there.
template <typename F>
void OnUiThreadAndWait(QObject* context, F f)
{
    if (QThread::currentThread() == context->thread())
        f();
    else
        QMetaObject::invokeMethod(context, f, Qt::BlockingQueuedConnection);
}

}  // namespace

QStringList MissingForRun(const CSimulateData& data)
{
    QStringList missing;
    if (data.Stages.empty())
        missing << QStringLiteral("the schedule has no stage (step 1. What To Do)");
    for (const auto& stage : data.Stages) {
        const QString name = AnsiToWide(stage->StageName);
        if (!stage->EnvironmentSet)
            missing << QStringLiteral("stage \"%1\" has no environment (step 2. ENVIRONMENT)").arg(name);
        if (!(stage->Duration > 0))
            missing << QStringLiteral("stage \"%1\" has no duration (step 1. What To Do)").arg(name);
    }
    if (data.SimDir[0] == '\0')
        missing << QStringLiteral("no simulation files directory is set (Simulation Settings)");
    return missing;
}

CSimulationRun::CSimulationRun() = default;

CSimulationRun::~CSimulationRun()
{
    StopAndWait();
}

bool CSimulationRun::Start(QWidget* owner)
{
    if (m_running) {
        Messages::Warning(owner, QStringLiteral("A simulation is already running. Wait until it has finished."));
        return false;
    }
    CTavoraApp* app = theApp();
    const QStringList missing = MissingForRun(app->SimData);
    if (!missing.isEmpty()) {
        Messages::Warning(owner, QStringLiteral("The simulation cannot start:\n- %1").arg(missing.join(QStringLiteral("\n- "))));
        return false;
    }
    if (m_thread.joinable())
        m_thread.join();  // the previous run has ended; its thread is done

    m_case = std::make_unique<CSimulateData>();
    m_case->CopyFrom(app->SimData);
    m_cancel = false;
    m_running = true;

    CTavoraDlg* panel = app->MainForm()->NavPanel;
    panel->ShowRunControls();
    m_thread = std::thread([this] { Work(); });
    return true;
}

void CSimulationRun::Work()
{
    m_case->HumanSimulation(SimulationProgress, &m_cancel);
    m_running = false;
}

void CSimulationRun::StopAndWait()
{
    if (!m_thread.joinable())
        return;
    m_cancel = true;
    // The worker may be waiting for the UI thread to show its progress: keep serving it.
    while (m_running) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_thread.join();
}

int SimulationProgress(int current, int total, void* text)
{
    CTavoraApp* app = theApp();
    CTavoraDlg* panel = app->MainForm() ? app->MainForm()->NavPanel : nullptr;
    const char* ansi = static_cast<const char*>(text);
    const QString status = ansi ? QString::fromLocal8Bit(ansi) : QString();
    if (panel)
        OnUiThreadAndWait(panel, [panel, current, total, status] { panel->ShowRunProgress(current, total, status); });
    if (total != 0 && current == total) {
        app->SimulationFinished = true;
        if (panel)
            panel->UpdateStepStatus();
    }
    return 0;
}
