#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ZanLib::Testing {

/// One frame as the viewer sends it.
struct RemoteFrame {
    std::uint64_t code = 0;
    std::vector<std::uint8_t> bytes;

    template <class T>
    [[nodiscard]] T At(std::size_t offset) const;
};

/// A peer of the remote API, over a Unix-domain socket or TCP. Reads wait by calling `pump` between tries, so that a
/// server on the test's own event loop gets its turn; with no pump they sleep a little.
class RemoteClient {
public:
    [[nodiscard]] static std::optional<RemoteClient> ConnectLocal(const std::string& path);
    [[nodiscard]] static std::optional<RemoteClient> ConnectTcp(std::uint16_t port);
    RemoteClient(RemoteClient&& other) noexcept;
    RemoteClient& operator=(RemoteClient&& other) noexcept;
    ~RemoteClient();

    /// Sends all the bytes, pumping while the socket is full.
    void SendRaw(const std::vector<std::uint8_t>& bytes, const std::function<void()>& pump = {}) const;
    void Send(std::uint64_t code, const std::vector<std::uint8_t>& payload) const;
    /// The next frame, or nothing within `seconds`.
    std::optional<RemoteFrame> Receive(double seconds = 5, const std::function<void()>& pump = {});
    /// Sends a request and gives its replies and, over the Unix socket, its result; nothing if it does not come.
    struct Answer {
        std::vector<RemoteFrame> replies;
        std::int32_t result = 0;
    };
    std::optional<Answer> Request(std::uint64_t code, const std::vector<std::uint8_t>& payload = {},
                                  const std::function<void()>& pump = {});
    /// Whether the viewer has closed the connection, waiting up to `seconds`.
    bool IsClosed(double seconds, const std::function<void()>& pump = {});

private:
    explicit RemoteClient(int socket) : m_socket(socket) {}
    int m_socket;
    std::vector<std::uint8_t> m_input;
};

/// Connects to the socket of the viewer with process id `viewer`, which lies below `runtimeFolder` (the viewer's
/// XDG_RUNTIME_DIR), and waits until the viewer reports a ready view. Nothing if either does not come in a minute.
[[nodiscard]] std::optional<RemoteClient> ConnectWhenReady(const std::string& runtimeFolder, int viewer);

/// Builds payloads field by field.
class PayloadBuilder {
public:
    template <class T>
    PayloadBuilder& Add(const T& value) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
        m_bytes.insert(m_bytes.end(), bytes, bytes + sizeof(T));
        return *this;
    }
    PayloadBuilder& Text(const std::string& text) {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        m_bytes.push_back(0);
        return *this;
    }
    /// A batch entry: code, length, reserved, pointer slot, payload.
    PayloadBuilder& Entry(std::uint64_t code, const std::vector<std::uint8_t>& payload) {
        Add(code).Add(static_cast<std::uint32_t>(payload.size())).Add(std::uint32_t{0}).Add(std::uint64_t{0});
        m_bytes.insert(m_bytes.end(), payload.begin(), payload.end());
        return *this;
    }
    [[nodiscard]] std::vector<std::uint8_t> Bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

template <class T>
T RemoteFrame::At(std::size_t offset) const {
    T value{};
    if (offset + sizeof(T) <= bytes.size())
        __builtin_memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

} // namespace ZanLib::Testing
