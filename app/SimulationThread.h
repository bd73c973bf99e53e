// A simulation run: the case is copied when the run starts and simulated on a worker thread,
// so the pages stay usable; the core's progress reaches the navigation panel's status line and
// progress bar on the UI thread.
#pragma once

#include <QString>
#include <atomic>
#include <memory>
#include <thread>

class CSimulateData;
class QWidget;

class CSimulationThread {
public:
    CSimulationThread();
    ~CSimulationThread(); // stops a run under way and waits for it

    // Starts a run of a copy of the case, or says why not (one run at a time; a case that
    // lacks something). Returns whether a run started.
    bool Start(QWidget* owner);
    bool Running() const { return m_running; }

    // Asks a run under way to stop and waits for its thread, serving the UI meanwhile.
    void StopAndWait();

private:
    void Work();

    std::unique_ptr<CSimulateData> m_case;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_cancel{false};
};

// The progress function handed to the core: (current step, total steps, ANSI status text).
int SimulationProgress(int current, int total, void* text);
