#pragma once

#include "Config/Config.h"

// What the viewer's settings do when the editor changes them; it needs no window.

namespace ZanLib {

class ZanSCConfiguration;

/// Tells the settings that the user has typed a new viewpoint, when `keyIndex` of `record` is "viewpoint" or "lookat"
/// of the control section, so that Apply keeps it instead of writing the camera over it.
void OnSettingEdited(ZanSCConfiguration& settings, const Config::Base& record, int keyIndex);

} // namespace ZanLib
