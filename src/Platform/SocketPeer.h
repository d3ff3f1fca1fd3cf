#pragma once

// Who is at the other end of a TCP connection on this computer.

#include <optional>
#include <sys/types.h>

namespace ZanLib {

/// The user that owns the peer's end of the connected IPv4 TCP socket `socket`, as the kernel's tables of TCP
/// sockets name it, when the peer is on a loopback address; nothing when the peer is elsewhere or is not found.
[[nodiscard]] std::optional<uid_t> LoopbackPeerOwner(int socket);

/// True when the peer of the connected IPv4 socket `socket` has a loopback address (127.0.0.0/8).
[[nodiscard]] bool IsLoopbackPeer(int socket);

} // namespace ZanLib
