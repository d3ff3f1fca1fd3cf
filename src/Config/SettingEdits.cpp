#include "Config/SettingEdits.h"

#include "Config/ConfigBase.h"
#include "Config/ZanSCConfiguration.h"
#include "Zan/CaseFolding.h"

namespace ZanLib {

std::optional<String> ChooseYesNo(const String& value, void* /*parent*/, Config& /*store*/, Config::Base* /*record*/) {
    // The store is a reference here, so there is always one.
    return String(EqualsAsciiNoCase(value.View(), "yes") ? "no" : "yes");
}

void OnSettingEdited(ZanSCConfiguration& settings, const Config::Base& record, int keyIndex) {
    if (std::string_view(record.GetDisplayName()) != "control" || keyIndex < 0 ||
        keyIndex >= static_cast<int>(record.GetKeys().Amount()))
        return;
    const std::string_view key = record.GetKeyAt(keyIndex).View();
    if (key == "viewpoint" || key == "lookat")
        settings.viewpointEdited = true;
}

} // namespace ZanLib
