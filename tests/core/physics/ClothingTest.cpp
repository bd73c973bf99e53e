// The clothing's responses: insulation, phase change, heating, moisture buffering, and the steady
// heat flow through a column against its dry resistance.
#include "core/physics/Clothing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "core/physics/Moisture.h"
#include "model/SimulationRun.h"
#include "tests/core/physics/CaseBuilder.h"

using namespace tavora::test;

namespace {

constexpr double RestingRate = 58.15; // 1 met

SimulationSummary RunInMemory(const CSimulateData& data, std::vector<SimulationSample>* samples = nullptr)
{
    SimulationOptions options;
    options.WriteResults = false;
    if (samples)
        options.Observer = [samples](const SimulationSample& s) { samples->push_back(s); };
    return RunSimulation(data, options);
}

double ColdSkinWith(int layers)
{
    auto data = NewCase(30, 60);
    AddStage(*data, {"Cold", 15, 40, 0.2, RestingRate, 60});
    std::vector<int> fabrics;
    for (int i = 0; i < layers; ++i)
        fabrics.push_back(AddFabric(*data, {0, 0.1}));
    if (layers)
        Wear(*data, fabrics, 0x37); // all but the hands
    SimulationSummary s = RunInMemory(*data);
    EXPECT_EQ(s.Status, SimulationCompleted) << s.Message;
    return s.Final.MeanSkinTemperature;
}

} // namespace

TEST(Clothing, EveryAddedLayerWarmsTheSkinInTheCold)
{
    double bare = ColdSkinWith(0), one = ColdSkinWith(1), three = ColdSkinWith(3);
    std::printf("15 C mean skin: bare %.2f, one cotton layer %.2f, three %.2f C\n", bare, one, three);
    EXPECT_GT(one, bare + 0.5);
    EXPECT_GT(three, one + 0.3);
}

TEST(Clothing, PcmHoldsTheLayerAtItsMeltingPoint)
{
    auto run = [](bool withPcm) {
        auto data = NewCase(0.5, 1);
        AddStage(*data, {"Warm", 34, 40, 0.1, RestingRate, 15});
        PCMType* pcm = withPcm ? AddPcm(*data, 29) : nullptr;
        int f = AddFabric(*data, {3, 0.3, 0.8, 1.2, 0.9, pcm});
        data->Fabrics[f]->FabricValue1 = 0.5;
        Wear(*data, {f}, 1u << SegmentTrunk);
        std::vector<SimulationSample> samples;
        SimulationSummary s = RunInMemory(*data, &samples);
        EXPECT_EQ(s.Status, SimulationCompleted) << s.Message;
        double near = 0, melted = 0;
        for (const SimulationSample& x : samples) {
            double t = x.LayerTemperature[SegmentTrunk][0];
            if (std::fabs(t - 29) < 0.5)
                near += 1;
            melted = x.LayerMelted[SegmentTrunk][0];
        }
        // The capsules fill up within a step now and then; the heat they cannot take stays in
        // the layer, which is the outermost, and the balance still closes.
        EXPECT_LT(s.EnergyBalanceError, 1e-9) << (withPcm ? "with PCM" : "plain");
        return std::make_pair(near, melted);
    };
    auto [plain, plainMelted] = run(false);
    auto [pcm, pcmMelted] = run(true);
    std::printf("seconds within 0.5 K of 29 C: plain %.0f, with PCM %.0f; melted at the end %.2f\n", plain,
                pcm, pcmMelted);
    EXPECT_GT(pcm, 3 * plain);
    EXPECT_GT(pcmMelted, 0.99);
    EXPECT_EQ(plainMelted, 0.0);
}

TEST(Clothing, SelfHeatingWarmsTheCoveredSkin)
{
    auto run = [](double watts) {
        auto data = NewCase(30, 60);
        AddStage(*data, {"Cold", 5, 40, 0.5, RestingRate, 60});
        int f = AddFabric(*data, {4, 0.2});
        auto heating = std::make_shared<HeatingType>();
        *heating = HeatingType{};
        heating->HeatingControlTemperature = 40;
        heating->CoolingControlTemperature = 45;
        heating->HeatingPower = watts;
        Wear(*data, {f, f}, 1u << SegmentTrunk, heating);
        SimulationSummary s = RunInMemory(*data);
        EXPECT_EQ(s.Status, SimulationCompleted) << s.Message;
        return s.Final.NodeTemperature[SegmentTrunk][LayerSkin];
    };
    double off = run(0), on = run(20);
    std::printf("trunk skin at 5 C: heater off %.2f C, 20 W %.2f C\n", off, on);
    EXPECT_GT(on, off + 1.0);
}

TEST(Clothing, WoolBuffersAHumidityStepMoreThanPolypropylene)
{
    auto run = [](int fiber, double* gained) {
        auto data = NewCase(1, 10);
        data->InitialHumidity = 0.3;
        AddStage(*data, {"Dry", 30, 30, 0.3, RestingRate, 20});
        AddStage(*data, {"Humid", 30, 90, 0.3, RestingRate, 20});
        int f = AddFabric(*data, {fiber, 0.3});
        Wear(*data, {f}, 1u << SegmentTrunk);
        std::vector<SimulationSample> samples;
        SimulationSummary s = RunInMemory(*data, &samples);
        EXPECT_EQ(s.Status, SimulationCompleted) << s.Message;
        *gained = s.FibreWaterGain;
        // Layer humidity two minutes after the step.
        for (const SimulationSample& x : samples)
            if (x.Time >= 22 * 60)
                return x.LayerHumidity[SegmentTrunk][0];
        return 0.0;
    };
    double woolGain = 0, ppGain = 0;
    double wool = run(4, &woolGain), pp = run(2, &ppGain);
    std::printf(
        "2 min after 30 -> 90 %% RH: layer RH wool %.1f %%, polypropylene %.1f %%; fibre water gained "
        "wool %.2f g, polypropylene %.3f g\n",
        wool, pp, woolGain, ppGain);
    // Measured 37.5 % and 79.4 %, 22.7 g and 0.035 g: bounds a few points wide, so that the layers
    // swapping, both buffering or neither buffering all fail.
    EXPECT_NEAR(wool, 37.5, 4.0);
    EXPECT_NEAR(pp, 79.4, 4.0);
    EXPECT_NEAR(woolGain, 22.7, 2.0);
    EXPECT_LT(ppGain, 0.1);
}

namespace {

using tavora::physics::ClothingColumn;
using tavora::physics::ColumnSurroundings;
using tavora::physics::LayerSpec;

// Three layers unlike in every constant the heat step reads: fibres, porosity, thickness, gaps
// (the middle layer touches the inner one), and capsules in the outer layer, melted throughout.
std::vector<LayerSpec> UnlikeLayers(const CSimulateData& data, int layers)
{
    std::vector<LayerSpec> out(3);
    out[0].Thickness = 0.002;
    out[0].Porosity = 0.85;
    out[0].Fibers.push_back({data.Fibers[0].get(), 0.15, 1300, 1360, 0.2, 10e-6, 2e-13});
    out[0].GapThickness = 0.003;
    out[0].HeatOuter = 900;
    out[0].MassOuter = 0.02;
    out[1].Thickness = 0.0008;
    out[1].Porosity = 0.6;
    out[1].Fibers.push_back({data.Fibers[2].get(), 0.25, 1380, 1300, 0.14, 8e-6, 1e-13});
    out[1].Fibers.push_back({data.Fibers[3].get(), 0.15, 1520, 1220, 0.26, 6e-6, 5e-13});
    out[1].ContactInside = true;
    out[1].HeatInner = 400;
    out[1].MassInner = 0.01;
    out[2].Thickness = 0.004;
    out[2].Porosity = 0.9;
    out[2].Fibers.push_back({data.Fibers[1].get(), 0.07, 1150, 1700, 0.25, 15e-6, 3e-13});
    out[2].Pcm = {true, 0.03, 20e-6, 900, 0.15, 0.35, 2.0e5, -20, 1000, 2000};
    out[2].GapThickness = 0.001;
    out[2].Emissivity = 0.8;
    out.resize(layers);
    return out;
}

struct ColumnShape {
    int Layers, GridPoints;
};

class SteadyHeatFlow : public testing::TestWithParam<ColumnShape> {};

// Surroundings at 5 °C, and 200 steps of 10⁴ s with the skin at 34 °C: the column's steady state.
ColumnSurroundings ColdAir()
{
    ColumnSurroundings env;
    env.AirTemperature = 5;
    env.AirVapour = 0.5 * tavora::physics::SaturationDensity(20);
    env.Convective = 6;
    env.Radiant = 4.5;
    env.MassTransfer = 6 / 1200.0;
    return env;
}
constexpr double SteadyDt = 1e4, SteadySkin = 34;
void RunToSteadyState(ClothingColumn& column, const ColumnSurroundings& env)
{
    for (int step = 0; step < 200; ++step) {
        column.StepVapour(SteadyDt, 0, SteadySkin, 0.01, env);
        double offset = 0, slope = 0;
        column.PrepareHeat(SteadyDt, 0, SteadySkin, env, &offset, &slope);
        column.FinishHeat(SteadySkin, env);
    }
}

} // namespace

// In the steady state the heat from the skin is the skin-to-air difference over the column's dry
// resistance (gaps and cells, each cell's conductivity taken on its own) and the surface's. The
// shapes put cells and nodes in odd and even counts, so that pairs of cells cross layers and a
// last cell or node is left alone.
TEST_P(SteadyHeatFlow, IsTheDifferenceOverTheDryResistance)
{
    const ColumnShape shape = GetParam();
    CSimulateData data;
    data.DefaultFiber();
    ClothingColumn column;
    column.Build(UnlikeLayers(data, shape.Layers), shape.GridPoints, 4, 20, 0.5);
    const ColumnSurroundings env = ColdAir();
    RunToSteadyState(column, env);
    const double flux = column.Tally().HeatFromSkin / SteadyDt;
    const double expected =
        (SteadySkin - env.AirTemperature) / (column.DryResistance() + 1 / (env.Convective + env.Radiant));
    std::printf("%d layers of %d cells: %.6f W/m2, %.1e off\n", shape.Layers, shape.GridPoints, flux,
                flux / expected - 1);
    EXPECT_NEAR(flux / expected, 1, 1e-12); // measured at most 2e-14; a cell off in one constant, 1e-2
}

INSTANTIATE_TEST_SUITE_P(Clothing, SteadyHeatFlow,
                         testing::Values(ColumnShape{1, 1}, ColumnShape{1, 4}, ColumnShape{3, 2},
                                         ColumnShape{3, 3}, ColumnShape{3, 4}, ColumnShape{3, 5},
                                         ColumnShape{2, 7}),
                         [](const testing::TestParamInfo<ColumnShape>& info) {
                             return std::to_string(info.param.Layers) + "Layers" +
                                    std::to_string(info.param.GridPoints) + "Cells";
                         });

// And every cell's fibres hold what their isotherms give at the cell's humidity (the blends'
// regains weighted by their dry masses), the first cell and the last of any shape as the others.
TEST_P(SteadyHeatFlow, LeavesEveryCellsFibresAtTheirIsothermsRegain)
{
    const ColumnShape shape = GetParam();
    CSimulateData data;
    data.DefaultFiber();
    ClothingColumn column;
    column.Build(UnlikeLayers(data, shape.Layers), shape.GridPoints, 4, 20, 0.5);
    RunToSteadyState(column, ColdAir());
    double worst = 0;
    for (std::size_t l = 0; l < column.LayerCount(); ++l)
        for (int p = 0; p < shape.GridPoints; ++p) {
            const double rh = column.CellHumidity(l, p);
            double water = 0, dry = 0;
            for (const auto& part : column.Layer(l).Fibers) {
                water += part.VolumeFraction * part.Density *
                         tavora::physics::EquilibriumRegain(*part.Fiber, rh, nullptr);
                dry += part.VolumeFraction * part.Density;
            }
            worst = std::max(worst, std::fabs(column.CellRegain(l, p) / (water / dry) - 1));
        }
    std::printf("%d layers of %d cells: regain %.1e off\n", shape.Layers, shape.GridPoints, worst);
    EXPECT_LT(worst, 1e-11); // measured at most 4e-14
}

// Air pumped through the gaps carries heat from them straight to the surroundings: in the steady
// state the skin loses more than through the layers alone, and all of it leaves as the dry loss
// (surface and pumped air together).
TEST(Clothing, PumpedAirTakesHeatFromTheGaps)
{
    CSimulateData data;
    data.DefaultFiber();
    const ColumnSurroundings env = ColdAir();
    double flux[2] = {0, 0};
    for (int pumped = 0; pumped < 2; ++pumped) {
        std::vector<LayerSpec> layers = UnlikeLayers(data, 2);
        layers[0].HeatPumping = pumped ? 0.3 : 0.0;
        ClothingColumn column;
        column.Build(layers, 3, 4, 20, 0.5);
        RunToSteadyState(column, env);
        const tavora::physics::ColumnStepTally& tally = column.Tally();
        flux[pumped] = tally.HeatFromSkin / SteadyDt;
        EXPECT_NEAR(tally.DryLoss / tally.HeatFromSkin, 1, 1e-9) << "pumped " << pumped;
    }
    std::printf("from the skin: %.4f W/m2, pumped %.4f W/m2\n", flux[0], flux[1]);
    EXPECT_GT(flux[1], 1.05 * flux[0]);
}

namespace {

class SaturatedSkin : public testing::TestWithParam<ColumnShape> {};

} // namespace

// A skin that sweats far more than the clothing lets through: its surface is held at saturation
// (the evaporation is what the wet skin passes, less than the demand), which the vapour step finds
// with a second solve of its system. Step by step the water balances: what left the skin is what
// the air of the column stored, what left to the surroundings and what the fibres took up, which
// holds only for densities that solve the system. The shapes include columns too large for the
// solver's local arrays, whose matrices it leaves factorised.
TEST_P(SaturatedSkin, EvaporatesWhatTheColumnTakesAwayAndTheBalanceCloses)
{
    const ColumnShape shape = GetParam();
    CSimulateData data;
    data.DefaultFiber();
    ClothingColumn column;
    column.Build(UnlikeLayers(data, shape.Layers), shape.GridPoints, 4, 20, 0.5);
    ColumnSurroundings env = ColdAir();
    env.MassTransfer = 1e-4; // a nearly vapour-tight outer surface
    const double dt = 0.5, demand = 5e-3;
    double worst = 0;
    for (int step = 0; step < 40; ++step) {
        const double evaporation = column.StepVapour(dt, demand, SteadySkin, 0.01, env);
        ASSERT_GT(evaporation, 0);
        ASSERT_LT(evaporation, 0.5 * demand) << "step " << step;
        const tavora::physics::ColumnStepTally& tally = column.Tally();
        const double balance = tally.VapourStored + tally.VapourOut + tally.Absorbed;
        worst = std::max(worst, std::fabs(balance / tally.Evaporated - 1));
    }
    std::printf("%d layers of %d cells: balance %.1e off\n", shape.Layers, shape.GridPoints, worst);
    EXPECT_LT(worst, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Clothing, SaturatedSkin,
                         testing::Values(ColumnShape{1, 1}, ColumnShape{3, 4}, ColumnShape{1, 70},
                                         ColumnShape{2, 40}),
                         [](const testing::TestParamInfo<ColumnShape>& info) {
                             return std::to_string(info.param.Layers) + "Layers" +
                                    std::to_string(info.param.GridPoints) + "Cells";
                         });

// Air pumped through the gaps carries vapour from them to the surroundings too: step by step the
// water balances with it counted in what left, and more leaves than without it.
TEST(Clothing, PumpedAirCarriesVapourFromTheGaps)
{
    CSimulateData data;
    data.DefaultFiber();
    const ColumnSurroundings env = ColdAir();
    double out[2] = {0, 0};
    for (int pumped = 0; pumped < 2; ++pumped) {
        std::vector<LayerSpec> layers = UnlikeLayers(data, 3);
        layers[0].MassPumping = layers[2].MassPumping = pumped ? 0.3 : 0.0;
        ClothingColumn column;
        column.Build(layers, 3, 4, 20, 0.5);
        double worst = 0;
        for (int step = 0; step < 40; ++step) {
            column.StepVapour(1.0, 2e-5, SteadySkin, 0.01, env);
            const tavora::physics::ColumnStepTally& tally = column.Tally();
            const double balance = tally.VapourStored + tally.VapourOut + tally.Absorbed;
            worst = std::max(worst, std::fabs(balance / tally.Evaporated - 1));
            out[pumped] += tally.VapourOut;
        }
        EXPECT_LT(worst, 1e-9) << "pumped " << pumped;
    }
    std::printf("vapour out over 40 s: %.4g kg/m2, pumped %.4g kg/m2\n", out[0], out[1]);
    EXPECT_GT(out[1], 1.05 * out[0]);
}
