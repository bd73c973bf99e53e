// A small run written by the core into a temporary folder: two stages of 20 minutes (Rest, Walk),
// a PCM garment of three layers on every segment but the hands, saved every minute.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "model/SimulationRun.h"
#include "tests/core/physics/CaseBuilder.h"

namespace tavora::test {

struct RunFolder {
    std::filesystem::path Path;
    SimulationSummary Summary;

    explicit RunFolder(const char* tag)
        : Path(std::filesystem::temp_directory_path() /
               ("tavora-viewer-" + std::string(tag) + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(Path);
        auto data = NewCase(10, 60);
        AddStage(*data, {"Rest", 18, 50, 0.3, 58.15, 20});
        AddStage(*data, {"Walk", 30, 60, 1.0, 150, 20});
        PCMType* pcm = AddPcm(*data, 31);
        const int cotton = AddFabric(*data, {0, 0.05});
        const int wool = AddFabric(*data, {4, 0.2, 0.85, 1.2, 0.9, pcm});
        const int shell = AddFabric(*data, {3, 0.04, 0.7});
        Wear(*data, {cotton, wool, shell}, 0x37);
        SimulationOptions options;
        options.OutputDirectory = Path.string();
        Summary = RunSimulation(*data, options);
    }
    ~RunFolder() { std::filesystem::remove_all(Path); }

    std::string File(const char* name) const { return (Path / name).string(); }
    std::string Text(const char* name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const char* name, const std::string& text) const
    {
        std::ofstream(File(name), std::ios::binary | std::ios::trunc) << text;
    }
};

} // namespace tavora::test
