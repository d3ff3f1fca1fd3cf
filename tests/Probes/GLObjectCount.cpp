// Loaded into the viewer with LD_PRELOAD, this counts the textures, display lists and buffers that the program holds in
// OpenGL: it passes each call that makes or frees one on to the driver and keeps the names that are live. Once a
// second it writes "textures lists buffers" to the file that GL_OBJECT_COUNT_FILE names, so that a long run can watch
// them from outside without the program saying anything of its own.

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace {

using Name = unsigned int;

struct LiveNames {
    std::mutex lock;
    std::set<Name> textures;
    std::set<Name> lists;
    std::set<Name> buffers;
};

LiveNames& Live() {
    static auto* live = new LiveNames; // never freed: the driver may call in while the program ends
    return *live;
}

void WriteCounts(const std::string& path) {
    for (;;) {
        std::size_t textures = 0;
        std::size_t lists = 0;
        std::size_t buffers = 0;
        {
            const std::lock_guard guard(Live().lock);
            textures = Live().textures.size();
            lists = Live().lists.size();
            buffers = Live().buffers.size();
        }
        const std::string part = path + ".part";
        if (FILE* file = std::fopen(part.c_str(), "w")) {
            std::fprintf(file, "%zu %zu %zu\n", textures, lists, buffers);
            std::fclose(file);
            std::rename(part.c_str(), path.c_str());
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}

/// Starts the writer the first time the program makes an object, so that tools started with the same environment
/// that never touch OpenGL write nothing.
void StartWriter() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (const char* path = std::getenv("GL_OBJECT_COUNT_FILE"); path && *path)
            std::thread(WriteCounts, std::string(path)).detach();
    });
}

template <class Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using MakeFunction = void (*)(int, Name*);
using FreeFunction = void (*)(int, const Name*);

/// Has the driver make `count` objects and keeps their names among the live ones.
void Make(MakeFunction next, std::set<Name>& live, int count, Name* made) {
    next(count, made);
    StartWriter();
    const std::lock_guard guard(Live().lock);
    for (int i = 0; i < count; ++i)
        if (made[i] != 0)
            live.insert(made[i]);
}

/// Drops the names from the live ones and has the driver free them.
void Free(FreeFunction next, std::set<Name>& live, int count, const Name* freed) {
    {
        const std::lock_guard guard(Live().lock);
        for (int i = 0; i < count; ++i)
            live.erase(freed[i]);
    }
    next(count, freed);
}

} // namespace

extern "C" {

void glGenTextures(int count, Name* names) {
    static const auto next = Next<MakeFunction>("glGenTextures");
    Make(next, Live().textures, count, names);
}

void glDeleteTextures(int count, const Name* names) {
    static const auto next = Next<FreeFunction>("glDeleteTextures");
    Free(next, Live().textures, count, names);
}

void glGenBuffers(int count, Name* names) {
    static const auto next = Next<MakeFunction>("glGenBuffers");
    Make(next, Live().buffers, count, names);
}

void glDeleteBuffers(int count, const Name* names) {
    static const auto next = Next<FreeFunction>("glDeleteBuffers");
    Free(next, Live().buffers, count, names);
}

Name glGenLists(int range) {
    static const auto next = Next<Name (*)(int)>("glGenLists");
    const Name first = next(range);
    if (first != 0) {
        StartWriter();
        const std::lock_guard guard(Live().lock);
        for (int i = 0; i < range; ++i)
            Live().lists.insert(first + Name(i));
    }
    return first;
}

void glDeleteLists(Name first, int range) {
    static const auto next = Next<void (*)(Name, int)>("glDeleteLists");
    {
        const std::lock_guard guard(Live().lock);
        for (int i = 0; i < range; ++i)
            Live().lists.erase(first + Name(i));
    }
    next(first, range);
}
}
