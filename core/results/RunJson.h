// run.json, the metadata of a run: program, settings, stages, status and balances. Built with
// nlohmann-json; a number that is not finite (JSON has none) is written as null.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/SimulationRun.h"

namespace tavora::results {

struct StageInfo {
    std::string Name;
    double StartSeconds, DurationSeconds;
};

// The part fixed when the run starts: "settings" and "stages".
nlohmann::ordered_json RunSettingsJson(const CSimulateData& data, const std::vector<StageInfo>& stages);

// The whole file; without a summary the run is "running".
std::string RunJsonText(const nlohmann::ordered_json& settings, const SimulationSummary* summary);

// Writes run.json through run.json.tmp renamed over it once whole: on failure run.json is as it
// was and the temporary file is gone.
bool WriteRunJson(const std::filesystem::path& directory, const std::string& text, std::string* error);

// Whether the file is the run.json of a run of this program (a folder of a previous run).
bool IsRunJson(const std::filesystem::path& file);

inline constexpr const char* RunJsonName = "run.json";
inline constexpr const char* RunJsonTempName = "run.json.tmp";

} // namespace tavora::results
