#include "Config/Settings.h"
#include "Sc/Model/SCFile.h"
#include "Support/Ratio.h"
#include "Support/VirtualDisplay.h"
#include "ZanSC/View/Shadows/ShadowMap.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"
#include "ZanSC/View/Weather/RainFall.h"
#include "ZanSC/View/Window/GL.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

// Frames of the sample scene with the simulated sky and with shadows, against the same frames with both off.

namespace ZanLib::Bench {
namespace {

constexpr int kFrames = 12;

/// The sample scene in a window of the benchmark's own display, or nothing when the build wrote no sample.
View* SampleView() {
    static const Testing::VirtualDisplay display;
    static View* const view = []() -> View* {
        if (!std::filesystem::exists(SC_SAMPLE_SCENE))
            return nullptr;
        Settings().SetInt("general.win_width", 1024);
        Settings().SetInt("general.win_height", 576);
        Settings().SetValue("lighting.sunlight_time", "2024-06-21 15:00");
        Settings().SetValue("rendering.shadows_texture_size", "4096");
        SCFile& model = SCFile::Default();
        if (!model.Read(SC_SAMPLE_SCENE))
            return nullptr;
        model.Prepare();
        View::StartUp(ConfiguredGroundSquares());
        return theView;
    }();
    return view;
}

/// Looking over the valley from near its south-west corner, as a walker would.
void LookOverTheValley(View& view) {
    view.position = {300, 250, view.map->InterpolateZ({300, 250, 1000}) + 30};
    view.direction = Point3d(300, 350, -30).Normalized();
    view.DirectionToAngles();
    view.moving = false;
    view.standingStill = true;
}

/// A shower in full fall: every layer of the column has filled, as after some seconds of rain.
void SetRain(View& view, bool on) {
    RainFall& rain = *view.precipitation;
    if (!on) {
        rain.Stop();
        return;
    }
    if (rain.IsEnabled())
        return;
    for (const char* key :
         {"weather.rain_fadein_time", "weather.rain_fog_fadein_time", "weather.rain_light_fadein_time"})
        Settings().SetValue(key, "0.01");
    Settings().SetValue("weather.rain_mode", "Rain");
    rain.ReadSettings(3, false);
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(9))
        view.Redraw();
}

enum class Scene { Plain, Sky, Shadows, Rain };

double FrameSeconds(Scene scene) {
    View* found = SampleView();
    if (!found)
        return 1;
    View& view = *found;
    view.InitLighting(scene == Scene::Sky);
    view.shadows = scene == Scene::Shadows;
    LookOverTheValley(view);
    SetRain(view, scene == Scene::Rain);
    view.MarkAllChanged();
    view.Redraw();
    if (scene == Scene::Shadows) {
        view.RenderShadowMap(true);
        view.Redraw();
    }
    glFinish();
    const double seconds = Seconds([&] {
                               for (int frame = 0; frame < kFrames; ++frame) {
                                   view.Redraw();
                                   glFinish();
                               }
                           }) /
                           kFrames;
    const char* names[] = {"plain", "sky with clouds", "shadows at rest", "rain"};
    std::printf("%s: %.2f ms a frame\n", names[int(scene)], 1000 * seconds);
    return seconds;
}

const Ratio kSky(
    "Sample frame with the simulated sky and clouds / with all off", 1.3, [] { return FrameSeconds(Scene::Sky); },
    [] { return FrameSeconds(Scene::Plain); });
const Ratio kRain(
    "Sample frame in rain / with all off", 1.5, [] { return FrameSeconds(Scene::Rain); },
    [] { return FrameSeconds(Scene::Plain); });
const Ratio kShadows(
    "Sample frame with shadows at rest / with all off", 2.5, [] { return FrameSeconds(Scene::Shadows); },
    [] { return FrameSeconds(Scene::Plain); });

} // namespace
} // namespace ZanLib::Bench
