#include "ZanSC/Remote/RemoteServer.h"

#include "General/DebugLog.h"
#include "Platform/Folders.h"
#include "Platform/SocketPeer.h"
#include "ZanSC/Remote/RemoteCodes.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace ZanLib {

namespace {

/// The header of a frame: u64 code, u32 length.
constexpr std::size_t kFrameHeader = 12;
/// A payload larger than this closes the connection; nothing the viewer serves comes near it.
constexpr std::uint32_t kMaxPayload = 256u << 20;
/// A peer that has let more than this pile up unread gets no more frames and is dropped, so that it cannot use up the
/// memory. One reply may be larger (a picture, the triangles of a region): it is the backlog that counts.
constexpr std::size_t kMaxUnsent = 64u << 20;
/// Bytes read from a socket at a time.
constexpr std::size_t kReadChunk = 64 * 1024;

/// The socket's path, for the signal handler, which may only unlink it.
char g_socketPath[sizeof(sockaddr_un::sun_path)] = {};

/// Termination by a signal removes the socket too, then ends the process as the signal would have.
void RemoveSocketAndEnd(int signal) {
    if (g_socketPath[0])
        ::unlink(g_socketPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

/// A signal that is ignored, or that the program handles itself, is left as it is.
void InstallTerminationHandlers() {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
            !(current.sa_flags & SA_SIGINFO))
            std::signal(signal, RemoveSocketAndEnd);
    }
}

/// Sockets left by viewers that ended without a chance to remove them, such as in a crash.
void RemoveStaleSockets(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        int id = 0;
        const auto [end, failure] = std::from_chars(name.data(), name.data() + name.size(), id);
        if (failure != std::errc() || std::string_view(end) != ".sock" || id <= 0)
            continue;
        if (::kill(id, 0) != 0 && errno == ESRCH)
            std::filesystem::remove(entry.path(), error);
    }
}

void Report(const char* text) {
    DebugPrint("%s\n", text);
    std::fprintf(stderr, "sc-viewer: %s\n", text);
}

} // namespace

/// One peer: what it has sent that is not a whole frame yet, and what it has not read yet.
class RemoteConnection final : public RemoteRequester {
public:
    enum class Kind { Local, Tcp };

    RemoteConnection(RemoteServer& server, int socket, std::uint64_t id, Kind kind)
        : m_server(server), m_socket(socket), m_id(id), m_kind(kind), m_handshakeDone(kind == Kind::Local) {
        m_readWatch = EventLoop::Current().Watch(m_socket, EventLoop::Readiness::Readable, [this] { OnReadable(); });
        m_server.m_dispatcher.AddRequester(*this);
    }

    ~RemoteConnection() override {
        m_server.m_dispatcher.RemoveRequester(*this);
        m_readWatch.reset();
        m_writeWatch.reset();
        ::close(m_socket);
    }

    [[nodiscard]] std::uint64_t Id() const override { return m_id; }
    [[nodiscard]] bool IsServing() const { return m_serving; }

    void SendReply(std::uint64_t code, std::span<const std::byte> reply) override { Queue(code, reply); }

private:
    void Queue(std::uint64_t code, std::span<const std::byte> bytes) {
        if (m_closing)
            return;
        // While a request is served its replies and its result all go; the backlog is looked at before the next one.
        if (!m_serving && Backlogged()) {
            CloseSoon();
            return;
        }
        const auto length = static_cast<std::uint32_t>(bytes.size());
        Append(&code, sizeof code);
        Append(&length, sizeof length);
        Append(bytes.data(), bytes.size());
        Flush();
    }

    [[nodiscard]] bool Backlogged() const { return m_output.size() - m_outputStart > kMaxUnsent; }

    void Append(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::byte*>(data);
        m_output.insert(m_output.end(), bytes, bytes + size);
    }

    void OnReadable() {
        if (m_closing)
            return;
        // A handler that pumps events must not have the frame that it serves moved under it: read on afterwards.
        if (m_serving) {
            PauseReading();
            return;
        }
        std::byte chunk[kReadChunk];
        const ssize_t got = ::recv(m_socket, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            CloseSoon();
            return;
        }
        if (got < 0)
            return;
        m_input.insert(m_input.end(), chunk, chunk + got);
        ServeFrames();
    }

    void PauseReading() {
        m_readWatch.reset();
        m_readPaused = true;
    }

    void ResumeReading() {
        if (!m_readPaused || m_closing)
            return;
        m_readPaused = false;
        m_readWatch = EventLoop::Current().Watch(m_socket, EventLoop::Readiness::Readable, [this] { OnReadable(); });
    }

    void ServeFrames() {
        m_retry.reset();
        m_serving = true;
        ServeWhatHasCome();
        m_serving = false;
        // A handler that pumped events may have seen the connection fail; it can go now.
        if (m_closing)
            m_server.ReapSoon();
        else if (!m_held)
            ResumeReading();
    }

    void ServeWhatHasCome() {
        std::size_t used = 0;
        if (!m_handshakeDone) {
            if (m_input.size() < 4)
                return;
            std::uint32_t value = 0;
            std::memcpy(&value, m_input.data(), 4);
            if (value != kRemoteProtocolValue) {
                Report("Incompatible peer.");
                CloseSoon();
                return;
            }
            m_handshakeDone = true;
            used = 4;
        }
        while (!m_closing && m_input.size() - used >= kFrameHeader) {
            std::uint64_t code = 0;
            std::uint32_t length = 0;
            std::memcpy(&code, m_input.data() + used, 8);
            std::memcpy(&length, m_input.data() + used + 8, 4);
            if (length > kMaxPayload) {
                CloseSoon();
                return;
            }
            if (m_input.size() - used - kFrameHeader < length)
                break;
            // While long work runs, requests wait for it, unread, and are looked at again shortly.
            m_held = m_server.m_dispatcher.IsHeldBack();
            if (m_held) {
                PauseReading();
                m_retry = EventLoop::Current().StartTimer(RemoteDispatcher::kHeldMilliseconds, EventLoop::Repeat::Once,
                                                          [this] { ServeFrames(); });
                break;
            }
            if (Backlogged()) {
                CloseSoon();
                return;
            }
            const std::span<const std::byte> payload(m_input.data() + used + kFrameHeader, length);
            const std::int32_t result = m_server.m_dispatcher.Dispatch(*this, code, payload);
            used += kFrameHeader + length;
            if (m_kind == Kind::Local)
                Queue(0, std::as_bytes(std::span(&result, 1)));
        }
        m_input.erase(m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(used));
    }

    /// Sends what the socket takes now, and watches for room when some is left.
    void Flush() {
        while (m_outputStart < m_output.size()) {
            const ssize_t sent = ::send(m_socket, m_output.data() + m_outputStart, m_output.size() - m_outputStart,
                                        MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0) {
                if (errno == EINTR)
                    continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    CloseSoon();
                break;
            }
            m_outputStart += std::size_t(sent);
        }
        // What has gone is dropped now and then, not after every send, so that a large reply is not moved each time.
        if (m_outputStart == m_output.size() || m_outputStart > m_output.size() / 2) {
            m_output.erase(m_output.begin(), m_output.begin() + static_cast<std::ptrdiff_t>(m_outputStart));
            m_outputStart = 0;
        }
        if (m_output.empty() || m_closing)
            m_writeWatch.reset();
        else if (!m_writeWatch)
            m_writeWatch = EventLoop::Current().Watch(m_socket, EventLoop::Readiness::Writable, [this] { Flush(); });
    }

    /// The connection cannot go at once, since its own callback or a handler may be running.
    void CloseSoon() {
        if (m_closing)
            return;
        m_closing = true;
        m_output.clear();
        m_outputStart = 0;
        m_server.Close(this);
    }

    RemoteServer& m_server;
    int m_socket;
    std::uint64_t m_id;
    Kind m_kind;
    bool m_handshakeDone;
    bool m_closing = false;
    bool m_serving = false;
    bool m_held = false;
    bool m_readPaused = false;
    std::vector<std::byte> m_input;
    std::vector<std::byte> m_output;
    std::size_t m_outputStart = 0; ///< Where the bytes not yet sent begin.
    EventLoop::Handle m_readWatch;
    EventLoop::Handle m_writeWatch;
    EventLoop::Handle m_retry;
};

RemoteServer::RemoteServer(RemoteDispatcher& dispatcher) : m_dispatcher(dispatcher) {}

RemoteServer::~RemoteServer() {
    m_reaper.reset();
    m_closed.clear();
    m_connections.clear();
    m_localWatch.reset();
    m_tcpWatch.reset();
    if (m_tcpSocket >= 0)
        ::close(m_tcpSocket);
    if (m_localSocket >= 0)
        ::close(m_localSocket);
    RemoveLocalSocket();
}

void RemoteServer::RemoveLocalSocket() {
    if (!m_localPath.empty())
        ::unlink(m_localPath.c_str());
    g_socketPath[0] = 0;
}

bool RemoteServer::StartLocal() {
    std::string folder;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        folder = std::string(runtime) + "/sc-viewer";
    else
        folder = GetTemporaryFolder() + "/sc-viewer-" + std::to_string(::getuid());
    if (!MakePrivateFolders(folder)) {
        Report("The remote API has no socket: its folder cannot be made.");
        return false;
    }
    // Another user may have made the folder first, open to all, to put a socket of their own in place of ours.
    if (!IsPrivateFolder(folder)) {
        Report(("The remote API has no socket: the folder " + folder +
                " is a link, belongs to another user or is open to others.")
                   .c_str());
        return false;
    }
    RemoveStaleSockets(folder);
    const std::string path = folder + "/" + std::to_string(::getpid()) + ".sock";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        Report("The remote API has no socket: its path is too long.");
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0)
        return false;
    ::unlink(path.c_str());
    // Made while only the user may reach it, so that nobody else can connect in between.
    const mode_t kept = ::umask(0177);
    const bool bound = ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(kept);
    if (!bound || ::listen(listener, 16) != 0) {
        ::close(listener);
        Report("Listen failed.");
        return false;
    }
    m_localSocket = listener;
    m_localPath = path;
    std::memcpy(g_socketPath, path.c_str(), path.size() + 1);
    InstallTerminationHandlers();
    m_localWatch = EventLoop::Current().Watch(listener, EventLoop::Readiness::Readable, [this] { AcceptLocal(); });
    DebugPrint("Remote API socket: %s\n", path.c_str());
    return true;
}

bool RemoteServer::StartTcp(const std::string& address, std::uint16_t port) {
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &endpoint.sin_addr) != 1) {
        Report("Listen failed.");
        DebugPrint("The remote API address \"%s\" is no IPv4 address.\n", address.c_str());
        return false;
    }
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const int on = 1;
    if (listener < 0 || ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::bind(listener, reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint) != 0 ||
        ::listen(listener, 5) != 0) {
        if (listener >= 0)
            ::close(listener);
        Report("Listen failed.");
        return false;
    }
    socklen_t size = sizeof endpoint;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&endpoint), &size);
    m_tcpPort = ntohs(endpoint.sin_port);
    if (port == 0)
        std::fprintf(stderr, "sc-viewer: the remote API server listens on %s port %u\n", address.c_str(),
                     static_cast<unsigned>(m_tcpPort));
    DebugPrint("Remote API server: %s port %u\n", address.c_str(), static_cast<unsigned>(m_tcpPort));
    m_tcpSocket = listener;
    m_tcpWatch = EventLoop::Current().Watch(listener, EventLoop::Readiness::Readable, [this] { AcceptTcp(); });
    return true;
}

void RemoteServer::AcceptLocal() {
    const int peer = ::accept4(m_localSocket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (peer < 0)
        return;
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || credentials.uid != ::getuid()) {
        DebugPrint("Remote API: refused a client of another user.\n");
        ::close(peer);
        return;
    }
    m_connections.push_back(std::make_unique<RemoteConnection>(*this, peer, m_nextId++, RemoteConnection::Kind::Local));
}

void RemoteServer::AcceptTcp() {
    const int peer = ::accept4(m_tcpSocket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (peer < 0)
        return;
    // A peer on this computer is let in only when it is the viewer's own user, as on the Unix socket. One from
    // elsewhere can only come when the deployment opened the port to other addresses on purpose.
    if (IsLoopbackPeer(peer) && LoopbackPeerOwner(peer) != std::optional<uid_t>(::getuid())) {
        DebugPrint("Remote API: refused a TCP client of another user.\n");
        ::close(peer);
        return;
    }
    // One peer for the whole run: the port listens no more.
    m_tcpWatch.reset();
    ::close(m_tcpSocket);
    m_tcpSocket = -1;
    m_connections.push_back(std::make_unique<RemoteConnection>(*this, peer, m_nextId++, RemoteConnection::Kind::Tcp));
}

void RemoteServer::Close(RemoteConnection* connection) {
    const auto found = std::ranges::find(m_connections, connection, &std::unique_ptr<RemoteConnection>::get);
    if (found == m_connections.end())
        return;
    m_closed.push_back(std::move(*found));
    m_connections.erase(found);
    ReapSoon();
}

void RemoteServer::ReapSoon() {
    m_reaper = EventLoop::Current().StartTimer(0, EventLoop::Repeat::Once, [this] {
        std::erase_if(m_closed, [](const std::unique_ptr<RemoteConnection>& closed) { return !closed->IsServing(); });
    });
}

std::optional<std::uint16_t> ParseRemoteServerSwitch(std::string_view argument) {
    constexpr std::size_t kPortStart = 17;
    if (argument.size() <= kPortStart)
        return 0;
    const std::string_view digits = argument.substr(kPortStart);
    unsigned port = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (error != std::errc() || end != digits.data() + digits.size() || port > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(port);
}

} // namespace ZanLib
