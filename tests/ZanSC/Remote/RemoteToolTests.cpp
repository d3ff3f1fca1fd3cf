/*
 * Hands viewpoint, animation and movie requests to a dispatcher through the fixture's Send and
 * checks both the result and what changed in the folder or the animation. A result above 0 means
 * done, 0 that the named object was not found, and -1 that the request was refused. The larger
 * payloads are blocks of fixed size with texts and numbers at set offsets, so the helpers that
 * fill them have to match the layout the dispatcher reads.
 */
#include "DispatcherFixture.h"
#include "Sc/Animation/Animation.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Paths/ViewpointList.h"
#include "Support/TempFolder.h"
#include "ZanSC/Remote/RemoteCodes.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace ZanLib::Testing {
namespace {

using RemoteToolTest = RemoteDispatcherTest;

/// Stands for the view: where the camera is, and where it was sent.
struct CameraHost final : PlayerHost {
    [[nodiscard]] bool HasView() const override { return true; }
    // A fixed pose gives AddViewpoint a camera to store without a real view behind it.
    [[nodiscard]] CameraPose GetCamera() const override { return {{1, 2, 3}, {0, 1, 0}}; }
    void SetCamera(const CameraPose& pose) override { placed.push_back(pose.location); }
    // Arrives at once: the second argument is ignored and just the target location is noted.
    void FlyTo(const CameraPose& target, double) override { placed.push_back(target.location); }
    std::vector<Point3d> placed;
};

TEST_F(RemoteToolTest, StoresAndGoesToViewpointsByNamesThatStayInTheFolder) {
    OpenView();
    TempFolder folder;
    CameraHost host;
    PathStatus player(host);
    // Built on player and host, which are declared earlier and so outlive it.
    ViewpointList list(player, host);
    list.Open(folder.Path(), std::nullopt);
    dispatcher.tools.viewpoints = [&] { return &list; };
    EXPECT_GT(Send(RemoteCode::AddViewpoint, PayloadBuilder().Text("Bridge").Bytes()), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/Bridge.pth"));
    // An empty name, a way out of the folder, a backslash and a colon: each is refused before a
    // file is made.
    for (const char* name : {"", "../x", "a\\b", "a:b"})
        EXPECT_EQ(Send(RemoteCode::AddViewpoint, PayloadBuilder().Text(name).Bytes()), -1) << name;
    // Counts the folder's entries, with {} as the end iterator. Bridge.pth has to be the only one
    // after five requests.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    // Going to a viewpoint finds "Bridge" although the case differs, while adding one below does
    // not treat the two names as the same.
    EXPECT_GT(Send(RemoteCode::GotoViewpoint, PayloadBuilder().Text("bridge").Bytes()), 0);
    EXPECT_EQ(list.CurrentName().View(), "Bridge");
    EXPECT_EQ(Send(RemoteCode::GotoViewpoint, PayloadBuilder().Text("../Bridge").Bytes()), -1);
    // A lone letter without the closing zero that Text adds.
    EXPECT_EQ(Send(RemoteCode::GotoViewpoint, {'B'}), -1);

    // A peer's "bridge" is a file of its own: the "Bridge" that someone else named stays.
    EXPECT_GT(Send(RemoteCode::AddViewpoint, PayloadBuilder().Text("bridge").Bytes()), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/Bridge.pth"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/bridge.pth"));
    // Without a list the request is refused, though both files are still there. Clearing it also
    // drops the lambda's reference to list, a local that ends before the dispatcher does.
    dispatcher.tools.viewpoints = {};
    EXPECT_EQ(Send(RemoteCode::GotoViewpoint, PayloadBuilder().Text("Bridge").Bytes()), -1);
}

class RemoteAnimationTest : public RemoteDispatcherTest {
protected:
    /// A moving mesh "car", and a file that starts it on a straight path.
    void OpenModel() {
        SCMesh& car = SCFile::Default().Add<SCMesh>();
        car.name = String("car");
        car.flags |= MeshFlag::Moving;
        car.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        car.triangles = {MeshTriangle::FromIndices(0, 1, 2, 0)};
        // World coordinates given to PlaceAnimatedObject later turn up relative to this point.
        OpenView({5000, 7000, 0});
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a request reads it.
        std::ofstream(file) << "PATH p\nABSOLUTE_COORDS=no\n0 0 0\n100 0 0\nEND PATH\nMOVEMENT m\nPATH=p\n0 0\n100 "
                               "1\nEND MOVEMENT\nSTARTING\nOBJECT=car\nMOVEMENT=m\nEND STARTING\n";
    }

    // Fills 360 bytes: instance name at 0, file name at 16, ten doubles from 280. The zero fill
    // ends the texts, so the names may have at most 15 and 263 characters; a longer one would run
    // into the next field. The second double, x, comes out as the x of locationOffset.
    static std::vector<std::uint8_t> Start(const std::string& instance, const std::string& file, double x) {
        std::vector<std::uint8_t> bytes(360);
        std::memcpy(bytes.data(), instance.data(), instance.size());
        std::memcpy(bytes.data() + 16, file.data(), file.size());
        const double numbers[] = {2.0, x, 0, 0, 0, 0, 90, 1, 1, 1};
        std::memcpy(bytes.data() + 280, numbers, sizeof numbers);
        return bytes;
    }

    // Fills 201 bytes: object name at 0, instance name at 64, nine doubles from 128 to 199 and one
    // byte at 200. The doubles are three each for location, rotation and scale, and each name has
    // to stay under 64 characters.
    static std::vector<std::uint8_t> Place(const std::string& object, const std::string& instance, double x) {
        std::vector<std::uint8_t> bytes(201);
        std::memcpy(bytes.data(), object.data(), object.size());
        std::memcpy(bytes.data() + 64, instance.data(), instance.size());
        const double numbers[] = {x, 7020, 0, 0, 0, 45, 2, 2, 2};
        std::memcpy(bytes.data() + 128, numbers, sizeof numbers);
        bytes[200] = 1;
        return bytes;
    }

    TempFolder folder;
    // Uses folder, so it has to be declared after it.
    std::string file = folder.Path() + "/drive.ani";
};

TEST_F(RemoteAnimationTest, StartsAndStopsInstancesByTheirNames) {
    OpenModel();
    EXPECT_GT(Send(RemoteCode::StartAnimation, Start("a", file, 10)), 0);
    Animation* animation = theView->animation.Get();
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->CountActiveStartings(), 1u);
    EXPECT_EQ(animation->Startings().back().locationOffset, Point3d(10, 0, 0));
    // The same name again replaces the instance.
    EXPECT_GT(Send(RemoteCode::StartAnimation, Start("a", file, 20)), 0);
    EXPECT_EQ(animation->CountActiveStartings(), 1u);
    EXPECT_GT(Send(RemoteCode::StartAnimation, Start("b", file, 30)), 0);
    EXPECT_EQ(animation->CountActiveStartings(), 2u);
    EXPECT_GT(Send(RemoteCode::StopAnimation, PayloadBuilder().Text("b").Bytes()), 0);
    // Stopping a name that does not exist also succeeds and leaves "a" running.
    EXPECT_GT(Send(RemoteCode::StopAnimation, PayloadBuilder().Text("nobody").Bytes()), 0);
    EXPECT_EQ(animation->CountActiveStartings(), 1u);
    // A file that is not there stops the instance of that name and starts nothing.
    EXPECT_GT(Send(RemoteCode::StartAnimation, Start("a", folder.Path() + "/none.ani", 0)), 0);
    EXPECT_EQ(animation->CountActiveStartings(), 0u);
    // One byte short of the 360 that Start builds.
    EXPECT_EQ(Send(RemoteCode::StartAnimation, std::vector<std::uint8_t>(359)), -1);
}

TEST_F(RemoteAnimationTest, PlacesAStandingObjectAndMovesItByItsName) {
    OpenModel();
    EXPECT_GT(Send(RemoteCode::PlaceAnimatedObject, Place("car", "parked", 5010)), 0);
    // The second request under the same name moves the object instead of adding one, so a single
    // starting remains below.
    EXPECT_GT(Send(RemoteCode::PlaceAnimatedObject, Place("car", "parked", 5015)), 0);
    Animation* animation = theView->animation.Get();
    ASSERT_TRUE(animation);
    ASSERT_EQ(animation->Startings().size(), 1u);
    const Animation::Starting& starting = animation->Startings()[0];
    const Animation::Movement& movement = animation->Movements()[starting.movement];
    const Animation::Path& path = animation->Paths()[movement.path];
    ASSERT_EQ(path.Amount(), 2u);
    // The view was opened at 5000, 7000 and the last request said 5015, 7020, which leaves 15, 20.
    // Both path points are equal, so the object stands still.
    EXPECT_EQ(path[0], Point3d(15, 20, 0));
    EXPECT_EQ(path[1], Point3d(15, 20, 0));
    EXPECT_EQ(movement.rotations[1], Point3d(0, 0, 45));
    EXPECT_EQ(movement.scales[0], Point3d(2, 2, 2));
    EXPECT_TRUE(starting.interpolateTilt);
    // No mesh is called "bus": the block is well formed but finds nothing, hence 0 and not -1.
    EXPECT_EQ(Send(RemoteCode::PlaceAnimatedObject, Place("bus", "other", 0)), 0);

    // A new animation knows none of the old names, so they name nothing out of its bounds.
    theView->animation.Create(SCFile::Default());
    EXPECT_GT(Send(RemoteCode::StopAnimation, PayloadBuilder().Text("parked").Bytes()), 0);
    EXPECT_GT(Send(RemoteCode::PlaceAnimatedObject, Place("car", "parked", 5020)), 0);
    // Goes through theView again, because the pointer and references above belong to the animation
    // from before Create.
    EXPECT_EQ(theView->animation->Startings().size(), 1u);
}

TEST_F(RemoteToolTest, RecordsAMovieOnlyAtASensibleRateAndSize) {
    OpenView();
    // Fills 2080 bytes: two file names at 0 and 1024, the same number for both sides at 2048 and
    // 2052, and the rate at 2064. Bytes not written stay zero.
    const auto movie = [](double fps, std::uint32_t width) {
        std::vector<std::uint8_t> bytes(2080);
        std::memcpy(bytes.data(), "a.pth", 5);
        std::memcpy(bytes.data() + 1024, "a.avi", 5);
        std::memcpy(bytes.data() + 2048, &width, 4);
        std::memcpy(bytes.data() + 2052, &width, 4);
        std::memcpy(bytes.data() + 2064, &fps, 8);
        return bytes;
    };
    // The windowless view draws no frames at all; a rate that is not positive and finite is refused first.
    for (const double fps : {0.0, -5.0, std::nan(""), double(INFINITY), 25.0})
        EXPECT_EQ(Send(RemoteCode::RecordMovie, movie(fps, 64)), -1) << fps;
    // One byte short of the full block.
    EXPECT_EQ(Send(RemoteCode::RecordMovie, std::vector<std::uint8_t>(2079)), -1);
    EXPECT_EQ(Send(RemoteCode::GetImage, PayloadBuilder().Add(std::uint32_t{4}).Add(std::uint32_t{2}).Bytes()), -1);
    // None of the refused requests may have sent a reply before failing.
    EXPECT_TRUE(peer.replies.empty());
}

} // namespace
} // namespace ZanLib::Testing
