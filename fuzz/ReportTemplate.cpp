// Fills a report template that the user wrote with the figures of a volume measurement, and with a whole number and
// a text as other reports do.

#include "DataStruct/StringBase.h"
#include "ZanSC/Measure/VolumeReport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ZanLib::ResultTable table;
    table.Set("TIN_VOLUME", 1234.5678);
    table.Set("TIN_AREA", -0.125);
    table.Set("TIN_HUGE", 1e300);
    (void)ZanLib::ExpandTags(text, table, "upper", "lower");
    ZanLib::String filled(text);
    filled.ReplaceTag("#COUNT", '#', int32_t(-2147483647 - 1));
    filled.ReplaceTag("#NAME", '#', std::string_view("a %s name"));
    return 0;
}
