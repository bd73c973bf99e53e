#include "cli/SimCommand.h"

#include <cstring>
#include <filesystem>
#include <memory>

#if defined(_WIN32)
#include <io.h>
#define TAVORA_ISATTY _isatty
#define TAVORA_FILENO _fileno
#else
#include <unistd.h>
#define TAVORA_ISATTY isatty
#define TAVORA_FILENO fileno
#endif

#include "model/SimulateData.h"
#include "model/SimulationRun.h"

namespace tavora::cli {

namespace {

const char* const Usage =
    "usage: tavora-sim PROJECT.xml [--out DIR]\n"
    "  Runs the simulation of a project and writes its results into DIR (default: the project's\n"
    "  simulation files directory, or PROJECT-results beside the project).\n";

// The progress function is a plain function pointer: its state lives here, one run at a time.
struct ProgressState {
    std::FILE* Stream = nullptr;
    bool Terminal = false;
    int LastPercent = -1;
};
ProgressState Progress;

int ShowProgress(int current, int total, void* text)
{
    if (!Progress.Stream || total <= 0)
        return 0;
    int percent = int(100.0 * current / total);
    if (Progress.Terminal) {
        constexpr int Width = 30;
        int filled = Width * percent / 100;
        std::fprintf(Progress.Stream, "\r[%.*s%*s] %3d%% %-70.70s", filled, "##############################",
                     Width - filled, "", percent, static_cast<const char*>(text));
        if (current >= total)
            std::fputc('\n', Progress.Stream);
        std::fflush(Progress.Stream);
    } else if (percent / 10 != Progress.LastPercent / 10 || current >= total) {
        // Not a terminal (a log file of a batch job): a line every tenth of the run.
        std::fprintf(Progress.Stream, "%3d%% %s\n", percent, static_cast<const char*>(text));
        std::fflush(Progress.Stream);
    }
    Progress.LastPercent = percent;
    return 0;
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err, const std::atomic<bool>* cancel)
{
    namespace fs = std::filesystem;
    std::string project, output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(Usage, out);
            return ExitOk;
        }
        if (a == "--out") {
            if (i + 1 >= args.size()) {
                std::fprintf(err, "tavora-sim: --out needs a directory\n%s", Usage);
                return ExitUsage;
            }
            output = args[++i];
        } else if (a.rfind("--out=", 0) == 0) {
            output = a.substr(6);
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(err, "tavora-sim: unknown option %s\n%s", a.c_str(), Usage);
            return ExitUsage;
        } else if (project.empty()) {
            project = a;
        } else {
            std::fprintf(err, "tavora-sim: one project at a time (got %s and %s)\n%s", project.c_str(), a.c_str(), Usage);
            return ExitUsage;
        }
    }
    if (project.empty()) {
        std::fputs(Usage, err);
        return ExitUsage;
    }
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(project), ec)) {
        std::fprintf(err, "tavora-sim: %s: no such project file\n", project.c_str());
        return ExitLoad;
    }
    auto data = std::make_unique<CSimulateData>();
    data->DefaultFiber();
    std::string path = project;
    if (!data->LoadXML(path.data())) {
        std::fprintf(err, "tavora-sim: %s cannot be read as a project\n", project.c_str());
        return ExitLoad;
    }
    if (output.empty())
        output.assign(data->SimDir, strnlen(data->SimDir, sizeof data->SimDir));
    if (output.empty()) {
        fs::path p(project);
        output = (p.parent_path() / (p.stem().string() + "-results")).string();
    }
    SimulationOptions options;
    options.OutputDirectory = output;
    options.Cancel = cancel;
    options.Progress = &ShowProgress;
    Progress.Stream = err;
    Progress.Terminal = TAVORA_ISATTY(TAVORA_FILENO(err)) != 0;
    Progress.LastPercent = -1;
    SimulationSummary summary = RunSimulation(*data, options);
    Progress.Stream = nullptr;
    switch (summary.Status) {
    case SimulationCompleted:
        std::fprintf(out,
                     "%s: %.1f min simulated in %.2f s; rectal %.2f C, mean skin %.2f C, sweat %.0f g, "
                     "energy balance %.1e, water balance %.1e; results in %s\n",
                     project.c_str(), summary.SimulatedSeconds / 60.0, summary.WallSeconds,
                     summary.Final.NodeTemperature[SegmentTrunk][LayerCore], summary.Final.MeanSkinTemperature,
                     summary.SweatProduced, summary.EnergyBalanceError, summary.WaterBalanceError, output.c_str());
        return ExitOk;
    case SimulationRefused:
        std::fprintf(err, "tavora-sim: %s cannot run: %s\n", project.c_str(), summary.Message.c_str());
        return ExitRefused;
    default:
        std::fprintf(err, "tavora-sim: %s: %s\n", project.c_str(), summary.Message.c_str());
        return ExitFailed;
    }
}

}  // namespace tavora::cli
