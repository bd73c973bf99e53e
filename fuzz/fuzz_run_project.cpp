// libFuzzer target: the run of a project. An input that starts like XML is read as an XML project,
// any other as a binary one (sealed or not, as fuzz_sdf_project takes it): the binary format
// holds the numbers at fixed places, so that mutations of them mostly still load and reach the
// run. A project that loads is run for a few steps without results. The run must refuse it or fail, saying
// why, or end with every quantity of its final instant a finite number: a state gone NaN or infinite is never
// a finished run.
#include <cmath>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "model/SimulationRun.h"

namespace {

// Enough for the controller, the clothing and the balances to act on a hostile value, few enough
// for thousands of runs a minute under the sanitizers.
constexpr long long FuzzSteps = 8;

bool AllFinite(const SimulationSample& x)
{
    bool finite = true;
    auto values = [&](const double* v, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            finite = finite && std::isfinite(v[i]);
    };
    values(&x.NodeTemperature[0][0], SegmentCount * BodyLayerCount);
    for (const double* perSegment : {x.EvaporativeLoss, x.DryLoss, x.SkinBloodFlow, x.SkinLiquid})
        values(perSegment, SegmentCount);
    for (double v : {x.BloodTemperature, x.MeanSkinTemperature, x.HeadCoreError, x.SkinSignal, x.Metabolism,
                     x.Shivering, x.SweatRate, x.Respiration, x.Wettedness, x.PMV, x.PPD, x.Insulation})
        finite = finite && std::isfinite(v);
    for (const auto* layers : {x.LayerTemperature, x.LayerHumidity, x.LayerRegain, x.LayerMelted})
        for (int s = 0; s < SegmentCount; ++s)
            values(layers[s].data(), layers[s].size());
    return finite;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavora;
    CSimulateData loaded;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool xml = !input.empty() && input[0] == '<';
    if ((xml ? files::ReadXmlProject(input, loaded) : fuzz::ReadSealedBinary(input, loaded)).code !=
        ProjectLoaded)
        return 0;
    SimulationOptions options;
    options.WriteResults = false;
    options.MaxSteps = FuzzSteps;
    const SimulationSummary run = RunSimulation(loaded, options);
    switch (run.Status) {
    case SimulationRefused:
    case SimulationFailed:
        if (run.Message.empty())
            fuzz::Finding("a refused or failed run without a reason");
        if (run.Status == SimulationRefused && run.Steps != 0)
            fuzz::Finding("a refused run that ran", run.Message);
        break;
    case SimulationCompleted:
    case SimulationCancelled:
        if (run.Steps > FuzzSteps)
            fuzz::Finding("the run went past its step limit", std::to_string(run.Steps));
        if (!AllFinite(run.Final))
            fuzz::Finding("a run ended with a quantity that is not a finite number", run.Message);
        break;
    default:
        fuzz::Finding("unknown run status", std::to_string(run.Status));
    }
    return 0;
}
