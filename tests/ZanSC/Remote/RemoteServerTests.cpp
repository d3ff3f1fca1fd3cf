/*
 * Runs a RemoteServer on real local and TCP sockets and checks who may connect, how frames are
 * answered and when a connection is closed. Client and server share the process, so a client call
 * that waits is handed Pump, which gives the event loop its turns; without them the server could
 * not answer. A local client gets its replies and then a result frame with code 0, while a TCP
 * peer first sends a protocol value and gets replies only. The fixture sets up a new runtime
 * folder, settings, document and view for each test, and forked children act as peers of a chosen
 * user.
 */
#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "Platform/EventLoop.h"
#include "Sc/Model/SCFile.h"
#include "Support/RemoteClient.h"
#include "Support/TempFolder.h"
#include "ZanSC/Remote/RemoteCodes.h"
#include "ZanSC/Remote/RemoteServer.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"

#include "scplugin.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace ZanLib::Testing {
namespace {

class RemoteServerTest : public testing::Test {
protected:
    // The members, server included, are already built when this body runs. That is early enough
    // for XDG_RUNTIME_DIR, because the socket path is needed only when a test calls StartLocal.
    RemoteServerTest() {
        setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
        Settings() = ZanSCConfiguration(ZanSCConfiguration::DefaultsOnly());
        SCFile::DestroyDefault();
        SCFile::Default().EnsureDefaultGroup();
        // The pointer is not kept; DestroyView in the destructor ends this view.
        new View(false, ConfiguredGroundSquares(), nullptr);
    }
    ~RemoteServerTest() override {
        // Members are destroyed only after this body, so without the reset the server would
        // outlive the view and the document that its requests work on.
        server.reset();
        DestroyView();
        SCFile::DestroyDefault();
        unsetenv("XDG_RUNTIME_DIR");
    }

    // Handed to client calls that wait, and called in a loop where a test just wants the server to
    // catch up.
    static void Pump() { EventLoop::Current().ProcessEvents(1); }

    TempFolder runtime;
    RemoteDispatcher dispatcher;
    // Declared after the dispatcher it is built on, so it is also destroyed before it. Being
    // optional, it can be ended in the middle of a test.
    std::optional<RemoteServer> server{std::in_place, dispatcher};
};

TEST_F(RemoteServerTest, ServesSeveralClientsOfTheUserOnAPrivateSocketThatGoesWithTheServer) {
    ASSERT_TRUE(server->StartLocal());
    const std::string path = server->LocalPath();
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(runtime / "sc-viewer"));
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask 077 keeps the group and other bits: 0600 & 077 is 0, while 0660 & 077 would leave
    // 060.
    EXPECT_EQ(status.st_mode & 077, 0u) << "others may connect";

    auto first = RemoteClient::ConnectLocal(path);
    auto second = RemoteClient::ConnectLocal(path);
    ASSERT_TRUE(first && second);
    const auto camera = first->Request(RemoteCode::GetCamera, {}, Pump);
    ASSERT_TRUE(camera);
    ASSERT_EQ(camera->replies.size(), 1u);
    EXPECT_EQ(camera->replies[0].code, RemoteCode::GetCamera);
    EXPECT_EQ(camera->replies[0].bytes.size(), kRemoteCameraSize);
    EXPECT_EQ(camera->result, 1);
    // Eight bytes are not a payload this request takes, so the answer is the result -1 with no
    // reply before it.
    const auto wrong = second->Request(RemoteCode::SetCameraPosition, std::vector<std::uint8_t>(8), Pump);
    ASSERT_TRUE(wrong);
    EXPECT_TRUE(wrong->replies.empty());
    EXPECT_EQ(wrong->result, -1);

    // The path was copied at the start because LocalPath cannot be asked once the server is gone.
    server.reset();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(RemoteServerTest, APeerThatSendsHalfAFrameOrNeverReadsStallsNobody) {
    ASSERT_TRUE(server->StartLocal());
    auto stalled = RemoteClient::ConnectLocal(server->LocalPath());
    auto deaf = RemoteClient::ConnectLocal(server->LocalPath());
    auto other = RemoteClient::ConnectLocal(server->LocalPath());
    ASSERT_TRUE(stalled && deaf && other);
    // Half a header, then a header that announces more than ever comes.
    stalled->SendRaw({104, 0, 0, 0, 0});
    // Both pieces together make one 12-byte header: 104 as a 64-bit code, then the 32-bit length
    // 0x40. The server now waits for 64 payload bytes, and the request sent on this connection
    // later only counts toward them.
    stalled->SendRaw({0, 0, 0, 0x40, 0, 0, 0});
    // Far more replies than a socket buffer holds, none of them read.
    PayloadBuilder many;
    // Each round adds a header without payload, 12 bytes, so 20000 rounds make 240000 bytes of
    // requests.
    for (int i = 0; i < 20000; ++i)
        many.Add(std::uint64_t{RemoteCode::GetCamera}).Add(std::uint32_t{0});
    // Pump runs during the sending too, since the requests may fill the socket themselves and the
    // server has to read on for the rest to fit.
    deaf->SendRaw(many.Bytes(), Pump);
    for (int i = 0; i < 50; ++i)
        Pump();
    const auto answer = other->Request(RemoteCode::GetVersion, {}, Pump);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->replies.size(), 1u);
    // An announced length beyond any request closes that connection only.
    stalled->Send(RemoteCode::GetCamera, {});
    auto huge = RemoteClient::ConnectLocal(server->LocalPath());
    // The header claims 4294967295 payload bytes and none follow, so the server has to decide on
    // the header alone.
    huge->SendRaw(PayloadBuilder().Add(std::uint64_t{103}).Add(std::uint32_t{0xFFFFFFFF}).Bytes());
    EXPECT_TRUE(huge->IsClosed(5, Pump));
    // This peer leaves while replies to it may still wait; the next request shows that the server
    // goes on serving.
    deaf.reset();
    EXPECT_TRUE(other->Request(RemoteCode::GetVersion, {}, Pump));
}

TEST_F(RemoteServerTest, OneReplyLargerThanTheBacklogLimitReachesAPeerThatReadsLate) {
    ASSERT_TRUE(server->StartLocal());
    auto client = RemoteClient::ConnectLocal(server->LocalPath());
    ASSERT_TRUE(client);
    // Larger than what may wait unread, but a single reply.
    const std::string value(70u << 20, 'x');
    // The value has 70 << 20 = 73400320 characters. Its reply is one byte longer, for the zero
    // that ends the text.
    ASSERT_TRUE(Settings().SetValue("lighting.headlight_count", value));
    client->Send(RemoteCode::GetSetting, PayloadBuilder().Text("lighting.headlight_count").Bytes());
    // These turns pass without a read, so the reply has to wait in the server before the client
    // takes the first byte.
    for (int i = 0; i < 20; ++i)
        Pump();
    const auto reply = client->Receive(30, Pump);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, RemoteCode::GetSetting);
    EXPECT_EQ(reply->bytes.size(), value.size() + 1);
    const auto result = client->Receive(5, Pump);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->code, 0u);

    // A second request while the first large reply still waits unread is one too many.
    PayloadBuilder twice;
    const std::string key = "lighting.headlight_count";
    // Both requests go out in one buffer, so the second is there before the client can read the
    // first reply. The key has 24 characters and the length says 25, counting its closing zero.
    for (int i = 0; i < 2; ++i)
        twice.Add(std::uint64_t{RemoteCode::GetSetting}).Add(std::uint32_t(key.size() + 1)).Text(key);
    client->SendRaw(twice.Bytes());
    EXPECT_TRUE(client->IsClosed(30, Pump));
}

TEST_F(RemoteServerTest, TcpServesItsFirstPeerAfterTheProtocolValueWithRepliesOnly) {
    // Port 0 lets the system pick a free port; TcpPort then tells which one it is.
    ASSERT_TRUE(server->StartTcp("127.0.0.1", 0));
    ASSERT_NE(server->TcpPort(), 0);
    auto peer = RemoteClient::ConnectTcp(server->TcpPort());
    ASSERT_TRUE(peer);
    // Sent once, ahead of the first frame. The frames after it have the same form as on the local
    // socket.
    peer->SendRaw({0xAD, 0xDE, 0xCE, 0xFA});
    peer->Send(RemoteCode::GetCamera, {});
    peer->Send(RemoteCode::GetSetting, PayloadBuilder().Text("no.such").Bytes());
    const auto camera = peer->Receive(5, Pump);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->code, RemoteCode::GetCamera);
    EXPECT_EQ(camera->bytes.size(), kRemoteCameraSize);
    const auto setting = peer->Receive(5, Pump);
    ASSERT_TRUE(setting);
    // An unknown setting is still answered, with an empty text: just the closing zero.
    EXPECT_EQ(setting->bytes, std::vector<std::uint8_t>{0});
    EXPECT_FALSE(peer->Receive(0.2, Pump)) << "a result frame came over TCP";

    // The port serves nobody else, during or after the first peer.
    peer.reset();
    for (int i = 0; i < 20; ++i)
        Pump();
    auto late = RemoteClient::ConnectTcp(server->TcpPort());
    EXPECT_FALSE(late);
}

TEST_F(RemoteServerTest, NoSocketInAFolderThatAnotherUserCouldHaveMadeOrCanReach) {
    const std::string folder = runtime / "sc-viewer";
    // The modes are set with chmod afterwards because the umask affects what create_directory
    // gives.
    std::filesystem::create_directory(folder);
    ::chmod(folder.c_str(), 0777);
    EXPECT_FALSE(server->StartLocal()) << "open to all";
    ::chmod(folder.c_str(), 0700);
    // The target keeps mode 0700 and its owner, so the link is the only thing left to refuse.
    std::filesystem::rename(folder, runtime / "elsewhere");
    std::filesystem::create_directory_symlink(runtime / "elsewhere", folder);
    EXPECT_FALSE(server->StartLocal()) << "a link";
    // Removes the link itself, not the folder it leads to.
    std::filesystem::remove(folder);
    // Giving a folder to another user takes root, so other runs leave this case out.
    if (::getuid() == 0) {
        std::filesystem::create_directory(folder);
        ::chmod(folder.c_str(), 0700);
        ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(server->StartLocal()) << "another user's";
        std::filesystem::remove(folder);
    }
    EXPECT_TRUE(server->StartLocal()) << "a folder of its own";
}

/// Runs as user `uid` a TCP peer that sends the protocol value and one request; true when a reply came.
bool AnotherUserIsServed(std::uint16_t port, uid_t uid) {
    // The child leaves through _exit on each path, so it never runs the destructors or test code
    // it shares with the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group has to change first: after setuid the process no longer has the right to do
        // it.
        if (::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(2);
        const int peer = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ::_exit(1);
        // Laid out as 4 bytes of protocol value, 8 of code and 4 of length. The length stays 0
        // from the initializer.
        std::uint8_t frame[16] = {0xAD, 0xDE, 0xCE, 0xFA};
        const std::uint64_t code = std::uint64_t(RemoteCode::GetCamera);
        std::memcpy(frame + 4, &code, 8);
        (void)!::write(peer, frame, sizeof frame);
        // A closed connection also wakes poll, but read then gives 0 instead of 1, so a refusal is
        // not taken for a reply.
        pollfd wait{peer, POLLIN, 0};
        char byte = 0;
        ::_exit(::poll(&wait, 1, 2000) == 1 && ::read(peer, &byte, 1) == 1 ? 0 : 1);
    }
    int status = 0;
    // The server lives in this process, so a blocking wait would keep it from answering the child.
    // WNOHANG gives 0 as long as the child runs.
    while (::waitpid(child, &status, WNOHANG) == 0)
        EventLoop::Current().ProcessEvents(1);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(RemoteServerTest, TcpOnLoopbackServesOnlyTheViewersOwnUser) {
    if (::getuid() != 0)
        GTEST_SKIP() << "another user's peer needs a test run as root";
    ASSERT_TRUE(server->StartTcp("127.0.0.1", 0));
    EXPECT_FALSE(AnotherUserIsServed(server->TcpPort(), 65534));
    EXPECT_TRUE(AnotherUserIsServed(server->TcpPort(), ::getuid())) << "the refused peer took the one place";
}

TEST_F(RemoteServerTest, TcpRefusesAPeerWithTheProtocolValueTurnedRound) {
    ASSERT_TRUE(server->StartTcp("127.0.0.1", 0));
    auto peer = RemoteClient::ConnectTcp(server->TcpPort());
    ASSERT_TRUE(peer);
    peer->SendRaw({0xFA, 0xCE, 0xDE, 0xAD});
    peer->Send(RemoteCode::GetCamera, {});
    EXPECT_FALSE(peer->Receive(0.5, Pump));
}

TEST(RemoteServerSwitch, TakesThePortAfterOneSeparator) {
    EXPECT_EQ(ParseRemoteServerSwitch("/remoteapiserver"), 0);
    EXPECT_EQ(ParseRemoteServerSwitch("/remoteapiserver:"), 0);
    // A port left out gives 0. The largest port is 65535, so 70000 is refused, and so is 7x for
    // the letter after its digit.
    EXPECT_EQ(ParseRemoteServerSwitch("/remoteapiserver:7000"), 7000);
    EXPECT_EQ(ParseRemoteServerSwitch("/remoteapiserver=65535"), 65535);
    EXPECT_FALSE(ParseRemoteServerSwitch("/remoteapiserver:70000"));
    EXPECT_FALSE(ParseRemoteServerSwitch("/remoteapiserver:7x"));
}

TEST_F(RemoteServerTest, HoldsRequestsBackWhileLongWorkRunsAndInsertsThroughTheSocket) {
    ASSERT_TRUE(server->StartLocal());
    bool busy = true;
    // Captures busy by reference, so changing the variable below releases the request that already
    // waits.
    dispatcher.holdBack = [&] { return busy; };
    auto client = RemoteClient::ConnectLocal(server->LocalPath());
    ASSERT_TRUE(client);
    client->Send(RemoteCode::GetCamera, {});
    EXPECT_FALSE(client->Receive(0.1, Pump)) << "served during long work";
    busy = false;
    // Nothing is sent again: the request was held, not dropped.
    const auto camera = client->Receive(5, Pump);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->code, RemoteCode::GetCamera);
    const auto result = client->Receive(5, Pump);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->code, 0u);

    // An object goes in through the socket, and its reply comes before the result.
    SCFileLib_Group group{};
    group.name = const_cast<char*>("Roads");
    group.visible = 1;
    void* block = nullptr;
    // The call allocates the block, which is freed below once its bytes are copied behind the
    // header fields.
    const std::uint64_t size = SCFileLib_SerializeGroup(&group, &block);
    auto insert = PayloadBuilder()
                      .Add(std::uint32_t{14})
                      .Add(std::int32_t{-1})
                      .Add(std::uint32_t{5})
                      .Add(std::uint32_t(size))
                      .Bytes();
    insert.insert(insert.end(), static_cast<std::uint8_t*>(block), static_cast<std::uint8_t*>(block) + size);
    std::free(block);
    const auto answer = client->Request(RemoteCode::InsertObject, insert, Pump);
    ASSERT_TRUE(answer);
    EXPECT_GT(answer->result, 0);
    ASSERT_EQ(answer->replies.size(), 1u);
    EXPECT_EQ(answer->replies[0].code, RemoteCode::InsertObject);
    // The third number of the request, 5, comes back at byte 8 of the reply.
    EXPECT_EQ(answer->replies[0].At<std::uint32_t>(8), 5u);
    EXPECT_TRUE(SCFile::Default().FindGroup("Roads"));
}

} // namespace
} // namespace ZanLib::Testing
