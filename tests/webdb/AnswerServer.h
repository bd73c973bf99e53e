// A small HTTP server on a free loopback port that serves answers set by a test and remembers
// the requests it received. It runs on its own thread and stops with the object.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

class AnswerServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    AnswerServer()
    {
        server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            Handler handler;
            {
                std::lock_guard lock(mutex_);
                targets_.push_back(req.target);
                cacheControl_.push_back(req.get_header_value("Cache-Control"));
                handler = handler_;
            }
            if (handler)
                handler(req, res);
            else
                res.status = 404;
            return httplib::Server::HandlerResponse::Handled;
        });
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Connections are accepted from the bind on; wait only so that Stop finds it running.
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~AnswerServer() { Stop(); }

    void Stop()
    {
        stopping_ = true;
        server_.stop();
        if (thread_.joinable())
            thread_.join();
    }

    void Serve(Handler handler)
    {
        std::lock_guard lock(mutex_);
        handler_ = std::move(handler);
    }
    // Every request gets this text.
    void ServeText(const std::string& text)
    {
        Serve(
            [text](const httplib::Request&, httplib::Response& res) { res.set_content(text, "text/plain"); });
    }

    // Every request gets Total bytes of 'x', written in pieces with a pause after each, announced
    // by a Content-Length of Length when given (which may promise more or fewer bytes than sent)
    // and chunked otherwise. A piece that cannot be written (the client went away) ends the
    // answer, and so does the server's stop; BytesSent counts what the client was sent.
    struct Stream {
        size_t Total = 0;
        std::optional<size_t> Length;
        size_t Piece = 64 * 1024;
        std::chrono::milliseconds Pause{0};
    };
    void ServeStream(Stream stream)
    {
        bytesSent_ = 0;
        auto send = [this, stream](httplib::DataSink& sink) {
            const std::string piece(stream.Piece, 'x');
            size_t sent = 0;
            while (sent < stream.Total && !stopping_) {
                const size_t n = std::min(stream.Piece, stream.Total - sent);
                if (!sink.write(piece.data(), n))
                    return false;
                sent += n;
                bytesSent_ += n;
                if (stream.Pause.count() > 0)
                    std::this_thread::sleep_for(stream.Pause);
            }
            return sent == stream.Total;
        };
        Serve([stream, send](const httplib::Request&, httplib::Response& res) {
            if (stream.Length) {
                // Called again while fewer bytes than promised went out: then the connection drops.
                res.set_content_provider(*stream.Length, "application/octet-stream",
                                         [send](size_t offset, size_t, httplib::DataSink& sink) {
                                             return offset == 0 && send(sink);
                                         });
            } else {
                res.set_chunked_content_provider("application/octet-stream",
                                                 [send](size_t, httplib::DataSink& sink) {
                                                     if (!send(sink))
                                                         return false;
                                                     sink.done();
                                                     return true;
                                                 });
            }
        });
    }
    size_t BytesSent() const { return bytesSent_; }

    // Every request gets body as it stands after a Content-Length of length and one more header,
    // written by a content provider so that the library neither compresses nor frames it. A
    // length past the body's end drops the connection after the body.
    void ServeRaw(const std::string& body, size_t length, const std::string& header, const std::string& value)
    {
        Serve([=](const httplib::Request&, httplib::Response& res) {
            res.set_header(header, value);
            res.set_content_provider(length, "application/octet-stream",
                                     [body](size_t offset, size_t, httplib::DataSink& sink) {
                                         return offset == 0 && sink.write(body.data(), body.size());
                                     });
        });
    }

    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::vector<std::string> Targets()
    {
        std::lock_guard lock(mutex_);
        return targets_;
    }
    std::vector<std::string> CacheControl()
    {
        std::lock_guard lock(mutex_);
        return cacheControl_;
    }
    // For handlers that stall: true once the server is being stopped.
    bool Stopping() const { return stopping_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<size_t> bytesSent_{0};
    std::mutex mutex_;
    Handler handler_;
    std::vector<std::string> targets_, cacheControl_;
};
