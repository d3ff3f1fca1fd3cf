#pragma once

#include "Config/Settings.h"
#include "General/DebugLog.h"

namespace ZanLib::Fuzzing {

/// Silences the debug log and gives the program the built-in settings, once for the process, as a reader that
/// consults the settings expects.
inline void UseQuietDefaults() {
    static const bool done = [] {
        g_DebugLog.mode = 0;
        Settings() = ZanSCConfiguration(ZanSCConfiguration::DefaultsOnly());
        return true;
    }();
    (void)done;
}

} // namespace ZanLib::Fuzzing
