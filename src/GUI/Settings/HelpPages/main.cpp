// Writes the help pages of the settings sections into the folder given as its argument: one page per section, a
// heading per key with how the settings editor edits it and the key's default.

#include "Config/ZanSCConfiguration.h"
#include "GUI/Settings/SettingsSchema.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace ZanLib {
namespace {

// Begins with a space because KeyDescription appends it straight after the full stop that closes
// the list of words.
constexpr std::string_view kCycleEnd = " Opening the value gives the next one; a right click offers them all.";
// The leading space serves rows that append this after the cycle ending. A row that uses it as
// `after` beside a plain `text` must drop that space with substr(1), since KeyDescription then
// puts in one of its own.
constexpr std::string_view kRestart = " The viewer must be restarted for a change to take effect.";

// A row takes one of two shapes: a finished `text`, or the bare words in `cycle`, which
// KeyDescription wraps in a common sentence. Once `cycle` is filled, `text` is ignored, so a row
// should fill just one of them.
struct EditorText {
    ValueEditor editor;
    std::string_view text;
    std::string_view cycle = {}; ///< For a cycling editor: its words, before the common ending.
    std::string_view after = {}; ///< Said after the common ending.
};

// The fallback of KeyDescription, so a key with an editor that has no row still gets a sentence on
// its page.
const std::string kTyped = "Typed as text in the settings editor.";

// How each editor is described; a key whose editor is not here is described as typed.
const EditorText kEditorTexts[] = {
    {ToggleYesNo,
     "A switch: <code>yes</code> or <code>no</code>. Opening the value flips it; a right click offers both."},
    {ToggleYesNoRebuild,
     "A switch: <code>yes</code> or <code>no</code>. A change rebuilds the scene when the settings are applied."},
    {ToggleStereo, "A switch: <code>yes</code> or <code>no</code>.", {}, kRestart.substr(1)},
    {CycleNavigationMode,
     {},
     "<code>fly</code>, <code>walk</code>, <code>drive</code>, <code>simulatecar</code>, <code>turn</code>, "
     "<code>pan</code>, <code>examine</code>, <code>orbit</code>, <code>drag</code>"},
    {CycleFollowGround, {}, "<code>no</code>, <code>yes</code>, <code>razor</code>"},
    {CycleFogMode, {}, "<code>none</code>, <code>linear</code>, <code>exponential</code>, <code>exponential2</code>"},
    {CycleFiltering, {}, "<code>linear</code>, <code>nearest</code>"},
    {CycleSpeedUnit, {}, "<code>km/h</code>, <code>mph</code>, <code>knots</code>, <code>m/s</code>"},
    {CycleShadowMethod,
     {},
     "<code>fbo</code>, <code>framebuffer</code>, <code>pbuffer</code>, (empty: chosen by the viewer)"},
    {CycleRainMode, {}, "<code>None</code>, <code>Rain</code>, <code>Snow</code>"},
    {CycleMouseCursor,
     {},
     "<code>Arrow</code>, <code>Four-way arrow</code>, <code>Crosshair</code>, <code>None</code>, "
     "<code>Full crosshair</code>"},
    {CycleVehicleType,
     {},
     "<code>sedan</code>, <code>station wagon</code>, <code>van</code>, <code>bus</code>, <code>truck</code>"},
    {CycleAnisotropy, {}, "<code>no</code>, <code>2x</code>, <code>4x</code>, <code>8x</code>, <code>16x</code>"},
    {CycleAntialiasing,
     {},
     "<code>no</code>, <code>2x</code>, <code>4x</code>, <code>8x</code>, <code>16x</code>",
     kRestart},
    {ChooseColor, "A colour: red, green, blue and, if given, alpha, each from 0 to 1, separated by commas. Opening the "
                  "value shows a colour chooser."},
    {ChooseFont, "A font: the name of its face followed by any of <code>&lt;B&gt;</code> (bold), "
                 "<code>&lt;I&gt;</code> (italic), <code>&lt;U&gt;</code> (underline) and <code>&lt;O&gt;</code> "
                 "(strike-out)."},
    {ChooseTextureSize, "How far textures are shrunk when they are loaded: a size in pixels such as "
                        "<code>512x512</code>, a fraction of their own size such as <code>0.5x0.5</code>, or "
                        "<code>no</code> to load them as they are."},
    {EnterRestartValue, "A number. The viewer must be restarted for a change to take effect."},
    {EnterRestartValueRebuild,
     "An angle in degrees. The viewer must be restarted for a change to take effect, and the scene is rebuilt."},
    {EnterSpeedReading, "A speed in metres per second, written as a number followed by <code>m/s</code>. The editor "
                        "shows it in the unit of the speedometer."},
    {ChooseShaderFile, "The file of a shader program."},
    {ChooseTrafficFiles, "A traffic model file."},
    {ChooseDashboardImage,
     "The name of an image file, looked for in the folders of the current style and the texture folders."},
    {ChooseStyle, "The name of a style, or Default."},
    {ChooseMovementPath, "The name of a movement path file."},
    {ChooseStartupModel, "The model that is opened when the viewer starts without one."},
    {ChooseStylesFolder, "The folder that holds the styles, one folder of textures each."},
    {EditTexturePaths, "Folders in which textures are looked for, separated by semicolons."},
    {EditSoundPaths, "Folders in which sounds are looked for, separated by semicolons."},
    {ChooseLanguage, "The language of the user interface. A change takes effect after a restart."},
    {ChooseCity, "The city whose place and time zone the sun position starts from."},
    {ChooseSoundConfigFiles, "Sound configuration files, separated by commas."},
    {ChooseAreaFiles, "Area definition files, separated by commas."},
    {ChooseAnimationFiles, "Animation files, separated by commas."},
    {ChooseGroups, "Names of groups of the model, separated by commas."},
};

// Keys whose editor is shared with keys of another meaning.
struct KeyText {
    // Compared whole and with case, so it must be spelled exactly as the key is in its section
    // table.
    std::string_view key;
    std::string_view text;
};

// One text for all keys that begin with "clip_plane_", so a further plane needs no row of its own.
constexpr std::string_view kClipPlane =
    "A plane that cuts the scene: <code>enabled=yes</code> or <code>no</code>, the <code>origin</code> as x, y and z, "
    "and the <code>rotation</code> as three angles, separated by semicolons.";

// Searched before the editor table. A key listed here therefore loses the general words of its
// editor, which would describe the wrong kind of value.
constexpr KeyText kKeyTexts[] = {
    {"ground_texture", "The name of the material of the ground plane."},
    {"sky_texture", "The name of the material of the sky."},
    {"offroad_roadmats", "Names of materials, separated by commas, that count as road for driving."},
    {"streetlight_element_materials", "Names of materials of the model, separated by commas."},
};

// The title and the opening words of each page.
struct PageText {
    // Must not be null: Page and main both follow it without a test. The section also supplies the
    // page's title, its file name and its keys.
    const SectionTable* section;
    // Goes into the page as it stands, as HTML, and is followed by the sentence that names the
    // section's header, so it should end as a full sentence.
    std::string_view opening;
};

// Drives the whole run: main writes one file for each row, so a section gets its page by being
// listed here. Two rows with the same helpPage would overwrite each other.
const PageText kPages[] = {
    {&ZanSCConfiguration::Control, "How the viewer starts, moves and responds."},
    {&ZanSCConfiguration::Dashboard, "The speedometer, compass and other displays over the view."},
    {&ZanSCConfiguration::General, "Windows, start-up and the startup model."},
    {&ZanSCConfiguration::Language, "The language of the user interface."},
    {&ZanSCConfiguration::Lighting, "The main light, the sun, street lights and headlights."},
    {&ZanSCConfiguration::Optimization, "What is left out of a frame to keep it fast, and the limits of searches."},
    {&ZanSCConfiguration::Paths, "The folders of textures, styles and sounds."},
    {&ZanSCConfiguration::Physics, "The simulated car."},
    {&ZanSCConfiguration::Rendering, "How the scene is drawn."},
    {&ZanSCConfiguration::TrafficSimulation, "The simulated traffic."},
    {&ZanSCConfiguration::Viewport, "Each viewport: its place in the window, its camera and the groups it shows."},
    {&ZanSCConfiguration::Weather, "Fog, rain and snow."},
};

// Goes from the most particular text to the most general: the clip plane prefix, then the key's
// own row, then the row of its editor, then the typed fallback. The first hit wins, so changing
// this order changes what shared editors say about their keys.
std::string KeyDescription(std::string_view key) {
    if (key.starts_with("clip_plane_"))
        return std::string(kClipPlane);
    for (const KeyText& entry : kKeyTexts)
        if (entry.key == key)
            return std::string(entry.text);
    // Editors are matched by comparing the value that the schema gives for the key with the one in
    // each row. The pages thus follow the schema: giving a key another editor there changes its
    // description here.
    const ValueEditor editor = FindValueEditor(key);
    for (const EditorText& entry : kEditorTexts) {
        if (entry.editor != editor)
            continue;
        // The separating space is added only when something follows, so a row without `after` ends
        // cleanly at its full stop.
        if (entry.cycle.empty())
            return std::string(entry.text) + (entry.after.empty() ? "" : " ") + std::string(entry.after);
        // For CycleFiltering this gives "One of: linear, nearest." with each word in code tags,
        // then the common ending. CycleAntialiasing also has `after`, so the restart sentence
        // comes last; it brings its own leading space, and none is added here.
        return "One of: " + std::string(entry.cycle) + "." + std::string(kCycleEnd) + std::string(entry.after);
    }
    return kTyped;
}

// Builds the page in memory as one string: a head and an opening paragraph, then a heading, a
// description and a default for each key, in the order of the section table. A section named
// "Paths" would get the title "Paths settings", used both for the window and for the top heading.
std::string Page(const PageText& page) {
    const SectionTable& section = *page.section;
    const std::string title = std::string(section.name) + " settings";
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + title +
                      "</title></head>\n<body>\n<h1>" + title + "</h1>\n<p>" + std::string(page.opening) +
                      " The section <code>" + section.header + "</code> of the settings file holds these keys.</p>\n";
    for (const KeyDefinition& key : section.keys) {
        // The key's name is also the heading's id, so a link to the page that ends in "#" and the
        // key opens at that key. Renaming a key moves its anchor too.
        out += "<h2 id=\"" + std::string(key.name) + "\">" + key.name + "</h2>\n<p>" + KeyDescription(key.name) +
               "</p>\n<p>Default: ";
        // Looks at the first character: a zero there means an empty default, which is written as
        // the plain word "empty" rather than as empty code tags. The pointer itself must not be
        // null.
        out += *key.defaultValue ? "<code>" + std::string(key.defaultValue) + "</code>" : std::string("empty");
        out += "</p>\n";
    }
    return out + "</body></html>\n";
}

} // namespace
} // namespace ZanLib

// Exits with 2 for a wrong call, 1 for a page that could not be written and 0 when each page is
// done, so a build step can tell them apart.
int main(int argc, char** argv) {
    // The program's own name counts as an argument, so a single folder makes 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Makes missing parent folders as well; a folder that is already there is no error, so the
    // pages can be written again over the old ones.
    std::filesystem::create_directories(folder);
    for (const ZanLib::PageText& page : ZanLib::kPages) {
        // Binary mode keeps the "\n" line ends as they are on each platform, so the same tables
        // give the same bytes.
        std::ofstream file(folder / page.section->helpPage, std::ios::binary);
        file << ZanLib::Page(page);
        // A stream that failed to open stays failed through the insertion, so this one test
        // catches that case too. The run stops at the first such page, and the pages written
        // before it stay.
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", (folder / page.section->helpPage).c_str());
            return 1;
        }
    }
    return 0;
}
