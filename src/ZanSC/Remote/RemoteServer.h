#pragma once

#include "Platform/EventLoop.h"
#include "ZanSC/Remote/RemoteDispatcher.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZanLib {

class RemoteConnection;

/// The viewer's remote API endpoints: a Unix-domain socket that only the same user may use and that serves any
/// number of clients, and, when asked for, one TCP port that serves its first peer. Both are watched on the main
/// thread's event loop; a peer that sends half a frame, never reads or goes away cannot stall the viewer.
class RemoteServer {
public:
    /// `dispatcher` must outlive the server.
    explicit RemoteServer(RemoteDispatcher& dispatcher);
    ~RemoteServer();
    RemoteServer(const RemoteServer&) = delete;
    RemoteServer& operator=(const RemoteServer&) = delete;

    /// Listens on "$XDG_RUNTIME_DIR/sc-viewer/PID.sock", else in "sc-viewer-UID" of the temporary folder. False, after
    /// a log line, when it cannot.
    bool StartLocal();
    /// Listens on `address` and `port`; with port 0 the system chooses one, which is logged. False after the log line
    /// "Listen failed.".
    bool StartTcp(const std::string& address, std::uint16_t port);

    [[nodiscard]] const std::string& LocalPath() const { return m_localPath; }
    [[nodiscard]] std::uint16_t TcpPort() const { return m_tcpPort; }

    /// Removes the socket file. Also safe to call from a signal handler's path, since it only unlinks.
    void RemoveLocalSocket();

private:
    friend class RemoteConnection;
    void AcceptLocal();
    void AcceptTcp();
    void Close(RemoteConnection* connection);
    /// Soon destroys the closed connections, but none whose request is still being served.
    void ReapSoon();

    RemoteDispatcher& m_dispatcher;
    int m_localSocket = -1;
    int m_tcpSocket = -1;
    EventLoop::Handle m_localWatch;
    EventLoop::Handle m_tcpWatch;
    std::string m_localPath;
    std::uint16_t m_tcpPort = 0;
    std::uint64_t m_nextId = 1;
    std::vector<std::unique_ptr<RemoteConnection>> m_connections;
    EventLoop::Handle m_reaper;
    std::vector<std::unique_ptr<RemoteConnection>> m_closed;
};

/// The port of "/remoteapiserver:PORT": what follows the separator, or 0 when nothing does or it is no port.
[[nodiscard]] std::optional<std::uint16_t> ParseRemoteServerSwitch(std::string_view argument);

} // namespace ZanLib
