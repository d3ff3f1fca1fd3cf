#pragma once

namespace ZanLib::Testing {

/// Keeps the OpenGL driver modules that are loaded now in memory until the process ends. The driver is unloaded when
/// the last window goes, and the leak checker then finds what it still held without being able to name the module;
/// pinned, that memory stays reachable from the driver's own data.
void KeepGraphicsDriverLoaded();

} // namespace ZanLib::Testing
