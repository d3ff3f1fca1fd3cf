/*
 * Walks the loaded modules and pins those whose path looks like a Mesa OpenGL driver.
 */
#include "Support/GraphicsDriver.h"

#include <dlfcn.h>
#include <link.h>

#include <string_view>

namespace ZanLib::Testing {

namespace {

bool IsDriverModule(std::string_view path) {
    return path.find("_dri.so") != std::string_view::npos || path.find("libgallium") != std::string_view::npos ||
           path.find("libGLX_mesa") != std::string_view::npos;
}

int PinIfDriver(dl_phdr_info* info, size_t, void*) {
    // RTLD_NOLOAD only touches a module already in memory; RTLD_NODELETE keeps it there after its
    // last close.
    if (info->dlpi_name != nullptr && IsDriverModule(info->dlpi_name))
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    // Zero lets the walk go on.
    return 0;
}

} // namespace

void KeepGraphicsDriverLoaded() {
    dl_iterate_phdr(PinIfDriver, nullptr);
}

} // namespace ZanLib::Testing
