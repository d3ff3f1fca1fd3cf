/*
 * Turns code addresses into lines of text and lists the modules mapped into the process. The
 * stacks of this thread, of given addresses and of a fault all go through DescribeFrame, which
 * asks dladdr for the module and exported symbol and then lets the line tables, where built in,
 * improve on them. Modules come from dl_iterate_phdr through two callbacks: one fills a caller's
 * fixed array, the other a vector that is sorted afterwards.
 */
#include "Platform/CallStack.h"

#include "Platform/Process.h"
#include "Zan/FormatText.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <tuple>
#include <unistd.h>

#ifdef SC_HAVE_LINE_TABLES
#include <backtrace.h>
#endif

namespace ZanLib {
namespace {

constexpr int kMostFrames = 128;
// Counts the line break: DescribeFrame keeps at most 1022 characters of text and then adds the
// newline.
constexpr size_t kLongestLine = 1023;

/// What is known about an address. The texts may be null.
struct Symbol {
    const char* function = nullptr;
    const char* file = nullptr;
    int line = 0;
};

#ifdef SC_HAVE_LINE_TABLES
/// The compiler's own reader of debugging data also knows lines, and functions that are not exported.
void ReadLineTables(std::uintptr_t address, Symbol& symbol) {
    const auto ignoreError = [](void*, const char*, int) {};
    // Created once and kept for the life of the process, since libbacktrace offers no way to free
    // a state. The argument true lets several threads share it.
    static backtrace_state* const state = backtrace_create_state(nullptr, true, ignoreError, nullptr);
    if (!state)
        return;
    // Inlined calls come first; the last line is the one in the function that has the frame.
    const auto takeLine = [](void* data, std::uintptr_t, const char* file, int line, const char*) {
        static_cast<Symbol*>(data)->file = file;
        static_cast<Symbol*>(data)->line = line;
        // Zero asks for the next enclosing call. Any other value would stop at the innermost
        // inlined one.
        return 0;
    };
    // A missing name leaves the one from dladdr in place.
    const auto takeName = [](void* data, std::uintptr_t, const char* name, std::uintptr_t, std::uintptr_t) {
        if (name)
            static_cast<Symbol*>(data)->function = name;
    };
    backtrace_pcinfo(state, address, takeLine, ignoreError, &symbol);
    backtrace_syminfo(state, address, takeName, ignoreError, &symbol);
}
#else
void ReadLineTables(std::uintptr_t, Symbol&) {}
#endif

std::string ReadableName(const char* function) {
    if (!function)
        return "(function-name not available)";
    // Only names with the C++ prefix are demangled, because __cxa_demangle also accepts encoded
    // types and would turn a C function called "f" into "float". The result comes from malloc,
    // hence the free below, which accepts null.
    char* demangled = std::string_view(function).starts_with("_Z")
                          ? abi::__cxa_demangle(function, nullptr, nullptr, nullptr)
                          : nullptr;
    std::string name = demangled ? demangled : function;
    std::free(demangled);
    return name;
}

std::string LastName(const char* path) {
    const std::string_view text = path && *path ? path : "undefined";
    // Without a separator find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole
    // text. For "/usr/lib/libm.so" the last slash is at 8, so the text from 9 on remains.
    return std::string(text.substr(text.find_last_of("/\\") + 1));
}

/// `fallback` names the frame where this process has nothing at `address`.
std::string DescribeFrame(std::uintptr_t address, bool namesOnly, const Fault::Origin* fallback = nullptr) {
    Dl_info exported{};
    bool mapped = dladdr(reinterpret_cast<void*>(address), &exported) != 0;
    // What the faulting process has loaded since it was copied may lie where this one has something else.
    if (mapped && fallback && *fallback->module && std::string_view(exported.dli_fname) != fallback->module)
        mapped = false;
    // An empty function name from the fault becomes null, so that ReadableName prints its own
    // substitute. Line tables are skipped for such a frame, as they would describe this process's
    // code and not the faulting one's.
    if (!mapped && fallback) {
        exported.dli_fname = fallback->module;
        exported.dli_sname = *fallback->function ? fallback->function : nullptr;
    }
    Symbol symbol{exported.dli_sname};
    if (mapped)
        ReadLineTables(address, symbol);
    std::string line = ReadableName(symbol.function);
    if (!namesOnly)
        line = FormatText("%s(%d): %s (0x%" PRIxPTR " %s)", LastName(symbol.file).c_str(), symbol.line, line.c_str(),
                          address, LastName(exported.dli_fname).c_str());
    return line.substr(0, kLongestLine - 1) + '\n';
}

// Called by dl_iterate_phdr for each module; a nonzero result ends the walk, here once the array
// is full. The binding is by reference, so raising count changes the tuple that TakeLoadedModules
// reads afterwards.
int TakeModule(dl_phdr_info* module, size_t, void* data) {
    auto& [entries, capacity, count] = *static_cast<std::tuple<ModuleEntry*, size_t, size_t>*>(data);
    if (count == capacity)
        return 1;
    // Starting from the extremes makes the first loadable segment set both bounds. Segments at 0
    // with size 0x800 and at 0x1000 with size 0x234 give 0 to 0x1234, gap included. Without a
    // loadable segment first stays above end and the module is passed over.
    std::uint64_t first = UINT64_MAX;
    std::uint64_t end = 0;
    for (int i = 0; i < module->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = module->dlpi_phdr[i];
        if (segment.p_type == PT_LOAD) {
            first = std::min<std::uint64_t>(first, segment.p_vaddr);
            end = std::max<std::uint64_t>(end, segment.p_vaddr + segment.p_memsz);
        }
    }
    if (first >= end)
        return 0;
    ModuleEntry& entry = entries[count++];
    if (*module->dlpi_name) {
        CopyText(entry.path, sizeof entry.path, module->dlpi_name);
    } else {
        // The main program is listed with an empty name, so its path is read from /proc. readlink
        // writes no terminator: one byte is held back for it, and a failure leaves an empty path.
        const ssize_t length = readlink("/proc/self/exe", entry.path, sizeof entry.path - 1);
        entry.path[length > 0 ? length : 0] = '\0';
    }
    // Segment addresses are relative to where the module was loaded, so the load address is added.
    entry.base = module->dlpi_addr + first;
    entry.size = end - first;
    return 0;
}

// Measures a module as TakeModule does, but may use the heap and has no limit on the number.
int AddModule(dl_phdr_info* module, size_t, void* modules) {
    std::uint64_t first = UINT64_MAX;
    std::uint64_t end = 0;
    for (const auto& segment : std::span(module->dlpi_phdr, module->dlpi_phnum)) {
        if (segment.p_type == PT_LOAD) {
            first = std::min<std::uint64_t>(first, segment.p_vaddr);
            end = std::max<std::uint64_t>(end, segment.p_vaddr + segment.p_memsz);
        }
    }
    if (first < end)
        static_cast<std::vector<ModuleInfo>*>(modules)->push_back(
            {*module->dlpi_name ? module->dlpi_name : GetExecutablePath(), module->dlpi_addr + first, end - first});
    return 0;
}

} // namespace

std::vector<ModuleInfo> GetLoadedModules() {
    std::vector<ModuleInfo> modules;
    dl_iterate_phdr(AddModule, &modules);
    std::ranges::sort(modules, {}, &ModuleInfo::base);
    return modules;
}

std::string GetLoadedModulesText() {
    return DescribeModules(GetLoadedModules());
}

size_t TakeLoadedModules(ModuleEntry* entries, size_t capacity) {
    std::tuple<ModuleEntry*, size_t, size_t> taking{entries, capacity, 0};
    dl_iterate_phdr(TakeModule, &taking);
    return std::get<2>(taking);
}

std::string DescribeModules(const std::vector<ModuleInfo>& modules) {
    std::string text = "\nLoaded modules:\n";
    for (const ModuleInfo& module : modules)
        text += FormatText("0x%016" PRIx64 "-0x%016" PRIx64 " ; %8" PRIu64 " bytes ; %s ; ver %d.%d.%d.%d\n",
                           module.base, module.base + module.size, module.size, module.path.c_str(), module.major,
                           module.minor, module.build, module.revision);
    return text;
}

// Must keep a frame of its own: its return address marks the caller in the list, and everything
// before that is dropped. Inlined, it would look for the wrong frame. If the address is not among
// the frames taken, the result is empty.
[[gnu::noinline]] std::string GetCurrentCallStack(bool namesOnly, unsigned framesToSkip) {
    void* returns[kMostFrames];
    const std::span taken(returns, static_cast<size_t>(backtrace(returns, kMostFrames)));
    std::vector<std::uintptr_t> frames;
    // A return address may already belong to the next line, or the next function.
    for (auto frame = std::ranges::find(taken, __builtin_return_address(0)); frame != taken.end(); ++frame)
        frames.push_back(reinterpret_cast<std::uintptr_t>(*frame) - 1);
    return GetCallStackOfContext(frames, namesOnly, framesToSkip);
}

// Frames and origins run in parallel: origin i holds the names noted for frame i.
std::string GetCallStackOfFault(const Fault& fault) {
    std::string text;
    for (size_t i = 0; i < fault.frameCount; ++i)
        text += DescribeFrame(fault.frames[i], false, &fault.origins[i]);
    return text;
}

// Skipping as many frames as there are, or more, gives an empty text.
std::string GetCallStackOfContext(std::span<const std::uintptr_t> frames, bool namesOnly, unsigned framesToSkip) {
    std::string text;
    for (size_t i = framesToSkip; i < frames.size(); ++i)
        text += DescribeFrame(frames[i], namesOnly);
    return text;
}

} // namespace ZanLib
