// The web database's requests and answers, apart from any socket: the HTTP front end hands each
// request over as a WebRequest, and tests and benchmarks can call Handle directly.
#pragma once

#include <map>
#include <string>

namespace webdb {

class Catalogue;

struct WebRequest {
    std::string method = "GET";
    std::string path;                               // decoded, from the leading "/"
    std::multimap<std::string, std::string> params; // decoded query parameters
    size_t targetLength = 0;                        // the raw path and query as received
};

struct WebResponse {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
};

// Requests longer than this (path and query, percent-encoded) are refused: every real request of
// the program is well below 300 characters.
inline constexpr size_t MaxTargetLength = 2048;
// The most garments one garment list carries.
inline constexpr int MaxGarmentListRecords = 20;
// The answer to a query that finds nothing: shorter than a human record can be (10 characters)
// and no longer than 8, the garment list's limit.
inline constexpr const char* NoRecordAnswer = "NoRecord";

class WebDbService {
public:
    explicit WebDbService(Catalogue& catalogue) : catalogue_(catalogue) {}

    // Never throws: failures become statuses here, in one place.
    WebResponse Handle(const WebRequest& request) const noexcept;

private:
    WebResponse Route(const WebRequest& request) const;
    WebResponse Human(const WebRequest& request) const;
    WebResponse GarmentList(const WebRequest& request) const;
    WebResponse GarmentPic(const WebRequest& request) const;

    Catalogue& catalogue_;
};

} // namespace webdb
