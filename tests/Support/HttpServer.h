#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ZanLib::Testing {

struct HttpRequest {
    std::string method;
    std::string path;
    std::string header; ///< The request line and the header lines, as they came.
    std::string body;
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string extraHeaders; ///< With their line ends.
    size_t missingBytes = 0;  ///< Announces this many bytes more than it sends.
    bool stall = false;       ///< Sends nothing and waits for the client to give up.
    std::chrono::milliseconds pauseBeforeBody{0};
};

/// A web server on a free loopback port. It answers one request at a time, on a thread of its own.
class HttpServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    explicit HttpServer(Handler handler);
    /// Gives every request the same answer.
    explicit HttpServer(const HttpReply& reply);
    ~HttpServer();

    [[nodiscard]] int Port() const { return m_port; }
    [[nodiscard]] std::string Url(std::string_view path = "/") const;

    /// What has come in so far, oldest first.
    [[nodiscard]] std::vector<HttpRequest> Requests() const;

private:
    void Serve(int connection);

    Handler m_handler;
    int m_listener;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::vector<HttpRequest> m_requests;
    std::thread m_thread;
};

} // namespace ZanLib::Testing
