// Results of a run, written into the simulation files directory as the run goes, so that a run in
// progress can be read: body.csv, clothing.csv, comfort.csv (one row per saved instant; clothing
// one row per segment, layer and grid point) and run.json (program, settings, stages, wall time).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "model/SimulationRun.h"

namespace tavora::results {

struct ClothingPoint {
    int Segment, Layer, Point, Fabric;
    double Temperature, Humidity, Regain, Melted;  // °C, percent, percent, fraction
};

struct StageInfo {
    std::string Name;
    double StartSeconds, DurationSeconds;
};

class ResultsWriter {
public:
    ~ResultsWriter();
    // Creates the folder and the files; false with a message on failure.
    bool Open(const std::string& directory, const CSimulateData& data, const std::vector<StageInfo>& stages,
              std::string* message);
    bool Write(const SimulationSample& sample, const std::vector<ClothingPoint>& clothing);
    // Rewrites run.json with the outcome.
    bool Close(const SimulationSummary& summary);

private:
    bool WriteMetadata(const SimulationSummary* summary);
    std::string Directory;
    std::FILE* Body = nullptr;
    std::FILE* Clothing = nullptr;
    std::FILE* Comfort = nullptr;
    std::string Settings;  // the settings part of run.json
    std::vector<StageInfo> Stages;
    bool Failed = false;
};

}  // namespace tavora::results
