#pragma once

#include "ZanSC/View/ViewHost.h"

#include <string_view>

namespace ZanLib {

/// What the driver offers. All is false until a window has been made.
struct GLExtensions {
    bool multitexture = false;
    bool bufferObjects = false;
    bool framebufferObjects = false;
    bool shaders = false;
};

[[nodiscard]] const GLExtensions& GetGLExtensions();

/// Asks the current context, and names on standard output what we need and it lacks.
void LoadGLExtensions();

/// The extensions' names, separated by blanks. Empty while there is no window.
[[nodiscard]] const char* GetGLExtensionsString();

/// Empty while there is no window.
[[nodiscard]] GraphicsInfo QueryGraphicsInfo();

/// In any letter case.
[[nodiscard]] bool HasGLExtension(std::string_view name);

/// Goes between the steps of a frame. It does nothing but on drivers that lose their state without it.
void RunDriverWorkaround();

} // namespace ZanLib
