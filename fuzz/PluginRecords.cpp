// Restores flattened records as a remote client sends them and inserts them into a model.
//
// An input is a run of records, each of them:
//   byte 0     the record type, as an index into kTypes
//   byte 1     below 128 appends; otherwise replaces object (byte % 4), and bit 0 selects the current record version
//   bytes 2-3  the length of the block, little-endian; a length past the end of the input takes what is left
//   then the flattened block itself
// The model starts empty for every input, so whatever a record builds on was made by the records before it in the
// same input, and a finding replays by itself.

#include "Sc/Import/PluginRecords.h"
#include "Sc/Import/Inserts.h"
#include "Sc/Model/SCFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

constexpr int kTypes[] = {2, 3, 7, 8, 9, 10, 11, 12, 14, 16, 17};
constexpr size_t kRecordHead = 4;

} // namespace

// Text objects measure their glyphs through fontconfig, which keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZanLib::SCFile model;
    ZanLib::SetInsertTargetModel(&model);
    while (size >= kRecordHead) {
        const int typeId = kTypes[data[0] % std::size(kTypes)];
        const uint32_t index = data[1] < 128 ? 0xFFFFFFFFu : data[1] % 4;
        const uint32_t version = data[1] & 1 ? 23 : 0;
        const size_t length = std::min<size_t>(data[2] | size_t(data[3]) << 8, size - kRecordHead);
        // A copy of exactly the given length, so that a read past its end is found.
        std::vector<uint8_t> block(data + kRecordHead, data + kRecordHead + length);
        ZanLib::InsertSerialized(typeId, block.data(), block.size(), index, version);
        data += kRecordHead + length;
        size -= kRecordHead + length;
    }
    ZanLib::SetInsertTargetModel(nullptr);
    return 0;
}
