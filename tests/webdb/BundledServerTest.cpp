// Starting the bundled tavora-webdb when the default address does not answer.
#include "webdb/BundledServer.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "webdb/WebAnswers.h"
#include "webdb/WebClient.h"
#include "webdb/WebRequests.h"

using namespace webdb;

namespace {

QString ProgramDir()
{
    return qEnvironmentVariable("TAVORA_BIN_DIR");
}

// A port nothing listens on at the moment (the test's own "default address").
int FreePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return -1;
    return probe.serverPort();
}

} // namespace

TEST(BundledServer, StartsWhenTheDefaultAddressIsSilentAndStopsAtTheEnd)
{
    ASSERT_FALSE(ProgramDir().isEmpty()) << "TAVORA_BIN_DIR is not set";
    const int port = FreePort();
    ASSERT_GT(port, 0);
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    QTemporaryDir data;
    const QString dataDir = data.filePath("Tavora"); // not there yet: made on first start
    {
        BundledServer bundled(base);
        ASSERT_EQ(bundled.EnsureRunning(base, ProgramDir(), dataDir), BundledServer::Outcome::Started)
            << bundled.Error().toStdString();
        EXPECT_TRUE(QFile::exists(QDir(dataDir).filePath("webdb.sqlite")));
        HumanAnswer answer =
            ReadHumanAnswer(QueryText(base + HumanByMeasurementsPath(1, "  Japan", 83, 64, 91), true).Text);
        EXPECT_EQ(answer.kind, HumanAnswer::Found);
        EXPECT_EQ(answer.Record.Nation, "Japan");

        // A second program start finds it answering and starts nothing.
        BundledServer second(base);
        EXPECT_EQ(second.EnsureRunning(base, ProgramDir(), dataDir),
                  BundledServer::Outcome::AlreadyAnswering);
        EXPECT_FALSE(second.IsRunning());
    }
    EXPECT_FALSE(WebDbAnswers(base, 500)) << "the bundled server must stop with its owner";
}

TEST(BundledServer, AnotherAddressGetsNoServer)
{
    const int port = FreePort();
    const QString builtIn = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    QTemporaryDir data;
    BundledServer bundled(builtIn);
    EXPECT_EQ(bundled.EnsureRunning(QStringLiteral("http://127.0.0.1:%1/").arg(port + 1), ProgramDir(),
                                    data.path()),
              BundledServer::Outcome::NotDefault);
    EXPECT_FALSE(bundled.IsRunning());
    EXPECT_FALSE(QFile::exists(QDir(data.path()).filePath("webdb.sqlite")));
}

TEST(BundledServer, AMissingProgramIsReported)
{
    const int port = FreePort();
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    QTemporaryDir empty, data;
    BundledServer bundled(base);
    EXPECT_EQ(bundled.EnsureRunning(base, empty.path(), data.path()), BundledServer::Outcome::Failed);
    EXPECT_TRUE(bundled.Error().contains(WebDbProgramName())) << bundled.Error().toStdString();
}

TEST(BundledServer, DefaultAddressIsTheLoopbackPort8642)
{
    EXPECT_EQ(DefaultBaseUrl(), "http://127.0.0.1:8642/");
}
