// The real tavora-webdb, started on a free loopback port with a fresh catalogue, asked over HTTP.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <regex>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "server/CatalogueData.h"
#include "server/Service.h"
#include "webdb/BundledServer.h"
#include "webdb/WebRequests.h"

using namespace webdb;

namespace {

QString Program()
{
    return QDir(qEnvironmentVariable("TAVORA_BIN_DIR")).filePath(WebDbProgramName());
}

struct Answer {
    int status = -1;
    std::string body;
    std::string contentType;
};

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(server_.Start(Program(), dir_.filePath("webdb.sqlite"), 0))
            << server_.Error().toStdString();
    }

    // path: after the base address, percent-encoded as the client sends it.
    Answer Get(const std::string& path)
    {
        httplib::Client client("127.0.0.1", server_.Port());
        client.set_url_encode(false);
        client.set_read_timeout(10);
        auto result = client.Get(("/" + path).c_str());
        if (!result)
            return {};
        return {result->status, result->body, result->get_header_value("Content-Type")};
    }
    Answer Get(const QString& path) { return Get(path.toStdString()); }

    static std::vector<std::string> Fields(const std::string& text, char separator)
    {
        std::vector<std::string> fields;
        std::string current;
        for (char c : text) {
            if (c == separator) {
                fields.push_back(current);
                current.clear();
            } else {
                current += c;
            }
        }
        return fields;
    }

    static QImage Decode(const Answer& answer)
    {
        return QImage::fromData(QByteArray::fromStdString(answer.body));
    }

    QTemporaryDir dir_;
    WebDbProcess server_;
};

const char* const NationNames[] = {"China", "USA", "UK", "Japan", "Italy"};

TEST_F(ServerTest, EveryNationAndGenderHasModelsInItsSizeSystem)
{
    for (const char* nation : NationNames)
        for (int gender = 0; gender < 2; ++gender) {
            SCOPED_TRACE(std::string(nation) + (gender ? " female" : " male"));
            // the caption of the nation button, with its leading blanks
            Answer a = Get(HumanByMeasurementsPath(gender, QStringLiteral("  ") + nation, 90, 75, 95));
            ASSERT_EQ(a.status, 200);
            ASSERT_EQ(a.body.back(), ',') << a.body;
            auto f = Fields(a.body, ',');
            ASSERT_EQ(f.size(), 11u) << a.body;
            EXPECT_EQ(f[1], gender == 0 ? "False" : "True");
            EXPECT_EQ(f[3], nation);
            const bool sizeClassSystem = std::string(nation) == "China" || std::string(nation) == "Japan";
            EXPECT_EQ(f[2].empty(), sizeClassSystem) << "age";
            EXPECT_EQ(f[4].empty(), !sizeClassSystem) << "size class";
            EXPECT_FALSE(f[5].empty()) << "size";
            for (int k = 6; k <= 8; ++k) {
                double cm = std::stod(f[k]);
                EXPECT_GT(cm, 50);
                EXPECT_LT(cm, 150);
            }
            if (std::string(nation) == "China") {
                EXPECT_TRUE(std::regex_match(f[5], std::regex(R"(\d{3}/\d{2,3}[YABC])"))) << f[5];
            }

            // The same model by its identifier, and its thumbnail.
            EXPECT_EQ(Get(HumanByIdPath(QString::fromStdString(f[0]))).body, a.body);
            Answer picture = Get(HumanThumbnailPath(QString::fromStdString(f[0])));
            ASSERT_EQ(picture.status, 200);
            EXPECT_EQ(picture.contentType, "image/jpeg");
            EXPECT_EQ(picture.body.substr(0, 3), "\xFF\xD8\xFF");
            QImage image = Decode(picture);
            EXPECT_EQ(image.size(), QSize(130, 200));
        }
}

TEST_F(ServerTest, MeasurementQueryReturnsTheNearestModel)
{
    const std::vector<HumanModel> models = MakeHumanModels();
    struct Query {
        int gender;
        const char* nation;
        double breast, waist, hip;
    } queries[] = {{0, "China", 88, 74, 90},   {0, "China", 80, 80, 80},   {1, "China", 92, 60, 100},
                   {1, "Japan", 83, 64, 91},   {0, "Japan", 97, 86, 102},  {0, "USA", 102, 86, 104},
                   {1, "USA", 70, 150, 70},    {1, "UK", 96.5, 78, 103.5}, {0, "Italy", 100, 90, 104},
                   {1, "Italy", 180, 150, 150}};
    for (const Query& q : queries) {
        const HumanModel* best = nullptr;
        double bestDistance = 1e300;
        for (const HumanModel& m : models) {
            if (m.gender != q.gender || m.nation != q.nation)
                continue;
            // the same arithmetic as the query, so that ties break alike
            double d = (m.breastCm - q.breast) * (m.breastCm - q.breast) +
                       (m.waistCm - q.waist) * (m.waistCm - q.waist) + (m.hipCm - q.hip) * (m.hipCm - q.hip);
            if (d < bestDistance || (d == bestDistance && m.id < best->id)) {
                best = &m;
                bestDistance = d;
            }
        }
        ASSERT_NE(best, nullptr);
        Answer a = Get(HumanByMeasurementsPath(q.gender, q.nation, q.breast, q.waist, q.hip));
        EXPECT_EQ(Fields(a.body, ',').at(0), best->id)
            << q.nation << " " << q.breast << "/" << q.waist << "/" << q.hip;
    }
}

TEST_F(ServerTest, QueriesThatFindNothingGiveShortAnswers)
{
    const std::string human[] = {
        HumanByIdPath("XX-M-0").toStdString(),
        HumanByMeasurementsPath(0, "Atlantis", 90, 80, 90).toStdString(),
        HumanByMeasurementsPath(2, "China", 90, 80, 90).toStdString(),
        "Interface/Human_Item.aspx?gender=0&nation=China&breast=abc&waist=80&hip=90",
        "Interface/Human_Item.aspx?gender=0&nation=China&breast=nan&waist=80&hip=90",
        "Interface/Human_Item.aspx?gender=0&nation=China",
        "Interface/Human_Item.aspx",
    };
    for (const std::string& path : human) {
        Answer a = Get(path);
        EXPECT_EQ(a.status, 200) << path;
        EXPECT_LT(a.body.size(), 10u) << path << ": " << a.body;
        EXPECT_FALSE(a.body.empty()) << path;
    }
    const std::string garments[] = {
        GarmentImageListPath(0, "China", "A", "999/99A").toStdString(),
        GarmentImageListPath(1, "China", "A", "170/88A").toStdString(), // a man's size asked for a woman
        "Interface/Garment-image.aspx?gender=0&nation=China",
    };
    for (const std::string& path : garments) {
        Answer a = Get(path);
        EXPECT_EQ(a.status, 200) << path;
        EXPECT_LE(a.body.size(), 8u) << path << ": " << a.body;
    }
    Answer ratios = Get(CoverRatiosPath("G999"));
    EXPECT_EQ(ratios.status, 200);
    EXPECT_EQ(ratios.body.find(';'), std::string::npos) << "no cover ratios to read";
}

TEST_F(ServerTest, GarmentsOfAModelWithPicturesAndCoverRatios)
{
    const QString models[] = {"CN-M-170-88A", "JP-F-9AR", "US-M-40-28", "UK-F-12-25", "IT-F-44-47"};
    const std::regex list(R"(([A-Za-z0-9-]+,G\d+;){1,20})");
    const std::regex ratios(R"((\d\.\d\d,){5}\d\.\d\d;)");
    for (const QString& id : models) {
        SCOPED_TRACE(id.toStdString());
        auto f = Fields(Get(HumanByIdPath(id)).body, ',');
        ASSERT_EQ(f.size(), 11u);
        Answer a = Get(GarmentImageListPath(f[1] == "False" ? 0 : 1, QString::fromStdString(f[3]),
                                            QString::fromStdString(f[4]), QString::fromStdString(f[5])));
        ASSERT_TRUE(std::regex_match(a.body, list)) << a.body;
        auto records = Fields(a.body, ';');
        EXPECT_GE(records.size(), 15u);
        bool skirtSeen = false;
        for (const std::string& record : records) {
            const std::string product = record.substr(0, record.find(','));
            const std::string number = record.substr(record.find(',') + 1);
            skirtSeen = skirtSeen || product.rfind("SKT-", 0) == 0;

            Answer picture = Get("Picture.aspx?productID=" + product);
            ASSERT_EQ(picture.status, 200) << product;
            EXPECT_EQ(Decode(picture).size(), QSize(300, 180)) << product;

            Answer cover = Get(CoverRatiosPath(QString::fromStdString(number)));
            ASSERT_TRUE(std::regex_match(cover.body, ratios)) << number << ": " << cover.body;
            double total = 0;
            for (const std::string& r : Fields(cover.body.substr(0, cover.body.size() - 1) + ",", ','))
                total += std::stod(r);
            EXPECT_GT(total, 0) << number << " covers nothing";

            EXPECT_EQ(Decode(Get(SegmentPagePicturePath(QString::fromStdString(number)))).size(),
                      QSize(180, 360));
            for (int p = 1; p <= 6; ++p)
                EXPECT_EQ(Decode(Get(SegmentPicturePath(p, QString::fromStdString(number)))).size(),
                          QSize(160, 80))
                    << number << " P" << p;
        }
        EXPECT_EQ(skirtSeen, f[1] == "True") << "skirts are offered in women's sizes only";
    }
}

TEST_F(ServerTest, UnknownPathsAndKeysAre404)
{
    const char* paths[] = {
        "nothing.aspx",
        "interface/human_item.aspx?id=CN-M-170-88A", // paths are case-sensitive
        "Picture.aspx?productid=TSH-CN-M-170-88A",   // so are keys
        "Interface/garment_pic.aspx?GarmentNo1=G101",
        "Interface/garment_pic.aspx?garmentNo5=G101",
        "Interface/garment_pic.aspx",
        "ThumbFile/humanModel/XX.jpg",
        "ThumbFile/humanModel/CN-M-170-88A.png",
        "ThumbFile/humanModel/..%2F..%2Fetc%2Fpasswd.jpg",
        "Picture.aspx?productID=..%2Fwebdb.sqlite",
    };
    for (const char* path : paths)
        EXPECT_EQ(Get(std::string(path)).status, 404) << path;
}

// The program takes any status but 2xx from a text request as "no connection": a key it does not
// know must read as "nothing found".
TEST_F(ServerTest, TextRequestsWithMisspelledKeysAnswerNoRecordNot404)
{
    const char* paths[] = {
        "Interface/Human_Item.aspx?ID=CN-M-170-88A",
        "Interface/Human_Item.aspx?Gender=0&nation=China&breast=88&waist=74&hip=90",
        "Interface/Human_Item.aspx?gender=0&Nation=China&breast=88&waist=74&hip=90",
        "Interface/Garment-image.aspx?gender=0&nation=China&sizeclass=A&size=170%2F88A",
        "Interface/Garment-image.aspx?gender=0&nation=China&sizeClass=A&Size=170%2F88A",
    };
    for (const char* path : paths) {
        Answer a = Get(std::string(path));
        EXPECT_EQ(a.status, 200) << path;
        EXPECT_EQ(a.body, NoRecordAnswer) << path;
    }
    // Keys a request does not use change nothing.
    EXPECT_EQ(Get(std::string("Interface/Human_Item.aspx?id=CN-M-170-88A&extra=1")).body,
              Get(std::string("Interface/Human_Item.aspx?id=CN-M-170-88A")).body);
}

TEST_F(ServerTest, HostileValuesGetOrdinaryAnswersAndChangeNothing)
{
    const std::string reference = Get(HumanByMeasurementsPath(0, "China", 88, 74, 90)).body;
    const QString hostile[] = {
        "' OR '1'='1",
        "China' OR 1=1 --",
        "\"; DROP TABLE humans; --",
        "China'); DELETE FROM products; --",
        "&id=CN-M-170-88A",
        "=",
        "#",
        "/../../",
        QString(QChar(0)) + "China",
        "%00",
        QString::fromUtf8("中国"),
        QString(600, QLatin1Char('A')),
    };
    for (const QString& value : hostile) {
        SCOPED_TRACE(value.left(40).toStdString());
        const std::string paths[] = {
            HumanByMeasurementsPath(0, value, 88, 74, 90).toStdString(),
            HumanByIdPath(value).toStdString(),
            GarmentImageListPath(0, value, value, value).toStdString(),
            GarmentPicturePath(value).toStdString(),
            CoverRatiosPath(value).toStdString(),
            SegmentPicturePath(2, value).toStdString(),
            HumanThumbnailPath(value).toStdString(),
        };
        for (const std::string& path : paths) {
            Answer a = Get(path);
            EXPECT_TRUE(a.status == 200 || a.status == 404) << path << " gave " << a.status;
            if (a.status == 200) {
                EXPECT_LT(a.body.size(), 10u) << path << ": " << a.body;
            }
        }
    }
    EXPECT_EQ(Get(HumanByMeasurementsPath(0, "China", 88, 74, 90)).body, reference)
        << "the catalogue must stay as it was";
    EXPECT_TRUE(std::regex_match(Get(GarmentImageListPath(0, "China", "A", "170/88A")).body,
                                 std::regex(R"(([A-Za-z0-9-]+,G\d+;){15})")));

    // A request far beyond any real one is refused, and the server goes on.
    EXPECT_EQ(Get(HumanByIdPath(QString(3000, QLatin1Char('x')))).status, 414);
    EXPECT_EQ(Get(HumanByIdPath("CN-M-170-88A")).status, 200);
}

TEST_F(ServerTest, ManyClientsAtOnceAllGetTheirAnswers)
{
    const std::string expectedHuman = Get(HumanByIdPath("UK-F-12-25")).body;
    const std::string expectedPicture = Get(GarmentPicturePath("TSH-UK-F-12")).body;
    ASSERT_GT(expectedHuman.size(), 10u);
    ASSERT_GT(expectedPicture.size(), 100u);
    const int port = server_.Port();
    std::atomic<int> wrong{0}, done{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < 24; ++c)
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_url_encode(false);
            client.set_read_timeout(20);
            client.set_keep_alive(c % 2 == 0);
            for (int i = 0; i < 20; ++i) {
                const bool picture = (c + i) % 3 == 0;
                auto r = client.Get(picture ? "/Picture.aspx?productID=TSH-UK-F-12"
                                            : "/Interface/Human_Item.aspx?id=UK-F-12-25");
                if (!r || r->status != 200 || r->body != (picture ? expectedPicture : expectedHuman))
                    ++wrong;
                ++done;
            }
        });
    for (auto& t : clients)
        t.join();
    EXPECT_EQ(done, 24 * 20);
    EXPECT_EQ(wrong, 0);
}

// ---- the program itself ----------------------------------------------------------------------

struct ProgramRun {
    int exitCode = -1;
    QString output;
};

ProgramRun RunServer(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(Program(), arguments);
    process.closeWriteChannel();
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

TEST_F(ServerTest, APortInUseIsReported)
{
    QTemporaryDir other;
    ProgramRun run =
        RunServer({"--port", QString::number(server_.Port()), "--db", other.filePath("webdb.sqlite")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.output.contains("in use")) << run.output.toStdString();
    EXPECT_EQ(Get(HumanByIdPath("CN-M-170-88A")).status, 200) << "the first server keeps its port";
}

TEST(ServerProgram, AnUnreadableCatalogueIsReportedAndKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("webdb.sqlite");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not a database, just some text that is long enough to be a file header");
    }
    ProgramRun run = RunServer({"--port", "0", "--db", path});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.output.contains("cannot read")) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("--init")) << run.output.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("this is not a database")) << "the file must not be overwritten";

    // --init builds the catalogue anew in its place.
    ProgramRun init = RunServer({"--db", path, "--init-only"});
    EXPECT_EQ(init.exitCode, 0) << init.output.toStdString();
    WebDbProcess server;
    ASSERT_TRUE(server.Start(Program(), path, 0)) << server.Error().toStdString();
    httplib::Client client("127.0.0.1", server.Port());
    auto r = client.Get("/Interface/Human_Item.aspx?id=CN-M-170-88A");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body.rfind("CN-M-170-88A,False,", 0), 0u) << r->body;
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files) == QStringList{"webdb.sqlite"})
        << "no temporary file left";
}

TEST(ServerProgram, BadArgumentsAreRefused)
{
    EXPECT_EQ(RunServer({"--port", "99999"}).exitCode, 2);
    EXPECT_EQ(RunServer({"--frobnicate"}).exitCode, 2);
    ProgramRun help = RunServer({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.output.contains("--db PATH"));
}

TEST(ServerProgram, UsageNamesEveryOptionVersionAndOneCodeForWrongArguments)
{
    ProgramRun help = RunServer({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    const QString usage = help.output.section('\n', 0, 0);
    for (const char* option : {"--host", "--port", "--db", "--init]", "--init-only", "--stop-on-stdin-close"})
        EXPECT_TRUE(usage.contains(option)) << option << " missing from " << usage.toStdString();
    ProgramRun version = RunServer({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.output.startsWith("tavora-webdb ")) << version.output.toStdString();
    const QStringList wrong[] = {{"--port"},
                                 {"--port", "x"},
                                 {"--db", ""},
                                 {"--request-timeout", "0"},
                                 {"--max-connections-per-client", "-1"},
                                 {"stray"}};
    for (const QStringList& arguments : wrong) {
        ProgramRun run = RunServer(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.output.startsWith("tavora-webdb: ")) << run.output.toStdString();
    }
}

} // namespace
