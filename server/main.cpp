// tavora-webdb: the web database of human models, garments, cover ratios and pictures that the
// Tavora front end queries over HTTP.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>
#include <pthread.h>

#include "server/Catalogue.h"
#include "server/HttpFrontEnd.h"
#include "server/Service.h"

namespace {

constexpr int DefaultPort = 8642;

// Exit codes; docs/webdb-protocol.md lists them.
constexpr int ExitOk = 0;
constexpr int ExitUsage = 2;
constexpr int ExitCatalogue = 3;
constexpr int ExitListen = 4;
constexpr int ExitServe = 5;

std::atomic<bool> StopRequested{false};

extern "C" void OnStopSignal(int)
{
    StopRequested = true;
}

// CLI11's usage line says only "[OPTIONS]"; ours names them, as the documentation does.
class UsageFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App*, std::string) const override
    {
        return "Usage: tavora-webdb [--host ADDRESS] [--port PORT] [--db PATH] [--init] [--init-only]"
               " [--stop-on-stdin-close] [LIMITS]\n"
               "\n"
               "Serves the Tavora web database over HTTP.\n";
    }
};

const char* Footer = "Once listening it prints \"tavora-webdb: listening on http://ADDRESS:PORT/\".\n"
                     "Exit codes: 0 ended normally, 2 wrong arguments, 3 the catalogue cannot be built or\n"
                     "read, 4 the address cannot be listened on, 5 the server could not serve.";

struct Options {
    std::string host = "127.0.0.1";
    int port = DefaultPort;
    std::string dbPath = "webdb.sqlite";
    bool init = false, initOnly = false, watchStdin = false;
    webdb::HttpLimits limits;
};

void Describe(CLI::App& app, Options& o)
{
    app.formatter(std::make_shared<UsageFormatter>());
    app.footer(Footer);
    app.set_version_flag("--version", "tavora-webdb " TAVORA_VERSION);
    app.add_option("--host", o.host, "address to listen on (default 127.0.0.1)")->option_text("ADDRESS");
    app.add_option("--port", o.port, "port to listen on (default 8642; 0 takes a free port)")
        ->option_text("PORT")
        ->check(CLI::Range(0, 65535));
    app.add_option("--db", o.dbPath, "the catalogue file (default webdb.sqlite); created when missing")
        ->option_text("PATH")
        ->check([](const std::string& path) { return path.empty() ? std::string("a path is needed") : ""; });
    app.add_flag("--init", o.init, "build the catalogue anew, replacing the file, then serve");
    app.add_flag("--init-only", o.initOnly, "build the catalogue anew and end");
    app.add_flag("--stop-on-stdin-close", o.watchStdin,
                 "end when standard input closes (for a parent program)");

    const char* limits = "Limits";
    app.add_option("--request-timeout", o.limits.requestTimeoutS,
                   "seconds a client has for a whole request and its answer (default 10)")
        ->option_text("SECONDS")
        ->check(CLI::Range(1, 3600))
        ->group(limits);
    app.add_option("--idle-timeout", o.limits.idleTimeoutS,
                   "seconds an idle connection is kept open (default 5)")
        ->option_text("SECONDS")
        ->check(CLI::Range(1, 3600))
        ->group(limits);
    app.add_option("--max-connections", o.limits.maxConnections,
                   "connections open at once (default 10000, less when the open file limit is lower)")
        ->option_text("N")
        ->check(CLI::Range(1, 1'000'000))
        ->group(limits);
    app.add_option("--max-connections-per-client", o.limits.maxConnectionsPerClient,
                   "connections open at once from one client address (default 2000)")
        ->option_text("N")
        ->check(CLI::Range(1, 1'000'000))
        ->group(limits);
    app.add_option("--threads", o.limits.threads,
                   "threads serving all connections (default one per processor, at most 16)")
        ->option_text("N")
        ->check(CLI::Range(1, 256))
        ->group(limits);
}

// Installed first thing, so that a stop asked for while the catalogue loads is not lost: a
// parent may start the server with either signal ignored or blocked, which exec keeps.
void CatchStopSignals()
{
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : {SIGINT, SIGTERM}) {
        sigaction(signal, &action, nullptr);
        sigaddset(&signals, signal);
    }
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

int Fail(const std::string& message, int code)
{
    std::cerr << "tavora-webdb: " << message << std::endl;
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    CLI::App app;
    app.name("tavora-webdb");
    Describe(app, o);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return ExitOk;
    } catch (const CLI::CallForVersion&) {
        std::cout << app.version() << std::endl;
        return ExitOk;
    } catch (const CLI::ParseError& e) {
        // CLI11's own codes (100 and up) would each mean "wrong arguments": one code for all.
        return Fail(std::string(e.what()) + " (--help lists the options)", ExitUsage);
    }
    CatchStopSignals();
    const bool init = o.init || o.initOnly;

    std::error_code ec;
    if (init || !std::filesystem::exists(o.dbPath, ec)) {
        std::cout << "tavora-webdb: creating the catalogue " << o.dbPath << std::endl;
        std::string error;
        if (!webdb::CreateCatalogue(o.dbPath, error))
            return Fail(error, ExitCatalogue);
        if (o.initOnly)
            return ExitOk;
    }
    std::string error;
    std::unique_ptr<webdb::Catalogue> catalogue = webdb::Catalogue::Open(o.dbPath, error);
    if (!catalogue)
        return Fail(error + " (rebuild it with --init)", ExitCatalogue);

    webdb::WebDbService service(*catalogue);
    webdb::HttpFrontEnd server(service, o.limits);
    const int bound = server.Bind(o.host, o.port, error);
    if (bound < 0)
        return Fail(error, ExitListen);

    if (o.watchStdin) {
        // Blocks in a read for the whole run, so it is left to end with the process.
        std::thread([] {
            char buffer[256];
            while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
            }
            StopRequested = true;
        }).detach();
    }
    std::atomic<bool> serving{true};
    // Asked again until the server has ended: a stop that comes before it started waiting would
    // otherwise be lost.
    std::thread stopper([&] {
        while (serving) {
            if (StopRequested)
                server.Stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });

    std::cout << "tavora-webdb: listening on http://" << o.host << ":" << bound << "/" << std::endl;
    const bool ran = server.Run();
    serving = false;
    stopper.join();
    if (!ran)
        return Fail("the server could not serve", ExitServe);
    std::cout << "tavora-webdb: stopped" << std::endl;
    return ExitOk;
}
