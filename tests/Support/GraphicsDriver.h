#pragma once

namespace ZanLib::Testing {

/// Keeps every module that is loaded now, the OpenGL driver's among them, in memory until the process ends. The driver
/// is unloaded when the last window goes; the leak checker could then not name what it still held, and stumbles over
/// the thread-local storage that an unloaded module leaves behind.
void KeepGraphicsDriverLoaded();

} // namespace ZanLib::Testing
