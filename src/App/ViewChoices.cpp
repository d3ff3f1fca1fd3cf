/*
 * Builds the entries for styles and viewports from the settings and the view, and carries out the
 * choice of one. Both lists are made anew on each call, so a check mark tells the state at that
 * moment. A style is switched by its entry's text, a viewport by its index. The functions that use
 * `theView` ask `View::IsReady` first.
 */
#include "App/ViewChoices.h"

#include "Config/Settings.h"
#include "General/Progress.h"
#include "General/Translator.h"
#include "ZanSC/View/View.h"

namespace ZanLib {

namespace {

Check CheckOf(bool on) {
    return on ? Check::On : Check::Off;
}

} // namespace

std::vector<Choice> StyleChoices() {
    const String current = Settings().GetStyleName();
    std::vector<Choice> choices;
    bool first = true;
    for (const String& style : Settings().ListStyles()) {
        // The first is the default style, which an empty setting names too.
        const bool chosen =
            first ? ZanSCConfiguration::IsDefaultStyle(current) : style.Equals(current.View(), Case::Ignore);
        choices.push_back({std::string(style.View()), !first, CheckOf(chosen)});
        first = false;
    }
    return choices;
}

void SwitchStyle(std::size_t, const Choice& style) {
    if (Settings().SetStyle(style.text))
        ReloadAllTextures();
}

std::vector<Choice> ViewportChoices() {
    // Stays empty without a ready view, so `ListViewports` then gets no shown states.
    std::vector<bool> shown;
    if (View::IsReady())
        for (const Viewport& viewport : theView->viewports)
            shown.push_back(viewport.enabled);
    std::vector<Choice> choices;
    for (const ZanSCConfiguration::ViewportEntry& entry : Settings().ListViewports(shown))
        choices.push_back({std::string(entry.name.View()), false, CheckOf(entry.enabled)});
    return choices;
}

// Counts in the order of `theView->viewports`, in which `ViewportChoices` passes the shown states
// too. With three viewports, 0 to 2 switch one and 3 does nothing.
void ToggleViewport(std::size_t index, const Choice&) {
    if (!View::IsReady() || index >= theView->viewports.size())
        return;
    Viewport& viewport = theView->viewports[index];
    viewport.enabled = !viewport.enabled;
    // What each viewport sees decides which objects are drawn and whether they can share their lists.
    theView->Update(UpdateFlag::Geometry);
}

void ReloadAllTextures() {
    if (!View::IsReady())
        return;
    theView->ReloadMaterialTextures(nullptr);
}

} // namespace ZanLib
