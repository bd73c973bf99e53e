// The run as a whole: balances, convergence, results files, progress, refusal and cancel.
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/BodyParameters.h"
#include "model/SimulationRun.h"
#include "tests/core/physics/CaseBuilder.h"

using namespace tavora::test;
namespace fs = std::filesystem;

namespace {

SimulationSummary RunInMemory(const CSimulateData& data)
{
    SimulationOptions options;
    options.WriteResults = false;
    return RunSimulation(data, options);
}

struct Temp {
    fs::path Path;
    Temp()
        : Path(fs::temp_directory_path() / ("tavora-run-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this))))
    {
        fs::remove_all(Path);
    }
    ~Temp() { fs::remove_all(Path); }
};

int Lines(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        ++n;
    return n;
}

struct ProgressLog {
    static inline int Calls = 0, LastCurrent = -1, LastTotal = -1;
    static inline std::string LastText;
    static int Record(int current, int total, void* text)
    {
        ++Calls;
        LastCurrent = current;
        LastTotal = total;
        LastText = static_cast<const char*>(text);
        return 0;
    }
};

} // namespace

TEST(Run, EnergyAndWaterBalancesClose)
{
    auto data = ReferenceCase(1, 5, 8);
    SimulationSummary s = RunInMemory(*data);
    ASSERT_EQ(s.Status, SimulationCompleted) << s.Message;
    std::printf(
        "energy: in %.0f J, out %.0f J, stored %.0f J, error %.2e; water: sweat %.2f g, evaporated %.2f g, "
        "vapour held %.3f g, fibres %.3f g, skin liquid %.3f g, error %.2e\n",
        s.EnergyIn, s.EnergyOut, s.EnergyStored, s.EnergyBalanceError, s.SweatProduced, s.Evaporated,
        s.ClothingVapourGain, s.FibreWaterGain, s.SkinLiquid, s.WaterBalanceError);
    // The scheme conserves both to rounding (measured 1e-12 and 1e-14): a missing or misplaced term
    // of the order of a watt shows far above this.
    EXPECT_LT(s.EnergyBalanceError, 1e-9);
    EXPECT_LT(s.WaterBalanceError, 1e-9);
    EXPECT_GT(s.SweatProduced, 10.0);
    EXPECT_GT(std::fabs(s.FibreWaterGain), 0.01);
}

// Reference: 1 s, 5 fabric and 8 fibre points. Halving the step and doubling the grids move the
// core and mean skin by less than 0.02 K; a step of 30 s stays within 0.1 K.
// The engine solves the columns of one size side by side: garments of three, one and two layers
// on different segments make three sizes, each of which must be solved as its own.
TEST(Run, BalancesCloseWithColumnsOfDifferentSizes)
{
    auto data = NewCase(1, 60);
    AddStage(*data, {"Walk", 30, 60, 1.0, 150, 5});
    int cotton = AddFabric(*data, {0, 0.05});
    int wool = AddFabric(*data, {4, 0.2, 0.85});
    int shell = AddFabric(*data, {3, 0.04, 0.7});
    Wear(*data, {cotton, wool, shell}, 0x07);
    Wear(*data, {wool}, 0x08);
    Wear(*data, {cotton, shell}, 0x30);
    SimulationSummary s = RunInMemory(*data);
    ASSERT_EQ(s.Status, SimulationCompleted) << s.Message;
    EXPECT_LT(s.EnergyBalanceError, 1e-9);
    EXPECT_LT(s.WaterBalanceError, 1e-9);
}

TEST(Run, ResultsConvergeAsStepAndGridsShrink)
{
    auto result = [](double dt, int grid, int fiber) {
        SimulationSummary s = RunInMemory(*ReferenceCase(dt, grid, fiber));
        EXPECT_EQ(s.Status, SimulationCompleted) << s.Message;
        return std::make_pair(s.Final.NodeTemperature[SegmentTrunk][LayerCore], s.Final.MeanSkinTemperature);
    };
    auto ref = result(1, 5, 8);
    auto half = result(0.5, 5, 8);
    auto fine = result(1, 10, 16);
    auto coarse = result(30, 5, 8);
    std::printf("core/skin: ref %.4f/%.4f, dt/2 %.4f/%.4f, grids x2 %.4f/%.4f, dt 30 s %.4f/%.4f\n",
                ref.first, ref.second, half.first, half.second, fine.first, fine.second, coarse.first,
                coarse.second);
    EXPECT_NEAR(half.first, ref.first, 0.02);
    EXPECT_NEAR(half.second, ref.second, 0.02);
    EXPECT_NEAR(fine.first, ref.first, 0.02);
    EXPECT_NEAR(fine.second, ref.second, 0.02);
    EXPECT_NEAR(coarse.first, ref.first, 0.1);
    EXPECT_NEAR(coarse.second, ref.second, 0.1);
}

TEST(Run, WritesResultsAndReportsProgressToTheEnd)
{
    Temp dir;
    auto data = ReferenceCase(10, 3, 4);
    std::snprintf(data->SimDir, sizeof data->SimDir, "%s", dir.Path.string().c_str());
    ProgressLog::Calls = 0;
    ASSERT_EQ(data->HumanSimulation(&ProgressLog::Record), SimulationCompleted);
    EXPECT_GT(ProgressLog::Calls, 10);
    EXPECT_EQ(ProgressLog::LastCurrent, ProgressLog::LastTotal);
    EXPECT_EQ(ProgressLog::LastTotal, 240);
    EXPECT_NE(ProgressLog::LastText.find("finished"), std::string::npos);
    // 40 min saved every 60 s: 41 rows and the header.
    EXPECT_EQ(Lines(dir.Path / "body.csv"), 42);
    EXPECT_EQ(Lines(dir.Path / "comfort.csv"), 42);
    // Five segments of three layers of three points.
    EXPECT_EQ(Lines(dir.Path / "clothing.csv"), 1 + 41 * 5 * 3 * 3);
    std::ifstream meta(dir.Path / "run.json");
    nlohmann::json doc = nlohmann::json::parse(meta);
    EXPECT_EQ(doc["status"], "completed");
    EXPECT_EQ(doc["stages"][1]["name"], "Walk");
    EXPECT_EQ(doc["stages"][1]["start_s"], 1200.0);
    EXPECT_EQ(doc["steps"], 240);
}

// A run reports its progress 400 times: 2 400 fixed steps report at every sixth, the last at the
// end, with the steps done so far.
TEST(Run, ReportsProgressAtEqualIntervals)
{
    std::vector<int> currents;
    SimulationOptions options;
    options.WriteResults = false;
    options.Progress = [&currents](int current, int, const char*) {
        currents.push_back(current);
        return 0;
    };
    ASSERT_EQ(RunSimulation(*ReferenceCase(1, 3, 4), options).Status, SimulationCompleted);
    ASSERT_EQ(currents.size(), 400u);
    for (std::size_t k = 0; k < currents.size(); ++k)
        EXPECT_EQ(currents[k], 6 * int(k + 1)) << "report " << k;
}

// Two runs at once, each with its own progress function and state: neither sees the other's.
TEST(Run, ProgressGoesToTheRunsOwnFunction)
{
    struct Seen {
        int Calls = 0, LastTotal = -1;
        std::string LastText;
    };
    auto run = [](const CSimulateData& data, Seen* seen) {
        SimulationOptions options;
        options.WriteResults = false;
        options.Progress = [seen](int, int total, const char* text) {
            ++seen->Calls;
            seen->LastTotal = total;
            seen->LastText = text;
            return 0;
        };
        return RunSimulation(data, options).Status;
    };
    auto longer = ReferenceCase(10, 3, 4);
    auto shorter = NewCase(10, 60);
    AddStage(*shorter, {"Rest", 20, 50, 0.2, 58.15, 5});
    Seen a, b;
    int statusB = -1;
    std::thread other([&] { statusB = run(*shorter, &b); });
    EXPECT_EQ(run(*longer, &a), SimulationCompleted);
    other.join();
    EXPECT_EQ(statusB, SimulationCompleted);
    EXPECT_EQ(a.LastTotal, 240);
    EXPECT_EQ(b.LastTotal, 30);
    EXPECT_GT(a.Calls, b.Calls);
    EXPECT_NE(b.LastText.find("finished: 5.0 min"), std::string::npos) << b.LastText;
}

TEST(Run, RefusesACaseThatCannotRunAndSaysWhy)
{
    struct Case {
        const char* Name;
        void (*Spoil)(CSimulateData&);
        const char* Expected;
    };
    const Case cases[] = {
        {"no stage", [](CSimulateData& d) { d.Stages.clear(); }, "no stage"},
        {"no environment", [](CSimulateData& d) { d.Stages[1]->EnvironmentSet = false; },
         "Stage 2 \"Walk\" has no environment"},
        {"no duration", [](CSimulateData& d) { d.Stages[0]->Duration = 0; }, "has no duration"},
        {"no directory", [](CSimulateData& d) { d.SimDir[0] = 0; }, "No simulation files directory"},
        {"missing fabric", [](CSimulateData& d) { d.WornGarments[0]->FabricIndices[0] = 9; }, "fabric 9"},
    };
    for (const Case& c : cases) {
        auto data = ReferenceCase(10, 3, 4);
        std::strcpy(data->SimDir, "/nonexistent-but-unused");
        c.Spoil(*data);
        EXPECT_NE(SimulationCaseProblem(*data).find(c.Expected), std::string::npos) << c.Name;
        ProgressLog::Calls = 0;
        EXPECT_EQ(data->HumanSimulation(&ProgressLog::Record), SimulationRefused) << c.Name;
        EXPECT_EQ(ProgressLog::Calls, 1) << c.Name;
        EXPECT_EQ(ProgressLog::LastTotal, 0) << c.Name;
        EXPECT_NE(ProgressLog::LastText.find(c.Expected), std::string::npos)
            << c.Name << ": " << ProgressLog::LastText;
    }
}

TEST(Run, StopsWhenCancelled)
{
    auto data = ReferenceCase(10, 3, 4);
    std::atomic<bool> cancel{true};
    SimulationOptions options;
    options.WriteResults = false;
    options.Cancel = &cancel;
    SimulationSummary s = RunSimulation(*data, options);
    EXPECT_EQ(s.Status, SimulationCancelled);
    EXPECT_EQ(s.Steps, 0);
}

// Humid heat under a layer pressed on the skin that water does not wet: sweat that cannot evaporate
// lies on the skin up to the film the skin holds (35 g/m², 66 g over the body), the rest drips, and
// the water adds up.
TEST(Run, SweatThatCannotEvaporateLiesOnTheSkinAndThenDrips)
{
    auto data = NewCase(10, 60);
    AddStage(*data, {"Humid heat", 36, 90, 0.2, 150, 60});
    int f = AddFabric(*data, {2, 0.05});
    data->Fabrics[f]->ContactAngle = 120;
    Wear(*data, {f}, 0x37);
    for (auto& list : data->SegmentBoundaries)
        for (auto& record : list)
            for (auto& layer : record.Layers)
                layer.InnerContact = true;
    std::vector<SimulationSample> samples;
    SimulationOptions options;
    options.WriteResults = false;
    options.Observer = [&samples](const SimulationSample& x) { samples.push_back(x); };
    SimulationSummary s = RunSimulation(*data, options);
    ASSERT_EQ(s.Status, SimulationCompleted) << s.Message;
    std::printf(
        "humid heat: sweat %.1f g, evaporated %.1f g, on the skin %.1f g, dripped %.1f g, water error "
        "%.1e\n",
        s.SweatProduced, s.Evaporated, s.SkinLiquid, s.Dripped, s.WaterBalanceError);
    const BodyParameters& p = DefaultBodyParameters();
    double area = 0;
    for (int seg = 0; seg < SegmentCount; ++seg)
        area += p.SurfaceArea[seg];
    // A full film everywhere but on the bare hands, which the air partly dries (64.1 g measured).
    EXPECT_LE(s.SkinLiquid, 35.0 * area + 1e-9);
    EXPECT_GE(s.SkinLiquid, 35.0 * (area - p.SurfaceArea[SegmentHand]));
    EXPECT_GT(s.Dripped, 0.2 * s.SweatProduced);
    EXPECT_DOUBLE_EQ(samples.back().Dripped, s.Dripped);
    EXPECT_DOUBLE_EQ(samples.front().Dripped, 0.0);
    // The first row already shows the stage's production and the first step's breath.
    EXPECT_NEAR(samples.front().Metabolism, 150 * area, 1e-9);
    EXPECT_NEAR(samples.front().Respiration, 1.71, 0.01); // ISO 7730 at 36 °C, 90 %, 150 W/m²
    EXPECT_GT(samples.back().RegulatorySweat, 0.9 * samples.back().SweatRate);
    EXPECT_LT(s.WaterBalanceError, 1e-9);
    EXPECT_LT(s.EnergyBalanceError, 1e-9);
}

// The scheme is backward Euler: against a fine reference its error halves with the step. A nude
// step into heat and a clothed walk, each ending while the body is still changing.
TEST(Run, ErrorFallsWithTheStepAtFirstOrder)
{
    auto nude = [](double dt) {
        auto data = NewCase(dt, 600);
        AddStage(*data, {"Cool", 25, 40, 0.1, 58.15, 10});
        AddStage(*data, {"Hot", 42, 40, 0.1, 58.15, 10});
        return data;
    };
    auto clothed = [](double dt) {
        auto data = NewCase(dt, 600);
        AddStage(*data, {"Walk", 10, 60, 1.0, 150, 20});
        int cotton = AddFabric(*data, {0, 0.05});
        int wool = AddFabric(*data, {4, 0.2});
        Wear(*data, {cotton, wool}, 0x37);
        return data;
    };
    for (const auto& make : {std::function<std::unique_ptr<CSimulateData>(double)>(nude),
                             std::function<std::unique_ptr<CSimulateData>(double)>(clothed)}) {
        auto skin = [&](double dt) {
            SimulationSummary s = RunInMemory(*make(dt));
            EXPECT_EQ(s.Status, SimulationCompleted) << s.Message;
            return s.Final.MeanSkinTemperature;
        };
        double reference = skin(0.25);
        double e40 = std::fabs(skin(40) - reference), e20 = std::fabs(skin(20) - reference),
               e10 = std::fabs(skin(10) - reference);
        std::printf(
            "mean skin error against 0.25 s: 40 s %.2e K, 20 s %.2e K, 10 s %.2e K; ratios %.2f, %.2f\n", e40,
            e20, e10, e40 / e20, e20 / e10);
        EXPECT_NEAR(e40 / e20, 2.0, 0.1);
        EXPECT_NEAR(e20 / e10, 2.0, 0.1);
    }
}
