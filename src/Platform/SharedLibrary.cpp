#include "Platform/SharedLibrary.h"

#include "Platform/PathResolver.h"
#include "Platform/Process.h"

#include <dlfcn.h>

namespace ZanLib {

SharedLibrary::SharedLibrary(const std::string& path) {
    std::string folder;
    if (!path.starts_with('/')) {
        folder = GetExecutablePath();
        folder.erase(folder.rfind('/') + 1);
    }
    // A name without a separator would send the loader searching, and an empty one would give the program itself.
    const std::string file = ResolvePath(folder + path);
    m_handle.reset(dlopen((file.starts_with('/') ? file : "./" + file).c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!m_handle)
        m_error = dlerror();
}

void* SharedLibrary::FindSymbol(const char* name) const {
    return m_handle ? dlsym(m_handle.get(), name) : nullptr;
}

void SharedLibrary::Unloader::operator()(void* handle) const {
    dlclose(handle);
}

} // namespace ZanLib
