// Evaluates the lines of the input in turn as scenario expressions, which set and compare the run's variables.

#include "General/DebugLog.h"
#include "Sc/Merivo/Merivo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZanLib::g_DebugLog.mode = 0;
    ZanLib::MerivoStatus status;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        (void)status.EvaluateExpression(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return 0;
}
