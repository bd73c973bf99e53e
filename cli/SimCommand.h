// The command line of tavora-sim, apart from main() so that the tests can drive it.
#pragma once

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

namespace tavora::cli {

enum ExitCode : int {
    ExitOk = 0,
    ExitUsage = 1,
    ExitLoad = 2,      // the project cannot be read
    ExitRefused = 3,   // the case cannot run
    ExitFailed = 4,    // the run failed or was interrupted
};

// Runs tavora-sim with its arguments (without the program name); messages go to err, the summary
// line to out. cancel, when given, interrupts the run.
int RunCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err,
               const std::atomic<bool>* cancel = nullptr);

}  // namespace tavora::cli
