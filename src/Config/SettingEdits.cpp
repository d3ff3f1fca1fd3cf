/*
 * Notes when the user edits the camera's viewpoint or target.
 */
#include "Config/SettingEdits.h"

#include "Config/ConfigBase.h"
#include "Config/ZanSCConfiguration.h"
#include "Zan/CaseFolding.h"

namespace ZanLib {

void OnSettingEdited(ZanSCConfiguration& settings, const Config::Base& record, int keyIndex) {
    // The index is checked before the key is fetched, so -1 or an index past the last key does
    // nothing.
    if (std::string_view(record.GetDisplayName()) != "control" || keyIndex < 0 ||
        keyIndex >= static_cast<int>(record.GetKeys().Amount()))
        return;
    const std::string_view key = record.GetKeyAt(keyIndex).View();
    if (key == "viewpoint" || key == "lookat")
        settings.viewpointEdited = true;
}

} // namespace ZanLib
