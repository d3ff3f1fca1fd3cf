// Restores flattened records as a remote client sends them and inserts them into a model.

#include "Sc/Import/PluginRecords.h"
#include "Sc/Import/Inserts.h"
#include "Sc/Model/SCFile.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

constexpr int kTypes[] = {2, 3, 7, 8, 9, 10, 11, 12, 14, 16, 17};

} // namespace

// Text objects measure their glyphs through fontconfig, which keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    // A model that keeps growing makes every insert slower; a fresh one now and then keeps the pace.
    static ZanLib::SCFile model;
    static int inputs = 0;
    if (++inputs % 500 == 0)
        model.Clear();
    ZanLib::SetInsertTargetModel(&model);
    int typeId = kTypes[data[0] % std::size(kTypes)];
    // The second byte picks between appending and replacing an early object.
    uint32_t index = data[1] < 128 ? 0xFFFFFFFFu : data[1] % 4;
    // A copy of exactly the given length, so that a read past its end is found.
    std::vector<uint8_t> block(data + 2, data + size);
    ZanLib::InsertSerialized(typeId, block.data(), block.size(), index, data[1] & 1 ? 23 : 0);
    ZanLib::SetInsertTargetModel(nullptr);
    return 0;
}
