// tavora-webdb: the web database of human models, garments, cover ratios and pictures that the
// Tavora front end queries over HTTP.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "server/Catalogue.h"
#include "server/HttpFrontEnd.h"
#include "server/Service.h"

namespace {

constexpr int DefaultPort = 8642;

std::atomic<bool> StopRequested{false};

extern "C" void OnStopSignal(int)
{
    StopRequested = true;
}

const char* Usage =
    "Usage: tavora-webdb [--host ADDRESS] [--port PORT] [--db PATH] [--init] [--stop-on-stdin-close]\n"
    "\n"
    "Serves the Tavora web database over HTTP.\n"
    "  --host ADDRESS          address to listen on (default 127.0.0.1)\n"
    "  --port PORT             port to listen on (default 8642; 0 takes a free port)\n"
    "  --db PATH               the catalogue file (default webdb.sqlite); created when missing\n"
    "  --init                  build the catalogue anew, replacing the file, then serve\n"
    "  --init-only             build the catalogue anew and end\n"
    "  --stop-on-stdin-close   end when standard input closes (for a parent program)\n"
    "\n"
    "Once listening it prints \"tavora-webdb: listening on http://ADDRESS:PORT/\".\n";

int Fail(const std::string& message, int code)
{
    std::cerr << "tavora-webdb: " << message << std::endl;
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string host = "127.0.0.1", dbPath = "webdb.sqlite";
    int port = DefaultPort;
    bool init = false, initOnly = false, watchStdin = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return 0;
        } else if (arg == "--host") {
            if (!value(host))
                return Fail("--host needs an address", 2);
        } else if (arg == "--port") {
            if (!value(text))
                return Fail("--port needs a number", 2);
            char* end = nullptr;
            long p = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || p < 0 || p > 65535)
                return Fail("--port needs a number from 0 to 65535, not \"" + text + "\"", 2);
            port = static_cast<int>(p);
        } else if (arg == "--db") {
            if (!value(dbPath) || dbPath.empty())
                return Fail("--db needs a path", 2);
        } else if (arg == "--init") {
            init = true;
        } else if (arg == "--init-only") {
            init = initOnly = true;
        } else if (arg == "--stop-on-stdin-close") {
            watchStdin = true;
        } else {
            std::cerr << Usage;
            return Fail("unknown argument \"" + arg + "\"", 2);
        }
    }

    std::error_code ec;
    if (init || !std::filesystem::exists(dbPath, ec)) {
        std::cout << "tavora-webdb: creating the catalogue " << dbPath << std::endl;
        std::string error;
        if (!webdb::CreateCatalogue(dbPath, error))
            return Fail(error, 3);
        if (initOnly)
            return 0;
    }
    std::string error;
    std::unique_ptr<webdb::Catalogue> catalogue = webdb::Catalogue::Open(dbPath, error);
    if (!catalogue)
        return Fail(error + " (rebuild it with --init)", 3);

    webdb::WebDbService service(*catalogue);
    webdb::HttpFrontEnd server(service);
    const int bound = server.Bind(host, port, error);
    if (bound < 0)
        return Fail(error, 4);

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    if (watchStdin) {
        // Blocks in a read for the whole run, so it is left to end with the process.
        std::thread([] {
            char buffer[256];
            while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
            }
            StopRequested = true;
        }).detach();
    }
    std::atomic<bool> serving{true};
    // Asked again until the server has ended: a stop that comes before it started listening
    // would otherwise be lost.
    std::thread stopper([&] {
        while (serving) {
            if (StopRequested)
                server.Stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });

    std::cout << "tavora-webdb: listening on http://" << host << ":" << bound << "/" << std::endl;
    const bool ran = server.Run();
    serving = false;
    stopper.join();
    if (!ran && !StopRequested)
        return Fail("the server stopped unexpectedly", 5);
    std::cout << "tavora-webdb: stopped" << std::endl;
    return 0;
}
