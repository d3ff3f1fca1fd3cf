// Reads a folder's marker configuration, as the viewpoint list does, and writes it out again.

#include "Sc/Paths/MarkerConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ZanLib::MarkerConfiguration configuration =
        ZanLib::MarkerConfiguration::Parse(ZanLib::String(std::string_view(reinterpret_cast<const char*>(data), size)));
    (void)ZanLib::MarkerConfiguration::Parse(configuration.ToText());
    return 0;
}
