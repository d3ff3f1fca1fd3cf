#pragma once

#include "Config/Config.h"

// Small pieces of the settings editor that need no window.

namespace ZanLib {

class ZanSCConfiguration;

/// The chooser of every yes/no key: "no" for "yes" in any letter case, else "yes". Without a store it gives the empty
/// text.
std::optional<String> ChooseYesNo(const String& value, void* parent, Config& store, Config::Base* record);

/// Tells the settings that the user has typed a new viewpoint, when `keyIndex` of `record` is "viewpoint" or "lookat"
/// of the control section, so that Apply keeps it instead of writing the camera over it.
void OnSettingEdited(ZanSCConfiguration& settings, const Config::Base& record, int keyIndex);

} // namespace ZanLib
