// The HTTP side of tavora-webdb: a cpp-httplib server that turns every request into a
// WebRequest for the service and writes its WebResponse back.
#pragma once

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace webdb {

class WebDbService;

class HttpFrontEnd {
public:
    explicit HttpFrontEnd(const WebDbService& service);
    ~HttpFrontEnd();
    HttpFrontEnd(const HttpFrontEnd&) = delete;
    HttpFrontEnd& operator=(const HttpFrontEnd&) = delete;

    // Binds host:port; port 0 takes a free port. Returns the port, or -1 with a reason.
    int Bind(const std::string& host, int port, std::string& error);
    // Serves until Stop; false when the server could not run.
    bool Run();
    // From any thread.
    void Stop();

private:
    const WebDbService& service_;
    std::unique_ptr<httplib::Server> server_;
    int listenSocket_ = -1;
};

}  // namespace webdb
