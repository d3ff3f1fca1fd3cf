/*
 * Holds one record of what the driver offers, which LoadGLExtensions fills and GetGLExtensions
 * hands out. The driver's texts come through DriverText, which gives an empty text while there is
 * no window, so a question asked too early finds no extension and version 0.0.
 */
#include "ZanSC/View/Window/GLExtensions.h"

#include "Config/Pieces.h"
#include "General/DebugLog.h"
#include "Zan/CaseFolding.h"
#include "ZanSC/View/Window/DriverBlocklist.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/RenderWindow.h"

#include <cstdio>

namespace ZanLib {

namespace {

GLExtensions extensions;
bool driverNeedsWorkaround = false;

const char* DriverText(GLenum name) {
    const GLubyte* text = IsViewWindowCreated() ? glGetString(name) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

bool HasGLVersion(int major, int minor) {
    std::pair<int, int> version;
    std::sscanf(DriverText(GL_VERSION), "%d.%d", &version.first, &version.second);
    return version >= std::pair(major, minor);
}

} // namespace

const GLExtensions& GetGLExtensions() {
    return extensions;
}

void LoadGLExtensions() {
    for (const char* name : {"GL_EXT_bgra", "GL_ARB_multitexture", "GL_EXT_texture_cube_map"})
        if (!HasGLExtension(name))
            std::printf("I require the %s OpenGL extension to work.\n", name);

    extensions = {
        .multitexture = HasGLVersion(1, 3),
        .bufferObjects = HasGLVersion(1, 5),
        .framebufferObjects = HasGLVersion(3, 0) || HasGLExtension("GL_ARB_framebuffer_object"),
        .shaders = HasGLVersion(2, 0),
    };

    // The buffer objects' users ask the list themselves; this only tells why they stay unused.
    if (Blacklist::Instance().IsBlacklisted("VBO"))
        DebugLogWrite(
            "WARNING: not using GL_ARB_vertex_buffer_object extension because graphics card is blacklisted!\n");

    // The blank is part of the test, so a longer name that merely begins with these letters does
    // not count.
    driverNeedsWorkaround = EqualsAsciiNoCase(std::string_view(DriverText(GL_VENDOR)).substr(0, 4), "ATI ");
    if (driverNeedsWorkaround)
        DebugLogWrite("ATI driver bug workaround enabled!\n");
}

const char* GetGLExtensionsString() {
    return DriverText(GL_EXTENSIONS);
}

bool HasGLExtension(std::string_view name) {
    // Whole names are compared, since a plain search for "GL_EXT_texture" would also succeed
    // inside "GL_EXT_texture_cube_map".
    for (std::string_view rest = GetGLExtensionsString(); !rest.empty();)
        if (EqualsAsciiNoCase(TakePiece(rest, " "), name))
            return true;
    return false;
}

void RunDriverWorkaround() {
    if (driverNeedsWorkaround)
        glDeleteLists(glGenLists(1), 1);
}

GraphicsInfo QueryGraphicsInfo() {
    GraphicsInfo info{DriverText(GL_VERSION), DriverText(GL_VENDOR), DriverText(GL_RENDERER), GetGLExtensionsString()};
    // DriverText checks for a window itself, but this direct call needs its own check.
    if (IsViewWindowCreated())
        glGetIntegerv(GL_DEPTH_BITS, &info.depthBits);
    return info;
}

} // namespace ZanLib
