// The real tavora-webdb under clients that are slow, idle, many or hostile, on a free loopback
// port. Every wait is bounded; the servers end with the test (their standard input closes).
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/Catalogue.h"
#include "server/HttpFrontEnd.h"
#include "webdb/BundledServer.h"

using namespace webdb;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

const char* const HumanPath = "/Interface/Human_Item.aspx?id=CN-M-170-88A";
const char* const PicturePath = "/Picture.aspx?productID=TSH-CN-M-170-88A";

QString Program()
{
    return QDir(qEnvironmentVariable("TAVORA_BIN_DIR")).filePath(WebDbProgramName());
}

// A TCP connection to the server that the test drives byte by byte.
class RawConnection {
public:
    explicit RawConnection(int port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~RawConnection()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return fd_ >= 0; }
    // false once the server has closed its side
    bool Send(const std::string& text)
    {
        return ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
    }

    // Reads what arrives within the time; ends early when the server closes (closed() then says so).
    std::string Read(std::chrono::milliseconds within, size_t enough = SIZE_MAX)
    {
        std::string received;
        const auto deadline = Clock::now() + within;
        do {
            pollfd p{fd_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (::poll(&p, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0)
                continue;
            char buffer[65536];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0)
                closed_ = true;
            else
                received.append(buffer, size_t(n));
        } while (!closed_ && received.size() < enough && Clock::now() < deadline);
        return received;
    }
    // The answer to one request on this connection, headers and body.
    std::string Ask(const std::string& target, std::chrono::milliseconds within = 2000ms)
    {
        if (!Send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"))
            return {};
        std::string answer;
        const auto deadline = Clock::now() + within;
        while (!closed_ && Clock::now() < deadline) {
            answer += Read(50ms);
            const size_t end = answer.find("\r\n\r\n");
            const size_t length = answer.find("Content-Length: ");
            if (end != std::string::npos && length != std::string::npos &&
                answer.size() >= end + 4 + std::stoul(answer.substr(length + 16)))
                break;
        }
        return answer;
    }
    bool Closed() const { return closed_; }

private:
    int fd_ = -1;
    bool closed_ = false;
};

// Slow loris: each connection has sent the start of a request and then one more header line
// every interval, never the blank line that would end the headers.
class SlowClients {
public:
    SlowClients(int port, int count, std::chrono::milliseconds interval)
    {
        for (int i = 0; i < count; ++i) {
            connections_.push_back(std::make_unique<RawConnection>(port));
            connections_.back()->Send(std::string("GET ") + HumanPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        }
        trickle_ = std::thread([this, interval] {
            for (int line = 0; !stop_; ++line) {
                for (auto& c : connections_)
                    c->Send("X-Line-" + std::to_string(line) + ": a\r\n");
                for (auto waited = 0ms; waited < interval && !stop_; waited += 10ms)
                    std::this_thread::sleep_for(10ms);
            }
        });
    }
    ~SlowClients()
    {
        stop_ = true;
        trickle_.join();
    }
    // How many the server has closed by now, and how many bytes of answer they were sent in all.
    std::pair<int, size_t> ClosedAndAnswered()
    {
        int closed = 0;
        size_t answered = 0;
        for (auto& c : connections_) {
            answered += c->Read(0ms).size();
            closed += c->Closed() ? 1 : 0;
        }
        return {closed, answered};
    }
    bool AllConnected() const
    {
        return std::all_of(connections_.begin(), connections_.end(), [](auto& c) { return c->Connected(); });
    }

private:
    std::vector<std::unique_ptr<RawConnection>> connections_;
    std::atomic<bool> stop_{false};
    std::thread trickle_;
};

class LoadAndAbuseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A thousand sockets and more; the server raises its own limit at start too.
        ASSERT_GE(RaiseOpenFileLimit(), 1300);
    }
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        dbPath_ = dir_.filePath("webdb.sqlite").toStdString();
        std::string error;
        ASSERT_TRUE(CreateCatalogue(dbPath_, error)) << error;
    }
    void Start(const QStringList& options = {})
    {
        ASSERT_TRUE(server_.Start(Program(), QString::fromStdString(dbPath_), 0, 120000, options))
            << server_.Error().toStdString();
    }
    // A fresh client, as the program would ask.
    httplib::Result Get(const char* path, const httplib::Headers& headers = {})
    {
        httplib::Client client("127.0.0.1", server_.Port());
        client.set_connection_timeout(5);
        client.set_read_timeout(5);
        return client.Get(path, headers);
    }
    // The time a fresh client waits for the human record, which must come whole.
    Clock::duration TimeOfGoodRequest()
    {
        const auto start = Clock::now();
        auto r = Get(HumanPath);
        const auto took = Clock::now() - start;
        EXPECT_TRUE(r && r->status == 200 && r->body.rfind("CN-M-170-88A,False,", 0) == 0);
        return took;
    }

    QTemporaryDir dir_;
    std::string dbPath_;
    WebDbProcess server_;
};

TEST_F(LoadAndAbuseTest, SlowLorisClientsAreCutOffAtTheRequestDeadlineAndStallNobody)
{
    Start({"--request-timeout", "2"});
    // A line every 0.3 s keeps each connection busy well inside the idle timeout (5 s): only
    // the limit on the whole request can end them.
    SlowClients slow(server_.Port(), 64, 300ms);
    ASSERT_TRUE(slow.AllConnected());
    const auto start = Clock::now();
    int closed = 0;
    size_t answered = 0;
    while (Clock::now() - start < 6s && closed < 64) {
        EXPECT_LT(TimeOfGoodRequest(), 1s) << "a good client waited behind the slow ones";
        std::tie(closed, answered) = slow.ClosedAndAnswered();
        if (Clock::now() - start < 1s) {
            EXPECT_EQ(closed, 0) << "cut off before its deadline";
        }
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_EQ(closed, 64) << "slow clients still connected after 6 s with a deadline of 2 s";
    EXPECT_EQ(answered, 0u) << "a request whose headers never ended got an answer";
}

TEST_F(LoadAndAbuseTest, AThousandIdleAndSixtyFourSlowConnectionsLeaveAGoodRequestFast)
{
    Start();
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 1000; ++i) {
        idle.push_back(std::make_unique<RawConnection>(server_.Port()));
        ASSERT_TRUE(idle.back()->Connected()) << i;
    }
    SlowClients slow(server_.Port(), 64, 1000ms);
    ASSERT_TRUE(slow.AllConnected());
    std::this_thread::sleep_for(200ms); // all of them accepted and waiting
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(TimeOfGoodRequest(), 1s);
    // And a keep-alive client among them is answered on its connection as well.
    RawConnection client(server_.Port());
    EXPECT_NE(client.Ask(HumanPath).find("CN-M-170-88A,False,"), std::string::npos);
    EXPECT_NE(client.Ask(HumanPath).find("CN-M-170-88A,False,"), std::string::npos);
}

TEST_F(LoadAndAbuseTest, KeepAliveLastsAcrossRequestsAndIdleConnectionsAreClosedSoon)
{
    Start({"--idle-timeout", "1"});
    RawConnection silent(server_.Port());
    RawConnection client(server_.Port());
    // Two requests on one connection, each answered whole: the connection is kept.
    for (int i = 0; i < 2; ++i) {
        const std::string answer = client.Ask(HumanPath);
        EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
        EXPECT_FALSE(client.Closed()) << "closed after request " << i;
    }
    EXPECT_EQ(client.Read(4s), "");
    EXPECT_TRUE(client.Closed()) << "an idle keep-alive connection stays open";
    EXPECT_EQ(silent.Read(1s), "");
    EXPECT_TRUE(silent.Closed()) << "a connection that never sent anything stays open";
}

TEST_F(LoadAndAbuseTest, ConnectionsBeyondTheCapOfOneClientAddressAreClosedAtOnce)
{
    Start({"--max-connections-per-client", "8"});
    std::vector<std::unique_ptr<RawConnection>> clients;
    int answered = 0, refused = 0;
    for (int i = 0; i < 9; ++i) {
        clients.push_back(std::make_unique<RawConnection>(server_.Port()));
        const std::string answer = clients.back()->Ask(HumanPath);
        answered += answer.rfind("HTTP/1.1 200", 0) == 0 ? 1 : 0;
        refused += answer.empty() && clients.back()->Closed() ? 1 : 0;
    }
    EXPECT_EQ(answered, 8);
    EXPECT_EQ(refused, 1);
    // A place freed is a place taken again.
    clients.front().reset();
    std::this_thread::sleep_for(200ms);
    RawConnection again(server_.Port());
    EXPECT_EQ(again.Ask(HumanPath).rfind("HTTP/1.1 200", 0), 0u);
}

TEST_F(LoadAndAbuseTest, ARangeHeaderNeverMultipliesTheAnswer)
{
    Start();
    auto whole = Get(PicturePath);
    ASSERT_TRUE(whole && whole->status == 200);
    std::string ranges = "bytes=0-";
    for (int i = 1; i < 2000; ++i)
        ranges += ",0-";
    for (const std::string& range : {ranges, std::string("bytes=0-99"), std::string("bytes=100-50")}) {
        auto r = Get(PicturePath, {{"Range", range}});
        ASSERT_TRUE(r) << range.substr(0, 20);
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(r->body.size(), whole->body.size()) << "the whole picture, once";
        EXPECT_TRUE(r->body == whole->body);
    }
}

TEST_F(LoadAndAbuseTest, ErrorAnswersCarryOurOwnTextOnly)
{
    // A catalogue that opens but whose garments lost a column: the cover-ratio query fails
    // inside SQLite.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE garments DROP COLUMN head", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Start();
    auto r = Get("/Interface/garment_pic.aspx?garmentNo=G101");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 500);
    EXPECT_EQ(r->body, "Internal Server Error");
    EXPECT_EQ(Get(HumanPath)->status, 200) << "the server goes on";
}

TEST_F(LoadAndAbuseTest, TheCatalogueFileReplacedRewrittenOrDeletedChangesNoAnswer)
{
    namespace fs = std::filesystem;
    // Another catalogue, different where the requests look.
    const std::string other = dir_.filePath("other.sqlite").toStdString();
    fs::copy_file(dbPath_, other);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(
            db, "UPDATE humans SET breast = 1, thumbnail = x'00'; UPDATE garment_pictures SET data = x'00';",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    std::ifstream in(other, std::ios::binary);
    const std::string otherBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    Start();
    const char* paths[] = {HumanPath, PicturePath,
                           "/Interface/Garment-image.aspx?gender=0&nation=China&sizeClass=A&size=170/88A"};
    std::vector<std::string> expected;
    for (const char* path : paths) {
        auto r = Get(path);
        ASSERT_TRUE(r && r->status == 200);
        expected.push_back(r->body);
    }
    for (int i = 0; i < 40; ++i) {
        if (i == 10) { // rewritten in place, the same file
            std::ofstream(dbPath_, std::ios::binary | std::ios::in | std::ios::out) << otherBytes;
        } else if (i == 20) { // another file renamed over it
            fs::copy_file(other, dbPath_ + ".new", fs::copy_options::overwrite_existing);
            fs::rename(dbPath_ + ".new", dbPath_);
        } else if (i == 30) {
            fs::remove(dbPath_);
        }
        auto r = Get(paths[i % 3]);
        ASSERT_TRUE(r) << "request " << i;
        EXPECT_EQ(r->status, 200) << "request " << i;
        EXPECT_EQ(r->body, expected[i % 3]) << "request " << i;
    }
}

// ---- stopping ----------------------------------------------------------------------------------

class StopSignalTest : public LoadAndAbuseTest, public ::testing::WithParamInterface<int> {};

TEST_P(StopSignalTest, StopsWithinASecondWhateverTheClientsDo)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(Program(), {"--host", "127.0.0.1", "--port", "0", "--db", QString::fromStdString(dbPath_)});
    ASSERT_TRUE(process.waitForStarted(5000));
    static const QRegularExpression listening(QStringLiteral("listening on http://[^:/]+:(\\d+)/"));
    QString output;
    int port = -1;
    for (auto start = Clock::now();
         port < 0 && Clock::now() - start < 20s && process.waitForReadyRead(1000);) {
        output += QString::fromLocal8Bit(process.readAll());
        if (auto m = listening.match(output); m.hasMatch())
            port = m.captured(1).toInt();
    }
    ASSERT_GT(port, 0) << output.toStdString();

    SlowClients slow(port, 4, 100ms);
    RawConnection idle(port);
    RawConnection reading(port);
    reading.Send(std::string("GET ") + PicturePath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"); // never read
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), GetParam()), 0);
    const bool ended = process.waitForFinished(1000);
    if (!ended) {
        process.kill();
        process.waitForFinished(5000);
    }
    ASSERT_TRUE(ended) << "still running 1 s after the signal";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, ::testing::Values(SIGTERM, SIGINT), [](const auto& info) {
    return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
});

} // namespace
