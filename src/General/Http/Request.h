#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZanLib {

/// One HTTP/1.0 exchange over a plain socket, without TLS, redirects or proxies. It needs little of the program
/// to be in working order, which suits it to crash reports. Any thread may use it; calls block.
class Request {
public:
    struct Url {
        std::string scheme; ///< upper case
        std::string host;   ///< upper case, without the port
        std::string path;   ///< as given, with query and fragment
        uint32_t port = 80;
    };

    struct Result {
        std::string request; ///< all that was sent
        std::string header;  ///< the reply up to and including its empty line
        std::string body;
    };

    /// Gives up on a server that makes no progress for `timeout`.
    explicit Request(std::chrono::milliseconds timeout = std::chrono::seconds(30)) : m_timeout(timeout) {}

    /// Posts `form`, or without `post` gets the address. On success `form` receives the whole request that was
    /// sent; on failure the three texts stay as they were.
    [[nodiscard]] bool PostForm(bool post, std::string_view address, std::string& form, std::string& header,
                                std::string& body) const;

    /// A POST when there is a body, else a GET. `extraHeaders` brings its own line ends. Nothing when the request
    /// cannot be delivered. The reply is not judged, and one that breaks off counts as far as it came.
    [[nodiscard]] std::optional<Result> SendRequest(std::string_view address, std::string_view extraHeaders = {},
                                                    std::optional<std::string_view> body = {}) const;

    /// Gives `value` with the characters escaped that mean something in a form. Line ends pass unchanged.
    [[nodiscard]] static std::string EscapeFormValue(std::string_view value);

    /// The scheme is the text before the first ":", so an address with a port must name its scheme.
    [[nodiscard]] static Url ParseUrl(std::string_view address);

private:
    std::chrono::milliseconds m_timeout;
};

} // namespace ZanLib
