// The owner of a loopback peer, read from /proc/net/tcp and /proc/net/tcp6, which list every TCP socket of the
// network namespace with the user that made it.

#include "Platform/SocketPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace ZanLib {
namespace {

bool Endpoints(int socket, sockaddr_in& ours, sockaddr_in& theirs) {
    socklen_t size = sizeof ours;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&ours), &size) != 0 || ours.sin_family != AF_INET)
        return false;
    size = sizeof theirs;
    return ::getpeername(socket, reinterpret_cast<sockaddr*>(&theirs), &size) == 0 && theirs.sin_family == AF_INET;
}

/// An address as the table prints it: the address's bytes read as one number of this computer, in hexadecimal,
/// then the port. IPv6 lines hold an IPv4 peer in its mapped form.
std::string TableAddress(const sockaddr_in& address, bool six) {
    char text[64];
    if (six)
        std::snprintf(text, sizeof text, "0000000000000000%08X%08X:%04X", unsigned(htonl(0x0000ffffu)),
                      unsigned(address.sin_addr.s_addr), unsigned(ntohs(address.sin_port)));
    else
        std::snprintf(text, sizeof text, "%08X:%04X", unsigned(address.sin_addr.s_addr),
                      unsigned(ntohs(address.sin_port)));
    return text;
}

/// The owner of the line whose local end is `local` and remote end `remote`.
std::optional<uid_t> FindOwner(const char* table, const std::string& local, const std::string& remote) {
    std::FILE* file = std::fopen(table, "re");
    if (!file)
        return std::nullopt;
    std::optional<uid_t> owner;
    char line[512];
    std::fgets(line, sizeof line, file);
    while (!owner && std::fgets(line, sizeof line, file)) {
        char localText[64], remoteText[64];
        unsigned state = 0;
        unsigned long uid = 0;
        if (std::sscanf(line, " %*s %63s %63s %x %*s %*s %*s %lu", localText, remoteText, &state, &uid) == 4 &&
            local == localText && remote == remoteText)
            owner = uid_t(uid);
    }
    std::fclose(file);
    return owner;
}

} // namespace

bool IsLoopbackPeer(int socket) {
    sockaddr_in ours{}, theirs{};
    return Endpoints(socket, ours, theirs) && (ntohl(theirs.sin_addr.s_addr) >> 24) == 127;
}

std::optional<uid_t> LoopbackPeerOwner(int socket) {
    sockaddr_in ours{}, theirs{};
    if (!Endpoints(socket, ours, theirs) || (ntohl(theirs.sin_addr.s_addr) >> 24) != 127)
        return std::nullopt;
    // The peer's own socket is the line whose local end is the peer's address.
    if (auto owner = FindOwner("/proc/net/tcp", TableAddress(theirs, false), TableAddress(ours, false)))
        return owner;
    return FindOwner("/proc/net/tcp6", TableAddress(theirs, true), TableAddress(ours, true));
}

} // namespace ZanLib
