// Reads a coloured point file: every point gets one colour.

#include "Sc/Import/ColoredPoints.h"
#include "Support/TempFolder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ZanLib::Testing::TempFolder folder;
    const auto cloud = ZanLib::ReadColoredPointFile(
        folder.Write("points.xyz", {reinterpret_cast<const char*>(data), size}), {25496000, 6672000, 0});
    if (!cloud || cloud->points.size() != cloud->colors.size())
        std::abort();
    return 0;
}
