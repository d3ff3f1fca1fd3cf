/*
 * Switches the language of the interface and stores the choice. RememberLanguage writes what
 * Translator reports as current, so it belongs after a successful SetLanguage.
 */
#include "Config/Language.h"

#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/Registry.h"
#include "General/Translator.h"
#include "Zan/CaseFolding.h"

namespace ZanLib {
namespace {

std::function<void()> g_listener;

} // namespace

bool SetLanguage(std::string_view name) {
    // Tested before anything changes: a refused name keeps the old language and does not run the
    // listener.
    if (!name.empty() && !EqualsAsciiNoCase(name, "English") && !Translator::HasLanguage(name)) {
        MessageBoxOkF({}, Tr("The catalogue containing the translations into %s is not available."),
                      String(name).CStr());
        return false;
    }
    Translator::SetLanguage(name);
    if (g_listener)
        g_listener();
    return true;
}

bool RememberLanguage() {
    return WinRegistryWriteString("HKCU", GetRegistryBase(), "Language", Translator::CurrentDomain());
}

// There is one listener; a new one replaces it.
void SetLanguageListener(std::function<void()> listener) {
    g_listener = std::move(listener);
}

} // namespace ZanLib
