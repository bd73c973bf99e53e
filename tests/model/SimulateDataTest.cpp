#include "model/SimulateData.h"

#include <cstring>

#include <gtest/gtest.h>

#include "model/DefaultFibers.h"

namespace {

StageType* AddStage(CSimulateData& data, const char* name, double rate, double air, double rh, double wind)
{
    auto stage = std::make_unique<StageType>();
    std::strcpy(stage->StageName, name);
    stage->MetabolicRate = rate;
    stage->AirTemperature = air;
    stage->RelativeHumidity = rh;
    stage->WindVelocity = wind;
    data.Stages.push_back(std::move(stage));
    return data.Stages.back().get();
}

} // namespace

TEST(SimulateData, NewCaseIsEmpty)
{
    CSimulateData data;
    EXPECT_TRUE(data.Fibers.empty());
    EXPECT_TRUE(data.Stages.empty());
    for (const auto& list : data.SegmentBoundaries)
        EXPECT_TRUE(list.empty());
    EXPECT_EQ(data.SimDir[0], '\0');
    EXPECT_EQ(data.HumanModelId[0], '\0');
    EXPECT_EQ(data.ChosenProductCount, 0);
}

TEST(SimulateData, DefaultFibersInOrderWithTheirData)
{
    CSimulateData data;
    data.DefaultFiber();
    ASSERT_EQ(data.Fibers.size(), 5u);
    const char* names[] = {"Cotton", "Nylon", "Polypropylene", "Polyester", "Wool"};
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(data.Fibers[i]->Name, names[i]);
    EXPECT_DOUBLE_EQ(data.Fibers[1]->Diameter, 0.00204);
    EXPECT_DOUBLE_EQ(data.Fibers[1]->Density, 0.935);
    EXPECT_DOUBLE_EQ(data.Fibers[1]->Regain[15], 0.0819);
    EXPECT_DOUBLE_EQ(data.Fibers[4]->Regain[15], 0.38);
    EXPECT_DOUBLE_EQ(data.Fibers[0]->RegainHumidity[5], 0.333);
    EXPECT_DOUBLE_EQ(data.Fibers[0]->Conductivity, 0.00072);
    // Every regain table rises with humidity: the physics interpolates in it.
    for (const auto& fiber : data.Fibers)
        for (int p = 1; p < RegainPointCount; ++p) {
            EXPECT_GE(fiber->Regain[p], fiber->Regain[p - 1]) << fiber->Name << " point " << p;
            EXPECT_GT(fiber->RegainHumidity[p], fiber->RegainHumidity[p - 1]);
        }
}

TEST(SimulateData, DefaultFiberAgainKeepsRecordsThatFabricsPointAt)
{
    CSimulateData data;
    data.DefaultFiber();
    FiberType* wool = data.Fibers[4].get();
    std::strcpy(wool->Name, "changed");
    data.DefaultFiber();
    ASSERT_EQ(data.Fibers.size(), 5u);
    EXPECT_EQ(data.Fibers[4].get(), wool);
    EXPECT_STREQ(wool->Name, "Wool");
}

TEST(SimulateData, BoundaryRecordCreatedFromStage)
{
    CSimulateData data;
    StageType* sitting = AddStage(data, "Sitting", 58.7, 25.5, 40, 0.3);
    for (int s = 0; s < SegmentCount; ++s)
        EXPECT_TRUE(data.SetBoudanrySegmentCondition(sitting, s));
    for (int s = 0; s < SegmentCount; ++s) {
        ASSERT_EQ(data.SegmentBoundaries[s].size(), 1u);
        const SegmentBoundaryType& r = data.SegmentBoundaries[s][0];
        EXPECT_EQ(r.BodyMetabolicRate, 58); // cut, not rounded
        EXPECT_DOUBLE_EQ(r.BoundaryAirTemperature, 25.5);
        EXPECT_DOUBLE_EQ(r.BoundaryHumidity, 40);
        EXPECT_DOUBLE_EQ(r.BoundaryWindVelocity, 0.3);
        EXPECT_DOUBLE_EQ(r.BoundaryRadiation, 0);
        EXPECT_DOUBLE_EQ(r.BoundaryLiquidFraction, 2e-20);
        EXPECT_DOUBLE_EQ(r.ConvectiveUncovered, 0.000239);
        EXPECT_DOUBLE_EQ(r.ConvectiveCovered, 0.000239);
        EXPECT_DOUBLE_EQ(r.RadiantUncovered, 0.0001434);
        EXPECT_DOUBLE_EQ(r.RadiantCovered, 0.0001434);
        EXPECT_TRUE(r.Layers.empty());
    }
}

TEST(SimulateData, BoundaryRecordOfStageNotYetAppendedGoesToTheEnd)
{
    CSimulateData data;
    StageType* first = AddStage(data, "Sitting", 58, 20, 50, 0.1);
    for (int s = 0; s < SegmentCount; ++s)
        data.SetBoudanrySegmentCondition(first, s);

    StageType walking{};
    std::strcpy(walking.StageName, "Walking");
    walking.MetabolicRate = 165;
    EXPECT_TRUE(data.SetBoudanrySegmentCondition(&walking, SegmentLeg));
    ASSERT_EQ(data.SegmentBoundaries[SegmentLeg].size(), 2u);
    EXPECT_EQ(data.SegmentBoundaries[SegmentLeg][1].BodyMetabolicRate, 165);
    EXPECT_EQ(data.SegmentBoundaries[SegmentLeg][0].BodyMetabolicRate, 58);
}

TEST(SimulateData, BoundaryRecordUpdatedInPlaceKeepsLayers)
{
    CSimulateData data;
    StageType* stage = AddStage(data, "Sitting", 58, 20, 50, 0.1);
    data.SetBoudanrySegmentCondition(stage, SegmentTrunk);
    LayerBoundaryType layer{};
    layer.FabricIndex = 3;
    layer.HeatTransferInner = 0.5;
    data.SegmentBoundaries[SegmentTrunk][0].Layers.push_back(layer);

    stage->AirTemperature = 35;
    stage->MetabolicRate = 100.9;
    data.SetBoudanrySegmentCondition(stage, SegmentTrunk);
    ASSERT_EQ(data.SegmentBoundaries[SegmentTrunk].size(), 1u);
    const SegmentBoundaryType& r = data.SegmentBoundaries[SegmentTrunk][0];
    EXPECT_DOUBLE_EQ(r.BoundaryAirTemperature, 35);
    EXPECT_EQ(r.BodyMetabolicRate, 100);
    ASSERT_EQ(r.Layers.size(), 1u);
    EXPECT_EQ(r.Layers[0].FabricIndex, 3);
    EXPECT_DOUBLE_EQ(r.Layers[0].HeatTransferInner, 0.5);
}

TEST(SimulateData, BoundaryListsStayAlignedWithStages)
{
    // A segment whose list lags behind gets the records of the stages in between, so that
    // element i still belongs to stage i.
    CSimulateData data;
    AddStage(data, "A", 50, 10, 10, 0);
    AddStage(data, "B", 60, 20, 20, 0);
    StageType* c = AddStage(data, "C", 70, 30, 30, 0);
    data.SetBoudanrySegmentCondition(c, SegmentFoot);
    ASSERT_EQ(data.SegmentBoundaries[SegmentFoot].size(), 3u);
    EXPECT_EQ(data.SegmentBoundaries[SegmentFoot][0].BodyMetabolicRate, 50);
    EXPECT_EQ(data.SegmentBoundaries[SegmentFoot][1].BodyMetabolicRate, 60);
    EXPECT_EQ(data.SegmentBoundaries[SegmentFoot][2].BodyMetabolicRate, 70);
}

TEST(SimulateData, BoundaryConditionRefusesBadArguments)
{
    CSimulateData data;
    StageType* stage = AddStage(data, "A", 50, 10, 10, 0);
    EXPECT_FALSE(data.SetBoudanrySegmentCondition(nullptr, 0));
    EXPECT_FALSE(data.SetBoudanrySegmentCondition(stage, -1));
    EXPECT_FALSE(data.SetBoudanrySegmentCondition(stage, 6));
    for (const auto& list : data.SegmentBoundaries)
        EXPECT_TRUE(list.empty());
}

TEST(SimulateData, GetGarmentByName)
{
    CSimulateData data;
    for (const char* name : {"Shirt", "Jacket"}) {
        auto garment = std::make_unique<GarmentType>();
        std::strcpy(garment->Name, name);
        data.Garments.push_back(std::move(garment));
    }
    EXPECT_EQ(data.GetGarment("Jacket"), data.Garments[1].get());
    EXPECT_EQ(data.GetGarment("Shirt"), data.Garments[0].get());
    EXPECT_EQ(data.GetGarment("Coat"), nullptr);
    EXPECT_EQ(data.GetGarment("Shirt "), nullptr);
    EXPECT_EQ(data.GetGarment(nullptr), nullptr);
}

TEST(SimulateData, LoadingAMissingFileFails)
{
    CSimulateData data;
    EXPECT_NE(data.LoadProjectFile("/nonexistent.sdf"), 0);
    EXPECT_FALSE(data.LoadXML("/nonexistent.xml"));
}

TEST(SimulateData, NewStageIsBareOnEverySegment)
{
    // A stage saved before the garment page dressed it must still refer to no worn garment.
    StageType stage{};
    for (int32_t worn : stage.SegmentWornGarment)
        EXPECT_EQ(worn, -1);
    EXPECT_EQ(stage.MetabolicRate, 0);
    EXPECT_EQ(stage.StageName[0], '\0');
}
