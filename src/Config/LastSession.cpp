// A last-session file is a movement path followed by comment lines such as "; wireframe 1".

#include "Config/Pieces.h"
#include "Config/ZanSCConfiguration.h"
#include "Platform/TextMode.h"

#include <algorithm>

namespace ZanLib {
namespace {

constexpr int kDragMode = 10;

std::string AsSwitch(int number) {
    return number != 0 ? "yes" : "no";
}

// 2 gives "razor", 1 gives "yes" and any other number "no".
std::string AsGroundFollowing(int number) {
    return number == 2 ? "razor" : AsSwitch(number == 1);
}

/// The other modes are understood by their numbers.
std::string AsNavigationMode(int number) {
    return number == kDragMode ? "drag" : std::to_string(number);
}

// Ties a comment in the file to the setting it restores and to the function that turns its number
// into the setting's text.
struct Marker {
    std::string_view text;
    std::string_view path;
    std::string (*toValue)(int number);
};

constexpr std::string_view kWindowMarker = "; window position = ";

// The order of the rows counts, because RestoreSwitches stops at the first marker that the file
// lacks.
constexpr Marker kMarkers[] = {
    {"; wireframe ", "rendering.wireframe", AsSwitch},
    {"; showTextures ", "rendering.show_textures", AsSwitch},
    {"; showHorizon ", "rendering.show_horizon", AsSwitch}, // Must be there, though no setting takes it.
    {"; followGround ", "control.followground", AsGroundFollowing},
    {"; navigationMode ", "control.navigation_mode", AsNavigationMode},
    {"; legacyScapelorNavigation ", "control.alternative_navigation", AsSwitch},
};

/// The rest of the line after the first `marker`.
std::optional<std::string_view> TextAfter(std::string_view marker, std::string_view text) {
    // The marker is found anywhere in the text, not just at the start of a line.
    const size_t start = text.find(marker);
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start + marker.size());
    return TakePiece(text, "\n");
}

// "; window position = 10 20 800 600" sets x, y, width and height in that order. Four numbers need
// three blanks; with fewer, nothing is set.
bool RestoreWindow(Config& settings, std::string_view text) {
    std::optional<std::string_view> numbers = TextAfter(kWindowMarker, text);
    if (!numbers || std::ranges::count(*numbers, ' ') < 3)
        return false;
    // Each TakePiece removes the number it returns, so the paths must stand in the order of the
    // numbers.
    for (const char* path : {"general.win_x", "general.win_y", "general.win_width", "general.win_height"})
        settings.SetInt(path, ParseSettingInt(TakePiece(*numbers, " ")));
    return true;
}

void RestoreSwitches(Config& settings, std::string_view text) {
    for (const Marker& marker : kMarkers) {
        const std::optional<std::string_view> number = TextAfter(marker.text, text);
        // Settings from earlier rows stay restored.
        if (!number)
            return;
        settings.SetValue(marker.path, marker.toValue(ParseSettingInt(*number)));
    }
}

} // namespace

// Nothing is changed unless the feature is on and the camera can be read. Once it is, the camera
// is returned even if the window or the switches could not be restored.
std::optional<ZanSCConfiguration::LastCamera>
ZanSCConfiguration::RestoreLastSession(std::string_view path, const LastCameraReader& readCamera) {
    if (!IsFeatureEnabled("control.remember_last_session_viewpoint") || path.empty())
        return std::nullopt;
    const std::optional<LastCamera> camera = readCamera(path);
    if (!camera)
        return std::nullopt;

    SetValue("control.viewpoint", String::Formatted("rel:%s", FormatPoint3d(camera->location).CStr()), false);
    SetValue("control.lookat", FormatPoint3d(camera->lookAt), false);

    // An unreadable file counts as empty, which leaves just the camera restored.
    const std::string text = ReadTextFile(path).value_or("");
    // The switches depend on the window line: without it they are not looked for.
    if (RestoreWindow(*this, text))
        RestoreSwitches(*this, text);
    return camera;
}

} // namespace ZanLib
