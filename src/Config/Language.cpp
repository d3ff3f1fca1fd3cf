#include "Config/Language.h"

#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/Registry.h"
#include "General/Translator.h"
#include "Zan/CaseFolding.h"

namespace ZanLib {

bool SetLanguage(std::string_view name) {
    if (!name.empty() && !EqualsAsciiNoCase(name, "English") && !Translator::HasLanguage(name)) {
        MessageBoxOkF({}, Tr("The catalogue containing the translations into %s is not available."),
                      String(name).CStr());
        return false;
    }
    Translator::SetLanguage(name);
    return true;
}

bool RememberLanguage() {
    return WinRegistryWriteString("HKCU", GetRegistryBase(), "Language", Translator::CurrentDomain());
}

} // namespace ZanLib
