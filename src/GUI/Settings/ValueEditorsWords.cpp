/*
 * Edits settings that take one word out of a list, and holds list helpers that the dialog-based
 * editors use too. The Cycle and Toggle functions step to another word at once, while the Popup
 * functions show the list and keep the old value if nothing is picked. Most are one-line bindings
 * of a word table to NextWord or Popup. Some also leave a mark for later work, such as a pending
 * scene rebuild or changed antialiasing, or show a restart note.
 */
#include "GUI/Settings/ValueEditors.h"

#include "Config/ZanSCConfiguration.h"
#include "GUI/Kit/PopupChooser.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Settings/CityTable.h"
#include "GUI/Settings/ModelChoices.h"
#include "General/MessageBox.h"
#include "General/Prompts.h"
#include "General/Translator.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"

#include <QWidget>

#include <array>
#include <span>
#include <string>
#include <vector>

namespace ZanLib {
namespace {

using Words = std::span<const char* const>;

// The order in these tables is the order in which the Cycle functions step, and the first word is
// where an unknown value lands. With two words, stepping is a toggle.
constexpr std::array<const char*, 2> kYesNo = {"yes", "no"};
constexpr std::array<const char*, 4> kFogModes = {"none", "linear", "exponential", "exponential2"};
constexpr std::array<const char*, 3> kFollowGround = {"no", "yes", "razor"};
constexpr std::array<const char*, 9> kNavigationModes = {"fly", "walk",    "drive", "simulatecar", "turn",
                                                         "pan", "examine", "orbit", "drag"};
constexpr std::array<const char*, 2> kFiltering = {"linear", "nearest"};
constexpr std::array<const char*, 5> kMouseCursors = {"Arrow", "Four-way arrow", "Crosshair", "None", "Full crosshair"};
constexpr std::array<const char*, 3> kRainModes = {"None", "Rain", "Snow"};
// Shared by the sample count, antialiasing and anisotropy editors, so a change here reaches all of
// them.
constexpr std::array<const char*, 5> kSampleCounts = {"no", "2x", "4x", "8x", "16x"};
// The empty last word is reached by cycling on from "pbuffer", but the popup leaves it out. It has
// to stay last, because PopupShadowMethod takes just the first three.
constexpr std::array<const char*, 4> kShadowMethods = {"fbo", "framebuffer", "pbuffer", ""};
constexpr std::array<const char*, 5> kVehicleTypes = {"sedan", "station wagon", "van", "bus", "truck"};
constexpr std::array<const char*, 7> kTextureSizes = {"1x1",     "0.5x0.5", "0.25x0.25", "1024x1024",
                                                      "512x512", "256x256", "128x128"};

constexpr const char* kRestartTitle = "Restart needed";
constexpr const char* kRestartNote = "Note: You need to restart the viewer in\norder for this setting to take effect.";

// Finds the value without regard to case and returns the word after it, wrapping at the end:
// "Exponential2" is index 3 of 4 fog modes, and (3 + 1) % 4 = 0 gives "none". A value not in the
// list gives the first word, so the list must not be empty.
String NextWord(const String& value, Words words) {
    for (std::size_t i = 0; i < words.size(); ++i)
        if (value.Equals(words[i], Case::Ignore))
            return words[(i + 1) % words.size()];
    return words.front();
}

// Returns the entry from `words` itself, so the stored text does not depend on whether the list
// was shown translated. Pass false for `translate` when the entries are data and not message ids.
std::optional<String> Popup(const std::vector<std::string>& words, const String& value, void* parent,
                            bool translate = true) {
    const int chosen = ChooseFromList(words, value.View(), static_cast<QWidget*>(parent), translate);
    // A negative index means that nothing was picked.
    if (chosen < 0)
        return value;
    return String(words[static_cast<std::size_t>(chosen)]);
}

// Copies a fixed word table into the type the other overload takes, leaving translation on.
std::optional<String> Popup(Words words, const String& value, void* parent) {
    return Popup(std::vector<std::string>(words.begin(), words.end()), value, parent);
}

// Gives null when the store is some other kind of Config, so callers have to check.
ZanSCConfiguration* Viewer(Config& store) {
    return dynamic_cast<ZanSCConfiguration*>(&store);
}

// Does nothing for a store that is not a ZanSCConfiguration.
void NoteAntialiasingChange(Config& store) {
    if (ZanSCConfiguration* settings = Viewer(store))
        settings->antialiasingChanged = true;
}

void ShowRestartBox(bool translated) {
    TitledMessageBox(translated ? Tr(kRestartNote) : kRestartNote, translated ? Tr(kRestartTitle) : kRestartTitle);
}

std::vector<std::string> Texts(const Array<String>& texts) {
    std::vector<std::string> result;
    for (const String& text : texts)
        result.emplace_back(text.View());
    return result;
}

} // namespace

// Keeps one entry per material in index order, with empty and repeated names left in, so a
// position in the result is also the material's index.
std::vector<std::string> MaterialNames(const SCFile& model) {
    std::vector<std::string> names;
    names.reserve(model.GetMaterialCount());
    for (uint32_t i = 0; i < model.GetMaterialCount(); ++i)
        names.emplace_back(model.GetMaterial(static_cast<int32_t>(i)).name.View());
    return names;
}

// Asks through Prompts instead of opening a dialog itself. A value not among the entries starts
// with nothing selected, and a refused question or an empty selection returns the value as it was.
String ChooseOneOf(const String& value, std::string_view title, std::vector<std::string> entries) {
    // The entries are moved into the question, so everything below has to read them from there.
    ListQuestion question{.title = std::string(title), .entries = std::move(entries)};
    const auto current = std::ranges::find(question.entries, value.View());
    if (current != question.entries.end())
        question.selected.push_back(static_cast<std::size_t>(current - question.entries.begin()));
    if (!Prompts::Current().AskList(question) || question.selected.empty())
        return value;
    // The same vector carries the starting selection in and the answer out; if it holds several
    // positions, the last one counts.
    return String(question.entries[question.selected.back()]);
}

// A view can exist without a map, so both are tested. The caller only borrows the pointer and must
// cope with null.
const SCFile* LoadedModel() {
    return theView && theView->map ? theView->map : nullptr;
}

// clang-format off
std::optional<String> ToggleYesNo(const String& value, void*, Config&, Config::Base*) { return NextWord(value, kYesNo); }
std::optional<String> CycleFogMode(const String& value, void*, Config&, Config::Base*) { return NextWord(value, kFogModes); }
std::optional<String> CycleFollowGround(const String& value, void*, Config&, Config::Base*) { return NextWord(value, kFollowGround); }
// Goes from "fly" to "walk" and so on, and from "drag" back to "fly".
std::optional<String> CycleNavigationMode(const String& value, void*, Config&, Config::Base*) { return NextWord(value, kNavigationModes); }
std::optional<String> CycleFiltering(const String& value, void*, Config&, Config::Base*) { return NextWord(value, kFiltering); }
std::optional<String> CycleMouseCursor(const String& value, void*, Config&, Config::Base*) { return NextWord(value, kMouseCursors); }
std::optional<String> CycleRainMode(const String& value, void*, Config&, Config::Base*) { return NextWord(value, kRainModes); }
std::optional<String> CycleSpeedUnit(const String& value, void*, Config&, Config::Base*) { return NextWord(value, kSpeedUnits); }
std::optional<String> CycleSampleCount(const String& value, void*, Config&, Config::Base*) { return NextWord(value, kSampleCounts); }
std::optional<String> CycleVehicleType(const String& value, void*, Config&, Config::Base*) { return NextWord(value, kVehicleTypes); }
// clang-format on

std::optional<String> CycleShadowMethod(const String& value, void*, Config&, Config::Base*) {
    // The empty word is one of the list, but an empty value starts it again like an unknown one.
    return value.View().empty() ? String(kShadowMethods.front()) : NextWord(value, kShadowMethods);
}

// Sets the mark on each call, then steps as for sample counts: "16x" is followed by "no".
std::optional<String> CycleAntialiasing(const String& value, void* parent, Config& store, Config::Base* record) {
    NoteAntialiasingChange(store);
    return CycleSampleCount(value, parent, store, record);
}

// Steps through the same words as antialiasing but does not set antialiasingChanged.
std::optional<String> CycleAnisotropy(const String& value, void* parent, Config& store, Config::Base* record) {
    return CycleSampleCount(value, parent, store, record);
}

// Uses IsYes and not the word table, so whatever IsYes does not accept turns into "yes". The flag
// only records that a rebuild is due; nothing is rebuilt here.
std::optional<String> ToggleYesNoRebuild(const String& value, void*, Config&, Config::Base*) {
    sceneRebuildPending = true;
    return String(IsYes(value) ? "no" : "yes");
}

// Shows the translated restart note before the new value is returned. Anything that does not equal
// "yes" becomes "yes".
std::optional<String> ToggleStereo(const String& value, void*, Config&, Config::Base*) {
    ShowRestartBox(true);
    return String(value == "yes" ? "no" : "yes");
}

// clang-format off
std::optional<String> PopupYesNo(const String& value, void* parent, Config&, Config::Base*) { return Popup(kYesNo, value, parent); }
std::optional<String> PopupFogMode(const String& value, void* parent, Config&, Config::Base*) { return Popup(kFogModes, value, parent); }
std::optional<String> PopupFollowGround(const String& value, void* parent, Config&, Config::Base*) { return Popup(kFollowGround, value, parent); }
std::optional<String> PopupNavigationMode(const String& value, void* parent, Config&, Config::Base*) { return Popup(kNavigationModes, value, parent); }
std::optional<String> PopupFiltering(const String& value, void* parent, Config&, Config::Base*) { return Popup(kFiltering, value, parent); }
std::optional<String> PopupMouseCursor(const String& value, void* parent, Config&, Config::Base*) { return Popup(kMouseCursors, value, parent); }
std::optional<String> PopupRainMode(const String& value, void* parent, Config&, Config::Base*) { return Popup(kRainModes, value, parent); }
std::optional<String> PopupSpeedUnit(const String& value, void* parent, Config&, Config::Base*) { return Popup(kSpeedUnits, value, parent); }
std::optional<String> PopupSampleCount(const String& value, void* parent, Config&, Config::Base*) { return Popup(kSampleCounts, value, parent); }
// Offers the sample counts, the same list that CycleAnisotropy steps through.
std::optional<String> PopupAnisotropy(const String& value, void* parent, Config&, Config::Base*) { return Popup(kSampleCounts, value, parent); }
std::optional<String> PopupVehicleType(const String& value, void* parent, Config&, Config::Base*) { return Popup(kVehicleTypes, value, parent); }
std::optional<String> PopupTextureSize(const String& value, void* parent, Config&, Config::Base*) { return Popup(kTextureSizes, value, parent); }
// clang-format on

std::optional<String> PopupShadowMethod(const String& value, void* parent, Config&, Config::Base*) {
    // Leaves out the empty fourth word, which would show as a blank entry.
    return Popup(Words(kShadowMethods).first(3), value, parent);
}

std::optional<String> PopupAntialiasing(const String& value, void* parent, Config& store, Config::Base*) {
    // Marked before the popup opens, so the mark stands even if the user then picks nothing.
    NoteAntialiasingChange(store);
    return Popup(kSampleCounts, value, parent);
}

std::optional<String> PopupYesNoRebuild(const String& value, void* parent, Config&, Config::Base*) {
    std::optional<String> chosen = Popup(kYesNo, value, parent);
    // Set once the popup has closed, whatever came of it, so a cancelled popup also leaves a
    // rebuild pending.
    sceneRebuildPending = true;
    return chosen;
}

std::optional<String> PopupStereo(const String& value, void* parent, Config&, Config::Base*) {
    std::optional<String> chosen = Popup(kYesNo, value, parent);
    // Comes after the choice and also when the value stays the same. Unlike in ToggleStereo, the
    // text is shown untranslated.
    ShowRestartBox(false);
    return chosen;
}

std::optional<String> PopupMaterial(const String& value, void* parent, Config&, Config::Base*) {
    const SCFile* model = LoadedModel();
    if (!model)
        return value;
    // Model text is shown as it stands, never as a message id.
    return Popup(MaterialNames(*model), value, parent, false);
}

std::optional<String> PopupCity(const String& value, void* parent, Config&, Config::Base*) {
    if (!theView)
        return value;
    // City names are data from the table, so they are shown without translation.
    return Popup(CityNames(ReadCityTable()), value, parent, false);
}

std::optional<String> PopupLanguage(const String& value, void* parent, Config&, Config::Base*) {
    Array<String> codes;
    // The codes fill the list as they are, and the picked code is itself the new value.
    Translator::ListLanguages(codes);
    return Popup(Texts(codes), value, parent, false);
}

// The styles to offer come from the settings object, so with another kind of store there is no
// list and the value is kept.
std::optional<String> PopupStyle(const String& value, void* parent, Config& store, Config::Base*) {
    const ZanSCConfiguration* settings = Viewer(store);
    if (!settings)
        return value;
    return Popup(Texts(settings->ListStyles()), value, parent, false);
}

} // namespace ZanLib
