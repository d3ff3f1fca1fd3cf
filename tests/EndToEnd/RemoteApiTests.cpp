/*
 * Starts the built viewer on a virtual display and talks to it in numbered requests with packed
 * binary payloads, then checks the results, the reply frames and the files it leaves. Start
 * launches the child and gives a client connected to its socket file; the TCP test opens a
 * connection of its own afterwards. Replies are read by byte offset with At, so the tests pin down
 * the layout as well as the values. A refused request gives -1. Each test ends with code 108, on
 * which the viewer quits, and expects exit status 0.
 */
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCForest.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Support/ChildProcess.h"
#include "Support/RemoteClient.h"
#include "Support/TempFolder.h"
#include "Support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

namespace ZanLib::Testing {
namespace {

/// The built program, driven only through its remote API.
class RemoteApiTest : public testing::Test {
protected:
    // Set before the viewer starts, because a child takes its environment at its start. The
    // runtime folder decides where the socket lies, which SocketPath relies on.
    RemoteApiTest() {
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
    }
    ~RemoteApiTest() override { unsetenv("XDG_RUNTIME_DIR"); }

    /// Starts the viewer and waits until its socket answers with a ready view.
    RemoteClient Start(std::vector<std::string> arguments = {}, const std::string& model = SC_SAMPLE_SCENE) {
        // The program has to come first in the list, so the fixed switches go in before the
        // caller's own; the model comes last. Without a built sample the viewer starts with no
        // model, and tests that need one check for it themselves.
        arguments.insert(arguments.begin(),
                         {SC_VIEWER_PROGRAM, "/logFile=" + (folder / "debug.log"), "/general.show_splash=no"});
        if (std::filesystem::exists(model))
            arguments.emplace_back(model);
        viewer.emplace(arguments);
        std::optional<RemoteClient> client = ConnectWhenReady(folder.Path(), viewer->Id());
        if (!client) {
            // Fatal assertions of GoogleTest work only in functions that return void, so the
            // failure is recorded with the viewer's output and an exception ends the test.
            ADD_FAILURE() << viewer->Output();
            throw std::runtime_error("no ready viewer");
        }
        return std::move(*client);
    }

    // Valid only after Start, since it needs the viewer's process number: process 1234 has
    // sc-viewer/1234.sock in the temporary folder.
    [[nodiscard]] std::string SocketPath() const {
        return folder / ("sc-viewer/" + std::to_string(viewer->Id()) + ".sock");
    }

    // Members are destroyed in reverse order: the viewer goes first, while its display and its
    // folder still exist.
    TempFolder folder;
    VirtualDisplay display;
    std::optional<ChildProcess> viewer;
};

TEST_F(RemoteApiTest, MovesTheCameraAnswersQueriesAndQuitsOverItsSocket) {
    RemoteClient client = Start();

    // Ten metres east, twenty south and five up of where the camera starts, in world coordinates.
    const auto start = client.Request(104);
    ASSERT_TRUE(start && start->replies.size() == 1);
    // The reply to 104 begins with three doubles for x, y and z, at bytes 0, 8 and 16. Taking the
    // target from the current place keeps the test independent of where the scene's viewpoint
    // lies.
    const double x = start->replies[0].At<double>(0) + 10;
    const double y = start->replies[0].At<double>(8) - 20;
    const double z = start->replies[0].At<double>(16) + 5;
    const auto place = PayloadBuilder().Add(x).Add(y).Add(z).Add(std::uint32_t{0}).Bytes();
    const auto moved = client.Request(100, place);
    ASSERT_TRUE(moved);
    EXPECT_GT(moved->result, 0);
    const auto camera = client.Request(104);
    ASSERT_TRUE(camera);
    ASSERT_EQ(camera->replies.size(), 1u);
    ASSERT_EQ(camera->replies[0].bytes.size(), 80u);
    EXPECT_NEAR(camera->replies[0].At<double>(0), x, 1e-6);
    EXPECT_NEAR(camera->replies[0].At<double>(8), y, 1e-6);
    EXPECT_NEAR(camera->replies[0].At<double>(16), z, 1e-6);

    // A short request answers -1; a batch of three redraws runs them all.
    const auto cut = client.Request(100, std::vector<std::uint8_t>(8));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->result, -1);
    // A batch is a count followed by that many entries, each with its own code and payload; the
    // count has to agree with the Entry calls.
    PayloadBuilder batch;
    batch.Add(std::int32_t{3});
    for (int i = 0; i < 3; ++i)
        batch.Entry(134, {});
    const auto redraws = client.Request(1000, batch.Bytes());
    ASSERT_TRUE(redraws);
    // Measured against the move's result, so requests made before the move do not matter. Those
    // made since then may: another request put in between can change the 6.
    EXPECT_EQ(redraws->result, moved->result + 6);

    const auto name = client.Request(106);
    ASSERT_TRUE(name && name->replies.size() == 1);
    const std::string file(name->replies[0].bytes.begin(), name->replies[0].bytes.end());
    const auto paths = client.Request(114);
    ASSERT_TRUE(paths && paths->replies.size() == 1);
    const std::string list(paths->replies[0].bytes.begin(), paths->replies[0].bytes.end());
    if (std::filesystem::exists(SC_SAMPLE_SCENE)) {
        // The answer carries its closing zero byte, which the expected string has to include to be
        // equal in length.
        EXPECT_EQ(file, std::string(SC_SAMPLE_SCENE) + '\0');
        EXPECT_NE(list.find("Tour.pth\n"), std::string::npos) << list;
    }

    // A model's name that the program would take for a switch or a setting opens nothing.
    for (const char* name : {"/quiet", "/rendering.fog_mode=none", ""}) {
        const auto open = client.Request(107, PayloadBuilder().Text(name).Bytes());
        ASSERT_TRUE(open);
        EXPECT_EQ(open->result, -1) << name;
    }
    // A window that does not exist gets no pane.
    const auto dock = client.Request(151, PayloadBuilder().Add(std::uint64_t{0x7FFFFFF0}).Text("Foreign").Bytes());
    ASSERT_TRUE(dock && dock->replies.size() == 1);
    // The first field is a single byte, and the next one is read at offset 4, not 1.
    EXPECT_EQ(dock->replies[0].At<std::uint8_t>(0), 0);
    EXPECT_EQ(dock->replies[0].At<std::int32_t>(4), -1);

    client.Send(108, {});
    EXPECT_EQ(viewer->Wait(30), 0) << viewer->Output();
    // Checked after Wait, since the socket file may exist for as long as the viewer runs.
    EXPECT_FALSE(std::filesystem::exists(SocketPath()));
}

/// Where the camera stands, in world coordinates.
std::array<double, 3> CameraPosition(RemoteClient& client) {
    // Gives 0, 0, 0 when the request fails, which the callers' comparisons with a place in the
    // scene then report.
    const auto camera = client.Request(104);
    if (!camera || camera->replies.size() != 1)
        return {};
    const RemoteFrame& at = camera->replies[0];
    return {at.At<double>(0), at.At<double>(8), at.At<double>(16)};
}

// The payload of request 100: three doubles and a 32-bit zero, 28 bytes in all.
std::vector<std::uint8_t> CameraPlace(const std::array<double, 3>& place) {
    return PayloadBuilder().Add(place[0]).Add(place[1]).Add(place[2]).Add(std::uint32_t{0}).Bytes();
}

TEST_F(RemoteApiTest, AMoveRightAfterASettingsChangeStaysAndALaterViewpointSettingWins) {
    RemoteClient client = Start();
    std::array<double, 3> place = CameraPosition(client);
    for (const char* change :
         {"/rendering.fog_mode=none", "/lighting.two_sided_lighting=no", "/rendering.show_textures=no"}) {
        // The offsets add up, to 45 m and 9 m after the third change. Each round therefore has a
        // new target, and a camera that fell back to the place before would be noticed.
        place[0] += 15;
        place[2] += 3;
        const auto applied = client.Request(101, PayloadBuilder().Text(change).Bytes());
        ASSERT_TRUE(applied);
        EXPECT_GT(applied->result, 0) << change;
        const auto moved = client.Request(100, CameraPlace(place));
        ASSERT_TRUE(moved);
        EXPECT_GT(moved->result, 0) << change;
        // Long after the program has applied the settings.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const std::array<double, 3> now = CameraPosition(client);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(now[size_t(axis)], place[size_t(axis)], 1e-3) << change << ", axis " << axis;
    }

    // The other way round, the settings' viewpoint is the later word.
    const std::array<double, 3> moved = {place[0] + 20, place[1], place[2]};
    // The direct move goes 20 m to one side and the setting 20 m to the other, so the two outcomes
    // lie 40 m apart and cannot be confused within the tolerance.
    ASSERT_TRUE(client.Request(100, CameraPlace(moved)));
    char viewpoint[128];
    // Three decimals round by at most half a millimetre, well inside the centimetre allowed below.
    std::snprintf(viewpoint, sizeof viewpoint, "/control.viewpoint=%.3f,%.3f,%.3f", place[0] - 20, place[1], place[2]);
    ASSERT_TRUE(client.Request(101, PayloadBuilder().Text(viewpoint).Bytes()));
    // Polled, because the answer to a settings request may come before the camera has followed it.
    EXPECT_TRUE(Eventually([&] { return std::abs(CameraPosition(client)[0] - (place[0] - 20)) < 1e-2; }, 5))
        << CameraPosition(client)[0];

    client.Send(108, {});
    EXPECT_EQ(viewer->Wait(30), 0) << viewer->Output();
}

/// Where the view's light stands once the settings are applied, as the view writes it back into them.
std::optional<std::array<double, 3>> LightAfterApplying(RemoteClient& client, const std::string& change) {
    // Goes through three requests in order: the change, a second settings request that makes the
    // view write its light back, and 103 to read the value as text. Empty when a request goes
    // unanswered or the text does not hold three numbers.
    if (!client.Request(101, PayloadBuilder().Text(change).Bytes()))
        return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Any settings request writes the view's state into the settings first.
    if (!client.Request(101, PayloadBuilder().Text("/rendering.fog_mode=none").Bytes()))
        return std::nullopt;
    const auto light = client.Request(103, PayloadBuilder().Text("lighting.light_location").Bytes());
    if (!light || light->replies.size() != 1)
        return std::nullopt;
    std::array<double, 3> place{};
    // The copy into a string supplies the closing zero that sscanf needs.
    const std::string text(light->replies[0].bytes.begin(), light->replies[0].bytes.end());
    if (std::sscanf(text.c_str(), "%lf,%lf,%lf", &place[0], &place[1], &place[2]) != 3)
        return std::nullopt;
    return place;
}

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

TEST_F(RemoteApiTest, ShadowsThatComeOnAreCastByTheSunOfTheChosenZonesClockOnAComputerKeptInUniversalTime) {
    // Only the viewer is to run in universal time: it inherits the variable at its start, and the
    // test removes it again right after.
    setenv("TZ", "UTC", 1);
    RemoteClient client =
        Start({"/lighting.sunlight_time=now", "/lighting.sunlight_timezone=-2", "/lighting.sunlight_dst=no",
               "/lighting.light_location=0,0,10000", "/rendering.shadows=no"});
    unsetenv("TZ");
    const auto now = LightAfterApplying(client, "/rendering.shadows=yes");
    ASSERT_TRUE(now);
    // The viewer started with shadows off and the light fixed at 0, 0, 10000, so a light that has
    // moved away shows that switching the shadows on brought in the sun.
    EXPECT_GT(Distance(*now, {0, 0, 10000}), 100) << "the shadows are cast from the fixed light";

    // The same moment, given as the clock two hours ahead of universal time reads it.
    const std::time_t there = std::time(nullptr) + 2 * 3600;
    // Two hours are added first and the sum is split as universal time, which gives the other
    // zone's clock without touching this process's own zone: 12:00 becomes 14:00. The setting's -2
    // names the same zone, with the sign the other way round.
    std::tm clock{};
    gmtime_r(&there, &clock);
    char moment[64];
    // strftime copies ordinary characters as they are, so one call writes the whole switch, name
    // and quotes included.
    std::strftime(moment, sizeof moment, "/lighting.sunlight_time=\"%Y-%m-%d %H:%M:%S\"", &clock);
    // Little more than the pauses of LightAfterApplying lies between the two readings. At 40 m a
    // minute the limit of 60 leaves about a minute and a half, while a clock wrong by an hour
    // would turn the sun some fifteen degrees, far past it.
    const auto given = LightAfterApplying(client, moment);
    ASSERT_TRUE(given);
    // The sun moves a quarter of a degree a minute: some 40 m at the light's distance.
    EXPECT_LT(Distance(*now, *given), 60) << (*now)[0] << "," << (*now)[1] << "," << (*now)[2] << " / " << (*given)[0]
                                          << "," << (*given)[1] << "," << (*given)[2];
    client.Send(108, {});
    EXPECT_EQ(viewer->Wait(30), 0) << viewer->Output();
}

TEST_F(RemoteApiTest, ServesOneTcpPeerOnLoopbackWhenAsked) {
    // Port 0 lets the system choose a free port, so the real number has to be read from the
    // viewer's output. The client that Start returns is dropped at once; the viewer has to carry
    // on without it.
    Start({"/remoteapiserver:0"});
    const std::regex logged("listens on 127\\.0\\.0\\.1 port ([0-9]+)");
    std::smatch match;
    // Kept outside the lambda because the match holds iterators into this string; they must still
    // be valid when the port is taken from it.
    std::string output;
    ASSERT_TRUE(Eventually([&] { return std::regex_search(output = viewer->Output(), match, logged); }, 10)) << output;
    auto peer = RemoteClient::ConnectTcp(static_cast<std::uint16_t>(std::stoi(match.str(1))));
    ASSERT_TRUE(peer);
    peer->SendRaw({0xAD, 0xDE, 0xCE, 0xFA});
    // Send and Receive instead of Request, so that the reply frame itself is seen: it repeats the
    // request's code and holds the same 80 bytes as over the socket file.
    peer->Send(104, {});
    const auto camera = peer->Receive(10);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->code, 104u);
    EXPECT_EQ(camera->bytes.size(), 80u);
    peer->Send(108, {});
    EXPECT_EQ(viewer->Wait(30), 0) << viewer->Output();
}

TEST_F(RemoteApiTest, DrawsPicturesAndLinesAndReadsMaterialsAndTrianglesOverItsSocket) {
    RemoteClient client = Start();

    // A picture of 4 by 2 pixels, from the program's own window.
    const auto picture = client.Request(109, PayloadBuilder().Add(std::uint32_t{4}).Add(std::uint32_t{2}).Bytes());
    ASSERT_TRUE(picture);
    EXPECT_GT(picture->result, 0) << viewer->Output();
    ASSERT_EQ(picture->replies.size(), 1u);
    // 20 bytes of header and 4 by 2 pixels of 4 bytes: 20 + 32 = 52. The value at byte 12 fits one
    // row, 4 times 4 bytes, and the one at byte 18 the 32 bits of a pixel.
    ASSERT_EQ(picture->replies[0].bytes.size(), 52u);
    EXPECT_EQ(picture->replies[0].At<std::uint32_t>(12), 16u);
    EXPECT_EQ(picture->replies[0].At<std::uint16_t>(18), 32u);
    // The number of pixels is 2 to the power of 32, which wraps to 0 in 32-bit arithmetic; the
    // size has to be refused and not taken for an empty picture.
    const auto huge = client.Request(109, PayloadBuilder().Add(std::uint32_t{65536}).Add(std::uint32_t{65536}).Bytes());
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->result, -1);
    EXPECT_TRUE(huge->replies.empty());

    // A line from the camera forward, drawn over everything.
    const auto camera = client.Request(104);
    ASSERT_TRUE(camera && camera->replies.size() == 1);
    const RemoteFrame& at = camera->replies[0];
    PayloadBuilder line;
    // The line runs a metre below the camera. Started in the eye along the line of sight, it would
    // be seen end on, as a mere point.
    line.Add(at.At<double>(0)).Add(at.At<double>(8)).Add(at.At<double>(16) - 1);
    // Bytes 24 and 32 of the camera's reply hold the x and y of its direction; ten times that is
    // added to the start, while the height stays the same.
    line.Add(at.At<double>(0) + 10 * at.At<double>(24)).Add(at.At<double>(8) + 10 * at.At<double>(32));
    line.Add(at.At<double>(16) - 1).Add(std::uint32_t{0xFF0000FF}).Add(std::uint32_t{0}).Add(3.0);
    line.Add(std::uint32_t{1}).Add(std::int32_t{1}).Add(std::uint64_t{0});
    const auto drawn = client.Request(136, line.Bytes());
    ASSERT_TRUE(drawn);
    EXPECT_GT(drawn->result, 0);

    // The first material, the first ground triangle's materials, and the triangles round the camera.
    const auto material = client.Request(125, PayloadBuilder().Add(std::int32_t{0}).Bytes());
    ASSERT_TRUE(material && material->replies.size() == 1);
    EXPECT_EQ(material->replies[0].bytes.size(), 280u);
    const auto materials = client.Request(154, PayloadBuilder()
                                                   .Add(std::uint32_t{9})
                                                   .Add(std::uint32_t{1})
                                                   .Add(std::int32_t{0})
                                                   .Add(std::array<std::uint8_t, 12>{})
                                                   .Bytes());
    ASSERT_TRUE(materials && materials->replies.size() == 1);
    // The request's first number comes back at the head of the reply. It is 9 here and 5 in the
    // request for triangles, so the two answers can be told apart.
    EXPECT_EQ(materials->replies[0].At<std::uint32_t>(0), 9u);
    PayloadBuilder region;
    region.Add(std::uint32_t{5}).Add(std::uint32_t{0}).Add(at.At<double>(0)).Add(at.At<double>(8)).Add(0.0);
    // The last field is a mask with bit 1 set; accordingly each triangle found must carry a 1 at
    // byte 72 of its record.
    region.Add(0.0).Add(0.0).Add(0.0).Add(200.0).Add(std::uint32_t{0}).Add(std::uint32_t{1u << 1});
    const auto triangles = client.Request(144, region.Bytes());
    ASSERT_TRUE(triangles && triangles->replies.size() == 1);
    const RemoteFrame& found = triangles->replies[0];
    EXPECT_EQ(found.At<std::uint32_t>(0), 5u);
    // Two 32-bit numbers, then 88 bytes for each triangle: three triangles make 8 + 264 = 272
    // bytes, none makes 8.
    EXPECT_EQ(found.bytes.size(), 8u + 88u * found.At<std::uint32_t>(4));
    for (std::uint32_t i = 0; i < found.At<std::uint32_t>(4); ++i)
        EXPECT_EQ(found.At<std::uint32_t>(8 + 88 * i + 72), 1u);

    client.Send(108, {});
    EXPECT_EQ(viewer->Wait(30), 0) << viewer->Output();
}

TEST_F(RemoteApiTest, GivesEveryWallOfABuildingItsNewMaterialAndKeepsAPointThatAForestNames) {
    const std::string path = folder / "house.sc";
    {
        SCFile model;
        // The corners become points 0 to 3, a footprint of 8 by 6; the point added after them is
        // number 4. The building and the forest refer to points by these numbers, so the order of
        // adding matters.
        for (const Point3d& corner : {Point3d(0, 0, 0), Point3d(8, 0, 0), Point3d(8, 6, 0), Point3d(0, 6, 0)})
            model.AddPoint(corner);
        model.AddPoint({20, 20, 0});
        model.Add<SCMaterial>().name = "plaster";
        SCBuilding& house = model.Add<SCBuilding>();
        house.footprint = {0, 1, 2, 3};
        house.height = 6;
        // The flag goes with the list of wall materials, which has one entry for each of the four
        // footprint edges. All of them name material 0, the plaster.
        house.flags |= BuildingFlag::HasWallMaterials;
        house.wallMaterial = house.roofMaterial = house.baseMaterial = 0;
        house.wallMaterials = {0, 0, 0, 0};
        model.Add<SCForest>().points = {4};
        model.EnsureDefaultGroup();
        ASSERT_GT(model.Write(path), 0u);
    }
    RemoteClient client = Start({}, path);

    const auto change =
        client.Request(120, PayloadBuilder().Add(std::uint32_t{3}).Add(std::uint32_t{0}).Text("brick.png").Bytes());
    ASSERT_TRUE(change);
    EXPECT_GT(change->result, 0) << viewer->Output();
    const auto geometry =
        client.Request(146, PayloadBuilder().Add(std::uint32_t{2}).Add(std::uint32_t{3}).Add(std::int32_t{0}).Bytes());
    ASSERT_TRUE(geometry && geometry->replies.size() == 1);
    const RemoteFrame& house = geometry->replies[0];
    const std::uint32_t count = house.At<std::uint32_t>(4);
    // Four walls of two triangles each make 8, so more than 8 means that the reply covers more of
    // the house than its walls.
    ASSERT_GT(count, 8u);
    // The material is at byte 84 of a triangle's record. The first triangle's serves as the
    // measure for the rest, and it must differ from 0, the plaster the house was written with.
    const std::uint32_t brick = house.At<std::uint32_t>(8 + 84);
    EXPECT_NE(brick, 0u);
    for (std::uint32_t i = 0; i < count; ++i)
        EXPECT_EQ(house.At<std::uint32_t>(8 + 88 * i + 84), brick) << "triangle " << i;

    // Only the forest names the last point; removing it would leave the forest pointing past the points.
    const auto removal =
        client.Request(131, PayloadBuilder().Add(std::uint32_t{0}).Add(std::int32_t{4}).Add(std::uint32_t{0}).Bytes());
    ASSERT_TRUE(removal);
    EXPECT_EQ(removal->result, -1);

    client.Send(108, {});
    EXPECT_EQ(viewer->Wait(30), 0) << viewer->Output();
}

TEST_F(RemoteApiTest, RecordsAMovieOfAMovementPathThatItPlaysToTheEnd) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    RemoteClient client = Start();
    // Two seconds along the road by the bridge, in world coordinates.
    const std::string path = folder / "short.pth";
    // Two points 20 m apart in x, with 0 and 2 seconds in the last column. The unnamed stream
    // closes at the end of the statement, so the file is complete before the viewer is asked to
    // play it.
    std::ofstream(path, std::ios::binary) << "2\r\n25496000 6672000 0 0 0\r\nabsolute\r\n"
                                             "25496218.96 6672325.05 46.39 0.734 0.642 -0.220 0\r\n"
                                             "25496238.96 6672325.05 46.39 0.734 0.642 -0.220 2\r\n";
    const std::string movie = folder / "short.avi";
    // A block of fixed size: the path's name at byte 0, the movie's at 1024, the picture's size at
    // 2048, the format at 2056, the frame rate at 2064 and the quality at 2076. The zeros it is
    // filled with end both names, which must be shorter than 1024 bytes.
    std::vector<std::uint8_t> request(2080);
    std::memcpy(request.data(), path.data(), path.size());
    std::memcpy(request.data() + 1024, movie.data(), movie.size());
    const std::uint32_t size[2] = {320, 240};
    std::memcpy(request.data() + 2048, size, sizeof size);
    std::memcpy(request.data() + 2056, "MJPG", 4);
    const double fps = 8;
    std::memcpy(request.data() + 2064, &fps, sizeof fps);
    const std::uint32_t quality = 7500;
    std::memcpy(request.data() + 2076, &quality, sizeof quality);
    const auto started = client.Request(127, request);
    ASSERT_TRUE(started);
    // A positive result means only that the recording has begun; its end is read from the log.
    EXPECT_GT(started->result, 0) << viewer->Output();

    // The player steps the path by itself until it ends, once, though the settings loop the path of the start.
    const auto log = [this] {
        // Opened anew for each poll, as the viewer goes on writing. Start names this file in its
        // /logFile switch.
        std::ifstream file(folder / "debug.log");
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    // The movie is read only after this line, since until then the viewer may still be writing it.
    ASSERT_TRUE(Eventually([&] { return log().find("The movement path stopped") != std::string::npos; }, 60)) << log();
    std::ifstream file(movie, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(file), {});
    ASSERT_GT(bytes.size(), 200u);
    // An AVI file starts with four letters and a 32-bit size, so its type stands at byte 8.
    EXPECT_EQ(bytes.substr(8, 4), "AVI ");
    const std::size_t header = bytes.find("avih");
    ASSERT_NE(header, std::string::npos);
    const auto field = [&](int index) {
        std::uint32_t value = 0;
        // Skips the chunk's name and its size, 4 bytes each, and takes the 32-bit number at the
        // index; memcpy because nothing aligns the numbers within the string.
        std::memcpy(&value, bytes.data() + header + 8 + 4 * index, 4);
        return value;
    };
    // A second has 1,000,000 microseconds; at 8 frames a second that is 125,000 for each.
    EXPECT_EQ(field(0), 125000u) << "microseconds a frame";
    // Two seconds at 8 frames make 16 steps, and the frame at the start makes 17. A path that
    // looped would give more.
    EXPECT_EQ(field(4), 17u) << "frames";
    EXPECT_EQ(field(8), 320u);
    EXPECT_EQ(field(9), 240u);

    client.Send(108, {});
    EXPECT_EQ(viewer->Wait(30), 0) << viewer->Output();
}

} // namespace
} // namespace ZanLib::Testing
