#include "server/HttpFrontEnd.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_set>

#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/Service.h"

namespace webdb {

namespace {

int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One TCP connection as the deadline keeper sees it. Made when the connection starts and freed
// when libmicrohttpd reports it closed, which it does before it closes the socket: while the
// state is registered, fd is this connection's and no other's.
struct ConnectionState {
    int fd = -1;
    // When the request now due began: the connection's start or the end of the previous answer.
    std::atomic<int64_t> requestStartNs{0};
    bool cutOff = false; // guarded by the registry's mutex
    // The request being read, as received (not decoded); touched only by the connection's thread.
    std::string target;
    enum { RequestLine, Headers, Answered } stage = RequestLine;
};

// Files the server holds besides its connections: standard streams, an epoll descriptor and an
// inter-thread channel per serving thread, the listening socket, some to spare.
long ReservedFiles(int threads)
{
    return 32 + 3L * threads;
}

enum MHD_Result AddParam(void* cls, enum MHD_ValueKind, const char* key, size_t keySize, const char* value,
                         size_t valueSize)
{
    auto* params = static_cast<std::multimap<std::string, std::string>*>(cls);
    params->emplace(std::string(key, keySize), value ? std::string(value, valueSize) : std::string());
    return MHD_YES;
}

std::string ListenError(const std::string& host, int port, int cause)
{
    return "cannot listen on " + host + ":" + std::to_string(port) + ": " +
           (cause == EADDRINUSE ? std::string("the port is in use (is another tavora-webdb running?)")
            : cause != 0        ? std::string(std::strerror(cause))
                                : std::string("the address is not valid here"));
}

// A listening TCP socket on host:port, non-blocking as the serving threads share it; -1 with
// errno (0 when the address does not resolve).
int ListenSocket(const std::string& host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        errno = 0;
        return -1;
    }
    int fd = -1, cause = 0;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            cause = errno;
            continue;
        }
        // SO_REUSEADDR only: a restart may bind while old connections linger in TIME_WAIT.
        // SO_REUSEPORT would let a second server share the port silently instead of failing.
        int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, SOMAXCONN) != 0) {
            cause = errno;
            ::close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    errno = cause;
    return fd;
}

} // namespace

long RaiseOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > LONG_MAX ? LONG_MAX
                                                                        : static_cast<long>(limit.rlim_cur);
}

struct HttpFrontEnd::Impl {
    Impl(const WebDbService& s, HttpLimits l) : service(s), limits(l) {}

    static void OnConnection(void* cls, MHD_Connection* connection, void** socketContext,
                             enum MHD_ConnectionNotificationCode code);
    static void* OnRequestLine(void* cls, const char* uri, MHD_Connection* connection);
    static enum MHD_Result OnRequest(void* cls, MHD_Connection* connection, const char* url,
                                     const char* method, const char* version, const char* uploadData,
                                     size_t* uploadDataSize, void** requestContext);
    static void OnCompleted(void* cls, MHD_Connection* connection, void** requestContext,
                            enum MHD_RequestTerminationCode code);
    // Under mutex.
    void CutOffLateRequests();

    const WebDbService& service;
    HttpLimits limits;
    MHD_Daemon* daemon = nullptr;

    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::unordered_set<ConnectionState*> connections;
};

void HttpFrontEnd::Impl::OnConnection(void* cls, MHD_Connection* connection, void** socketContext,
                                      enum MHD_ConnectionNotificationCode code)
{
    auto* self = static_cast<Impl*>(cls);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        auto* state = new ConnectionState;
        state->fd = info ? info->connect_fd : -1;
        state->requestStartNs = NowNs();
        *socketContext = state;
        std::lock_guard lock(self->mutex);
        self->connections.insert(state);
    } else if (auto* state = static_cast<ConnectionState*>(*socketContext)) {
        {
            std::lock_guard lock(self->mutex);
            self->connections.erase(state);
        }
        delete state;
        *socketContext = nullptr;
    }
}

void* HttpFrontEnd::Impl::OnRequestLine(void*, const char* uri, MHD_Connection* connection)
{
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    auto* state = info ? static_cast<ConnectionState*>(info->socket_context) : nullptr;
    if (state) {
        state->target = uri ? uri : "";
        state->stage = ConnectionState::RequestLine;
    }
    return state;
}

enum MHD_Result HttpFrontEnd::Impl::OnRequest(void* cls, MHD_Connection* connection, const char*,
                                              const char* method, const char*, const char*,
                                              size_t* uploadDataSize, void** requestContext)
{
    auto* self = static_cast<Impl*>(cls);
    auto* state = static_cast<ConnectionState*>(*requestContext);
    if (!state)
        return MHD_NO;
    // The first call only announces the headers: an answer queued then would make
    // libmicrohttpd close the connection after it, so keep-alive would never last.
    if (state->stage == ConnectionState::RequestLine) {
        state->stage = ConnectionState::Headers;
        return MHD_YES;
    }
    if (*uploadDataSize != 0 || state->stage == ConnectionState::Answered) {
        *uploadDataSize = 0; // a body nobody asked for: dropped, then answered (405)
        return MHD_YES;
    }

    WebRequest request;
    request.method = method;
    // The raw target rather than libmicrohttpd's decoded url: that one ends at a "%00", and the
    // length limit is on what the client sent.
    std::string path = state->target;
    request.targetLength = path.size();
    path.resize(path.find('?') == std::string::npos ? path.size() : path.find('?'));
    path.resize(MHD_http_unescape(path.data()));
    request.path = std::move(path);
    MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, &AddParam, &request.params);

    WebResponse response = self->service.Handle(request);
    // A Range header is ignored: every answer is whole (200), so no list of ranges can make it
    // longer; HTTP allows a server to do so.
    MHD_Response* answer =
        MHD_create_response_from_buffer(response.body.size(), response.body.data(), MHD_RESPMEM_MUST_COPY);
    if (!answer)
        return MHD_NO;
    MHD_add_response_header(answer, MHD_HTTP_HEADER_CONTENT_TYPE, response.contentType.c_str());
    MHD_add_response_header(answer, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
    MHD_add_response_header(answer, MHD_HTTP_HEADER_ACCEPT_RANGES, "none");
    const enum MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(response.status), answer);
    MHD_destroy_response(answer);
    state->stage = ConnectionState::Answered;
    return queued;
}

void HttpFrontEnd::Impl::OnCompleted(void*, MHD_Connection*, void** requestContext,
                                     enum MHD_RequestTerminationCode)
{
    if (auto* state = static_cast<ConnectionState*>(*requestContext))
        state->requestStartNs = NowNs();
}

void HttpFrontEnd::Impl::CutOffLateRequests()
{
    const int64_t latestStart = NowNs() - int64_t(limits.requestTimeoutS) * 1'000'000'000;
    for (ConnectionState* state : connections)
        if (!state->cutOff && state->fd >= 0 &&
            state->requestStartNs.load(std::memory_order_relaxed) < latestStart) {
            // The connection's thread sees the socket end and closes the connection itself.
            ::shutdown(state->fd, SHUT_RDWR);
            state->cutOff = true;
        }
}

HttpFrontEnd::HttpFrontEnd(const WebDbService& service, HttpLimits limits)
    : impl_(std::make_unique<Impl>(service, limits))
{}

HttpFrontEnd::~HttpFrontEnd()
{
    if (impl_->daemon)
        MHD_stop_daemon(impl_->daemon);
}

int HttpFrontEnd::Bind(const std::string& host, int port, std::string& error)
{
    HttpLimits& limits = impl_->limits;
    int threads = limits.threads > 0
                      ? limits.threads
                      : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 16u));
    const long files = RaiseOpenFileLimit() - ReservedFiles(threads);
    limits.maxConnections = static_cast<int>(std::clamp<long>(limits.maxConnections, 1, std::max(files, 1L)));
    // libmicrohttpd shares the connection limit out among its threads and refuses to start when
    // a thread would get none.
    threads = std::min(threads, limits.maxConnections);

    const int fd = ListenSocket(host, port);
    if (fd < 0) {
        error = ListenError(host, port, errno);
        return -1;
    }
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    int bound = port;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        bound = ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&address)->sin6_port
                                                    : reinterpret_cast<sockaddr_in*>(&address)->sin_port);

    unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ITC;
    if (address.ss_family == AF_INET6)
        flags |= MHD_USE_IPv6;
    impl_->daemon = MHD_start_daemon(
        flags, 0, nullptr, nullptr, &Impl::OnRequest, impl_.get(), MHD_OPTION_LISTEN_SOCKET, fd,
        MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(threads), MHD_OPTION_CONNECTION_LIMIT,
        static_cast<unsigned>(limits.maxConnections), MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        static_cast<unsigned>(std::max(limits.maxConnectionsPerClient, 0)), MHD_OPTION_CONNECTION_TIMEOUT,
        static_cast<unsigned>(std::max(limits.idleTimeoutS, 1)), MHD_OPTION_NOTIFY_CONNECTION,
        &Impl::OnConnection, impl_.get(), MHD_OPTION_URI_LOG_CALLBACK, &Impl::OnRequestLine, impl_.get(),
        MHD_OPTION_NOTIFY_COMPLETED, &Impl::OnCompleted, impl_.get(), MHD_OPTION_END);
    if (!impl_->daemon) {
        ::close(fd);
        error = "cannot serve on " + host + ":" + std::to_string(bound) + ": the HTTP server did not start";
        return -1;
    }
    return bound;
}

bool HttpFrontEnd::Run()
{
    if (!impl_->daemon)
        return false;
    {
        std::unique_lock lock(impl_->mutex);
        while (!impl_->stopping) {
            impl_->wake.wait_for(lock, std::chrono::milliseconds(100));
            impl_->CutOffLateRequests();
        }
    }
    // Closes every connection, whatever its client is doing, and joins the serving threads.
    MHD_stop_daemon(impl_->daemon);
    impl_->daemon = nullptr;
    return true;
}

void HttpFrontEnd::Stop()
{
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
    impl_->wake.notify_all();
}

} // namespace webdb
