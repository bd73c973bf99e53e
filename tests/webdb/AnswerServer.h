// A small HTTP server on a free loopback port that serves answers set by a test and remembers
// the requests it received. It runs on its own thread and stops with the object.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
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
        Serve([text](const httplib::Request&, httplib::Response& res) { res.set_content(text, "text/plain"); });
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
    std::mutex mutex_;
    Handler handler_;
    std::vector<std::string> targets_, cacheControl_;
};
