// The run of a case: stages one after another, progress, saved results, balances.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "core/physics/Engine.h"
#include "core/physics/Moisture.h"
#include "core/results/ResultsWriter.h"
#include "model/SimulationRun.h"

namespace {

using tavora::physics::Engine;

// Progress calls per run, besides the first and the last.
constexpr int ProgressCalls = 400;

void Report(const SimulationOptions& options, long long current, long long total, const std::string& text)
{
    if (!options.Progress)
        return;
    // The progress function counts in 32-bit integers: very long runs report in coarser units.
    long long scale = 1;
    while (total / scale > 2000000000LL)
        scale *= 10;
    options.Progress(int(current / scale), int(total / scale), text.c_str());
}

std::string StageName(const StageType& stage)
{
    return std::string(stage.StageName, strnlen(stage.StageName, sizeof stage.StageName));
}

void FillBalances(const Engine& engine, SimulationSummary* summary)
{
    const tavora::physics::RunTally& t = engine.Tally();
    summary->EnergyIn = t.Production + t.Heater + t.Absorbed;
    summary->EnergyOut = t.Respiration + t.DryLoss + t.LatentLoss;
    summary->EnergyStored = t.BodyStored + t.ClothingSensible + t.PcmLatent + t.VapourLatent - t.SorptionExcess;
    double residual = summary->EnergyIn - summary->EnergyOut - summary->EnergyStored;
    summary->EnergyBalanceError = summary->EnergyIn > 0 ? std::fabs(residual) / summary->EnergyIn : 0.0;
    summary->SweatProduced = t.SweatProduced * 1000.0;
    summary->Evaporated = t.EvaporatedOut * 1000.0;
    summary->ClothingVapourGain = t.VapourStored * 1000.0;
    summary->FibreWaterGain = t.BoundWater * 1000.0;
    summary->SkinLiquid = engine.SkinLiquid() * 1000.0;
    double water = summary->SweatProduced - summary->Evaporated - summary->ClothingVapourGain -
                   summary->FibreWaterGain - summary->SkinLiquid;
    summary->WaterBalanceError = summary->SweatProduced > 0 ? std::fabs(water) / summary->SweatProduced : 0.0;
}

SimulationSummary Run(const CSimulateData& data, const SimulationOptions& options)
{
    SimulationSummary summary;
    auto wallStart = std::chrono::steady_clock::now();
    const BodyParameters& parameters = options.Body ? *options.Body : DefaultBodyParameters();
    auto engine = std::make_unique<Engine>(parameters);
    std::string problem;
    if (!engine->Setup(data, &problem)) {
        summary.Status = SimulationRefused;
        summary.Refusal = RefusedCase;
        summary.Message = problem;
        return summary;
    }
    std::string directory = options.OutputDirectory;
    if (directory.empty())
        directory.assign(data.SimDir, strnlen(data.SimDir, sizeof data.SimDir));
    if (options.WriteResults && directory.empty()) {
        summary.Status = SimulationRefused;
        summary.Refusal = RefusedCase;
        summary.Message = "No simulation files directory: set it in the simulation settings.";
        return summary;
    }
    double dt = engine->TimeStep;
    std::vector<long long> stageSteps;
    std::vector<tavora::results::StageInfo> stages;
    long long total = 0;
    double start = 0;
    for (std::size_t i = 0; i < engine->Stages().size(); ++i) {
        long long steps = std::max(1LL, (long long)std::llround(engine->Stages()[i].DurationSeconds / dt));
        stageSteps.push_back(steps);
        stages.push_back({StageName(*data.Stages[i]), start, steps * dt});
        start += steps * dt;
        total += steps;
    }
    tavora::results::ResultsWriter writer;
    if (options.WriteResults) {
        using Writer = tavora::results::ResultsWriter;
        Writer::OpenResult opened = writer.Open(directory, data, stages, &problem);
        switch (opened) {
        case Writer::Opened: break;
        case Writer::FolderInUse:
        case Writer::FolderNotResults:
            summary.Status = SimulationRefused;
            summary.Refusal = opened == Writer::FolderInUse ? RefusedFolderInUse : RefusedFolderNotResults;
            summary.Message = problem;
            return summary;
        case Writer::OpenFailed:
            summary.Status = SimulationFailed;
            summary.Message = problem;
            return summary;
        }
    }
    long long saveEvery = std::max(1LL, (long long)std::llround(engine->SaveInterval / dt));
    long long reportEvery = std::max(1LL, total / ProgressCalls);
    long long step = 0;
    bool writeFailed = false;
    auto save = [&](double time) {
        SimulationSample sample = engine->Sample(time);
        if (options.WriteResults && !writer.Write(sample, engine->ClothingPoints()))
            writeFailed = true;
        if (options.Observer)
            options.Observer(sample);
    };
    bool cancelled = false;
    for (std::size_t i = 0; i < stageSteps.size() && !cancelled && !writeFailed; ++i) {
        engine->BeginStage(i);
        if (i == 0)
            save(0.0);
        std::string label = "Stage " + std::to_string(i + 1) + "/" + std::to_string(stageSteps.size()) + " " +
                            stages[i].Name + ": ";
        for (long long k = 0; k < stageSteps[i]; ++k) {
            if (options.Cancel && options.Cancel->load(std::memory_order_relaxed)) {
                cancelled = true;
                break;
            }
            engine->Step(dt);
            ++step;
            if (step % saveEvery == 0 || k + 1 == stageSteps[i])
                save(step * dt);
            if (writeFailed)
                break;
            if (step % reportEvery == 0 && step < total) {
                char text[160];
                std::snprintf(text, sizeof text, "%.1f of %.1f min, core %.2f C, mean skin %.2f C",
                              (step * dt - stages[i].StartSeconds) / 60.0, stages[i].DurationSeconds / 60.0,
                              engine->Person().T[SegmentTrunk][LayerCore], engine->Person().MeanSkinTemperature());
                Report(options, step, total, label + text);
            }
        }
    }
    summary.Steps = step;
    summary.SimulatedSeconds = step * dt;
    summary.Final = engine->Sample(step * dt);
    FillBalances(*engine, &summary);
    summary.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (writeFailed) {
        summary.Status = SimulationFailed;
        summary.Message = "The results could not be written into \"" + directory + "\": " + writer.Failure() + ".";
    } else if (cancelled) {
        summary.Status = SimulationCancelled;
        summary.Message = "Simulation cancelled.";
    } else {
        summary.Status = SimulationCompleted;
        char text[200];
        std::snprintf(text, sizeof text, "Simulation finished: %.1f min in %.1f s; core %.2f C, mean skin %.2f C",
                      summary.SimulatedSeconds / 60.0, summary.WallSeconds,
                      summary.Final.NodeTemperature[SegmentTrunk][LayerCore], summary.Final.MeanSkinTemperature);
        summary.Message = text;
    }
    if (options.WriteResults && !writer.Close(summary) && summary.Status == SimulationCompleted) {
        summary.Status = SimulationFailed;
        summary.Message = "The results could not be completed in \"" + directory + "\": " + writer.Failure() + ".";
    }
    if (summary.Status == SimulationCompleted)
        Report(options, total, total, summary.Message);
    else
        Report(options, step, total, summary.Message);
    return summary;
}

}  // namespace

std::string SimulationCaseProblem(const CSimulateData& data)
{
    try {
        Engine engine(DefaultBodyParameters());
        std::string problem;
        if (!engine.Setup(data, &problem))
            return problem;
        if (!data.SimDir[0])
            return "No simulation files directory: set it in the simulation settings.";
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

SimulationSummary RunSimulation(const CSimulateData& data, const SimulationOptions& options)
{
    try {
        return Run(data, options);
    } catch (const std::bad_alloc&) {
        SimulationSummary summary;
        summary.Message = "Not enough memory for this simulation.";
        return summary;
    } catch (const std::exception& e) {
        SimulationSummary summary;
        summary.Message = std::string("The simulation failed: ") + e.what();
        return summary;
    }
}

const char* TavoraCoreVersion() { return "1.0"; }
