/*
 * Answers HTTP requests on the loopback interface from one background thread. The constructor
 * binds and listens before the thread starts, so a client can connect as soon as the object
 * exists. For each connection Serve reads one request, records it, asks the handler and sends the
 * reply, and then the loop closes the connection. The list of requests is shared with the test's
 * thread, under a mutex.
 */
#include "Support/HttpServer.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ZanLib::Testing {
namespace {

// False means the client closed, failed or stayed silent for the receive timeout.
bool ReceiveMore(int connection, std::string& bytes) {
    char buffer[16384];
    const ssize_t count = TEMP_FAILURE_RETRY(recv(connection, buffer, sizeof buffer, 0));
    if (count > 0)
        bytes.append(buffer, count);
    return count > 0;
}

void Send(int connection, std::string_view bytes) {
    // A send may take only part of the bytes; MSG_NOSIGNAL turns a client that has left into an
    // error instead of a fatal SIGPIPE.
    for (ssize_t sent; !bytes.empty() && (sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL)) > 0;)
        bytes.remove_prefix(sent);
}

std::optional<HttpRequest> ReceiveRequest(int connection) {
    constexpr std::string_view kHeaderEnd = "\r\n\r\n";
    constexpr std::string_view kLength = "\r\nContent-Length:";

    std::string bytes;
    while (bytes.find(kHeaderEnd) == std::string::npos) {
        if (!ReceiveMore(connection, bytes))
            return std::nullopt;
    }
    const size_t bodyStart = bytes.find(kHeaderEnd) + kHeaderEnd.size();
    HttpRequest request{.header = bytes.substr(0, bodyStart), .body = bytes.substr(bodyStart)};
    std::istringstream(request.header) >> request.method >> request.path;

    if (strcasestr(request.header.c_str(), "Expect: 100-continue"))
        Send(connection, "HTTP/1.1 100 Continue\r\n\r\n");
    // The leading line end in the search keeps it from matching the tail of another header's name.
    const char* length = strcasestr(request.header.c_str(), kLength.data());
    while (length && request.body.size() < std::strtoull(length + kLength.size(), nullptr, 10)) {
        if (!ReceiveMore(connection, request.body))
            return std::nullopt;
    }
    return request;
}

} // namespace

HttpServer::HttpServer(Handler handler)
    : m_handler(std::move(handler)), m_listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // A proxy in the environment could not reach this server.
    setenv("no_proxy", "127.0.0.1,localhost", 1);

    // Port 0 lets the system pick a free port, which getsockname then reads back.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(m_listener, generic, size) != 0 || listen(m_listener, SOMAXCONN) != 0 ||
        getsockname(m_listener, generic, &size) != 0)
        throw std::runtime_error("No loopback port for the web server");
    m_port = ntohs(address.sin_port);

    m_thread = std::thread([this] {
        for (int connection;
             (connection = TEMP_FAILURE_RETRY(accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC))) >= 0;) {
            Serve(connection);
            close(connection);
        }
    });
}

HttpServer::HttpServer(const HttpReply& reply) : HttpServer(Handler([reply](const HttpRequest&) { return reply; })) {}

HttpServer::~HttpServer() {
    // Wakes the thread out of accept4, whose failure ends its loop; closing must wait until the
    // thread is joined.
    shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    close(m_listener);
}

std::string HttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

std::vector<HttpRequest> HttpServer::Requests() const {
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void HttpServer::Serve(int connection) {
    const timeval patience{.tv_sec = 60};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    const auto request = ReceiveRequest(connection);
    if (!request)
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_requests.push_back(*request);
    }

    // The handler runs without the lock, so it may call Requests, which already holds this
    // request.
    const HttpReply reply = m_handler(*request);
    if (reply.stall) {
        std::string ignored;
        ReceiveMore(connection, ignored);
        return;
    }
    // With a body of 10 bytes and missingBytes 5, 15 are announced and 10 sent before the close.
    Send(connection, "HTTP/1.1 " + std::to_string(reply.status) + (reply.status == 200 ? " OK" : " Not OK") +
                         "\r\nConnection: close\r\nContent-Length: " +
                         std::to_string(reply.body.size() + reply.missingBytes) + "\r\n" + reply.extraHeaders + "\r\n");
    std::this_thread::sleep_for(reply.pauseBeforeBody);
    Send(connection, reply.body);
}

} // namespace ZanLib::Testing
