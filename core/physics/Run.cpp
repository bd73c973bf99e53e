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
#include <tuple>
#include <utility>
#include <vector>

#include "core/files/RecordFields.h"
#include "core/physics/Engine.h"
#include "core/physics/Moisture.h"
#include "core/physics/StepControl.h"
#include "core/results/ResultsWriter.h"
#include "model/SimulationRun.h"

namespace {

using tavora::physics::Engine;
using tavora::physics::StepControl;

// Progress calls per run, besides the first and the last.
constexpr int ProgressCalls = 400;

// The progress function counts in 32-bit integers: very long runs report in coarser units.
std::pair<int, int> ProgressUnits(long long current, long long total)
{
    long long scale = 1;
    while (total / scale > 2000000000LL)
        scale *= 10;
    return {int(current / scale), int(total / scale)};
}

void Report(const SimulationOptions& options, long long current, long long total, const std::string& text)
{
    if (!options.Progress)
        return;
    const auto [units, all] = ProgressUnits(current, total);
    options.Progress(units, all, text.c_str());
}

std::string StageName(const StageType& stage)
{
    return std::string(stage.StageName, strnlen(stage.StageName, sizeof stage.StageName));
}

// No real case comes near these. The settings page's step is 0.01 s: a day is 8.6 million steps,
// some 2.5 hours of a core; a day saved every second with three layers of 20 points on every
// segment writes about 4 GB.
constexpr double MaxRunSteps = 1e8;
constexpr double MaxResultBytes = 8.0 * 1024 * 1024 * 1024;
// Values per saved instant as the results writer prints them, at some 12 bytes each (%.10g and a
// comma): body.csv and comfort.csv one row, clothing.csv a row per grid point.
constexpr double BytesPerValue = 12;
constexpr double BodyValues = 2 + SegmentCount * BodyLayerCount + 8 + 5 * SegmentCount;
constexpr double ComfortValues = 7, ClothingPointValues = 13;

// Steps of every stage; a message instead when the run would take more steps, or write more
// results, than any case needs (a nanosecond step, a stage of a billion minutes).
std::string PlanRun(const Engine& engine, bool writeResults, std::vector<long long>* stageSteps)
{
    const double dt = engine.TimeStep;
    const double saveEvery = std::max(1.0, std::round(engine.SaveInterval / dt));
    double total = 0, bytes = 0, seconds = 0;
    for (const auto& stage : engine.Stages()) {
        const double steps = std::max(1.0, std::round(stage.DurationSeconds / dt));
        double points = 0;
        for (const auto& segment : stage.Segments)
            points += double(segment.Layers.size()) * engine.FabricPoints();
        total += steps;
        seconds += stage.DurationSeconds;
        bytes += (steps / saveEvery + 1) * (BodyValues + ComfortValues + points * ClothingPointValues) *
                 BytesPerValue;
    }
    char text[300];
    if (total > MaxRunSteps) {
        std::snprintf(
            text, sizeof text,
            "The stages last %.10g min in all: at a time step of %.10g s that is %.3g steps, more than "
            "the %.0f a run may take. Choose a larger time step or shorter stages.",
            seconds / 60.0, dt, total, MaxRunSteps);
        return text;
    }
    if (writeResults && bytes > MaxResultBytes) {
        std::snprintf(
            text, sizeof text,
            "The results would take some %.1f GiB, more than the %.0f GiB a run may write. Save less "
            "often (now every %.10g s) or use fewer grid points.",
            bytes / (1024.0 * 1024 * 1024), MaxResultBytes / (1024.0 * 1024 * 1024), saveEvery * dt);
        return text;
    }
    stageSteps->clear();
    for (const auto& stage : engine.Stages())
        stageSteps->push_back(std::max(1LL, std::llround(stage.DurationSeconds / dt)));
    return {};
}

// Whether the case can run, in the order that keeps each test safe: its numbers first (the engine
// converts them), then what the engine needs, then the size of the run.
std::string Prepare(Engine& engine, const CSimulateData& data, bool writeResults,
                    std::vector<long long>* stageSteps)
{
    std::string problem = tavora::files::RunValueProblem(data);
    if (!problem.empty() || !engine.Setup(data, &problem))
        return problem;
    return PlanRun(engine, writeResults, stageSteps);
}

std::string NonFiniteMessage(const std::string& what, const SimulationSample& x, const CSimulateData& data)
{
    char when[80];
    std::snprintf(when, sizeof when, " at %.10g min", x.Time / 60.0);
    std::string stage;
    if (x.Stage >= 0 && std::size_t(x.Stage) < data.Stages.size())
        stage = " (stage " + std::to_string(x.Stage + 1) + " \"" + StageName(*data.Stages[x.Stage]) + "\")";
    return "The simulation failed: " + what + " is no longer a finite number" + when + stage + ".";
}

// The first quantity of a saved instant that is not a finite number, or empty. Checked once per
// saved instant: a state gone NaN or infinite stays so, and the run must not report it completed.
std::string NonFiniteQuantity(const SimulationSample& x)
{
    using tavora::files::SegmentNames;
    static const char* const layers[BodyLayerCount] = {"core", "muscle", "fat", "skin"};
    for (int s = 0; s < SegmentCount; ++s)
        for (int l = 0; l < BodyLayerCount; ++l)
            if (!std::isfinite(x.NodeTemperature[s][l]))
                return std::string("the ") + SegmentNames[s] + " " + layers[l] + " temperature";
    const std::pair<const char*, double> body[] = {{"the blood temperature", x.BloodTemperature},
                                                   {"the metabolism", x.Metabolism},
                                                   {"the sweat rate", x.SweatRate},
                                                   {"the dripped sweat", x.Dripped},
                                                   {"the respiratory heat loss", x.Respiration}};
    for (const auto& [name, value] : body)
        if (!std::isfinite(value))
            return name;
    const std::pair<const char*, const double*> skin[] = {{"evaporative heat loss", x.EvaporativeLoss},
                                                          {"dry heat loss", x.DryLoss},
                                                          {"skin blood flow", x.SkinBloodFlow},
                                                          {"sweat on the skin", x.SkinLiquid},
                                                          {"liquid water in the clothing", x.FabricLiquid}};
    for (const auto& [name, values] : skin)
        for (int s = 0; s < SegmentCount; ++s)
            if (!std::isfinite(values[s]))
                return std::string("the ") + name + " of the " + SegmentNames[s];
    const std::pair<const char*, const std::vector<double>*> clothing[] = {
        {"temperature", x.LayerTemperature},
        {"humidity", x.LayerHumidity},
        {"regain", x.LayerRegain},
        {"melted fraction", x.LayerMelted}};
    for (const auto& [name, segments] : clothing)
        for (int s = 0; s < SegmentCount; ++s)
            for (std::size_t l = 0; l < segments[s].size(); ++l)
                if (!std::isfinite(segments[s][l]))
                    return std::string("the mean ") + name + " of clothing layer " + std::to_string(l + 1) +
                           " on the " + SegmentNames[s];
    return {};
}

void FillBalances(const Engine& engine, SimulationSummary* summary)
{
    const tavora::physics::RunTally& t = engine.Tally();
    summary->EnergyIn = t.Production + t.Heater + t.Absorbed;
    summary->EnergyOut = t.Respiration + t.DryLoss + t.LatentLoss;
    summary->EnergyStored =
        t.BodyStored + t.ClothingSensible + t.PcmLatent + t.VapourLatent - t.SorptionExcess;
    double residual = summary->EnergyIn - summary->EnergyOut - summary->EnergyStored;
    summary->EnergyBalanceError = summary->EnergyIn > 0 ? std::fabs(residual) / summary->EnergyIn : 0.0;
    summary->SweatProduced = t.SweatProduced * 1000.0;
    summary->Evaporated = t.EvaporatedOut * 1000.0;
    summary->ClothingVapourGain = t.VapourStored * 1000.0;
    summary->FibreWaterGain = t.BoundWater * 1000.0;
    summary->SkinLiquid = engine.SkinLiquid() * 1000.0;
    summary->Dripped = t.Dripped * 1000.0;
    summary->FabricLiquidGain = t.FabricLiquid * 1000.0;
    summary->RainTaken = t.RainTaken * 1000.0;
    double water = summary->SweatProduced + summary->RainTaken - summary->Evaporated -
                   summary->ClothingVapourGain - summary->FibreWaterGain - summary->FabricLiquidGain -
                   summary->SkinLiquid - summary->Dripped;
    double turnover = summary->SweatProduced + summary->RainTaken;
    summary->WaterBalanceError = turnover > 0 ? std::fabs(water) / turnover : 0.0;
    summary->ContaminantInitial = t.ContaminantInitial * 1000.0;
    summary->ContaminantHeld = engine.ContaminantHeld(false) * 1000.0;
    summary->ContaminantSkinSide = engine.ContaminantHeld(true) * 1000.0;
    summary->ContaminantDripped = t.ContaminantDripped * 1000.0;
    summary->ContaminantTakenOff = t.ContaminantTakenOff * 1000.0;
    double contaminant = summary->ContaminantInitial - summary->ContaminantHeld -
                         summary->ContaminantDripped - summary->ContaminantTakenOff;
    summary->ContaminantBalanceError =
        summary->ContaminantInitial > 0 ? std::fabs(contaminant) / summary->ContaminantInitial : 0.0;
}

SimulationSummary Run(const CSimulateData& data, const SimulationOptions& options)
{
    SimulationSummary summary;
    auto wallStart = std::chrono::steady_clock::now();
    const BodyParameters& parameters = options.Body ? *options.Body : DefaultBodyParameters();
    auto engine = std::make_unique<Engine>(parameters);
    std::vector<long long> stageSteps;
    std::string problem = Prepare(*engine, data, options.WriteResults, &stageSteps);
    if (!problem.empty()) {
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
    std::vector<tavora::results::StageInfo> stages;
    long long total = 0;
    double start = 0;
    for (std::size_t i = 0; i < engine->Stages().size(); ++i) {
        long long steps = stageSteps[i];
        stages.push_back({StageName(*data.Stages[i]), start, steps * dt});
        start += steps * dt;
        total += steps;
    }
    tavora::results::ResultsWriter writer;
    if (options.WriteResults) {
        using Writer = tavora::results::ResultsWriter;
        Writer::OpenResult opened = writer.Open(directory, data, stages, &problem);
        switch (opened) {
        case Writer::Opened:
            break;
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
    // Time counts in whole time steps (ticks) from the start of the run. A fixed-step run takes
    // one tick a step; a run with step control takes steps of whole ticks that end on every saved
    // instant and stage boundary, so both save at the same instants, tick·dt to the bit.
    long long tick = 0, step = 0;
    const bool controlled = engine->ControlsStep();
    StepControl control(*engine, parameters, dt);
    bool writeFailed = false;
    std::string nonFinite; // what stopped being a number, and when
    auto save = [&](double time) {
        SimulationSample sample = engine->Sample(time);
        if (std::string what = NonFiniteQuantity(sample); !what.empty()) {
            nonFinite = NonFiniteMessage(what, sample, data);
            return;
        }
        if (options.WriteResults && !writer.Write(sample, engine->ClothingPoints()))
            writeFailed = true;
        if (options.Observer)
            options.Observer(sample);
    };
    bool cancelled = false, stopped = false;
    auto running = [&] { return !cancelled && !stopped && !writeFailed && nonFinite.empty(); };
    // The next saved instant and the next progress report, in ticks: the first multiple of their
    // interval after the present tick. No step passes a saved instant (a controlled step ends on
    // it), so a step ends on one exactly when it reaches nextSave; a report is due when a step
    // reaches or passes nextReport. Kept as counts so that a step needs no division.
    long long nextSave = saveEvery, nextReport = reportEvery;
    for (std::size_t i = 0; i < stageSteps.size() && running(); ++i) {
        engine->BeginStage(i);
        if (i == 0)
            save(0.0);
        std::string label = "Stage " + std::to_string(i + 1) + "/" + std::to_string(stageSteps.size()) + " " +
                            stages[i].Name + ": ";
        const long long stageEnd = tick + stageSteps[i];
        control.BeginStage();
        while (tick < stageEnd && running()) {
            if (options.Cancel && options.Cancel->load(std::memory_order_relaxed)) {
                cancelled = true;
                break;
            }
            if (options.MaxSteps > 0 && step >= options.MaxSteps) {
                stopped = true;
                break;
            }
            long long length = 1;
            if (controlled) {
                length = control.Step(std::min(stageEnd, nextSave) - tick);
                if (length == 0)
                    continue; // too large an error: tried again with a shorter step
            } else {
                engine->Step(dt);
            }
            tick += length;
            ++step;
            const bool saveInstant = tick == nextSave;
            if (saveInstant)
                nextSave += saveEvery;
            if (saveInstant || tick == stageEnd)
                save(tick * dt);
            const bool reportDue = tick >= nextReport;
            if (reportDue)
                nextReport = (tick / reportEvery + 1) * reportEvery;
            // The report's text only where someone takes it (a run without a window or a
            // console, as the benchmarks' and the batch runs', has no one).
            if (reportDue && running() && tick < total && (options.Progress || options.ProgressState)) {
                char text[160];
                std::snprintf(text, sizeof text, "%.1f of %.1f min, core %.2f C, mean skin %.2f C",
                              (tick * dt - stages[i].StartSeconds) / 60.0, stages[i].DurationSeconds / 60.0,
                              engine->Person().T[SegmentTrunk][LayerCore],
                              engine->Person().MeanSkinTemperature());
                Report(options, tick, total, label + text);
                if (options.ProgressState) {
                    RunProgressState state;
                    std::tie(state.Current, state.Total) = ProgressUnits(tick, total);
                    state.Stage = int(i);
                    state.StageCount = int(stageSteps.size());
                    state.StageName = stages[i].Name;
                    state.StageMinutes = (tick * dt - stages[i].StartSeconds) / 60.0;
                    state.StageLength = stages[i].DurationSeconds / 60.0;
                    state.CoreTemperature = engine->Person().T[SegmentTrunk][LayerCore];
                    state.MeanSkinTemperature = engine->Person().MeanSkinTemperature();
                    options.ProgressState(state);
                }
            }
        }
    }
    summary.Steps = step;
    summary.SimulatedSeconds = tick * dt;
    summary.Final = engine->Sample(tick * dt);
    if (std::string what = NonFiniteQuantity(summary.Final); nonFinite.empty() && !what.empty())
        nonFinite = NonFiniteMessage(what, summary.Final, data);
    FillBalances(*engine, &summary);
    summary.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (writeFailed) {
        summary.Status = SimulationFailed;
        summary.Message =
            "The results could not be written into \"" + directory + "\": " + writer.Failure() + ".";
    } else if (!nonFinite.empty()) {
        summary.Status = SimulationFailed;
        summary.Message = nonFinite;
    } else if (cancelled) {
        summary.Status = SimulationCancelled;
        summary.Message = "Simulation cancelled.";
    } else if (stopped) {
        summary.Status = SimulationCancelled;
        summary.Message =
            "Simulation stopped after " + std::to_string(step) + " steps, as the options asked.";
    } else {
        summary.Status = SimulationCompleted;
        char text[200];
        std::snprintf(
            text, sizeof text, "Simulation finished: %.1f min in %.1f s; core %.2f C, mean skin %.2f C",
            summary.SimulatedSeconds / 60.0, summary.WallSeconds,
            summary.Final.NodeTemperature[SegmentTrunk][LayerCore], summary.Final.MeanSkinTemperature);
        summary.Message = text;
    }
    if (options.WriteResults && !writer.Close(summary) && summary.Status == SimulationCompleted) {
        summary.Status = SimulationFailed;
        summary.Message =
            "The results could not be completed in \"" + directory + "\": " + writer.Failure() + ".";
    }
    if (summary.Status == SimulationCompleted)
        Report(options, total, total, summary.Message);
    else
        Report(options, tick, total, summary.Message);
    return summary;
}

} // namespace

std::string SimulationCaseProblem(const CSimulateData& data)
{
    try {
        Engine engine(DefaultBodyParameters());
        std::vector<long long> stageSteps;
        if (std::string problem = Prepare(engine, data, true, &stageSteps); !problem.empty())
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

const char* TavoraCoreVersion()
{
    return "1.0";
}
