/*
 * Gathers facts about the computer from `uname`, the resource limits and the text files under
 * /proc and /etc. FieldFile reads such a file whole when it is constructed, so the values taken
 * from one object belong to one reading. A file or name that is missing gives empty text and the
 * number 0, and the functions below test for these where they would spoil a division or a joined
 * name.
 */
#include "Platform/SystemInfo.h"

#include "Platform/File.h"
#include "Zan/FormatText.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <sys/utsname.h>

namespace ZanLib {
namespace {

/// One of the system's files of lines such as `name: value` or `NAME="value"`.
class FieldFile {
public:
    // The added line feeds let Text find a name at the start of a line, even the first, and keep
    // its searches from running off the end.
    explicit FieldFile(const char* path) : m_text('\n' + ReadBinaryFile(path).value_or("") + '\n') {}

    /// The first value of that name; empty if there is none.
    [[nodiscard]] std::string Text(const std::string& name) const {
        for (size_t at = 0; (at = m_text.find('\n' + name, at)) != m_text.npos; ++at) {
            const size_t separator = m_text.find_first_not_of(" \t", at + 1 + name.size());
            // Looking up `model` passes over the line `model name`, because an `n` follows instead
            // of a separator.
            if (m_text[separator] != ':' && m_text[separator] != '=')
                continue;
            const size_t start = m_text.find_first_not_of(" \t\"", separator + 1);
            return m_text.substr(start, m_text.find_first_of("\"\n", start) - start);
        }
        return {};
    }

    // Reading stops at the first character that is no digit: `16384 kB` gives 16384 and `2400.123`
    // gives 2400.
    [[nodiscard]] int64_t Number(const std::string& name) const { return std::atoll(Text(name).c_str()); }

private:
    std::string m_text;
};

int64_t AddressSpaceKilobytes() {
    // Without a limit `rlim_cur` is RLIM_INFINITY, so the cap of 2^47 bytes applies and the result
    // is 2^37 kilobytes.
    constexpr rlim_t kWholeAddressSpace = rlim_t{1} << 47;
    rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
    getrlimit(RLIMIT_AS, &limit);
    return static_cast<int64_t>(std::min(limit.rlim_cur, kWholeAddressSpace) / 1024);
}

} // namespace

std::string GetWindowsVersionString() {
    utsname system{};
    if (uname(&system) != 0)
        return "<unable to retrieve OS information>";
    const std::string kernel = FormatText("%s %s %s", system.sysname, system.release, system.machine);
    const std::string distribution = FieldFile("/etc/os-release").Text("PRETTY_NAME");
    return distribution.empty() ? kernel : distribution + ", " + kernel;
}

std::string GetSystemErrorText(int code) {
    const char* text = strerrordesc_np(code);
    return text ? text : "";
}

void GetProcessorName(std::string& identifier, std::string& name, std::string& speed) {
    const FieldFile processor("/proc/cpuinfo");
    name = processor.Text("model name");
    const int64_t megahertz = processor.Number("cpu MHz");
    speed = megahertz > 0 ? std::to_string(megahertz) : "";
    identifier = processor.Text("vendor_id");
    // Without a vendor the identifier stays empty, rather than becoming a row of labels with no
    // values.
    if (!identifier.empty())
        identifier += " Family " + processor.Text("cpu family") + " Model " + processor.Text("model") + " Stepping " +
                      processor.Text("stepping");
}

bool GetFileVersion(const std::string&, std::int32_t& major, std::int32_t& minor, std::int32_t& build,
                    std::int32_t& revision) {
    major = minor = build = revision = -1;
    return false;
}

std::string GetMemoryStatusText() {
    // Taken first, because reading the files below may change `errno`.
    const int lastError = errno;
    const FieldFile memory("/proc/meminfo");
    const int64_t total = memory.Number("MemTotal");
    const int64_t available = memory.Number("MemAvailable");
    const int64_t addressSpace = AddressSpaceKilobytes();
    const std::pair<int64_t, const char*> kilobytes[] = {
        {total, "total physical memory"},
        {available, "of physical memory free"},
        {memory.Number("SwapTotal"), "total paging file size"},
        {memory.Number("SwapFree"), "of paging file free"},
        {addressSpace, "total virtual memory"},
        {addressSpace - FieldFile("/proc/self/status").Number("VmSize"), "of virtual memory free"},
    };
    // With 16000 kB in total and 4000 available this gives 100 * 12000 / 16000 = 75.
    std::string text =
        FormatText("%" PRId64 " percent of memory is in use.\n", total > 0 ? 100 * (total - available) / total : 0);
    for (const auto& [amount, meaning] : kilobytes)
        text += FormatText("%8" PRId64 " MB %s.\n", amount / 1024, meaning);
    return text + FormatText("\nWIN32 last error code was:\n   %s\n\n", GetSystemErrorText(lastError).c_str());
}

} // namespace ZanLib
