// The web database without Qt: requests handed to the service directly, and its HTTP front end
// on a loopback port. The tests through the program's own client are in ServerTest.cpp.
#include "server/Service.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include "server/Catalogue.h"
#include "server/HttpFrontEnd.h"

namespace {

class Service : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                            ("tavora-service-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*folder_);
        std::string error;
        const std::string path = (*folder_ / "webdb.sqlite").string();
        ASSERT_TRUE(webdb::CreateCatalogue(path, error)) << error;
        catalogue_ = webdb::Catalogue::Open(path, error).release();
        ASSERT_NE(catalogue_, nullptr) << error;
    }
    static void TearDownTestSuite()
    {
        delete catalogue_;
        std::error_code ec;
        std::filesystem::remove_all(*folder_, ec);
        delete folder_;
    }
    void SetUp() override { ASSERT_NE(catalogue_, nullptr); }

    static webdb::WebResponse Ask(const std::string& path,
                                  std::multimap<std::string, std::string> params = {},
                                  const std::string& method = "GET")
    {
        webdb::WebRequest request;
        request.method = method;
        request.path = path;
        request.params = std::move(params);
        request.targetLength = path.size() + 40;
        return webdb::WebDbService(*catalogue_).Handle(request);
    }

    static std::filesystem::path* folder_;
    static webdb::Catalogue* catalogue_;
};

std::filesystem::path* Service::folder_ = nullptr;
webdb::Catalogue* Service::catalogue_ = nullptr;

} // namespace

TEST_F(Service, AnswersEveryKindOfRequestWithItsStatus)
{
    const webdb::WebResponse human =
        Ask("/Interface/Human_Item.aspx",
            {{"gender", "0"}, {"nation", "China"}, {"breast", "90"}, {"waist", "75"}, {"hip", "95"}});
    ASSERT_EQ(human.status, 200);
    const std::string id = human.body.substr(0, human.body.find(','));
    ASSERT_FALSE(id.empty()) << human.body;

    const struct {
        const char* name;
        webdb::WebResponse response;
        int status;
        const char* bodyStart;
    } cases[] = {
        {"index", Ask("/"), 200, "tavora-webdb"},
        {"head", Ask("/", {}, "HEAD"), 200, "tavora-webdb"},
        {"post", Ask("/", {}, "POST"), 405, "Method Not Allowed"},
        {"unknown path", Ask("/Interface/Other.aspx"), 404, "Not Found"},
        {"human by id", Ask("/Interface/Human_Item.aspx", {{"id", id}}), 200, human.body.c_str()},
        {"unknown id", Ask("/Interface/Human_Item.aspx", {{"id", "XX-M-0"}}), 200, webdb::NoRecordAnswer},
        {"thumbnail", Ask("/ThumbFile/humanModel/" + id + ".jpg"), 200, "\xFF\xD8\xFF"},
        {"unknown thumbnail", Ask("/ThumbFile/humanModel/XX-M-0.jpg"), 404, "Not Found"},
        {"picture without product", Ask("/Picture.aspx"), 404, "Not Found"},
        {"unknown cover ratios", Ask("/Interface/garment_pic.aspx", {{"garmentNo", "G999"}}), 200,
         webdb::NoRecordAnswer},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.response.status, c.status) << c.name;
        EXPECT_EQ(c.response.body.substr(0, std::strlen(c.bodyStart)), c.bodyStart) << c.name;
    }

    webdb::WebRequest tooLong;
    tooLong.path = "/";
    tooLong.targetLength = webdb::MaxTargetLength + 1;
    EXPECT_EQ(webdb::WebDbService(*catalogue_).Handle(tooLong).status, 414);
}

// Values from the request reach SQL as bound parameters: quotes and statements are only text
// that finds nothing, and the catalogue is unchanged afterwards.
TEST_F(Service, HostileValuesFindNothingAndChangeNothing)
{
    const webdb::Catalogue::Counts before = catalogue_->Count();
    ASSERT_GT(before.humans, 0);
    const std::string hostile[] = {
        "' OR '1'='1",
        "x'; DROP TABLE humans; --",
        "China' --",
        std::string("China\0'", 7),
    };
    for (const std::string& value : hostile) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Ask("/Interface/Human_Item.aspx", {{"id", value}}).body, webdb::NoRecordAnswer);
        EXPECT_EQ(Ask("/Interface/Human_Item.aspx",
                      {{"gender", "0"}, {"nation", value}, {"breast", "90"}, {"waist", "75"}, {"hip", "95"}})
                      .body,
                  webdb::NoRecordAnswer);
        EXPECT_EQ(Ask("/Interface/garment_pic.aspx", {{"garmentNo", value}}).body, webdb::NoRecordAnswer);
        EXPECT_EQ(Ask("/Picture.aspx", {{"productID", value}}).status, 404);
    }
    const webdb::Catalogue::Counts after = catalogue_->Count();
    EXPECT_EQ(after.humans, before.humans);
    EXPECT_EQ(after.garments, before.garments);
    EXPECT_EQ(after.products, before.products);
    EXPECT_EQ(after.pictures, before.pictures);
}

TEST_F(Service, FrontEndServesOnLoopbackAndStops)
{
    webdb::WebDbService service(*catalogue_);
    webdb::HttpFrontEnd front(service);
    std::string error;
    const int port = front.Bind("127.0.0.1", 0, error);
    ASSERT_GT(port, 0) << error;
    std::thread serving([&] { front.Run(); });

    {
        webdb::HttpFrontEnd second(service);
        EXPECT_EQ(second.Bind("127.0.0.1", port, error), -1) << "a port in use is refused, not shared";
        EXPECT_NE(error.find("in use"), std::string::npos) << error;
    }

    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    auto index = client.Get("/");
    auto missing = client.Get("/nowhere");
    auto refused = client.Post("/", "x", "text/plain");
    front.Stop();
    serving.join();

    ASSERT_TRUE(index);
    EXPECT_EQ(index->status, 200);
    EXPECT_EQ(index->body, Ask("/").body);
    EXPECT_EQ(index->get_header_value("Cache-Control"), "no-store");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 405);
}
