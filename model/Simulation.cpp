#include "model/SimulateData.h"
#include "model/SimulationRun.h"

int CSimulateData::HumanSimulation(ProgressFunction progress) { return HumanSimulation(progress, nullptr); }

int CSimulateData::HumanSimulation(ProgressFunction progress, const std::atomic<bool>* cancel)
{
    SimulationOptions options;
    options.Progress = progress;
    options.Cancel = cancel;
    SimulationSummary summary = RunSimulation(*this, options);
    if (summary.Status == SimulationRefused && progress) {
        // The status line shows why nothing ran.
        std::string text = "Simulation not started: " + summary.Message;
        progress(0, 0, text.data());
    }
    return summary.Status;
}
