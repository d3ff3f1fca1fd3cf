/*
 * Speaks the viewer's framed protocol over a stream socket: an 8-byte code, a 4-byte length and
 * that many payload bytes, in the machine's own byte order. Send builds a frame and hands it to
 * SendRaw; Receive collects bytes in m_input until a whole frame stands at its front. Request
 * joins the two, and ConnectWhenReady repeats it until the view has started. Receive and IsClosed
 * read without blocking and call Wait between tries, which is where a server on the same thread
 * gets to run.
 */
#include "Support/RemoteClient.h"

#include "Support/ChildProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace ZanLib::Testing {

std::optional<RemoteClient> RemoteClient::ConnectLocal(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must fit with its closing zero, so on Linux, where sun_path has 108 bytes, 107
    // characters are the most.
    if (path.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return std::nullopt;
    }
    return RemoteClient(socket);
}

std::optional<RemoteClient> RemoteClient::ConnectTcp(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return std::nullopt;
    }
    return RemoteClient(socket);
}

// The source is left with -1, which its destructor takes as nothing to close, so one object owns
// the socket at a time.
RemoteClient::RemoteClient(RemoteClient&& other) noexcept
    : m_socket(std::exchange(other.m_socket, -1)), m_input(std::move(other.m_input)) {}

RemoteClient& RemoteClient::operator=(RemoteClient&& other) noexcept {
    if (this != &other) {
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = std::exchange(other.m_socket, -1);
        m_input = std::move(other.m_input);
    }
    return *this;
}

RemoteClient::~RemoteClient() {
    if (m_socket >= 0)
        ::close(m_socket);
}

namespace {

void Wait(const std::function<void()>& pump) {
    if (pump)
        pump();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

} // namespace

void RemoteClient::SendRaw(const std::vector<std::uint8_t>& bytes, const std::function<void()>& pump) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // With a pump the call must not block, since the reader may be on this very thread and run
        // only from the pump.
        const ssize_t sent =
            ::send(m_socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | (pump ? MSG_DONTWAIT : 0));
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            Wait(pump);
            continue;
        }
        // A broken connection ends the sending without a report; the caller learns of it when it
        // reads.
        if (sent <= 0)
            return;
        done += static_cast<std::size_t>(sent);
    }
}

void RemoteClient::Send(std::uint64_t code, const std::vector<std::uint8_t>& payload) const {
    PayloadBuilder frame;
    frame.Add(code).Add(static_cast<std::uint32_t>(payload.size()));
    std::vector<std::uint8_t> bytes = frame.Bytes();
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    SendRaw(bytes);
}

std::optional<RemoteFrame> RemoteClient::Receive(double seconds, const std::function<void()>& pump) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // A frame with 4 payload bytes is complete at 16 bytes; what follows it stays for the next
        // call.
        if (m_input.size() >= 12) {
            std::uint32_t length = 0;
            std::memcpy(&length, m_input.data() + 8, 4);
            if (m_input.size() >= 12 + length) {
                RemoteFrame frame;
                std::memcpy(&frame.code, m_input.data(), 8);
                frame.bytes.assign(m_input.begin() + 12, m_input.begin() + 12 + length);
                m_input.erase(m_input.begin(), m_input.begin() + 12 + length);
                return frame;
            }
        }
        std::uint8_t chunk[65536];
        const ssize_t got = ::recv(m_socket, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got > 0) {
            m_input.insert(m_input.end(), chunk, chunk + got);
            continue;
        }
        // Reached only once no whole frame is buffered, so one that arrived before the close is
        // still delivered.
        if (got == 0 || std::chrono::steady_clock::now() > end)
            return std::nullopt;
        Wait(pump);
    }
}

std::optional<RemoteClient::Answer> RemoteClient::Request(std::uint64_t code, const std::vector<std::uint8_t>& payload,
                                                          const std::function<void()>& pump) {
    Send(code, payload);
    Answer answer;
    // The ten seconds count for each frame anew, not for the whole answer.
    while (auto frame = Receive(10, pump)) {
        // Code 0 with exactly four bytes is the result and closes the answer; any other frame is a
        // reply before it.
        if (frame->code == 0 && frame->bytes.size() == 4) {
            answer.result = frame->At<std::int32_t>(0);
            return answer;
        }
        answer.replies.push_back(std::move(*frame));
    }
    return std::nullopt;
}

bool RemoteClient::IsClosed(double seconds, const std::function<void()>& pump) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        std::uint8_t chunk[4096];
        const ssize_t got = ::recv(m_socket, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got == 0)
            return true;
        // Kept for a later Receive, so asking about the close loses no frames.
        if (got > 0)
            m_input.insert(m_input.end(), chunk, chunk + got);
        Wait(pump);
    }
    return false;
}

std::optional<RemoteClient> ConnectWhenReady(const std::string& runtimeFolder, int viewer) {
    const std::string socket = runtimeFolder + "/sc-viewer/" + std::to_string(viewer) + ".sock";
    std::optional<RemoteClient> client;
    if (!Eventually([&] { return (client = RemoteClient::ConnectLocal(socket)).has_value(); }, 60))
        return std::nullopt;
    // Request 104 answers whether the view has started.
    if (!Eventually(
            [&] {
                const auto answer = client->Request(104);
                // No answer and a result of 0 or less both lead to another try on the same
                // connection.
                return answer && answer->result > 0;
            },
            60))
        return std::nullopt;
    return client;
}

} // namespace ZanLib::Testing
