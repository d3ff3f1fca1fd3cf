/*
 * Compares a camera request to the remote server with a bare echo of a small frame, so that the
 * ratio shows what the server and client add to the cost of a Unix socket. Both ends of each
 * connection live on this thread and share its event loop. Whoever waits for an answer must
 * therefore run the loop through Pump, or the other end would never get to reply.
 */
#include "Config/Settings.h"
#include "Platform/EventLoop.h"
#include "Sc/Model/SCFile.h"
#include "Support/Ratio.h"
#include "Support/RemoteClient.h"
#include "Support/TempFolder.h"
#include "ZanSC/Remote/RemoteCodes.h"
#include "ZanSC/Remote/RemoteServer.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace ZanLib::Bench {
namespace {

using Testing::RemoteClient;

constexpr int kRoundTrips = 2000;

void Pump() {
    EventLoop::Current().ProcessEvents(0);
}

/// Request 104 to a still, windowless view over the viewer's own socket.
double CameraRoundTrips() {
    const Testing::TempFolder runtime;
    // Set before the server starts, so that the run uses a runtime folder of its own.
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    Settings() = ZanSCConfiguration(ZanSCConfiguration::DefaultsOnly());
    SCFile::DestroyDefault();
    SCFile::Default().EnsureDefaultGroup();
    new View(false, ConfiguredGroundSquares(), nullptr);
    double seconds = 0;
    {
        RemoteDispatcher dispatcher;
        RemoteServer server(dispatcher);
        if (!server.StartLocal())
            throw std::runtime_error("no socket");
        auto client = RemoteClient::ConnectLocal(server.LocalPath());
        seconds = Seconds([&] {
            for (int i = 0; i < kRoundTrips; ++i) {
                const auto answer = client->Request(RemoteCode::GetCamera, {}, Pump);
                // An answer counts only with exactly one reply and a positive result, so that a
                // quick refusal is not timed as a round trip.
                if (!answer || answer->replies.size() != 1 || answer->result <= 0)
                    throw std::runtime_error("request 104 failed");
            }
        });
    }
    DestroyView();
    SCFile::DestroyDefault();
    return seconds;
}

/// The same frame sent back as it came, by a watch on the same loop, over the same kind of socket.
double EchoRoundTrips() {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::runtime_error("no socket pair");
    // The callback refers to `ends`, so the watch must not outlive this function. It answers from
    // `ends[1]`; the loop below sends and receives on `ends[0]`.
    EventLoop::Handle echo = EventLoop::Current().Watch(ends[1], EventLoop::Readiness::Readable, [&] {
        char bytes[4096];
        const ssize_t got = ::recv(ends[1], bytes, sizeof bytes, MSG_DONTWAIT);
        if (got > 0)
            (void)!::send(ends[1], bytes, static_cast<std::size_t>(got), MSG_NOSIGNAL);
    });
    // Eight bytes of request code and four of zero, 12 in all.
    const std::vector<std::uint8_t> frame =
        Testing::PayloadBuilder().Add(std::uint64_t{RemoteCode::GetCamera}).Add(std::uint32_t{0}).Bytes();
    const double seconds = Seconds([&] {
        // The next frame is sent only when the last one is back, so one is under way at a time.
        for (int i = 0; i < kRoundTrips; ++i) {
            (void)!::send(ends[0], frame.data(), frame.size(), MSG_NOSIGNAL);
            std::size_t got = 0;
            std::uint8_t back[64];
            // A stream may deliver the frame in parts, say 8 bytes and then 4, so the parts are
            // added up.
            while (got < frame.size()) {
                Pump();
                // Must not block: the echo runs only inside Pump on this same thread, so a
                // blocking read would wait forever.
                const ssize_t part = ::recv(ends[0], back + got, sizeof back - got, MSG_DONTWAIT);
                if (part > 0)
                    got += static_cast<std::size_t>(part);
            }
        }
    });
    // The watch goes before its socket is closed, so that the loop never watches a closed
    // descriptor.
    echo.reset();
    ::close(ends[0]);
    ::close(ends[1]);
    return seconds;
}

const Ratio kCameraRoundTrip("Request 104 / bare echo, round trips on a Unix socket", 5.0, CameraRoundTrips,
                             EchoRoundTrips);

} // namespace
} // namespace ZanLib::Bench
