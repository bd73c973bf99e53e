#include "server/HttpFrontEnd.h"

#include <cerrno>
#include <cstring>

#include <httplib.h>

#include "server/Service.h"

namespace webdb {

HttpFrontEnd::HttpFrontEnd(const WebDbService& service) : service_(service), server_(std::make_unique<httplib::Server>())
{
    // Only SO_REUSEADDR (a restart may bind while old connections linger in TIME_WAIT). The
    // library's default also sets SO_REUSEPORT, which would let a second server bind the same
    // port silently and share its requests instead of reporting that the port is taken.
    server_->set_socket_options([this](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes), sizeof yes);
        listenSocket_ = static_cast<int>(sock);
    });
    // The library writes the header and the body of an answer separately; with Nagle's algorithm
    // the body then waits for the client's delayed acknowledgement, some 40 ms per request.
    server_->set_tcp_nodelay(true);
    server_->set_keep_alive_max_count(1000);
    server_->set_keep_alive_timeout(5);
    server_->set_read_timeout(10);
    server_->set_write_timeout(10);
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        WebRequest request;
        request.method = req.method;
        request.path = req.path;
        request.targetLength = req.target.size();
        for (const auto& [key, value] : req.params)
            request.params.emplace(key, value);
        WebResponse response = service_.Handle(request);
        res.status = response.status;
        res.set_header("Cache-Control", "no-store");
        res.set_content(std::move(response.body), response.contentType.c_str());
        return httplib::Server::HandlerResponse::Handled;
    });
    server_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content("Internal Server Error", "text/plain; charset=utf-8");
    });
}

HttpFrontEnd::~HttpFrontEnd() = default;

int HttpFrontEnd::Bind(const std::string& host, int port, std::string& error)
{
    errno = 0;
    int bound = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        int cause = errno;
        error = "cannot listen on " + host + ":" + std::to_string(port) + ": " +
                (cause == EADDRINUSE ? std::string("the port is in use (is another tavora-webdb running?)")
                 : cause != 0        ? std::string(std::strerror(cause))
                                     : std::string("the address is not valid here"));
        return -1;
    }
    // The library listens with a backlog of 5; many clients connecting at once would then wait
    // for the kernel's connection retry (a second or more). Listening again raises the backlog.
    if (listenSocket_ >= 0)
        ::listen(listenSocket_, SOMAXCONN);
    return bound;
}

bool HttpFrontEnd::Run()
{
    return server_->listen_after_bind();
}

void HttpFrontEnd::Stop()
{
    server_->stop();
}

}  // namespace webdb
