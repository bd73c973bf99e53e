// The client against answers that are too large, framed wrongly, empty or endless: each either
// arrives whole within its limit or fails, and a failed download leaves the old file as it was.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/webdb/AnswerServer.h"
#include "webdb/WebClient.h"

using namespace webdb;

namespace {

constexpr size_t MiB = size_t(1) << 20;
constexpr char OldPictureBytes[] = "old picture\r\n\0 kept byte for byte";
const QByteArray OldPicture(OldPictureBytes, sizeof OldPictureBytes - 1);

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// How one request is expected to end.
struct Outcome {
    enum Kind { Taken, TooLarge, Fails, EmptyOrFails } kind;
    qint64 bytes = 0; // Taken: the answer's length
};

struct HostileCase {
    const char* name;
    std::function<void(AnswerServer&)> serve;
    Outcome text, picture;
    int totalTimeoutMs = 120000;
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

// A chunked answer whose chunks are written by the test. The Content-Length beside it must be
// ignored, as Transfer-Encoding comes first; the connection drops after the body.
void ServeChunks(AnswerServer& server, const std::string& body)
{
    server.ServeRaw(body, body.size() + 1, "Transfer-Encoding", "chunked");
}

AnswerServer::Stream Bytes(size_t total, std::optional<size_t> length = {})
{
    AnswerServer::Stream stream;
    stream.Total = total;
    stream.Length = length;
    return stream;
}

void Check(const Outcome& expected, bool ok, const QString& error, qint64 bytes, const char* what)
{
    switch (expected.kind) {
    case Outcome::Taken:
        EXPECT_TRUE(ok) << what << ": " << error.toStdString();
        EXPECT_EQ(bytes, expected.bytes) << what;
        break;
    case Outcome::TooLarge:
        EXPECT_FALSE(ok) << what;
        EXPECT_TRUE(error.startsWith(QStringLiteral("the answer is larger than ")))
            << what << ": " << error.toStdString();
        break;
    case Outcome::Fails:
        EXPECT_FALSE(ok) << what;
        EXPECT_FALSE(error.isEmpty()) << what;
        break;
    case Outcome::EmptyOrFails:
        EXPECT_TRUE(!ok || bytes == 0) << what << " took " << bytes << " bytes";
        break;
    }
}

} // namespace

class HostileAnswerTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileAnswerTest, IsTakenWholeWithinItsLimitOrFailsLeavingTheOldFile)
{
    const HostileCase& c = GetParam();
    AnswerServer server;
    c.serve(server);
    WebRequestOptions options;
    options.TotalTimeoutMs = c.totalTimeoutMs;
    const QString url = QString::fromStdString(server.BaseUrl()) + QStringLiteral("answer");

    const TextAnswer text = QueryText(url, true, options);
    Check(c.text, text.Ok, text.Error, text.Text.size(), "text");

    QTemporaryDir dir;
    const QString target = dir.filePath("image1.bmp");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(OldPicture);
    }
    QString error;
    const bool stored = DownloadFile(url, target, options, &error);
    if (!stored) {
        EXPECT_EQ(ReadAll(target), OldPicture) << "a failed download must leave the old file";
    }
    Check(c.picture, stored, error, stored ? QFileInfo(target).size() : 0, "picture");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"image1.bmp"})
        << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HostileAnswerTest,
    ::testing::Values(
        HostileCase{"TextOfExactly1MiB",
                    [](AnswerServer& s) { s.ServeStream(Bytes(MiB, MiB)); },
                    {Outcome::Taken, MiB},
                    {Outcome::Taken, MiB}},
        HostileCase{"OneByteOver1MiB",
                    [](AnswerServer& s) { s.ServeStream(Bytes(MiB + 1, MiB + 1)); },
                    {Outcome::TooLarge},
                    {Outcome::Taken, MiB + 1}},
        HostileCase{"OneByteOver1MiBChunked",
                    [](AnswerServer& s) { s.ServeStream(Bytes(MiB + 1)); },
                    {Outcome::TooLarge},
                    {Outcome::Taken, MiB + 1}},
        HostileCase{"PictureOfExactly16MiBChunked",
                    [](AnswerServer& s) { s.ServeStream(Bytes(16 * MiB)); },
                    {Outcome::TooLarge},
                    {Outcome::Taken, 16 * MiB}},
        HostileCase{"OneByteOver16MiB",
                    [](AnswerServer& s) { s.ServeStream(Bytes(16 * MiB + 1, 16 * MiB + 1)); },
                    {Outcome::TooLarge},
                    {Outcome::TooLarge}},
        HostileCase{"OneByteOver16MiBChunked",
                    [](AnswerServer& s) { s.ServeStream(Bytes(16 * MiB + 1)); },
                    {Outcome::TooLarge},
                    {Outcome::TooLarge}},
        // Refused on the header alone: reading on would end in a dropped connection instead.
        HostileCase{"ContentLengthOf200MiBWith64KiBSent",
                    [](AnswerServer& s) { s.ServeStream(Bytes(64 * 1024, 200 * MiB)); },
                    {Outcome::TooLarge},
                    {Outcome::TooLarge}},
        // The answer ends where its Content-Length says; what follows is not read.
        HostileCase{"BodyLongerThanItsContentLength",
                    [](AnswerServer& s) { s.ServeStream(Bytes(300 * 1024, 1000)); },
                    {Outcome::Taken, 1000},
                    {Outcome::Taken, 1000}},
        // An empty text is a wrong answer that the pages report; an empty picture is no picture.
        HostileCase{
            "Empty200", [](AnswerServer& s) { s.ServeText(""); }, {Outcome::Taken, 0}, {Outcome::Fails}},
        // Qt reads a chunk size that is not hexadecimal as the last chunk: nothing arrives.
        HostileCase{"ChunkSizeNotHexadecimal",
                    [](AnswerServer& s) { ServeChunks(s, "ZZ\r\nhello\r\n0\r\n\r\n"); },
                    {Outcome::EmptyOrFails},
                    {Outcome::Fails}},
        // Always a byte before the stall time-out, never the end: the total time-out ends it.
        HostileCase{"SlowEndlessStream",
                    [](AnswerServer& s) {
                        AnswerServer::Stream drip = Bytes(100000);
                        drip.Piece = 1;
                        drip.Pause = std::chrono::milliseconds(20);
                        s.ServeStream(drip);
                    },
                    {Outcome::Fails},
                    {Outcome::Fails},
                    700},
        // Measured as unpacked: 8 MiB of text in 8 kB on the wire.
        HostileCase{"DeflatedTextOf8MiB",
                    [](AnswerServer& s) {
                        const QByteArray packed =
                            qCompress(QByteArray(8 * MiB, 'a')).mid(4); // zlib stream only
                        s.ServeRaw(std::string(packed.constData(), packed.size()), packed.size(),
                                   "Content-Encoding", "deflate");
                    },
                    {Outcome::TooLarge},
                    {Outcome::Taken, 8 * MiB}}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

namespace {

// The process's peak resident size in KiB, or -1. Writing 5 to clear_refs resets the peak (Linux).
// Not under AddressSanitizer: its quarantine keeps freed blocks, so the peak follows all the
// bytes that passed through, not the most held at once.
long PeakRssKiB([[maybe_unused]] bool reset)
{
#if defined(__SANITIZE_ADDRESS__)
    return -1;
#else
    if (reset && !(std::ofstream("/proc/self/clear_refs") << "5"))
        return -1;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
#endif
}

} // namespace

TEST(AnswerLimits, AnEndless200MiBStreamIsCutOffWithoutBeingHeld)
{
    for (const bool picture : {false, true}) {
        SCOPED_TRACE(picture ? "picture" : "text");
        AnswerServer server;
        server.ServeStream(Bytes(200 * MiB));
        const QString url = QString::fromStdString(server.BaseUrl()) + QStringLiteral("answer");
        const long before = PeakRssKiB(true);
        QTemporaryDir dir;
        QString error;
        const bool ok =
            picture ? DownloadFile(url, dir.filePath("image1.bmp"), {}, &error) : QueryText(url, true).Ok;
        const long after = PeakRssKiB(false);
        EXPECT_FALSE(ok);
        // The client closes the connection at the limit; the rest is what the loopback socket
        // buffers held by then (measured: 4 MiB for text, 20 MiB for a picture).
        EXPECT_LT(server.BytesSent(), 64 * MiB);
        if (before >= 0 && after >= 0) {
            EXPECT_LT(after - before, 64 * 1024) << "peak resident size grew by " << after - before << " KiB";
        }
    }
}
