#include "Support/RemoteClient.h"
#include "ViewerDriving.h"
#include "scplugin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <utility>

namespace ZanLib::Testing {
namespace {

constexpr std::uint64_t kSetSettings = 101;
constexpr std::uint64_t kReadSetting = 103;
constexpr std::uint64_t kCamera = 104;
constexpr std::uint64_t kModelInformation = 105;
constexpr std::uint64_t kSavePicture = 111;
constexpr std::uint64_t kGroupNames = 112;
constexpr std::uint64_t kSetObjectMaterial = 120;
constexpr std::uint64_t kMaterialNames = 121;
constexpr std::uint64_t kViewState = 126;
constexpr std::uint64_t kRecordMovie = 127;
constexpr std::uint64_t kInsertObject = 129;
constexpr std::uint64_t kReplaceObject = 130;
constexpr std::uint64_t kRemoveObject = 131;
constexpr std::uint64_t kObjectTriangles = 146;
constexpr std::uint64_t kGroundUnder = 148;
constexpr std::uint64_t kObjectMaterials = 154;

constexpr std::uint32_t kBuildingType = 3;

/// A text of `size` bytes, padded with NULs, as the fixed fields of requests have it.
std::vector<std::uint8_t> FixedText(const std::string& text, size_t size) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.resize(size);
    return bytes;
}

void Append(std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

std::string TextOf(const RemoteFrame& frame) {
    std::string text(frame.bytes.begin(), frame.bytes.end());
    return text.substr(0, text.find('\0'));
}

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

/// The number that stands before `what` in the model information text, such as "24 buildings"; -1 without one.
int NumberBefore(const std::string& information, const std::string& what) {
    std::smatch match;
    return std::regex_search(information, match, std::regex("([0-9]+) " + what + "\\b")) ? std::stoi(match.str(1)) : -1;
}

/// A peer's record of a hall of 20 by 20 m round (x, y) in world coordinates, standing on the ground.
constexpr double kHallSide = 20;
constexpr float kHallHeight = 24;
std::vector<std::uint8_t> HallRecord(double x, double y) {
    constexpr double h = kHallSide / 2;
    SCFileLib_Point footprint[4] = {{x - h, y - h, 0}, {x + h, y - h, 0}, {x + h, y + h, 0}, {x - h, y + h, 0}};
    SCFileLib_Building hall{};
    hall.wallMaterial = 4; // the sample's "facade brick", "roof tiles" and "concrete"
    hall.roofMaterial = 6;
    hall.socketMaterial = 8;
    hall.pointCount = 4;
    hall.footprint = footprint;
    hall.height = kHallHeight;
    hall.floorHeight = 4;
    hall.facadeWidth = 10;
    void* block = nullptr;
    const std::uint64_t size = SCFileLib_SerializeBuilding(&hall, &block);
    std::vector<std::uint8_t> bytes(static_cast<std::uint8_t*>(block), static_cast<std::uint8_t*>(block) + size);
    std::free(block);
    return bytes;
}

/// An insert or replace request: type, index, cookie and the record.
std::vector<std::uint8_t> ObjectRequest(std::uint32_t type, std::uint32_t cookie,
                                        const std::vector<std::uint8_t>& record) {
    std::vector<std::uint8_t> bytes =
        PayloadBuilder().Add(type).Add(std::int32_t{0}).Add(cookie).Add(std::uint32_t(record.size())).Bytes();
    Append(bytes, record);
    return bytes;
}

/// Where an object's triangles lie in world coordinates, as a peer reads them.
struct Extent {
    std::uint32_t triangles = 0;
    std::array<double, 3> low{};
    std::array<double, 3> high{};
};

/// Checks a VRML document of the sample against the model information text: its header, that its brackets pair up,
/// one node for each object of the classes that the document holds, a definition for every appearance and texture
/// that a shape names, and a copy in `folder` of each texture beside the sample, which its URLs name.
void ExpectTheSampleInVrml(const std::string& document, const std::string& information, const std::string& folder) {
    ASSERT_EQ(document.substr(0, 16), "#VRML V2.0 utf8\n") << document.substr(0, 200);
    EXPECT_NE(document.find("\n# Global Translation: X=25496000 Y=6672000 Z=0 \n"), std::string::npos);
    EXPECT_NE(document.find("\nDEF Camera01 Viewpoint {\n"), std::string::npos);
    // Outside comments and quoted texts, every bracket closes the last one opened.
    std::string open;
    bool quoted = false;
    bool comment = false;
    for (const char c : document) {
        if (comment || quoted) {
            comment = comment && c != '\n';
            quoted = quoted && c != '"';
        } else if (c == '#' || c == '"') {
            (c == '#' ? comment : quoted) = true;
        } else if (c == '{' || c == '[') {
            open.push_back(c);
        } else if (c == '}' || c == ']') {
            ASSERT_FALSE(open.empty()) << "a bracket closes what is not open";
            ASSERT_EQ(open.back(), c == '}' ? '{' : '[');
            open.pop_back();
        }
    }
    EXPECT_TRUE(open.empty()) << open.size() << " brackets stay open";

    EXPECT_EQ(int(CountOf(document, "\nDEF Building")), NumberBefore(information, "buildings"));
    EXPECT_EQ(int(CountOf(document, "\n# Pipe")), NumberBefore(information, "pipes"));
    const std::regex mesh("\n# Mesh[0-9]+\n");
    EXPECT_EQ(int(std::distance(std::sregex_iterator(document.begin(), document.end(), mesh), std::sregex_iterator())),
              NumberBefore(information, "meshes"));
    EXPECT_EQ(int(CountOf(document, "\n# Fence")), NumberBefore(information, "fences"));
    EXPECT_EQ(int(CountOf(document, "\n texb { ") + CountOf(document, "\n#  TexBoard")),
              NumberBefore(information, "quads"));
    EXPECT_EQ(int(CountOf(document, "\nDEF SurfaceLOD")), NumberBefore(information, "LOD areas"));

    const auto names = [&](const std::string& pattern) {
        std::set<std::string> found;
        const std::regex expression(pattern);
        for (auto match = std::sregex_iterator(document.begin(), document.end(), expression);
             match != std::sregex_iterator(); ++match)
            found.insert(match->str(1));
        return found;
    };
    const std::set<std::string> defined = names("\nPROTO (\\w+) ");
    for (const std::set<std::string>& used :
         {names("appearance (Material_\\w+) \\{"), names("texture +(Texture_\\w+) \\{")}) {
        EXPECT_FALSE(used.empty());
        for (const std::string& name : used)
            EXPECT_TRUE(defined.contains(name)) << name;
    }
    const std::set<std::string> urls = names("\n     url \"([^\"]+)\"");
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(SC_SAMPLE_SCENE).parent_path())) {
        if (entry.path().extension() != ".tga")
            continue;
        const std::string url = "./textures/" + entry.path().stem().string() + ".png";
        EXPECT_TRUE(urls.contains(url)) << url;
        EXPECT_EQ(ReadFile(folder + "/" + url).substr(1, 3), "PNG") << url;
    }
}

/// The sample scene taken through the features one after the other, as a user and a program that drives the viewer
/// would, each step checked by what it shows or writes.
class TourTest : public ViewerTest {
protected:
    TourTest() { setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1); }
    ~TourTest() override { unsetenv("XDG_RUNTIME_DIR"); }

    /// Starts the viewer on the sample in the test's folder, where the scenario and the clash run write their logs,
    /// and connects to its socket.
    RemoteClient StartOnTheSample() {
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        Start({SC_SAMPLE_SCENE});
        std::filesystem::current_path(before);
        std::optional<RemoteClient> client = ConnectWhenReady(folder.Path(), viewer->Id());
        EXPECT_TRUE(client) << viewer->Output();
        if (!client)
            throw std::runtime_error("the viewer has no socket");
        return std::move(*client);
    }

    static std::string Setting(RemoteClient& client, const std::string& path) {
        const auto answer = client.Request(kReadSetting, PayloadBuilder().Text(path).Bytes());
        return answer && answer->replies.size() == 1 ? TextOf(answer->replies[0]) : std::string();
    }

    /// Position x, y, z (world) and speed.
    static std::array<double, 4> Camera(RemoteClient& client) {
        const auto answer = client.Request(kCamera);
        if (!answer || answer->replies.size() != 1)
            return {};
        const RemoteFrame& frame = answer->replies[0];
        return {frame.At<double>(0), frame.At<double>(8), frame.At<double>(16), frame.At<double>(72)};
    }

    static std::string Information(RemoteClient& client) {
        const auto answer = client.Request(kModelInformation);
        return answer && answer->replies.size() == 1 ? TextOf(answer->replies[0]) : std::string();
    }

    static Extent ExtentOf(RemoteClient& client, std::uint32_t type, std::int32_t index) {
        const auto answer =
            client.Request(kObjectTriangles, PayloadBuilder().Add(std::uint32_t{7}).Add(type).Add(index).Bytes());
        Extent extent;
        if (!answer || answer->replies.size() != 1)
            return extent;
        const RemoteFrame& frame = answer->replies[0];
        extent.triangles = frame.At<std::uint32_t>(4);
        extent.low.fill(std::numeric_limits<double>::max());
        extent.high.fill(std::numeric_limits<double>::lowest());
        for (std::uint32_t triangle = 0; triangle < extent.triangles; ++triangle)
            for (size_t corner = 0; corner < 3; ++corner)
                for (size_t axis = 0; axis < 3; ++axis) {
                    const double value = frame.At<double>(8 + 88 * triangle + 24 * corner + 8 * axis);
                    extent.low[axis] = std::min(extent.low[axis], value);
                    extent.high[axis] = std::max(extent.high[axis], value);
                }
        return extent;
    }

    /// 0 fly, 1 walk, 3 simulated car, and so on.
    static std::uint32_t NavigationMode(RemoteClient& client) {
        const auto answer = client.Request(kViewState);
        return answer && answer->replies.size() == 1 ? answer->replies[0].At<std::uint32_t>(20) : 0xFFFFFFFF;
    }

    /// The text of the log from `from` on.
    std::string LogSince(size_t from) const {
        const std::string log = Log();
        return from < log.size() ? log.substr(from) : std::string();
    }
};

TEST_F(TourTest, GoesThroughTheSampleAsAUserAndAPeerWouldAndEndsCleanly) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    RemoteClient client = StartOnTheSample();

    // A viewpoint: the first of the list is "Village".
    size_t mark = Log().size();
    Press("ctrl+period");
    ASSERT_TRUE(Eventually([&] { return LoggedPosition(LogSince(mark), "flight ended").has_value(); }, 30)) << Log();
    const auto village = *LoggedPosition(LogSince(mark), "flight ended");
    EXPECT_LT(std::hypot(village[0] - 870, village[1] - 647.1, village[2] - 99.64), 1) << Log();

    // A peer builds a hall between the camera and the village, moves it aside and takes it down again: the model,
    // the hall's triangles and the picture follow each step.
    const auto pose = client.Request(kCamera);
    ASSERT_TRUE(pose && pose->replies.size() == 1);
    const double heading = std::atan2(pose->replies[0].At<double>(32), pose->replies[0].At<double>(24));
    const double hallX = pose->replies[0].At<double>(0) + 30 * std::cos(heading);
    const double hallY = pose->replies[0].At<double>(8) + 30 * std::sin(heading);
    const int buildings = NumberBefore(Information(client), "buildings");
    constexpr std::uint32_t kCookie = 5;
    std::vector<Colour> withoutTheHall;
    ASSERT_TRUE(Eventually(
        [&] {
            const std::vector<Colour> last = std::exchange(withoutTheHall, MiddleRow(32, 0.5));
            return !last.empty() && CountDifferent(last, withoutTheHall) <= 1;
        },
        10));
    const auto built = client.Request(kInsertObject, ObjectRequest(kBuildingType, kCookie, HallRecord(hallX, hallY)));
    ASSERT_TRUE(built && built->replies.size() == 1);
    const std::int32_t hall = built->replies[0].At<std::int32_t>(4);
    EXPECT_EQ(hall, buildings);
    EXPECT_EQ(NumberBefore(Information(client), "buildings"), buildings + 1);
    const Extent standing = ExtentOf(client, kBuildingType, hall);
    EXPECT_GE(standing.triangles, 10u); // four walls of two triangles, and the roof
    EXPECT_NEAR(standing.low[0], hallX - kHallSide / 2, 0.01);
    EXPECT_NEAR(standing.high[0], hallX + kHallSide / 2, 0.01);
    EXPECT_NEAR(standing.low[1], hallY - kHallSide / 2, 0.01);
    EXPECT_NEAR(standing.high[1], hallY + kHallSide / 2, 0.01);
    EXPECT_GE(standing.high[2] - standing.low[2], kHallHeight - 0.01);
    EXPECT_TRUE(Eventually([&] { return CountDifferent(withoutTheHall, MiddleRow(32, 0.5)) > 8; }, 20));
    const auto moved = client.Request(kReplaceObject, ObjectRequest(0, kCookie, HallRecord(hallX + 30, hallY)));
    ASSERT_TRUE(moved && moved->replies.size() == 1);
    EXPECT_EQ(moved->replies[0].At<std::int32_t>(4), hall);
    EXPECT_EQ(moved->replies[0].At<std::uint32_t>(12), 1u) << "replaced in place";
    const Extent aside = ExtentOf(client, kBuildingType, hall);
    EXPECT_NEAR(aside.low[0], standing.low[0] + 30, 0.01);
    EXPECT_NEAR(aside.high[1], standing.high[1], 0.01);
    const auto removed =
        client.Request(kRemoveObject, PayloadBuilder().Add(std::uint32_t{0}).Add(std::int32_t{0}).Add(kCookie).Bytes());
    ASSERT_TRUE(removed);
    EXPECT_GT(removed->result, 0);
    EXPECT_EQ(NumberBefore(Information(client), "buildings"), buildings);
    EXPECT_EQ(ExtentOf(client, kBuildingType, hall).triangles, 0u);
    EXPECT_TRUE(Eventually([&] { return CountDifferent(withoutTheHall, MiddleRow(32, 0.5)) < 3; }, 20));

    // Walking: "f" follows the ground, and the camera walks on at eye height.
    Press("f");
    EXPECT_TRUE(Eventually([&] { return NavigationMode(client) == 1; }, 10));
    const std::array<double, 4> before = Camera(client);
    mark = Log().size();
    Hold("Up", 1.5);
    ASSERT_TRUE(Eventually([&] { return LoggedPosition(LogSince(mark), "came to rest").has_value(); }, 30)) << Log();
    const std::array<double, 4> walked = Camera(client);
    EXPECT_GT(std::hypot(walked[0] - before[0], walked[1] - before[1]), 0.5);
    const auto ground = client.Request(kGroundUnder, PayloadBuilder()
                                                         .Add(std::uint32_t{1})
                                                         .Add(std::uint32_t{0})
                                                         .Add(walked[0])
                                                         .Add(walked[1])
                                                         .Add(walked[2])
                                                         .Bytes());
    ASSERT_TRUE(ground && ground->replies.size() == 1);
    EXPECT_EQ(ground->replies[0].At<std::uint8_t>(4), 1);
    const double eyeHeight = walked[2] - ground->replies[0].At<double>(24);
    EXPECT_GT(eyeHeight, 0.5);
    EXPECT_LT(eyeHeight, 3);

    // Rain from the View menu darkens the sky, and it clears again when the rain stops.
    const auto sky = [] { return MiddleRow(32, 0.2); };
    const std::vector<Colour> clear = sky();
    Press("alt+v");
    Press("a"); // "R&ain"
    EXPECT_TRUE(Eventually([&] { return Setting(client, "weather.rain_mode") == "Rain"; }, 10));
    EXPECT_TRUE(Eventually([&] { return CountDifferent(clear, sky()) > 24; }, 30));
    Press("alt+v");
    Press("a");
    EXPECT_TRUE(Eventually([&] { return CountDifferent(clear, sky()) < 4; }, 30));

    // Shadows, set by a peer, change the ground; they go again so that the movie is quickly drawn.
    const std::vector<Colour> unshaded = MiddleRow(64);
    ASSERT_TRUE(client.Request(kSetSettings, PayloadBuilder().Text("/rendering.shadows=yes").Bytes()));
    EXPECT_EQ(Setting(client, "rendering.shadows"), "yes");
    EXPECT_TRUE(Eventually([&] { return CountDifferent(unshaded, MiddleRow(64)) > 16; }, 20));
    ASSERT_TRUE(client.Request(kSetSettings, PayloadBuilder().Text("/rendering.shadows=no").Bytes()));

    // A movie of a short path along the road, 5 frames a second for 2 s.
    const std::string path = folder / "Short.pth";
    std::ofstream(path) << "3\r\n25496000 6672000 0 0 0\r\nabsolute\r\n"
                           "25496040 6672120 52.83 0.62 0.77 0.13 0\r\n"
                           "25496055.6 6672139.5 55.81 0.62 0.78 0.1 1\r\n"
                           "25496071.2 6672158.8 57.98 0.63 0.78 0.07 2\r\n";
    const std::string movie = folder / "tour.avi";
    std::vector<std::uint8_t> request = FixedText(path, 1024);
    Append(request, FixedText(movie, 1024));
    Append(request, PayloadBuilder().Add(std::uint32_t{160}).Add(std::uint32_t{120}).Bytes());
    Append(request, FixedText("MJPG", 8));
    Append(request, PayloadBuilder().Add(5.0).Add(std::uint32_t{0}).Add(std::uint32_t{75}).Bytes());
    mark = Log().size();
    const auto recorded = client.Request(kRecordMovie, request);
    ASSERT_TRUE(recorded);
    EXPECT_GT(recorded->result, 0);
    ASSERT_TRUE(Eventually([&] { return LoggedPosition(LogSince(mark), "movement path stopped").has_value(); }, 60))
        << Log();
    const std::string frames = ReadFile(movie);
    EXPECT_EQ(frames.substr(0, 4), "RIFF");
    EXPECT_EQ(frames.substr(8, 4), "AVI ");
    EXPECT_GE(CountOf(frames, "00dc"), 10u) << frames.size() << " bytes";
    // The playback ends at the path's last point.
    const auto stopped = *LoggedPosition(LogSince(mark), "movement path stopped");
    EXPECT_LT(std::hypot(stopped[0] - 71.2, stopped[1] - 158.8), 1) << Log();

    // Clash detection from the Tools menu finds the drain that runs through a house.
    ClickTheView();
    const std::optional<int> clashes = RunLoggedClashDetection(folder / "clash_detection_log.txt");
    ASSERT_TRUE(clashes) << ReadFile(folder / "clash_detection_log.txt") << Log();
    EXPECT_GE(*clashes, 1);
    ClickTheView();

    // The volume between the terrain and a level plane at 50 m, from the Tools menu, saved from its report window.
    Press("alt+t");
    Press("b"); // "Volume &between surfaces..."
    ASSERT_TRUE(Eventually([] { return ShotOfWindow("TIN volume calculation").width > 0; }, 30)) << Log();
    // The first surface's groups, then the second surface as a height.
    Press("Tab");
    RunTool({"xdotool", "type", "--delay", "20", "Terrain"});
    RunTool({"xdotool", "key", "--delay", "50", "Tab", "Tab", "Down", "Tab", "ctrl+a"});
    RunTool({"xdotool", "type", "--delay", "20", "50"});
    Press("Return");
    const std::optional<std::string> report = SaveTheResultWindow(folder / "volume.txt");
    ASSERT_TRUE(report) << Log();
    const std::string& volume = *report;
    std::smatch net;
    std::smatch volumes;
    ASSERT_TRUE(std::regex_search(volume, net, std::regex("Fill minus dig: +(-?[0-9.]+) m3"))) << volume;
    ASSERT_TRUE(
        std::regex_search(volume, volumes, std::regex("volume ([0-9.]+) m3[^]*Surface 2: [^]*volume ([0-9.]+) m3")))
        << volume;
    EXPECT_NE(volume.find("Surface 1 (existing terrain): Terrain"), std::string::npos) << volume;
    // What is filled up to the plane, less what is dug down to it, is the difference of the volumes under the two.
    EXPECT_NEAR(std::stod(net.str(1)), std::stod(volumes.str(2)) - std::stod(volumes.str(1)), 1) << volume;
    // The report window lies over the view, so it must be gone before the click that gives the view the keys.
    ASSERT_TRUE(CloseTheResultWindow()) << Log();
    ClickTheView();

    // A peer paints the first building with a new material, which the model then lists.
    const auto painted = client.Request(
        kSetObjectMaterial, PayloadBuilder().Add(kBuildingType).Add(std::uint32_t{0}).Text("tour-paint.tga").Bytes());
    ASSERT_TRUE(painted);
    EXPECT_GT(painted->result, 0);
    const auto names = client.Request(kMaterialNames);
    ASSERT_TRUE(names && names->replies.size() == 1);
    const std::string list = TextOf(names->replies[0]);
    const size_t at = list.find("tour-paint.tga\n");
    ASSERT_NE(at, std::string::npos) << list;
    const auto materials = client.Request(kObjectMaterials, PayloadBuilder()
                                                                .Add(std::uint32_t{1})
                                                                .Add(kBuildingType)
                                                                .Add(std::int32_t{0})
                                                                .Add(std::array<std::uint8_t, 12>{})
                                                                .Bytes());
    ASSERT_TRUE(materials && materials->replies.size() == 1);
    EXPECT_EQ(materials->replies[0].At<std::uint32_t>(12), std::uint32_t(CountOf(list.substr(0, at), "\n")));

    // Driving: the car goes on a lane and drives off among the traffic, and the scenario logs its start.
    // "Simulate &car" shares its letter with "&Collision", so the letter only selects it.
    Press("alt+n");
    Press("c");
    Press("Return");
    ASSERT_TRUE(Eventually([&] { return NavigationMode(client) == 3; }, 10));
    mark = Log().size();
    Press("F8");
    ASSERT_TRUE(Eventually([&] { return LogSince(mark).find("The car was set on lane") != std::string::npos; }, 10))
        << Log();
    const std::array<double, 4> onTheLane = Camera(client);
    Hold("Up", 2);
    const std::array<double, 4> driven = Camera(client);
    EXPECT_GT(std::hypot(driven[0] - onTheLane[0], driven[1] - onTheLane[1]), 2) << Log();
    mark = Log().size();
    Press("shift+F5");
    ASSERT_TRUE(Eventually([&] { return LogSince(mark).find("Total Cars") != std::string::npos; }, 10)) << Log();
    EXPECT_GE(CountOf(LogSince(mark), "Car: "), 3u) << LogSince(mark);
    EXPECT_TRUE(Eventually([&] { return ReadFile(folder / "Event_log.txt").find("start") != std::string::npos; }, 20))
        << ReadFile(folder / "Event_log.txt");

    // A peer saves a picture of the view.
    std::vector<std::uint8_t> image = FixedText(folder / "view.png", 1024);
    Append(image,
           PayloadBuilder().Add(std::int32_t{320}).Add(std::int32_t{200}).Add(std::int32_t{90}).Text("").Bytes());
    const auto saved = client.Request(kSavePicture, image);
    ASSERT_TRUE(saved);
    EXPECT_GT(saved->result, 0);
    EXPECT_EQ(ReadFile(folder / "view.png").substr(1, 3), "PNG");

    ClickTheView();
    QuitAndExpectSuccess();
}

TEST_F(TourTest, ExportsTheSampleInEveryFormatOfABatchRun) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    // What each file begins with, or holds.
    const std::pair<const char*, const char*> formats[] = {{"valley.xml", "<LandXML"},
                                                           {"valley.obj", "\nv "},
                                                           {"valley.dae", "<COLLADA"},
                                                           {"valley.fbx", "Kaydara FBX Binary"},
                                                           {"valley-copy.sc", ""}};
    for (const auto& [file, mark] : formats) {
        ChildProcess run({SC_VIEWER_PROGRAM, SC_SAMPLE_SCENE, "/onlyExport=" + (folder / file)});
        EXPECT_EQ(run.Wait(120), 0) << file << ": " << run.Output();
        const std::string written = ReadFile(folder / file);
        EXPECT_GT(written.size(), 1000u) << file;
        EXPECT_NE(written.find(mark), std::string::npos) << file;
    }
    // The model file that the export wrote opens again.
    ChildProcess again({SC_VIEWER_PROGRAM, folder / "valley-copy.sc", "/onlyExport=" + (folder / "again.obj")});
    EXPECT_EQ(again.Wait(120), 0) << again.Output();
    EXPECT_EQ(CountOf(ReadFile(folder / "again.obj"), "\nv "), CountOf(ReadFile(folder / "valley.obj"), "\nv "));
}

TEST_F(TourTest, ExportsVrmlAndPacksTheViewerFromTheFileMenuAndThePackedViewerImportsThroughAPlugin) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    RemoteClient client = StartOnTheSample();
    const std::string information = Information(client);

    // VRML, with copies of the textures beside the document; the report of the copies closes with Return.
    Press("alt+f");
    Press("v"); // "Export &VRML..."
    const std::string vrml = folder / "vrml";
    std::filesystem::create_directories(vrml);
    ASSERT_TRUE(AnswerFileDialog("Export VRML", vrml + "/valley.wrl", [] { return HasTheKeys("VRML Output"); }))
        << Log();
    // From "Dynamic VRML 97" past "Transform to original coordinates" to "Copy textures to VRML dir", which the dialog
    // leaves clear on a first run.
    RunTool({"xdotool", "key", "--delay", "100", "Tab", "Tab", "space", "Return"});
    ASSERT_TRUE(Eventually([] { return CountShownWindows("sc-viewer") == 2; }, 60)) << Log();
    Press("Return");
    EXPECT_TRUE(Eventually([] { return CountShownWindows("sc-viewer") == 1; }, 10));
    ExpectTheSampleInVrml(ReadFile(vrml + "/valley.wrl"), information, vrml);
    ClickTheView();

    // "Export viewer &package..." shares its letter with "&Print...", so the letter only selects it.
    Press("alt+f");
    Press("p");
    Press("Return");
    // The dialog takes what is typed once it has the keys.
    ASSERT_TRUE(Eventually([] { return HasTheKeys("Export Viewer Package"); }, 30)) << Log();
    const std::string package = folder / "package";
    RunTool({"xdotool", "type", "--delay", "20", package + "/"});
    Press("Return");
    const std::string program = package + "/Files/sc-viewer";
    ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(package + "/Start.sh"); }, 60)) << Log();
    EXPECT_TRUE(std::filesystem::exists(program));
    EXPECT_TRUE(std::filesystem::exists(package + "/Files/valley.sc"));
    // The report of what was written closes with Return, and the dialog with it.
    EXPECT_TRUE(Eventually(
        [] {
            Press("Return");
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            return ShotOfWindow("Export Viewer Package").width == 0;
        },
        30));
    ClickTheView();
    QuitAndExpectSuccess();

    // The packed program finds plug-ins beside itself, and File › Import adds a file of the plug-in's format to the
    // packed model.
    std::filesystem::create_directories(package + "/Files/plugins");
    std::filesystem::copy_file(SC_TEST_PLUGIN, package + "/Files/plugins/TestPlugin.so");
    const std::string model = folder / "model.tst";
    std::ofstream(model) << "TESTFORMAT\n";
    std::filesystem::remove(LogPath());
    Start({package + "/Files/valley.sc"}, program);
    std::optional<RemoteClient> packed = ConnectWhenReady(folder.Path(), viewer->Id());
    ASSERT_TRUE(packed) << viewer->Output();
    const std::string before = Information(*packed);
    const int buildings = NumberBefore(before, "buildings");
    const int pipes = NumberBefore(before, "pipes");
    EXPECT_GT(buildings, 0);
    // "&Import..." shares its letter with "Save &image...".
    Press("alt+f");
    Press("i");
    Press("Return");
    ASSERT_TRUE(AnswerFileDialog("Import", model, [] { return !HasTheKeys("Import"); })) << Log();
    // The plug-in gives one record of each kind, its group among them, and a house of 10 by 10 m at the origin.
    const std::string imported = Information(*packed);
    EXPECT_EQ(NumberBefore(imported, "buildings"), buildings + 1) << imported;
    EXPECT_EQ(NumberBefore(imported, "pipes"), pipes + 1) << imported;
    const Extent house = ExtentOf(*packed, kBuildingType, buildings);
    EXPECT_GE(house.triangles, 10u);
    for (size_t axis = 0; axis < 2; ++axis) {
        EXPECT_NEAR(house.low[axis], 0, 0.01) << axis;
        EXPECT_NEAR(house.high[axis], 10, 0.01) << axis;
    }
    const auto groups = packed->Request(kGroupNames);
    ASSERT_TRUE(groups && groups->replies.size() == 1);
    EXPECT_NE(TextOf(groups->replies[0]).find("Roads/Main\n"), std::string::npos) << Log();
    ClickTheView();
    QuitAndExpectSuccess();
}

} // namespace
} // namespace ZanLib::Testing
