// The client against a small server that serves the answers a test sets.
#include "webdb/WebClient.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <thread>

#include <gtest/gtest.h>

#include "tests/webdb/AnswerServer.h"
#include "webdb/WebAnswers.h"
#include "webdb/WebRequests.h"

using namespace webdb;

namespace {

QString Base(const AnswerServer& server)
{
    return QString::fromStdString(server.BaseUrl());
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// ---- human record answers, sent by a server and read by the client --------------------------

struct HumanCase {
    const char* name;
    const char* answer;
    HumanAnswer::Kind kind;
    const char* modelId;
    const char* genderFlag;
    bool male;
    const char* nation;
    const char* hip;
    const char* field11;
};

void PrintTo(const HumanCase& c, std::ostream* os)
{
    *os << c.name;
}

class HumanAnswerTest : public ::testing::TestWithParam<HumanCase> {};

TEST_P(HumanAnswerTest, IsReadAsTheRecordItCarries)
{
    const HumanCase& c = GetParam();
    AnswerServer server;
    server.ServeText(c.answer);
    TextAnswer text = QueryText(Base(server) + HumanByIdPath(QStringLiteral("A1")), true);
    ASSERT_TRUE(text.Ok) << text.Error.toStdString();
    EXPECT_EQ(text.Text, QString::fromUtf8(c.answer)) << "the answer must arrive unchanged";

    HumanAnswer answer = ReadHumanAnswer(text.Text);
    EXPECT_EQ(answer.kind, c.kind);
    EXPECT_EQ(answer.Text, QString::fromUtf8(c.answer).trimmed());
    EXPECT_EQ(answer.Record.ModelId.toStdString(), c.modelId);
    EXPECT_EQ(answer.Record.GenderFlag.toStdString(), c.genderFlag);
    EXPECT_EQ(answer.Record.IsMale(), c.male);
    EXPECT_EQ(answer.Record.Nation.toStdString(), c.nation);
    EXPECT_EQ(answer.Record.Hip.toStdString(), c.hip);
    EXPECT_EQ(answer.Record.Field11.toStdString(), c.field11);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HumanAnswerTest,
    ::testing::Values(
        HumanCase{"ElevenFieldsWithBlanks", " A1 , False,25, China ,M,170,88,70, 90 ,x,y,",
                  HumanAnswer::Found, "A1", "False", true, "China", "90", "y"},
        HumanCase{"TrailingLineBreak", "A1,False,25,China,M,170,88,70,90,x,y,\r\n", HumanAnswer::Found, "A1",
                  "False", true, "China", "90", "y"},
        HumanCase{"ExactlyTenCharacters", "A1,False,,", HumanAnswer::Found, "A1", "False", true, "", "", ""},
        HumanCase{"NineCharacters", "NoRecord!", HumanAnswer::NotFound, "", "", false, "", "", ""},
        HumanCase{"OnlyWhiteSpace", " \r\n\t ", HumanAnswer::Empty, "", "", false, "", "", ""},
        HumanCase{"LowerCaseFalseIsFemale", "B2,false,30,UK,,12,91,73,98,x,y,", HumanAnswer::Found, "B2",
                  "false", false, "UK", "98", "y"},
        HumanCase{"MoreThanElevenFieldsAndATail", "C3,True,30,USA,,8,88,70,95,160,55,extra,more,tail",
                  HumanAnswer::Found, "C3", "True", false, "USA", "95", "55"},
        HumanCase{"LastFieldWithoutCommaIsNoField", "D4,False,40,Italy,,48,96,84,100,x,y", HumanAnswer::Found,
                  "D4", "False", true, "Italy", "100", ""}),
    [](const ::testing::TestParamInfo<HumanCase>& info) { return info.param.name; });

// ---- garment image lists ----------------------------------------------------------------------

TEST(GarmentImageList, TwoRecordsFillBothTables)
{
    AnswerServer server;
    server.ServeText("P1,G1;P2,G2;");
    TextAnswer text = QueryText(Base(server) + GarmentImageListPath(0, "China", "A", "170/88A"), false);
    ASSERT_TRUE(text.Ok);
    GarmentImageTable table;
    ASSERT_EQ(ReadGarmentImageList(text.Text, table), GarmentListKind::Records);
    ASSERT_EQ(table.GarmentImageCount, 2);
    EXPECT_EQ(table.GarmentProductIds[0], "P1");
    EXPECT_EQ(table.GarmentNumbers[0], "G1");
    EXPECT_EQ(table.GarmentProductIds[1], "P2");
    EXPECT_EQ(table.GarmentNumbers[1], "G2");
}

TEST(GarmentImageList, ShortAnswersAndBrokenRecords)
{
    struct Case {
        const char* answer;
        GarmentListKind kind;
        int count; // -1: the table keeps its former content
    } cases[] = {
        {"", GarmentListKind::NoGarment, -1},
        {"12345678", GarmentListKind::NoGarment, -1},      // exactly 8 characters
        {"123456789", GarmentListKind::NoRecord, 0},       // 9 characters, no ";"
        {"P1,G1;P2,G2;P3,G", GarmentListKind::Records, 2}, // the unfinished record is not counted
        {"P10,G10;\n", GarmentListKind::Records, 1},
    };
    for (const Case& c : cases) {
        GarmentImageTable table;
        table.GarmentProductIds[0] = "old";
        table.GarmentImageCount = 7;
        EXPECT_EQ(ReadGarmentImageList(QString::fromUtf8(c.answer), table), c.kind) << c.answer;
        if (c.count < 0) {
            EXPECT_EQ(table.GarmentImageCount, 7) << c.answer;
            EXPECT_EQ(table.GarmentProductIds[0], "old") << c.answer;
        } else {
            EXPECT_EQ(table.GarmentImageCount, c.count) << c.answer;
            if (c.count == 0) {
                EXPECT_EQ(table.GarmentProductIds[0], "") << c.answer;
            }
        }
    }
}

TEST(GarmentImageList, KeepsTwentyRecordsAndReadsToTheEnd)
{
    QString answer;
    for (int k = 1; k <= 25; ++k)
        answer += QStringLiteral("P%1,G%1;").arg(k);
    GarmentImageTable table;
    ASSERT_EQ(ReadGarmentImageList(answer, table), GarmentListKind::Records);
    EXPECT_EQ(table.GarmentImageCount, MaxGarmentImages);
    EXPECT_EQ(table.GarmentProductIds[19], "P20");
    EXPECT_EQ(table.GarmentNumbers[19], "G20");
}

// ---- cover ratios -----------------------------------------------------------------------------

TEST(CoverRatios, SixNumbersBeforeTheSemicolon)
{
    struct Case {
        const char* answer;
        bool ok;
        CoverRatios expected;
    } cases[] = {
        {"0.9,0.8,0.1,0.7,0.2,0.3;", true, {0.9, 0.8, 0.1, 0.7, 0.2, 0.3}},
        {"0.00,0.92,0.00,0.30,0.00,0.00;0.5,0.5,0.5,0.5,0.5,0.5;", true, {0, 0.92, 0, 0.3, 0, 0}},
        {" 1, 0.5,+0.25,0,1e-1,.5;", true, {1, 0.5, 0.25, 0, 0.1, 0.5}},
        {"0.9,0.8,0.1,0.7,0.2,0.3", false, {}}, // no ";": nothing to read
        {"0.9,0.8,0.1,0.7,0.2;", false, {}},    // five numbers
        {"0.9,0.8,x,0.7,0.2,0.3;", false, {}},
        {"NoRecord", false, {}},
    };
    for (const Case& c : cases) {
        CoverRatios ratios{-1, -1, -1, -1, -1, -1};
        EXPECT_EQ(ReadCoverRatios(QString::fromUtf8(c.answer), ratios), c.ok) << c.answer;
        for (int k = 0; k < 6; ++k)
            EXPECT_DOUBLE_EQ(ratios[k], c.ok ? c.expected[k] : -1.0) << c.answer << " number " << k;
    }
}

TEST(SplitFields, EverySeparatorEndsAFieldAndTheTailIsNone)
{
    EXPECT_EQ(SplitFields("a,,b;c,tail", ",;"), (QStringList{"a", "", "b", "c"}));
    EXPECT_EQ(SplitFields("no separator", ","), QStringList{});
    EXPECT_EQ(SplitFields(",", ","), QStringList{""});
}

// ---- requests ---------------------------------------------------------------------------------

TEST(Requests, ValuesArePercentEncodedAndReachTheServerUnchanged)
{
    struct Case {
        QString path;
        std::string target;
    } cases[] = {
        {HumanByMeasurementsPath(0, "  China", 80, 80, 80),
         "/Interface/"
         "Human_Item.aspx?gender=0&nation=%20%20China&breast=80.000000&waist=80.000000&hip=80.000000"},
        {HumanByMeasurementsPath(1, "  USA", 88.5, 70.25, 95),
         "/Interface/Human_Item.aspx?gender=1&nation=%20%20USA&"
         "breast=88.500000&waist=70.250000&hip=95.000000"},
        {HumanByIdPath("a&b=c#d/e?f g"), "/Interface/Human_Item.aspx?id=a%26b%3Dc%23d%2Fe%3Ff%20g"},
        {HumanThumbnailPath("CN-M-170/88A"), "/ThumbFile/humanModel/CN-M-170%2F88A.jpg"},
        {GarmentImageListPath(1, "Japan", "A", "9AR"),
         "/Interface/Garment-image.aspx?gender=1&nation=Japan&sizeClass=A&size=9AR"},
        {GarmentImageListPath(0, "China", "", "170/88A"),
         "/Interface/Garment-image.aspx?gender=0&nation=China&sizeClass=&size=170%2F88A"},
        {GarmentPicturePath(QString::fromUtf8("Zürich_1.~-%")),
         "/Picture.aspx?productID=Z%C3%BCrich_1.~-%25"},
        {CoverRatiosPath("G101"), "/Interface/garment_pic.aspx?garmentNo=G101"},
        {SegmentPagePicturePath("G101"), "/Interface/garment_pic.aspx?garmentNo1=G101"},
        {SegmentPicturePath(1, "G1"), "/Interface/garment_pic.aspx?garmentNo2=G1"},
        {SegmentPicturePath(2, "G1"), "/Interface/garment_pic.aspx?garmentNo3=G1"},
        {SegmentPicturePath(3, "G1"), "/Interface/garment_pic.aspx?garmentNo4=G1"},
        {SegmentPicturePath(4, "G1"), "/Interface/garment_pic.aspx?garmentNo6=G1"},
        {SegmentPicturePath(5, "G1"), "/Interface/garment_pic.aspx?garmentNo8=G1"},
        {SegmentPicturePath(6, "G1"), "/Interface/garment_pic.aspx?garmentNo10=G1"},
    };
    AnswerServer server;
    server.ServeText("ok");
    for (const Case& c : cases)
        ASSERT_TRUE(QueryText(Base(server) + c.path, true).Ok) << c.target;
    auto targets = server.Targets();
    ASSERT_EQ(targets.size(), std::size(cases));
    for (size_t i = 0; i < targets.size(); ++i)
        EXPECT_EQ(targets[i], cases[i].target);
}

TEST(Requests, AreAlwaysAnsweredByTheServer)
{
    AnswerServer server;
    std::atomic<int> count{0};
    server.Serve([&](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "max-age=3600");
        res.set_content("answer " + std::to_string(++count), "text/plain");
    });
    const QString url = Base(server) + HumanByIdPath("A1");
    EXPECT_EQ(QueryText(url, true).Text, "answer 1");
    EXPECT_EQ(QueryText(url, false).Text, "answer 2");
    for (const std::string& header : server.CacheControl())
        EXPECT_EQ(header, "no-cache");
}

// ---- failures ---------------------------------------------------------------------------------

TEST(Failures, ConnectionRefused)
{
    QString base;
    {
        AnswerServer server;
        base = Base(server);
    } // stopped: nothing listens on its port now
    QTemporaryDir dir;
    const QString target = dir.filePath("ModelImage.bmp");
    TextAnswer answer = QueryText(base + HumanByIdPath("A1"), true);
    EXPECT_FALSE(answer.Ok);
    EXPECT_FALSE(answer.Error.isEmpty());
    QString error;
    EXPECT_FALSE(DownloadFile(base + HumanThumbnailPath("A1"), target, {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(target));
}

TEST(Failures, StatusOtherThan2xxFailsAndLeavesTheFile)
{
    AnswerServer server;
    server.Serve([](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("Not Found, but long enough to be a record", "text/plain");
    });
    QTemporaryDir dir;
    const QString target = dir.filePath("image1.bmp");
    Write(target, "old picture");
    EXPECT_FALSE(QueryText(Base(server) + HumanByIdPath("A1"), true).Ok);
    EXPECT_FALSE(DownloadFile(Base(server) + GarmentPicturePath("P1"), target));
    EXPECT_EQ(ReadAll(target), "old picture");
}

TEST(Failures, AStallingServerTimesOut)
{
    AnswerServer server;
    server.Serve([&](const httplib::Request&, httplib::Response& res) {
        // Never answers within the client's time-out; ends when the test server stops.
        for (int i = 0; i < 1000 && !server.Stopping(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("too late", "text/plain");
    });
    WebRequestOptions options;
    options.StallTimeoutMs = 300;
    options.TotalTimeoutMs = 1000;
    TextAnswer answer = QueryText(Base(server) + HumanByIdPath("A1"), true, options);
    EXPECT_FALSE(answer.Ok);
    QTemporaryDir dir;
    EXPECT_FALSE(DownloadFile(Base(server) + GarmentPicturePath("P1"), dir.filePath("image1.bmp"), options));
    EXPECT_FALSE(QFile::exists(dir.filePath("image1.bmp")));
}

TEST(Failures, ACancelledRequestEndsBeforeItsTimeOuts)
{
    AnswerServer server;
    server.Serve([&](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 1000 && !server.Stopping(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("too late", "text/plain");
    });
    std::atomic<bool> cancel{false};
    WebRequestOptions options;
    options.Cancel = &cancel;
    // Without the cancel, both would end only at the stall time-out, with another reason.
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel = true;
    });
    TextAnswer answer = QueryText(Base(server) + HumanByIdPath("A1"), true, options);
    canceller.join();
    EXPECT_FALSE(answer.Ok);
    EXPECT_EQ(answer.Error, QStringLiteral("cancelled"));
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(
        DownloadFile(Base(server) + GarmentPicturePath("P1"), dir.filePath("image1.bmp"), options, &error));
    EXPECT_EQ(error, QStringLiteral("cancelled"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST(Failures, ADownloadCutShortLeavesNoFileUnderTheName)
{
    AnswerServer server;
    server.Serve([](const httplib::Request&, httplib::Response& res) {
        // Promises 100000 bytes, sends 20000, then drops the connection.
        res.set_content_provider(100000, "image/png", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset > 0)
                return false;
            std::string part(20000, 'x');
            sink.write(part.data(), part.size());
            return true;
        });
    });
    QTemporaryDir dir;
    const QString fresh = dir.filePath("image1.bmp"), existing = dir.filePath("image2.bmp");
    Write(existing, "old picture");
    EXPECT_FALSE(DownloadFile(Base(server) + GarmentPicturePath("P1"), fresh));
    EXPECT_FALSE(DownloadFile(Base(server) + GarmentPicturePath("P2"), existing));
    EXPECT_FALSE(QFile::exists(fresh));
    EXPECT_EQ(ReadAll(existing), "old picture");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"image2.bmp"})
        << "no temporary file is left";
}

TEST(Downloads, StoreTheBytesUnchangedAndReplaceAnOldFile)
{
    std::string picture;
    for (int i = 0; i < 70000; ++i)
        picture.push_back(static_cast<char>(i * 7 % 256)); // zeros and line breaks included
    AnswerServer server;
    server.Serve(
        [&](const httplib::Request&, httplib::Response& res) { res.set_content(picture, "image/jpeg"); });
    QTemporaryDir dir;
    const QString target = dir.filePath("ModelImage.bmp");
    Write(target, "old");
    ASSERT_TRUE(DownloadFile(Base(server) + HumanThumbnailPath("A1"), target));
    EXPECT_EQ(ReadAll(target), QByteArray::fromStdString(picture));
}

TEST(Threads, WorkersQueryAtTheSameTime)
{
    AnswerServer server;
    server.Serve([](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_param_value("id") + ",False,,", "text/plain");
    });
    const QString base = Base(server);
    std::vector<QString> results(6);
    std::vector<std::thread> workers;
    for (int w = 0; w < 6; ++w)
        workers.emplace_back([&, w] {
            for (int i = 0; i < 5; ++i)
                results[w] +=
                    ReadHumanAnswer(QueryText(base + HumanByIdPath(QStringLiteral("W%1").arg(w)), true).Text)
                        .Record.ModelId;
        });
    for (auto& t : workers)
        t.join();
    for (int w = 0; w < 6; ++w)
        EXPECT_EQ(results[w], QStringLiteral("W%1").arg(w).repeated(5));
}
