#include "Audio/SoundEffects.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Support/TempFolder.h"
#include "ZanSC/View/ViewFixture.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace ZanLib::Testing {
namespace {

// The car's ticks take real time, since the vehicle engine steps by the system's clock. The sound goes to OpenAL's
// device that plays nothing.
class DrivingSound : public ViewTest {
protected:
    DrivingSound() {
        setenv("ALSOFT_DRIVERS", "null", 1);
        Settings().SetValue("paths.sounds", BinFolder());
        Settings().SetValue("control.sound_config_files", "");
        Settings().RebuildSearchPaths();
    }

    static void Tick(View& view, double seconds) {
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
             std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            view.OnTimer();
        }
    }
};

TEST_F(DrivingSound, TheTyresRumbleOnlyOffTheRoadMaterials) {
    Model().Add<SCMaterial>().name = String("grass");
    Model().Add<SCMaterial>().name = String("asphalt");
    AddGround(500, 0, 0);
    Settings().SetValue("control.enable_sound", "yes");
    View& view = OpenWithoutWindow();
    Look({0, 0, 2}, {0, 10, 2});
    // A view without a window leaves its sound to be started.
    ASSERT_TRUE(view.enableSound);
    view.RestartSoundEffects();
    ASSERT_TRUE(view.soundEffects);
    view.Notify(&ViewFeature::OnStarted);
    const auto rumbles = [&] { return view.soundEffects->IsPlaying(String("offroad")); };
    const auto roads = [&](std::string_view names) {
        // Applying the settings takes the user out of the car, which stops the sound at once.
        Set("control.offroad_roadmats", names);
        ASSERT_FALSE(view.IsDriving());
        EXPECT_FALSE(rumbles());
        view.SetNavigationMode(NavigationMode::SimulateCar);
        Tick(view, 0.5);
    };

    Tick(view, 0.5);
    EXPECT_FALSE(rumbles()) << "walking";
    view.SetNavigationMode(NavigationMode::SimulateCar);
    Tick(view, 0.5);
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

} // namespace
} // namespace ZanLib::Testing
