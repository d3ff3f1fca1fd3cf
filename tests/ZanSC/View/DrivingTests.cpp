#include "ZanSC/View/Driving/VehicleDriving.h"

#include "Audio/SoundEffects.h"
#include "Platform/Clock.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Physics/CarPhysicsEngine/PhysicsEngineInterface.h"
#include "Support/TempFolder.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/Navigation/Keys.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/ViewFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>

namespace ZanLib::Testing {
namespace {

// The vehicle engine steps by a clock of the test's own, so that a tick is as long on a busy machine as on an idle one.
class DrivingTest : public ViewTest {
protected:
    DrivingTest() { PhysicsEnginePtr::Create(PhysicsEnginePtr::Instance(), String(PhysicsEnginePtr::kRolvex), &clock); }

    View& OpenDriving() {
        AddGround(500, 0);
        View& view = OpenWithoutWindow();
        Look({0, 0, 2}, {0, 10, 2});
        view.SetNavigationMode(NavigationMode::SimulateCar);
        view.Notify(&ViewFeature::OnStarted);
        return view;
    }

    // The sound goes to OpenAL's device that plays nothing.
    View& OpenWithSound() {
        setenv("ALSOFT_DRIVERS", "null", 1);
        Settings().SetValue("paths.sounds", BinFolder());
        Settings().SetValue("control.sound_config_files", "");
        Settings().RebuildSearchPaths();
        Settings().SetValue("control.enable_sound", "yes");
        View& view = OpenWithoutWindow();
        Look({0, 0, 2}, {0, 10, 2});
        // A view without a window leaves its sound to be started.
        EXPECT_TRUE(view.enableSound);
        view.RestartSoundEffects();
        view.Notify(&ViewFeature::OnStarted);
        return view;
    }

    static void Tick(View& view, double seconds) {
        constexpr double kStep = 0.02;
        for (int step = 0; step < std::lround(seconds / kStep); ++step) {
            clock.Advance(kStep);
            view.OnTimer();
        }
    }

    static inline ManualClock clock;
};

TEST_F(DrivingTest, TheCarSettlesOnTheGroundAndCarriesTheCamera) {
    View& view = OpenDriving();
    ASSERT_NE(VehicleDriving::Of(&view), nullptr);
    EXPECT_TRUE(view.IsDriving());
    EXPECT_FALSE(view.IsSimulating()) << "traffic is off by default";

    Tick(view, 1.5);
    EXPECT_NEAR(view.position.x, 0, 0.5);
    EXPECT_NEAR(view.position.y, 0, 0.5);
    EXPECT_GT(view.position.z, 0.3) << "the eye stays above the ground";
    EXPECT_LT(view.position.z, 2.0) << "the car has come down onto its wheels";
    EXPECT_TRUE(VehicleDriving::Of(&view)->RidesInCar());

    view.SetNavigationMode(NavigationMode::Fly);
    EXPECT_FALSE(view.IsDriving());
    EXPECT_FALSE(VehicleDriving::Of(&view)->RidesInCar());
}

TEST_F(DrivingTest, TheUpKeyDrivesForwardAndAJumpTakesTheCarAlong) {
    View& view = OpenDriving();
    Tick(view, 1.0);
    const Point3d rest = view.position;

    view.OnKeyboard(SpecialKey::Up, true, false);
    Tick(view, 2.0);
    view.OnKeyboard(SpecialKey::Up, true, true);
    EXPECT_GT(view.position.y - rest.y, 2.0) << "the car drives along its heading";
    EXPECT_NEAR(view.position.x, rest.x, 1.0);
    EXPECT_GT(view.position.z, 0.3);

    // Something other than the ride moves the camera: the car follows it there.
    view.SetCameraPosition({50, 0, 2});
    Tick(view, 0.5);
    EXPECT_NEAR(view.position.x, 50, 2.0);
    EXPECT_NEAR(view.position.y, 0, 2.0);
}

TEST_F(DrivingTest, StoppingTheNavigationStopsTheCar) {
    View& view = OpenDriving();
    Tick(view, 1.0);
    view.OnKeyboard(SpecialKey::Up, true, false);
    Tick(view, 1.5);
    view.OnKeyboard(SpecialKey::Up, true, true);
    PhysicsEngineInterface& engine = *PhysicsEnginePtr::Instance().Get();
    ASSERT_GT(engine.GetSpeed(), 1.0);
    // The body's momentum goes at once; its speed follows at the next step.
    view.StopMotion();
    Tick(view, 0.05);
    EXPECT_LT(engine.GetSpeed(), 0.5);
}

TEST_F(DrivingTest, TheFreeCameraLeavesTheCarAndComesBack) {
    View& view = OpenDriving();
    Tick(view, 0.5);
    VehicleDriving& driving = *VehicleDriving::Of(&view);
    driving.ToggleFreeCamera();
    EXPECT_TRUE(driving.FreeCameraOn());
    EXPECT_FALSE(driving.RidesInCar());
    const Point3d free = view.position;
    Tick(view, 0.3);
    // The navigator follows the ground with it, but the car does not take it along.
    EXPECT_DOUBLE_EQ(view.position.x, free.x);
    EXPECT_DOUBLE_EQ(view.position.y, free.y);
    driving.ToggleFreeCamera();
    EXPECT_TRUE(driving.RidesInCar());
}

// From high above, and from beyond the ground's edge looking at it, the car starts on the ground below or ahead.
TEST_F(DrivingTest, TheCarStartsOnTheGroundUnderOrAheadOfAHighCamera) {
    struct Case {
        Point3d eye, target, start;
    };
    for (const Case& c :
         {Case{{0, 0, 400}, {0, 300, 0}, {0, 0, 40}}, Case{{0, -900, 300}, {0, -200, 40}, {0, -200, 40}}}) {
        AddGround(500, 40);
        View& view = OpenWithoutWindow();
        Look(c.eye, c.target);
        view.SetNavigationMode(NavigationMode::SimulateCar);
        view.Notify(&ViewFeature::OnStarted);
        Tick(view, 1.5);
        EXPECT_TRUE(VehicleDriving::Of(&view)->RidesInCar());
        EXPECT_NEAR(view.position.x, c.start.x, 1.0) << c.eye.y;
        EXPECT_NEAR(view.position.y, c.start.y, 5.0) << c.eye.y;
        EXPECT_GT(view.position.z, c.start.z + 0.3) << c.eye.y;
        EXPECT_LT(view.position.z, c.start.z + 2.0) << c.eye.y << ": the car rests on the ground";
        // Each case has a view and a model of its own.
        DestroyView();
        SCFile::DestroyDefault();
    }
}

TEST_F(DrivingTest, TheCarDropsWhereThePointerIsAndTheCameraComesToIt) {
    View& view = OpenDriving();
    Tick(view, 0.5);
    VehicleDriving& driving = *VehicleDriving::Of(&view);
    const Point3d before = view.position;
    // Below the middle of the window lies the ground ahead.
    view.mouseX = view.width / 2;
    view.mouseY = view.height * 7 / 8;
    driving.DropCarAtPointer();
    EXPECT_TRUE(driving.FreeCameraOn()) << "the camera stays where it was";
    Tick(view, 0.5);
    EXPECT_DOUBLE_EQ(view.position.y, before.y);

    driving.ToggleFreeCamera();
    Tick(view, 0.3);
    EXPECT_TRUE(driving.RidesInCar());
    EXPECT_GT(view.position.y - before.y, 1.0) << "the camera rides in the dropped car";
    EXPECT_NEAR(view.position.x, before.x, 1.0);
}

// The off-road sound lasts a second.
TEST_F(DrivingTest, TheTyresRumbleOnlyOffTheRoadMaterials) {
    Model().Add<SCMaterial>().name = String("grass");
    Model().Add<SCMaterial>().name = String("asphalt");
    AddGround(500, 0, 0);
    View& view = OpenWithSound();
    ASSERT_TRUE(view.soundEffects);
    const auto rumbles = [&] { return view.soundEffects->IsPlaying(String("offroad")); };
    const auto roads = [&](std::string_view names) {
        // Applying the settings takes the user out of the car, which stops the sound at once.
        Set("control.offroad_roadmats", names);
        ASSERT_FALSE(view.IsDriving());
        EXPECT_FALSE(rumbles());
        view.SetNavigationMode(NavigationMode::SimulateCar);
        Tick(view, 0.3);
    };

    Tick(view, 0.3);
    EXPECT_FALSE(rumbles()) << "walking";
    view.SetNavigationMode(NavigationMode::SimulateCar);
    Tick(view, 0.3);
    EXPECT_TRUE(rumbles()) << "the car stands on grass, which is no road";

    roads("asphalt,grass");
    EXPECT_FALSE(rumbles()) << "grass counts as road now";
    roads("concrete");
    EXPECT_FALSE(rumbles()) << "the model has none of the road materials, so it cannot tell a road";

    roads("asphalt");
    ASSERT_TRUE(rumbles());
    view.SetNavigationMode(NavigationMode::Walk);
    Tick(view, 0.2);
    EXPECT_FALSE(rumbles()) << "leaving the car stops it";
}

TEST_F(DrivingTest, TheEngineSoundsOnlyInTheCarAndThePanelShowsItsGear) {
    AddGround(500, 0);
    View& view = OpenWithSound();
    ASSERT_TRUE(view.soundEffects);
    const auto engine = [&] { return view.soundEffects->IsPlaying(String("engine")); };
    EXPECT_FALSE(engine()) << "sound switched on while walking";
    Tick(view, 0.2);
    EXPECT_FALSE(engine()) << "walking";
    EXPECT_EQ(view.frameStatistics->rpm, 0);

    view.SetNavigationMode(NavigationMode::SimulateCar);
    view.OnKeyboard(SpecialKey::Up, true, false);
    Tick(view, 1.5);
    EXPECT_TRUE(engine());
    EXPECT_GE(view.frameStatistics->rpm, 700);
    EXPECT_GE(view.frameStatistics->gear, 1);
    EXPECT_THAT(view.frameStatistics->extraText, testing::StartsWith("Engine noise pitch="));

    view.SetNavigationMode(NavigationMode::Walk);
    EXPECT_FALSE(engine()) << "a change of mode stops the car's sounds at once";
    Tick(view, 0.2);
    EXPECT_FALSE(engine());
    EXPECT_EQ(view.frameStatistics->rpm, 0) << "the panel no longer shows a gear";
}

// The horn and the scenario's sounds follow the switch as the car's own sounds do, although switching sound off keeps
// the sound effects.
TEST_F(DrivingTest, TheHornSoundsInTheCarOnlyWhileSoundIsOn) {
    AddGround(500, 0);
    View& view = OpenWithSound();
    ASSERT_TRUE(view.soundEffects);
    VehicleDriving& driving = *VehicleDriving::Of(&view);
    const auto honks = [&] {
        driving.Horn();
        return view.soundEffects->IsPlaying(String("carhorn"));
    };
    EXPECT_FALSE(honks()) << "walking";
    view.SetNavigationMode(NavigationMode::SimulateCar);
    EXPECT_TRUE(honks());
    EXPECT_EQ(view.AudibleSound(), view.soundEffects.Get());

    Set("control.enable_sound", "no");
    // A view without a window leaves silencing to its caller too.
    view.soundEffects->StopAll();
    view.SetNavigationMode(NavigationMode::SimulateCar);
    ASSERT_TRUE(view.IsDriving());
    EXPECT_EQ(view.AudibleSound(), nullptr);
    EXPECT_FALSE(honks()) << "sound is off";
}

} // namespace
} // namespace ZanLib::Testing
