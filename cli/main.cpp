// tavora-sim PROJECT.xml|PROJECT.sdf [--out DIR | --use-project-dir]: runs a project without the window.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/SimCommand.h"

namespace {
std::atomic<bool> Interrupted{false};
extern "C" void OnSignal(int)
{
    Interrupted.store(true);
}
} // namespace

int main(int argc, char** argv)
{
    // Ctrl+C or a scheduler's SIGTERM ends the run cleanly: the results written so far stay readable.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::vector<std::string> args(argv + 1, argv + argc);
    return tavora::cli::RunCommand(args, stdout, stderr, &Interrupted);
}
