#include "Config/ZanSCConfiguration.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

std::string LoadedAndWritten(std::string_view text) {
    ZanLib::ZanSCConfiguration settings{ZanLib::ZanSCConfiguration::DefaultsOnly{}};
    settings.LoadFromText(text, false, false, "fuzz.ini");
    std::ostringstream out;
    settings.WriteSections(out);
    return out.str();
}

} // namespace

/// Whatever is loaded, no value breaks out of its line: the file written has as many lines when it is written again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string first = LoadedAndWritten({reinterpret_cast<const char*>(data), size});
    if (std::ranges::count(first, '\n') != std::ranges::count(LoadedAndWritten(first), '\n'))
        std::abort();
    return 0;
}
