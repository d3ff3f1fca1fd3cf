#pragma once

#include "Config/ZanSCConfiguration.h"

namespace ZanLib {

/// The program's settings. They hold the defaults until `StartSettings` has run. Main thread only.
///
///     if (Settings().GetBool("rendering.shadows"))
///         size = Settings().GetInt("rendering.shadows_texture_size");
[[nodiscard]] ZanSCConfiguration& Settings();

/// Looks for the extensions marker, builds the schema and the sections and loads the default file. For start-up, once
/// the run mode and the hooks are settled.
void StartSettings();

/// Tells when to read again what was derived from the program's settings:
///
///     if (m_settingsWatch.Changed())
///         m_density = Settings().GetDouble("weather.rain_density");
class SettingsWatch {
public:
    /// True at the first call, and whenever any setting has changed since the call before.
    [[nodiscard]] bool Changed();

private:
    std::uint32_t m_seenCount = 0;
};

} // namespace ZanLib
