// The 25-node body against its neutral state and a published heat exposure.
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "core/physics/Comfort.h"
#include "model/BodyParameters.h"
#include "model/SimulationRun.h"
#include "tests/core/physics/CaseBuilder.h"

using namespace tavora::test;

namespace {

SimulationSummary RunInMemory(const CSimulateData& data, std::vector<SimulationSample>* samples = nullptr)
{
    SimulationOptions options;
    options.WriteResults = false;
    if (samples)
        options.Observer = [samples](const SimulationSample& s) { samples->push_back(s); };
    return RunSimulation(data, options);
}

double BasalRate()
{
    const BodyParameters& p = DefaultBodyParameters();
    double q = 0, a = 0;
    for (int s = 0; s < SegmentCount; ++s) {
        a += p.SurfaceArea[s];
        for (int l = 0; l < BodyLayerCount; ++l)
            q += p.BasalMetabolism[s][l];
    }
    return q / a;
}

// The air temperature at which the body at its set points loses by dry heat exactly what its basal
// production leaves after the basal evaporation and respiration, with a new boundary record's
// coefficients (10 W/(m²·K) convective, 6 W/(m²·K) radiant) in still air.
double NeutralAirTemperature()
{
    const BodyParameters& p = DefaultBodyParameters();
    double q = 0, conductance = 0, skin = 0;
    for (int s = 0; s < SegmentCount; ++s) {
        double h = std::max(10.0, p.ConvectiveCoefficient[s]) + 6.0;
        conductance += h * p.SurfaceArea[s];
        skin += h * p.SurfaceArea[s] * p.SetPoint[s][LayerSkin];
        for (int l = 0; l < BodyLayerCount; ++l)
            q += p.BasalMetabolism[s][l] - p.BasalEvaporation[s][l];
    }
    return (skin - q) / conductance;
}

} // namespace

TEST(BodyParameters, TablesHoldTheDefaults)
{
    const BodyParameters& p = DefaultBodyParameters();
    EXPECT_DOUBLE_EQ(p.HeatCapacitance[SegmentTrunk][LayerMuscle], 18.8);
    EXPECT_DOUBLE_EQ(p.SetPoint[SegmentHead][LayerCore], 36.96);
    EXPECT_DOUBLE_EQ(p.SurfaceArea[SegmentLeg], 0.5966);
    EXPECT_DOUBLE_EQ(p.Conductance[SegmentLeg][LayerFat], 74.5);
    EXPECT_DOUBLE_EQ(p.BasalBloodFlow[SegmentTrunk][LayerCore], 210);
    EXPECT_DOUBLE_EQ(p.CenterSweating, 372);
    EXPECT_DOUBLE_EQ(p.CenterShivering, 13);
    EXPECT_DOUBLE_EQ(p.SkinEvaporationResistance, 333.3);
    EXPECT_DOUBLE_EQ(p.BloodHeatCapacitance, 2.6);
}

TEST(Body, StaysNearItsSetPointsAtTheNeutralCondition)
{
    auto data = NewCase(60, 60);
    double neutral = NeutralAirTemperature();
    AddStage(*data, {"Neutral", neutral, 40, 0.1, BasalRate(), 120});
    std::vector<SimulationSample> samples;
    SimulationSummary summary = RunInMemory(*data, &samples);
    ASSERT_EQ(summary.Status, SimulationCompleted) << summary.Message;
    const SimulationSample& end = summary.Final;
    double worstCore = 0;
    for (const SimulationSample& s : samples)
        worstCore = std::max(worstCore, std::fabs(s.HeadCoreError));
    std::printf(
        "neutral %.2f C: head core error max %.3f K, end %.3f K, skin signal %.3f K, mean skin %.2f C, "
        "rectal %.2f C, sweat %.1f g/h, shivering %.2f W\n",
        neutral, worstCore, end.HeadCoreError, end.SkinSignal, end.MeanSkinTemperature,
        end.NodeTemperature[SegmentTrunk][LayerCore], end.SweatRate, end.Shivering);
    EXPECT_LT(worstCore, 0.15);
    EXPECT_LT(std::fabs(end.SkinSignal), 0.3);
    EXPECT_NEAR(end.NodeTemperature[SegmentTrunk][LayerCore], 36.89, 0.2);
}

// Stolwijk and Hardy 1966: nude, resting, 28 °C then 47.8 °C for 120 min; measured at the end
// 37.87 °C rectal and 36.93 °C mean skin.
TEST(Body, StepIntoHeatMatchesStolwijkAndHardy)
{
    auto data = NewCase(10, 60);
    AddStage(*data, {"Cool", 28, 30, 0.1, BasalRate(), 60});
    AddStage(*data, {"Hot", 47.8, 30, 0.1, BasalRate(), 120});
    SimulationSummary summary = RunInMemory(*data);
    ASSERT_EQ(summary.Status, SimulationCompleted) << summary.Message;
    double rectal = summary.Final.NodeTemperature[SegmentTrunk][LayerCore];
    double skin = summary.Final.MeanSkinTemperature;
    std::printf("28 -> 47.8 C, 120 min: rectal %.2f C (37.87), mean skin %.2f C (36.93), sweat %.0f g/h\n",
                rectal, skin, summary.Final.SweatRate);
    EXPECT_NEAR(rectal, 37.87, 0.5);
    EXPECT_NEAR(skin, 36.93, 0.5);
}

TEST(Body, ColdBringsConstrictionAndShiveringHeatBringsSweating)
{
    auto cold = NewCase(60, 60);
    AddStage(*cold, {"Cold", 10, 40, 0.1, BasalRate(), 60});
    SimulationSummary c = RunInMemory(*cold);
    ASSERT_EQ(c.Status, SimulationCompleted);
    auto hot = NewCase(60, 60);
    AddStage(*hot, {"Hot", 40, 40, 0.1, BasalRate(), 60});
    SimulationSummary h = RunInMemory(*hot);
    ASSERT_EQ(h.Status, SimulationCompleted);
    const BodyParameters& p = DefaultBodyParameters();
    std::printf("10 C: shivering %.1f W, hand skin flow %.2f L/h (basal %.2f); 40 C: sweat %.0f g/h\n",
                c.Final.Shivering, c.Final.SkinBloodFlow[SegmentHand],
                p.BasalBloodFlow[SegmentHand][LayerSkin], h.Final.SweatRate);
    EXPECT_GT(c.Final.Shivering, 5.0);
    EXPECT_LT(c.Final.SkinBloodFlow[SegmentHand], 0.5 * p.BasalBloodFlow[SegmentHand][LayerSkin]);
    EXPECT_LT(c.Final.SweatRate, 20.0);
    EXPECT_GT(h.Final.SweatRate, 100.0);
    EXPECT_GT(h.Final.SkinBloodFlow[SegmentTrunk], 2 * p.BasalBloodFlow[SegmentTrunk][LayerSkin]);
    EXPECT_DOUBLE_EQ(h.Final.Shivering, 0.0);
}

TEST(Comfort, PmvOfTheStandardsReferenceCase)
{
    tavora::physics::PmvInput in;
    in.AirTemperature = in.RadiantTemperature = 22;
    in.AirVelocity = 0.1;
    in.RelativeHumidity = 60;
    in.Metabolic = 1.2 * 58.15;
    in.Insulation = 0.5 * 0.155;
    double ppd = 0;
    double pmv = tavora::physics::PredictedMeanVote(in, &ppd);
    EXPECT_NEAR(pmv, -0.75, 0.05);
    EXPECT_NEAR(ppd, 17, 1.0);
}
