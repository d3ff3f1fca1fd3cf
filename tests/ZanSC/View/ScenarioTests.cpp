#include "ZanSC/View/Scenarios/ScenarioActions.h"

#include "../../Sc/Areas/AreaRecords.h"
#include "../../Sc/Merivo/EventLogTexts.h"
#include "Config/Extensions.h"
#include "Config/ZanSCConfiguration.h"
#include "Platform/Clock.h"
#include "Sc/Areas/AreaManager.h"
#include "Sc/Merivo/Merivo.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Physics/CarPhysicsEngine/RolvexIface.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"
#include "ZanSC/View/RecordingHost.h"
#include "ZanSC/View/ViewFixture.h"
#include "ZanSC/View/Weather/RainFall.h"

#include <chrono>
#include <thread>

namespace ZanLib::Testing {
namespace {

// The program's areas and scenario status, which the view's feature uses, live for the whole process; so does the
// end of a scenario. One story therefore runs a scenario from its start to its end.
class ScenarioInView : public ViewTest {
protected:
    ScenarioInView() {
        // The final log needs the traffic's settings, which come with the extensions.
        SetExtensionsEnabled(true);
        const ZanSCConfiguration fixture = Settings();
        Settings() = ZanSCConfiguration(ZanSCConfiguration::DefaultsOnly());
        for (const char* path : {"general.win_width", "general.win_height", "rendering.fog_mode"})
            Settings().SetValue(path, fixture.GetText(path));
        static const bool registered = (ScenarioActions::RegisterTriggers(), true);
        (void)registered;
        AreaManager::Instance().SetClock(&clock);
        MerivoStatus::Instance().SetClock(&clock);
        MerivoStatus::Instance().logFolder = folder.Path();
        Model().header.origin = {100, 200, 10};
    }
    ~ScenarioInView() override {
        DestroyView();
        AreaManager::Instance().Clear();
        AreaManager::Instance().SetClock(nullptr);
        MerivoStatus::Instance().SetClock(nullptr);
        MerivoStatus::Instance().logFolder = ".";
        SetExtensionsEnabled(false);
    }

    /// A tick of the view timer, the camera at `eye`, after `seconds` of the scenario's clock.
    static void StepTo(View& view, const Point3d& eye, double seconds = 2) {
        clock.Advance(seconds);
        Look(eye, eye + Point3d(0, 10, 0));
        view.OnTimer();
    }

    /// The texts of the event log, without their times.
    std::vector<std::string> EventLog() const { return EventLogTexts(folder.Read("Event_log.txt")); }

    static inline ManualClock clock;
    ScriptedPrompts prompts;
    TempFolder folder;
    RecordingHost host;
};

TEST_F(ScenarioInView, TheCameraWalksThroughAreasUntilOneEndsTheProgram) {
    // Model squares 10..20 and 60..70 in x, 10..20 in y.
    const AreaRecord greeting{
        "Greeting",
        {{"Action_logstr", "in"}, {"Action_text", "0 Hello"}, {"Action_sign", "board42 go.png stop.png"}},
        AreaRecord::Square(110, 210, 120, 220)};
    const AreaRecord end{"End",
                         {{"Action_sound", "bell"}, {"Action_exit", "5000 lock reason=done"}},
                         AreaRecord::Square(160, 210, 170, 220)};
    const AreaRecord crash{
        "Crash", {{"Crash_strength", "100"}, {"Action_logstr", "crash"}}, AreaRecord::Square(110, 210, 120, 220)};
    const std::string file = folder.Write("a.are", greeting.Bytes() + crash.Bytes() + end.Bytes());
    Settings().SetValue("trafficsimulation.traffic_enabled", "yes");
    Settings().SetValue("control.area_definition_files", file);

    AddGround(500, 0);
    // A sign: a fence whose information names it. Record 0 stands for none.
    Model().Add<SCInfo>();
    Model().Add<SCInfo>().text = String("Sign Board42 at the gate");
    SCFence& sign = Model().Add<SCFence>();
    sign.infoIndex = 1;
    const auto signImage = [&] {
        return std::string(Model().At<SCMaterial>(std::uint32_t(sign.material)).name.View());
    };
    View& view = OpenWithoutWindow();
    Look({0, 0, 2}, {0, 10, 2});
    view.Notify(&ViewFeature::OnStarted);
    ScenarioActions* scenario = ScenarioActions::Of(&view);
    ASSERT_NE(scenario, nullptr);
    ASSERT_EQ(AreaManager::Instance().Areas().size(), 3u) << "the view's start loads the area files";

    // In, a step within, out and in again: two entries.
    StepTo(view, {15, 15, 2});
    StepTo(view, {16, 16, 2});
    EXPECT_EQ(AreaManager::Instance().dashboard.texts[0], "Hello");
    EXPECT_EQ(signImage(), "go.png") << "entering shows the sign's first image";
    StepTo(view, {40, 15, 2});
    EXPECT_EQ(AreaManager::Instance().dashboard.texts[0], "") << "leaving takes the text away";
    EXPECT_EQ(signImage(), "stop.png") << "and shows the sign's second image";
    StepTo(view, {15, 15, 2});
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"in", "in"}));

    // The car carries the camera without the navigation's notice; its ticks test the areas all the same.
    view.SetNavigationMode(NavigationMode::SimulateCar);
    for (const Point3d& place : {Point3d(40, 15, 2), Point3d(15, 15, 2)}) {
        view.SetCameraPosition(place);
        clock.Advance(2);
        for (int tick = 0; tick < 10; ++tick) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            view.OnTimer();
        }
        ASSERT_TRUE(view.IsDriving());
        EXPECT_NEAR(view.position.x, place.x, 1.0) << "the car went where the camera was put";
    }
    EXPECT_EQ(EventLog().size(), 3u);

    // The vehicle engine reports a crash: the areas where the car is are tested with it.
    auto& engine = dynamic_cast<RolvexIface&>(*PhysicsEnginePtr::Instance().Get());
    ASSERT_TRUE(engine.hooks.reportCrash);
    engine.hooks.reportCrash(50);
    EXPECT_EQ(EventLog().size(), 3u) << "too weak for the area";
    engine.hooks.reportCrash(200);
    EXPECT_EQ(EventLog().back(), "crash");
    view.SetNavigationMode(NavigationMode::Walk);

    // Applying the settings reads the area files again: now only the end is there.
    Set("control.area_definition_files", folder.Write("b.are", end.Bytes()));
    ASSERT_EQ(AreaManager::Instance().Areas().size(), 1u);

    // The exit waits for its sound, which the view without sound does not play, and looks again a moment later.
    StepTo(view, {65, 15, 2});
    EXPECT_FALSE(MerivoStatus::Instance().Exiting());
    RunLoop(0.3);
    EXPECT_TRUE(MerivoStatus::Instance().Exiting());
    EXPECT_TRUE(scenario->Exiting());
    EXPECT_TRUE(view.navigationLocked) << "the exit asked for the lock";
    EXPECT_TRUE(host.mainWindowDisabled) << "the main window takes no more input";
    const std::vector<std::string> log = EventLog();
    ASSERT_EQ(log.size(), 7u);
    EXPECT_TRUE(log[4].starts_with("#FUEL#: ")) << log[4];
    EXPECT_EQ(log[5], "#EXITREASON# done");
    EXPECT_EQ(log[6], "#EXIT#");

    // From now on nothing steps and no area is tested; the program ends from a timer, and its exit writes no more.
    view.SetNavigationMode(NavigationMode::SimulateCar);
    EXPECT_FALSE(view.IsDriving());
    StepTo(view, {15, 15, 2});
    scenario->WriteFinalLog();
    EXPECT_EQ(EventLog().size(), 7u);
    EXPECT_FALSE(host.quit) << "the program waits before it ends";
}

TEST_F(ScenarioInView, AnAreasWeatherStartsAndStopsTheShower) {
    AddGround(500, 0);
    View& view = Open();
    Look({0, 0, 2}, {0, 10, 2});
    view.Notify(&ViewFeature::OnStarted);
    ASSERT_TRUE(view.precipitation);
    const auto& setWeather = MerivoStatus::Instance().hooks.setWeather;
    ASSERT_TRUE(setWeather);
    setWeather("Rain");
    EXPECT_TRUE(view.precipitation->IsOn(RainFall::Kind::Rain));
    setWeather("Snow");
    EXPECT_TRUE(view.precipitation->IsOn(RainFall::Kind::Snow));
    setWeather("None");
    EXPECT_FALSE(view.precipitation->IsEnabled());
    // The menu stopped it, yet the area asks for it again: the settings have not changed, the weather has.
    setWeather("Snow");
    view.precipitation->Toggle(RainFall::Kind::Snow);
    EXPECT_FALSE(view.precipitation->IsEnabled());
    setWeather("Snow");
    EXPECT_TRUE(view.precipitation->IsOn(RainFall::Kind::Snow));
}

} // namespace
} // namespace ZanLib::Testing
