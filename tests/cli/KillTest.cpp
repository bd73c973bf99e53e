// tavora-sim killed mid-run (SIGKILL, nothing to clean up): every CSV line it leaves is whole, and
// while it runs a second tavora-sim into its folder is refused.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/SimCommand.h"
#include "tests/core/physics/CaseBuilder.h"
#include "tests/core/results/WholeRows.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// tavora-sim with its output into log; -1 when it cannot be started.
pid_t StartSim(const std::vector<std::string>& args, const fs::path& log)
{
    const char* bin = std::getenv("TAVORA_BIN_DIR");
    std::string program = (fs::path(bin ? bin : ".") / "tavora-sim").string();
    std::vector<char*> argv{program.data()};
    std::vector<std::string> copies = args;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits at most the given time for the child; its exit code, or -1.
int WaitFor(pid_t pid, std::chrono::milliseconds limit)
{
    auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FileText(const fs::path& file)
{
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

} // namespace

TEST(SimCommandKilled, LeavesOnlyWholeRowsAndHoldsItsFolderWhileRunning)
{
    fs::path dir = fs::temp_directory_path() / ("tavora-cli-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Sixty grid points across each of three layers on all six segments: 1,080 clothing rows
    // (about 60 kB) per saved instant, saved at every 1 s step, so that most of the run's time
    // goes into the rows and a kill often falls while they are made and written.
    auto data = tavora::test::NewCase(1, 1);
    data->FabricGridCount = 60;
    data->FiberGridCount = 4;
    tavora::test::AddStage(*data, {"Rest", 20, 50, 0.2, 58.15, 30});
    int cotton = tavora::test::AddFabric(*data, {0, 0.05});
    int wool = tavora::test::AddFabric(*data, {4, 0.2});
    int shell = tavora::test::AddFabric(*data, {3, 0.04, 0.7});
    tavora::test::Wear(*data, {cotton, wool, shell}, 0x3f);
    std::string project = (dir / "many-points.xml").string();
    if (!data->SaveXML(project.data()))
        GTEST_SKIP() << "this build cannot write XML projects yet";
    const int extraDelaysMs[] = {0, 3, 11, 29, 61, 97};
    for (int delay : extraDelaysMs) {
        const fs::path out = dir / ("results-" + std::to_string(delay));
        pid_t pid = StartSim({project, "--out", out.string()}, dir / "run.log");
        ASSERT_GT(pid, 0);
        // Until some rows are there (bounded), then a little longer: kills fall at varied points.
        auto start = std::chrono::steady_clock::now();
        // By the file's size: a file being written may end in a row still being copied in, which
        // a reader of whole rows would not count, and the run could end meanwhile.
        const auto written = [&out] {
            std::error_code ec;
            const auto size = fs::file_size(out / "clothing.csv", ec);
            return ec ? 0 : size;
        };
        while (written() < 64 * 1024 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the run ended before it was killed";
        // Stopped first: a write under way is finished by the system before the process stops, so
        // what is checked is what the program controls, that no row is split between two writes.
        // A bare SIGKILL can also cut the one write it interrupts, inside the system's copy.
        ::kill(pid, SIGSTOP);
        ::waitpid(pid, &status, WUNTRACED);
        if (delay == 0) {
            // The stopped run still holds its folder, however slow the machine: it cannot end now.
            pid_t second = StartSim({project, "--out", out.string()}, dir / "second.log");
            EXPECT_EQ(WaitFor(second, std::chrono::seconds(60)), tavora::cli::ExitFolderInUse);
            std::string log = FileText(dir / "second.log");
            EXPECT_NE(log.find("\"" + out.string() + "\" is in use by another run"), std::string::npos)
                << log;
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        for (const char* file : {"body.csv", "clothing.csv", "comfort.csv"}) {
            tavora::test::CsvShape shape = tavora::test::ReadCsvShape(out / file);
            EXPECT_EQ(shape.BadLine, 0) << file << " after a kill " << delay << " ms in: line "
                                        << shape.BadLine << ", " << shape.Problem;
            EXPECT_GT(shape.Rows, 0) << file;
        }
    }
    fs::remove_all(dir);
}
