// The HTTP side of tavora-webdb: a libmicrohttpd daemon (epoll, a small pool of threads, no
// thread per connection) that turns every request into a WebRequest for the service and writes
// its WebResponse back.
#pragma once

#include <memory>
#include <string>

namespace webdb {

class WebDbService;

struct HttpLimits {
    // From a connection's start, or from the end of its previous answer, to the end of the next
    // answer: a client that is slower (a header line every few seconds, an answer read a byte at
    // a time) is disconnected without an answer.
    int requestTimeoutS = 10;
    // A connection that sends and receives nothing for this long is closed (idle keep-alive).
    int idleTimeoutS = 5;
    // Connections open at once, over all clients; lowered to what the process's file
    // descriptor limit allows. Connections beyond it wait in the kernel's listen queue.
    int maxConnections = 10000;
    // Connections open at once from one client address; further ones are closed at once. The
    // program opens a handful; a lab behind one address (NAT) or a local test harness more.
    int maxConnectionsPerClient = 2000;
    // Threads that serve all connections; 0: one per processor, at most 16.
    int threads = 0;
};

// Raises the soft limit of open files to the hard one; returns the limit now in force.
long RaiseOpenFileLimit();

class HttpFrontEnd {
public:
    explicit HttpFrontEnd(const WebDbService& service, HttpLimits limits = {});
    ~HttpFrontEnd();
    HttpFrontEnd(const HttpFrontEnd&) = delete;
    HttpFrontEnd& operator=(const HttpFrontEnd&) = delete;

    // Listens on host:port and starts serving; port 0 takes a free port. Returns the port, or -1
    // with a reason.
    int Bind(const std::string& host, int port, std::string& error);
    // Keeps the request deadlines until Stop, then closes every connection and ends the
    // serving threads. false when Bind did not succeed.
    bool Run();
    // From any thread.
    void Stop();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace webdb
