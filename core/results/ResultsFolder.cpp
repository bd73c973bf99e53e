#include "core/results/ResultsFolder.h"

#include <system_error>

#include "core/results/RunJson.h"

namespace tavora::results {

namespace {

// Besides the lock file, a run killed while replacing run.json may leave its temporary file.
bool OnlyRunBookkeeping(const std::filesystem::path& directory, std::error_code& ec)
{
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        std::string name = entry.path().filename().string();
        if (name != LockFileName && name != RunJsonTempName)
            return false;
    }
    return true;
}

} // namespace

FolderClaim ClaimResultsFolder(const std::filesystem::path& directory, FolderLock& lock, std::string* message)
{
    namespace fs = std::filesystem;
    const std::string named = "\"" + directory.string() + "\"";
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (!fs::is_directory(directory, ec)) {
        *message = "The simulation files directory " + named + " cannot be created.";
        return FolderClaim::Failed;
    }
    // Looked at before the lock file is made, so that a refused folder is left exactly as it was.
    // A run starting meanwhile holds the lock by the time it has written anything, and is then
    // found by the lock.
    if (!IsRunJson(directory / RunJsonName) && !OnlyRunBookkeeping(directory, ec)) {
        *message =
            "The results folder " + named +
            " holds files that are not a run's results: choose an empty folder or one of an earlier run.";
        return FolderClaim::NotResults;
    }
    if (ec) {
        *message = "The results folder " + named + " cannot be read: " + ec.message() + ".";
        return FolderClaim::Failed;
    }
    std::string error;
    switch (lock.Acquire(directory / LockFileName, &error)) {
    case FolderLock::Busy:
        *message = "The results folder " + named + " is in use by another run.";
        return FolderClaim::InUse;
    case FolderLock::Failed:
        *message = "The results folder " + named + " cannot be locked: " + error + ".";
        return FolderClaim::Failed;
    case FolderLock::Held:
        break;
    }
    return FolderClaim::Claimed;
}

} // namespace tavora::results
