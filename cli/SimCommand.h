// The command line of tavora-sim, apart from main() so that the tests can drive it.
#pragma once

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

namespace tavora::cli {

// docs/batch-runs.md lists them; 0 and 2 mean the same for tavora-webdb.
enum ExitCode : int {
    ExitOk = 0,
    ExitFailed = 1,           // the run failed: results could not be written, or the run broke down
    ExitUsage = 2,            // wrong arguments
    ExitLoad = 3,             // the project cannot be read
    ExitRefused = 4,          // the case cannot run
    ExitFolderInUse = 5,      // another run holds the results folder
    ExitFolderNotResults = 6, // the results folder holds files that are not a run's results
    ExitInterrupted = 7,      // stopped by SIGINT or SIGTERM; the results so far stay readable
};

// Runs tavora-sim with its arguments (without the program name); messages go to err, the summary
// line, help and version to out. cancel, when given, interrupts the run.
int RunCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err,
               const std::atomic<bool>* cancel = nullptr);

} // namespace tavora::cli
