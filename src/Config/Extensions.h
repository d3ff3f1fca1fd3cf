#pragma once

#include <string_view>

namespace ZanLib {

/// Whether extension keys are saved and shown, and the viewer's settings get a TrafficSimulation section when their
/// sections are next created. Off at start. Main thread only.
[[nodiscard]] bool ExtensionsEnabled();
void SetExtensionsEnabled(bool enabled);

/// Switches the extensions on if the marker file "sc-extensions.ini" lies in `folder`.
void DetectExtensions(std::string_view folder);

} // namespace ZanLib
