/*
 * Sends one HTTP/1.0 request over a blocking IPv4 socket and splits the raw reply into header and
 * body. `SendRequest` does the work: it parses the address, composes the request as one text,
 * connects, sends, reads until the stream ends and cuts the reply at its first empty line.
 * `PostForm` maps its flag onto that call and hands the results out by reference. Each call opens
 * and closes its own connection, and calls on one object share just the time-out, which they only
 * read.
 */
#include "General/Http/Request.h"

#include "Zan/CaseFolding.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace ZanLib {
namespace {

constexpr size_t kMaxSchemeLength = 20;
constexpr size_t kMaxHostLength = 256;
constexpr size_t kMaxPathLength = 10240;
/// A reply to a report is a short page.
constexpr size_t kLargestReply = 1 << 20;
// Bounds the reply as a whole. The socket's time-out starts anew with each read, so a server that
// sends a byte now and then would never reach it.
constexpr std::chrono::seconds kLongestReply{120};

constexpr std::string_view kFixedHeaders = "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
                                           "application/vnd.ms-excel, application/msword, "
                                           "application/vnd.ms-powerpoint, */*\r\n"
                                           "Accept-Language: en-us\r\n"
                                           "Accept-Encoding: gzip, deflate\r\n"
                                           "User-Agent: Mozilla/4.0\r\n";

/// An IPv4 stream socket on which every call ends after a time-out.
class Connection {
public:
    explicit Connection(std::chrono::milliseconds timeout) : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        // Splits milliseconds into seconds and microseconds: 1500 gives 1 and 500000. If `socket`
        // failed, these calls fail too, and `Connect` then reports it.
        const timeval limit{timeout.count() / 1000, timeout.count() % 1000 * 1000};
        // The limit on sending also bounds connect.
        setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }

    ~Connection() {
        if (m_socket >= 0)
            close(m_socket);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Connect(const std::string& host, uint32_t port) const {
        // The address family must match that of the socket, so IPv6 results are not asked for.
        // Only the first address found is tried.
        const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
        addrinfo* found = nullptr;
        if (port > UINT16_MAX || getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &found) != 0)
            return false;
        const bool connected = TEMP_FAILURE_RETRY(connect(m_socket, found->ai_addr, found->ai_addrlen)) == 0;
        freeaddrinfo(found);
        return connected;
    }

    bool Send(std::string_view bytes) const {
        // `send` may take just a part of the bytes, so the rest is offered again until none is
        // left. MSG_NOSIGNAL turns a connection closed by the peer into an error return, where
        // SIGPIPE would end the process.
        while (!bytes.empty()) {
            const ssize_t sent = TEMP_FAILURE_RETRY(send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL));
            if (sent <= 0)
                return false;
            bytes.remove_prefix(sent);
        }
        return true;
    }

    /// Reads until the peer closes the connection, falls silent or fails; nothing when the reply grows past
    /// `kLargestReply` or takes longer than `kLongestReply`, as a server that never ends would.
    std::optional<std::string> ReceiveAll() const {
        std::string bytes;
        char buffer[4096];
        const auto deadline = std::chrono::steady_clock::now() + kLongestReply;
        // The end of the stream, a time-out and an error all leave the loop alike, and what has
        // come so far is the result. That may be an empty text, which is not the same as nothing.
        for (ssize_t count; (count = TEMP_FAILURE_RETRY(recv(m_socket, buffer, sizeof buffer, 0))) > 0;) {
            if (bytes.size() + size_t(count) > kLargestReply || std::chrono::steady_clock::now() > deadline)
                return std::nullopt;
            bytes.append(buffer, count);
        }
        return bytes;
    }

private:
    int m_socket;
};

std::string ComposeRequest(const Request::Url& url, std::string_view extraHeaders,
                           std::optional<std::string_view> body) {
    // HTTP/1.0 without keep-alive lets the server close the connection after its reply, and that
    // close is how `ReceiveAll` learns of the end. A body that is present but empty still makes a
    // POST.
    std::string text = (body ? "POST " : "GET ") + url.path + " HTTP/1.0\r\n";
    text += kFixedHeaders;
    if (body && !body->empty())
        text += "Content-Length: " + std::to_string(body->size()) + "\r\n";
    text += "Host: " + url.host + "\r\n";
    return text.append(extraHeaders).append("\r\n").append(body.value_or(""));
}

/// The header ends with the first line that holds nothing but carriage returns.
size_t HeaderLength(std::string_view reply) {
    // Carriage returns leave the flag alone, so "\r\n" and "\n" both count as empty lines. In
    // "HTTP/1.0 200 OK\r\n\r\nHi" the line feed at 16 ends a line with content and the one at 18
    // an empty one; the result is 19 and the body "Hi". Without an empty line the whole reply is
    // header.
    bool lineHasContent = false;
    for (size_t i = 0; i < reply.size(); ++i) {
        if (reply[i] == '\n' && !lineHasContent)
            return i + 1;
        if (reply[i] != '\r')
            lineHasContent = reply[i] != '\n';
    }
    return reply.size();
}

} // namespace

bool Request::PostForm(bool post, std::string_view address, std::string& form, std::string& header,
                       std::string& body) const {
    // `form` is only viewed here and copied into the request, so it can be overwritten afterwards.
    // Without `post` its text is not sent.
    auto result =
        post ? SendRequest(address, "Content-Type: application/x-www-form-urlencoded\r\n", form) : SendRequest(address);
    if (!result)
        return false;
    form = std::move(result->request);
    header = std::move(result->header);
    body = std::move(result->body);
    return true;
}

std::optional<Request::Result> Request::SendRequest(std::string_view address, std::string_view extraHeaders,
                                                    std::optional<std::string_view> body) const {
    const Url url = ParseUrl(address);
    // The parsed scheme is upper case. Anything but plain HTTP, such as "HTTPS", is refused before
    // a socket is opened.
    if (url.scheme != "HTTP")
        return std::nullopt;

    const std::string request = ComposeRequest(url, extraHeaders, body);
    const Connection connection(m_timeout);
    if (!connection.Connect(url.host, url.port) || !connection.Send(request))
        return std::nullopt;

    const std::optional<std::string> received = connection.ReceiveAll();
    if (!received)
        return std::nullopt;
    const std::string& reply = *received;
    const size_t headerLength = HeaderLength(reply);
    return Result{request, reply.substr(0, headerLength), reply.substr(headerLength)};
}

std::string Request::EscapeFormValue(std::string_view value) {
    // "%" is in the set itself, or a value that holds "%26" would be decoded to "&". All of these
    // characters are ASCII, so the division below works on positive numbers: "&" is 38, which
    // gives 2 and 6, thus "%26".
    constexpr std::string_view kSpecial = "%& #$+,/@?=<>:";
    constexpr std::string_view kDigits = "0123456789abcdef";

    std::string escaped;
    for (const char c : value) {
        if (kSpecial.find(c) == std::string_view::npos)
            escaped += c;
        else
            escaped += {'%', kDigits[c / 16], kDigits[c % 16]};
    }
    return escaped;
}

Request::Url Request::ParseUrl(std::string_view address) {
    std::string upper(address);
    std::ranges::transform(upper, upper.begin(), AsciiUpper);

    Url url{.scheme = "HTTP"};
    size_t hostStart = 0;
    if (const size_t colon = upper.find(':'); colon != std::string::npos) {
        url.scheme = upper.substr(0, std::min(colon, kMaxSchemeLength));
        hostStart = colon + 1;
    }
    if (upper.compare(hostStart, 2, "//") == 0)
        hostStart += 2;

    const size_t hostLength = std::strspn(upper.c_str() + hostStart, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.:");
    url.host = upper.substr(hostStart, std::min(hostLength, kMaxHostLength));
    if (const size_t colon = url.host.find(':'); colon != std::string::npos) {
        url.port = static_cast<uint32_t>(std::strtol(url.host.c_str() + colon + 1, nullptr, 10));
        url.host.resize(colon);
    }

    // Taken from the address as given, since paths can be case-sensitive. It starts after the full
    // host text, even where `host` was cut to its limit.
    url.path = address.substr(hostStart + hostLength, kMaxPathLength);
    if (url.path.empty())
        url.path = "/";
    return url;
}

} // namespace ZanLib
