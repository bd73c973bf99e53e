// The results folder of a run: a second run into a folder in use, folders of other files, and a
// disk that fills during the run.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/SimulationRun.h"
#include "tests/core/files/TestFolder.h"
#include "tests/core/physics/CaseBuilder.h"
#include "tests/core/results/WholeRows.h"

namespace fs = std::filesystem;
using namespace tavora::test;

namespace {

// One stage, one layer of three grid points on five segments: 15 clothing rows per saved minute.
std::unique_ptr<CSimulateData> SmallCase(const char* stage, double minutes)
{
    auto data = NewCase(10, 60);
    data->FabricGridCount = 3;
    data->FiberGridCount = 4;
    AddStage(*data, {stage, 20, 50, 0.2, 58.15, minutes});
    Wear(*data, {AddFabric(*data, {0, 0.05})}, 0x37);
    return data;
}

SimulationSummary RunInto(const CSimulateData& data, const fs::path& dir)
{
    SimulationOptions options;
    options.OutputDirectory = dir.string();
    return RunSimulation(data, options);
}

std::string FileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

nlohmann::json RunJson(const fs::path& dir)
{
    return nlohmann::json::parse(FileText(dir / "run.json"));
}

// Every entry of a folder with its content ("" for a folder).
std::map<std::string, std::string> Snapshot(const fs::path& dir)
{
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        entries[fs::relative(e.path(), dir).string()] = e.is_regular_file() ? FileText(e.path()) : "";
    return entries;
}

} // namespace

TEST(ResultsFolder, ASecondRunIntoAFolderInUseIsRefusedAndTheFirstStaysWhole)
{
    TestFolder dir;
    auto first = SmallCase("First", 20);
    auto second = SmallCase("Second", 5);
    SimulationSummary refused;
    int tries = 0;
    SimulationOptions options;
    options.OutputDirectory = dir.path().string();
    options.Observer = [&](const SimulationSample&) {
        if (tries++ == 3)
            refused = RunInto(*second, dir.path());
    };
    SimulationSummary s = RunSimulation(*first, options);
    ASSERT_EQ(s.Status, SimulationCompleted) << s.Message;
    EXPECT_EQ(refused.Status, SimulationRefused);
    EXPECT_EQ(refused.Refusal, RefusedFolderInUse);
    EXPECT_NE(refused.Message.find("\"" + dir.path().string() + "\" is in use"), std::string::npos)
        << refused.Message;
    for (const char* file : {"body.csv", "comfort.csv"}) {
        CsvShape shape = ReadCsvShape(dir.path() / file);
        EXPECT_EQ(shape.BadLine, 0) << file << ": " << shape.Problem;
        EXPECT_EQ(shape.Rows, 21) << file; // 20 minutes saved every minute
    }
    EXPECT_EQ(ReadCsvShape(dir.path() / "clothing.csv").Rows, 21 * 15);
    nlohmann::json meta = RunJson(dir.path());
    EXPECT_EQ(meta["stages"][0]["name"], "First");
    EXPECT_EQ(meta["status"], "completed");

    // Once the first run has ended, its folder is an earlier run's: the next run replaces it.
    ASSERT_EQ(RunInto(*second, dir.path()).Status, SimulationCompleted);
    EXPECT_EQ(ReadCsvShape(dir.path() / "body.csv").Rows, 6);
    EXPECT_EQ(RunJson(dir.path())["stages"][0]["name"], "Second");
}

TEST(ResultsFolder, AFolderOfOtherFilesIsRefusedAndLeftAsItWas)
{
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Fill;
        bool Accepted;
    };
    auto write = [](const char* name, const char* text) {
        return [=](const fs::path& dir) { std::ofstream(dir / name, std::ios::binary) << text; };
    };
    const Case cases[] = {
        {"empty", [](const fs::path&) {}, true},
        {"lock and temporary file of a killed run",
         [](const fs::path& dir) {
             std::ofstream(dir / ".tavora-run.lock");
             std::ofstream(dir / "run.json.tmp") << "{";
         },
         true},
        {"an earlier run beside the user's notes",
         [](const fs::path& dir) {
             std::ofstream(dir / "run.json") << R"({"program": "Tavora", "status": "completed"})";
             std::ofstream(dir / "notes.txt") << "keep me";
         },
         true},
        {"an earlier version's run.json holding nan",
         write("run.json", "{\n  \"program\": \"Tavora\",\n  \"x\": nan\n}\n"), true},
        {"the user's notes", write("notes.txt", "keep me"), false},
        {"someone else's body.csv", write("body.csv", "mine"), false},
        {"another program's run.json", write("run.json", R"({"program": "Other"})"), false},
        {"a run.json that is no JSON", write("run.json", "{\"program\": \"Tavora\""), false},
        {"a subfolder", [](const fs::path& dir) { fs::create_directory(dir / "sub"); }, false},
    };
    auto data = SmallCase("Rest", 2);
    for (const Case& c : cases) {
        TestFolder dir;
        c.Fill(dir.path());
        auto before = Snapshot(dir.path());
        SimulationSummary s = RunInto(*data, dir.path());
        if (c.Accepted) {
            EXPECT_EQ(s.Status, SimulationCompleted) << c.Name << ": " << s.Message;
            if (before.count("notes.txt")) {
                EXPECT_EQ(FileText(dir.path() / "notes.txt"), "keep me") << c.Name;
            }
            EXPECT_FALSE(fs::exists(dir.path() / "run.json.tmp")) << c.Name;
        } else {
            EXPECT_EQ(s.Status, SimulationRefused) << c.Name;
            EXPECT_EQ(s.Refusal, RefusedFolderNotResults) << c.Name;
            EXPECT_NE(s.Message.find("\"" + dir.path().string() + "\" holds files"), std::string::npos)
                << c.Name << ": " << s.Message;
            EXPECT_EQ(Snapshot(dir.path()), before) << c.Name;
        }
    }
}

namespace {

// Runs the case in a child process whose files cannot grow beyond limit bytes: a write past it
// fails as on a full disk (EFBIG rather than ENOSPC, through the same calls). Returns the run's
// status, or -1 when the child did not end by itself.
int RunOnAFullDisk(const CSimulateData& data, const fs::path& dir, rlim_t limit)
{
    pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit r{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &r);
        ::_exit(RunInto(data, dir).Status);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(ResultsFolder, AFullDiskEndsTheRunAsFailedWithWholeRows)
{
    TestFolder dir;
    auto data = SmallCase("Rest", 120); // about 120 kB of clothing rows
    ASSERT_EQ(RunOnAFullDisk(*data, dir.path(), 40000), SimulationFailed);
    nlohmann::json meta = RunJson(dir.path());
    EXPECT_EQ(meta["status"], "failed");
    std::string message = meta["message"];
    EXPECT_NE(message.find("clothing.csv: File too large"), std::string::npos) << message;
    for (const char* file : {"body.csv", "clothing.csv", "comfort.csv"}) {
        CsvShape shape = ReadCsvShape(dir.path() / file);
        EXPECT_EQ(shape.BadLine, 0) << file << ": " << shape.Problem;
        EXPECT_GT(shape.Rows, 0) << file;
    }
    EXPECT_LT(fs::file_size(dir.path() / "clothing.csv"), 40000u);
    EXPECT_FALSE(fs::exists(dir.path() / "run.json.tmp"));
}

TEST(ResultsFolder, ARunJsonThatCannotBeWrittenLeavesTheEarlierOne)
{
    TestFolder dir;
    auto data = SmallCase("Rest", 5);
    ASSERT_EQ(RunInto(*data, dir.path()).Status, SimulationCompleted);
    auto before = Snapshot(dir.path());
    // Room for no file larger than 300 bytes: not even the new run.json.
    ASSERT_EQ(RunOnAFullDisk(*data, dir.path(), 300), SimulationFailed);
    EXPECT_EQ(Snapshot(dir.path()), before);
}
