#include "Platform/ForkedHelper.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ZanLib::ForkedHelper {
namespace {

constexpr int kHelperSocket = 3;

std::atomic<int> g_socket = -1;
int g_helper = -1;

/// Sends all of it; false if the other side has gone.
bool SendAll(int socket, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t sent = send(socket, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

std::int64_t Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

/// Reads `size` bytes into `data`, or drops them where `data` is null. A negative `deadline` waits for ever.
bool ReceiveAll(int socket, void* data, std::size_t size, std::int64_t deadline) {
    auto* bytes = static_cast<char*>(data);
    char ignored[4096];
    while (size > 0) {
        if (deadline >= 0) {
            pollfd ready{.fd = socket, .events = POLLIN, .revents = 0};
            const std::int64_t left = deadline - Now();
            const int polled = left > 0 ? poll(&ready, 1, static_cast<int>(left)) : 0;
            if (polled < 0 && errno == EINTR)
                continue;
            if (polled <= 0)
                return false;
        }
        const std::size_t wanted = bytes ? size : std::min(size, sizeof ignored);
        const ssize_t got = recv(socket, bytes ? bytes : ignored, wanted, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        if (bytes)
            bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

/// The copy neither takes the terminal's signals nor holds the files of the process open.
void BecomeHelper(int socket) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    prctl(PR_SET_NAME, "sc-reporter");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2})
        std::signal(signal, SIG_IGN);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM})
        std::signal(signal, SIG_DFL);
    if (const int nothing = open("/dev/null", O_RDWR); nothing >= 0) {
        for (int stream = 0; stream < 3; ++stream)
            dup2(nothing, stream);
        if (nothing > 2)
            close(nothing);
    }
    dup2(socket, kHelperSocket);
    close_range(kHelperSocket + 1, ~0U, 0);
}

[[noreturn]] void Serving(Serve serve) {
    for (;;) {
        std::uint64_t size = 0;
        if (!ReceiveAll(kHelperSocket, &size, sizeof size, -1))
            _exit(0);
        std::string request(size, '\0');
        if (!ReceiveAll(kHelperSocket, request.data(), request.size(), -1))
            _exit(0);
        const std::string answer = serve(request);
        const std::uint64_t length = answer.size();
        if (!SendAll(kHelperSocket, &length, sizeof length) || !SendAll(kHelperSocket, answer.data(), answer.size()))
            _exit(0);
    }
}

} // namespace

bool Start(Serve serve) {
    if (g_socket >= 0)
        return true;
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (child == 0) {
        close(ends[0]);
        BecomeHelper(ends[1]);
        if (getppid() != parent)
            _exit(0);
        Serving(serve);
    }
    close(ends[1]);
    g_socket = ends[0];
    g_helper = child;
    return true;
}

int ProcessId() {
    return g_helper;
}

long Ask(const void* request, std::size_t size, char* answer, std::size_t capacity, int seconds) {
    const int socket = g_socket;
    if (socket < 0)
        return -1;
    const std::int64_t deadline = Now() + std::int64_t{seconds} * 1000;
    const std::uint64_t length = size;
    std::uint64_t answerLength = 0;
    if (!SendAll(socket, &length, sizeof length) || !SendAll(socket, request, size) ||
        !ReceiveAll(socket, &answerLength, sizeof answerLength, deadline)) {
        g_socket = -1;
        return -1;
    }
    const std::size_t kept = std::min<std::uint64_t>(answerLength, capacity);
    if (!ReceiveAll(socket, answer, kept, deadline) || !ReceiveAll(socket, nullptr, answerLength - kept, deadline)) {
        g_socket = -1;
        return -1;
    }
    return static_cast<long>(kept);
}

} // namespace ZanLib::ForkedHelper
