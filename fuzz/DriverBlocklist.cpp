// Reads the driver blocklist for a driver: the first line is the driver's vendor and renderer, the second its
// version text as the driver reports it, the rest is the file.

#include "ZanSC/View/Window/DriverBlocklist.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto line = [&text] {
        const size_t end = text.find('\n');
        const std::string_view first = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        return first;
    };
    ZanLib::Blacklist list;
    list.loaded = list.valid = true;
    list.renderer = line();
    list.version = ZanLib::DriverVersionFromGL(line());
    list.LoadRules(text);
    for (const auto& [feature, listed] : list.features)
        (void)list.IsBlacklisted(feature);
    return 0;
}
