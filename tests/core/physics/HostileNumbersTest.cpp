// Numbers a case may hold but cannot run with: each is refused before the run, by a message that
// names the record, the member and the value; a state that stops being finite fails the run.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/files/ProjectFormat.h"
#include "core/files/RecordFields.h"
#include "model/SimulationRun.h"
#include "tests/core/physics/CaseBuilder.h"

using namespace tavora::test;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// One stage, a PCM fabric under a shell with self-heating on every segment but the head.
std::unique_ptr<CSimulateData> Clothed()
{
    auto data = NewCase(10, 60);
    AddStage(*data, {"Rest", 20, 50, 0.3, 58, 10});
    PCMType* pcm = AddPcm(*data, 31);
    int inner = AddFabric(*data, {4, 0.2, 0.85, 1.2, 0.9, pcm});
    int shell = AddFabric(*data, {3, 0.04, 0.7});
    auto heating = std::make_shared<HeatingType>();
    *heating = HeatingType{};
    heating->HeatingControlTemperature = 30;
    heating->CoolingControlTemperature = 40;
    heating->HeatingPower = 5;
    Wear(*data, {inner, shell}, 0x3e, heating);
    return data;
}

SimulationSummary RunInMemory(const CSimulateData& data, long long maxSteps = 0)
{
    SimulationOptions options;
    options.WriteResults = false;
    options.MaxSteps = maxSteps;
    return RunSimulation(data, options);
}

struct Hostile {
    const char* Name;
    void (*Spoil)(CSimulateData&);
    const char* Expected; // in the message: where, member and value
};

void PrintTo(const Hostile& c, std::ostream* os)
{
    *os << c.Name;
}

class HostileNumbers : public testing::TestWithParam<Hostile> {};

TEST_P(HostileNumbers, AreRefusedBeforeTheRunNamingTheValue)
{
    auto data = Clothed();
    std::strcpy(data->SimDir, "/nonexistent-but-unused");
    GetParam().Spoil(*data);
    const std::string problem = SimulationCaseProblem(*data);
    EXPECT_NE(problem.find(GetParam().Expected), std::string::npos) << problem;
    SimulationSummary run = RunInMemory(*data);
    EXPECT_EQ(run.Status, SimulationRefused) << run.Message;
    EXPECT_EQ(run.Message, problem);
    EXPECT_EQ(run.Steps, 0);
}

const Hostile HostileCases[] = {
    {"duration inf", [](CSimulateData& d) { d.Stages[0]->Duration = Inf; },
     "Stages[0] \"Rest\": Duration is inf"},
    {"duration 1e300 min", [](CSimulateData& d) { d.Stages[0]->Duration = 1e300; }, "Duration is 1e+300 min"},
    {"duration 1e9 min", [](CSimulateData& d) { d.Stages[0]->Duration = 1e9; }, "Duration is 1000000000 min"},
    {"negative duration", [](CSimulateData& d) { d.Stages[0]->Duration = -10; }, "Duration is -10 min"},
    {"time step 1e-9 s", [](CSimulateData& d) { d.TimeStep = 1e-9; }, "Settings: TimeStep is 1e-09 s"},
    {"time step nan", [](CSimulateData& d) { d.TimeStep = NaN; }, "TimeStep is nan"},
    {"negative save interval", [](CSimulateData& d) { d.SaveFrequency = -60; }, "SaveFrequency is -60 s"},
    {"grid count 1e9", [](CSimulateData& d) { d.FabricGridCount = 1e9; }, "FabricGridCount is 1000000000;"},
    {"initial temperature 5 K", [](CSimulateData& d) { d.InitialTemperature = 5; },
     "InitialTemperature is 5 K; allowed: 0 (not set) or 173.16 to 423.16 K"},
    {"thickness nan", [](CSimulateData& d) { d.Fabrics[1]->Thickness = NaN; },
     "Fabrics[1] \"Fabric2\": Thickness is nan"},
    {"negative thickness", [](CSimulateData& d) { d.Fabrics[0]->Thickness = -0.2; }, "Thickness is -0.2 cm"},
    {"porosity nan", [](CSimulateData& d) { d.Fabrics[0]->Porosity = NaN; }, "Porosity is nan"},
    {"porosity 1.5", [](CSimulateData& d) { d.Fabrics[0]->Porosity = 1.5; },
     "Porosity is 1.5 fraction; allowed: 0 to 1"},
    {"blend share nan", [](CSimulateData& d) { d.Fabrics[0]->FiberRatios[0] = NaN; },
     "Fabrics[0] \"Fabric1\": Fibers[0] \"Wool\" share is nan"},
    {"fibre diameter nan", [](CSimulateData& d) { d.Fibers[4]->Diameter = NaN; },
     "Fibers[4] \"Wool\": Diameter is nan"},
    {"regain inf", [](CSimulateData& d) { d.Fibers[0]->Regain[3] = Inf; },
     "Fibers[0] \"Cotton\": Regain[3] is inf"},
    {"PCM latent heat 1e308", [](CSimulateData& d) { d.PCMs[0]->LatentHeat = 1e308; },
     "PCMs[0] \"PCM1\": LatentHeat is 1e+308 cal/g"},
    {"air temperature 1e308", [](CSimulateData& d) { d.Stages[0]->AirTemperature = 1e308; },
     "AirTemperature is 1e+308 degC; allowed: -100 to 150 degC"},
    {"negative humidity", [](CSimulateData& d) { d.Stages[0]->RelativeHumidity = -5; },
     "RelativeHumidity is -5 percent"},
    {"negative wind", [](CSimulateData& d) { d.Stages[0]->WindVelocity = -1; }, "WindVelocity is -1 m/s"},
    {"pressure 1e308", [](CSimulateData& d) { d.Stages[0]->AirPressure = 1e308; },
     "AirPressure is 1e+308 Pa"},
    {"metabolic rate 2^31-1", [](CSimulateData& d) { d.Stages[0]->MetabolicRate = 2147483647.0; },
     "MetabolicRate is 2147483647 W/m2"},
    {"metabolic rate nan", [](CSimulateData& d) { d.Stages[0]->MetabolicRate = NaN; },
     "MetabolicRate is nan"},
    {"unused stage value inf", [](CSimulateData& d) { d.Stages[0]->StageValue7 = Inf; },
     "StageValue7 is inf; allowed: any finite number"},
    {"negative air gap", [](CSimulateData& d) { d.Stages[0]->SegmentMicroclimate[SegmentArm][1] = -0.1; },
     "SegmentMicroclimate of the Arm [1] is -0.1"},
    {"boundary metabolic rate 2^31-1",
     [](CSimulateData& d) { d.SegmentBoundaries[SegmentLeg][0].BodyMetabolicRate = 2147483647; },
     "SegmentBoundaries of the Leg, stage 1 \"Rest\": BodyMetabolicRate is 2147483647"},
    {"convective coefficient 1e308",
     [](CSimulateData& d) { d.SegmentBoundaries[SegmentTrunk][0].ConvectiveCovered = 1e308; },
     "SegmentBoundaries of the Trunk, stage 1 \"Rest\": ConvectiveCovered is 1e+308 cal/(s.cm2.K)"},
    {"layer coefficient 1e308",
     [](CSimulateData& d) { d.SegmentBoundaries[SegmentFoot][0].Layers[1].HeatTransferOuter = 1e308; },
     "SegmentBoundaries of the Foot, stage 1 \"Rest\", Layer[1]: HeatTransferOuter is 1e+308"},
    {"pumping ratio nan",
     [](CSimulateData& d) { d.SegmentBoundaries[SegmentArm][0].Layers[0].MassPumpingRatio = NAN; },
     "Layer[0]: MassPumpingRatio is nan"},
    {"negative heating power", [](CSimulateData& d) { d.WornGarments[0]->Heating->HeatingPower = -5; },
     "WornGarments[0] \"NewGarment0\", Heating: HeatingPower is -5 W"},
    {"air constant 1e308", [](CSimulateData& d) { d.WornGarments[0]->Air->Constants[0] = 1e308; },
     "Air: Constants[0] is 1e+308 cgs"},
};

INSTANTIATE_TEST_SUITE_P(Run, HostileNumbers, testing::ValuesIn(HostileCases));

// The other side of the table: every number of a real case has a range and lies in it, and the
// zeros that stand for "not set" pass.
TEST(RunRanges, RealCasesPass)
{
    auto data = Clothed();
    EXPECT_EQ(tavora::files::RunValueProblem(*data), "");
    data->InitialTemperature = 0;
    data->InitialPressure = 0;
    data->Stages[0]->AirPressure = 0;
    EXPECT_EQ(tavora::files::RunValueProblem(*data), "");
    EXPECT_EQ(RunInMemory(*data).Status, SimulationCompleted);

    CSimulateData example;
    std::string detail;
    ASSERT_EQ(example.LoadXMLFile(TAVORA_SOURCE_DIR "/docs/example.xml", &detail), ProjectLoaded) << detail;
    EXPECT_EQ(tavora::files::RunValueProblem(example), "");
}

// Stored files and peers may hold such values: they load and save as they are, only the run refuses.
TEST(RunRanges, OddValuesStillLoad)
{
    auto data = Clothed();
    data->Fabrics[0]->Thickness = NaN;
    data->Stages[0]->Duration = Inf;
    std::string xml, sdf;
    ASSERT_TRUE(tavora::files::WriteXmlProject(*data, xml));
    ASSERT_TRUE(tavora::files::WriteBinaryProject(*data, sdf));
    for (bool binary : {false, true}) {
        CSimulateData loaded;
        tavora::files::ReadResult r = binary ? tavora::files::ReadBinaryProject(sdf, loaded)
                                             : tavora::files::ReadXmlProject(xml, loaded);
        ASSERT_EQ(r.code, ProjectLoaded) << r.detail;
        EXPECT_TRUE(std::isnan(loaded.Fabrics[0]->Thickness));
        EXPECT_NE(SimulationCaseProblem(loaded).find("Duration is inf"), std::string::npos);
    }
}

// Each value in its range, but together a run no computer finishes or no disk holds.
TEST(RunRanges, RunsTooLongOrTooLargeAreRefused)
{
    auto data = Clothed();
    data->TimeStep = 1e-3;
    data->Stages[0]->Duration = 1e5; // 6e9 steps
    std::string problem = SimulationCaseProblem(*data);
    EXPECT_NE(problem.find("at a time step of 0.001 s that is 6e+09 steps"), std::string::npos) << problem;
    EXPECT_EQ(RunInMemory(*data).Status, SimulationRefused);

    // 6 million steps, each saved with 200 points in each of two layers on five segments.
    data->TimeStep = 1;
    data->SaveFrequency = 1;
    data->FabricGridCount = 200;
    problem = SimulationCaseProblem(*data);
    EXPECT_NE(problem.find("The results would take some"), std::string::npos) << problem;
    EXPECT_NE(problem.find("now every 1 s"), std::string::npos) << problem;
    // Without results the size does not matter.
    SimulationSummary run = RunInMemory(*data, 3);
    EXPECT_EQ(run.Status, SimulationCancelled) << run.Message;
    EXPECT_EQ(run.Steps, 3);
}

// A case whose numbers all pass can still go wrong inside the model. Here the body parameters (not
// part of the case, so not checked) make sweating a billion times too strong: harmless while the
// person is cool, the first warm signal of the hot walk sends the state out of range.
TEST(RunRanges, AStateThatStopsBeingFiniteFailsTheRun)
{
    auto data = Clothed();
    AddStage(*data, {"Walk", 40, 50, 1.0, 300, 60});
    Wear(*data, {0, 1}, 0x3e);
    BodyParameters unstable = DefaultBodyParameters();
    unstable.CenterSweating *= 1e300;
    SimulationOptions options;
    options.WriteResults = false;
    options.Body = &unstable;
    double lastSaved = -1;
    bool allFinite = true;
    options.Observer = [&](const SimulationSample& x) {
        lastSaved = x.Time;
        allFinite = allFinite && std::isfinite(x.NodeTemperature[SegmentHand][LayerSkin]);
    };
    SimulationSummary run = RunSimulation(*data, options);
    EXPECT_EQ(run.Status, SimulationFailed) << run.Message;
    EXPECT_NE(run.Message.find("is no longer a finite number at"), std::string::npos) << run.Message;
    EXPECT_NE(run.Message.find("(stage 2 \"Walk\")"), std::string::npos) << run.Message;
    EXPECT_TRUE(allFinite) << "a non-finite instant reached the observer";
    EXPECT_GT(lastSaved, 600) << run.Message;
    EXPECT_LT(run.Steps, 70 * 6);
}

} // namespace
