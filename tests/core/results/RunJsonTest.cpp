// run.json through the JSON library: values that are not finite and texts that are not UTF-8.
#include "core/results/RunJson.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/core/physics/CaseBuilder.h"

using namespace tavora::test;

TEST(RunJson, ValuesThatAreNotFiniteAreNullAndTheFileStaysJson)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    auto data = NewCase(10, 60);
    StageType* stage = AddStage(*data, {"Caf\xe9 \"walk\"", 20, 50, 0.2, 58.15, 10});
    stage->AirTemperature = inf;
    data->InitialHumidity = std::nan("");
    SimulationSummary summary;
    summary.Status = SimulationFailed;
    summary.Message = "stopped";
    summary.EnergyBalanceError = std::nan("");
    summary.WallSeconds = -inf;
    summary.SimulatedSeconds = 600;
    auto settings = tavora::results::RunSettingsJson(*data, {{"Walk", 0, 600}});
    nlohmann::json doc = nlohmann::json::parse(tavora::results::RunJsonText(settings, &summary));
    EXPECT_TRUE(doc["settings"]["InitialHumidity"].is_null());
    EXPECT_TRUE(doc["stages"][0]["AirTemperature_C"].is_null());
    EXPECT_TRUE(doc["energy_balance_error"].is_null());
    EXPECT_TRUE(doc["wall_s"].is_null());
    EXPECT_EQ(doc["simulated_s"], 600.0);
    EXPECT_EQ(doc["stages"][0]["MetabolicRate_W_per_m2"], 58.15);
    EXPECT_EQ(doc["stages"][0]["name"], "Caf\xef\xbf\xbd \"walk\""); // the stray byte as U+FFFD
    EXPECT_EQ(doc["status"], "failed");
    EXPECT_EQ(doc["program"], "Tavora");
}
