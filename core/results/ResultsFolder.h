// The results folder of a run: made if needed, locked for the whole run, and refused when another
// run holds it or when it holds files that are not a run's results (a run overwrites only its own
// files: body.csv, clothing.csv, comfort.csv, run.json).
#pragma once

#include <filesystem>
#include <string>

#include "core/results/ResultsFiles.h"

namespace tavora::results {

enum class FolderClaim {
    Claimed,    // the lock is held; the folder is empty or a previous run's
    InUse,      // another run holds the lock
    NotResults, // not empty and no run.json of a previous run
    Failed,     // cannot be made or locked
};

// message names the folder whenever the claim is not Claimed.
FolderClaim ClaimResultsFolder(const std::filesystem::path& directory, FolderLock& lock,
                               std::string* message);

inline constexpr const char* LockFileName = ".tavora-run.lock";

} // namespace tavora::results
