#include "Sc/Import/PluginRecords.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>

namespace ZanLib {
namespace {

enum class PartType : uint8_t {
    Array,       ///< count × element bytes; the count is a signed 32-bit field of the record
    Text,        ///< a NUL-terminated narrow text
    CountedText, ///< a text whose block bytes a signed 32-bit field gives; negative means measured
};

struct Part {
    PartType type;
    uint8_t pointer; ///< offset of the pointer slot
    uint8_t count;   ///< offset of the count field, for arrays and counted texts
    uint8_t element; ///< bytes of one element of an array
};

struct Layout {
    uint16_t recordSize;
    uint16_t fixedSize;
    uint8_t partCount;
    Part parts[6];
};

constexpr Part ArrayPart(uint8_t pointer, uint8_t count, uint8_t element) {
    return {PartType::Array, pointer, count, element};
}
constexpr Part TextPart(uint8_t pointer) {
    return {PartType::Text, pointer, 0, 0};
}
constexpr Part CountedTextPart(uint8_t pointer, uint8_t count) {
    return {PartType::CountedText, pointer, count, 0};
}

constexpr uint8_t kPoint = sizeof(SCFileLib_Point);
constexpr uint8_t kPoint2D = sizeof(SCFileLib_Point2D);

// Indexed by `RecordKind`.
constexpr Layout kLayouts[] = {
    {24, 24, 0, {}},
    {16, 16, 0, {}},
    {16, 16, 0, {}},
    {16, 16, 0, {}},
    {96, 96, 0, {}},
    {136, 120, 2, {TextPart(0), TextPart(8)}},
    {72,
     72,
     6,
     {ArrayPart(8, 0, kPoint), ArrayPart(16, 0, kPoint), ArrayPart(24, 0, kPoint2D), ArrayPart(40, 32, 16),
      ArrayPart(48, 32, 4), ArrayPart(56, 32, 4)}},
    {144, 144, 2, {CountedTextPart(72, 64), CountedTextPart(88, 80)}},
    {96, 96, 4, {ArrayPart(8, 0, kPoint), ArrayPart(16, 0, 4), ArrayPart(24, 0, 4), ArrayPart(40, 32, kPoint2D)}},
    {80, 80, 1, {ArrayPart(8, 0, kPoint)}},
    {80, 80, 2, {ArrayPart(16, 12, kPoint), ArrayPart(64, 56, kPoint)}},
    {56, 56, 4, {TextPart(0), TextPart(8), TextPart(16), ArrayPart(32, 28, 4)}},
    {16, 16, 1, {TextPart(0)}},
    {40, 40, 3, {TextPart(0), TextPart(16), TextPart(32)}},
    {40, 40, 1, {TextPart(8)}},
};
static_assert(std::size(kLayouts) == size_t(RecordKind::Group) + 1);

const Layout& LayoutOf(RecordKind kind) {
    return kLayouts[size_t(kind)];
}

void*& PointerAt(void* record, uint8_t offset) {
    return *reinterpret_cast<void**>(static_cast<unsigned char*>(record) + offset);
}
void* PointerAt(const void* record, uint8_t offset) {
    void* pointer;
    std::memcpy(&pointer, static_cast<const unsigned char*>(record) + offset, sizeof pointer);
    return pointer;
}
int32_t CountAt(const void* record, uint8_t offset) {
    int32_t count;
    std::memcpy(&count, static_cast<const unsigned char*>(record) + offset, sizeof count);
    return count;
}

/// What a part of `record` occupies in the block, and how many of those bytes its source holds.
struct PartBytes {
    uint64_t size = 0;
    uint64_t available = 0;
};

PartBytes MeasureForFlatten(const Part& part, const void* record) {
    const void* source = PointerAt(record, part.pointer);
    switch (part.type) {
    case PartType::Array: {
        // The receiver sizes every array from its count alone, so an array left out travels as zeros.
        int32_t count = CountAt(record, part.count);
        uint64_t size = count > 0 ? uint64_t(count) * part.element : 0;
        return {size, source ? size : 0};
    }
    case PartType::Text: {
        uint64_t size = source ? std::strlen(static_cast<const char*>(source)) + 1 : 1;
        return {size, source ? size : 0};
    }
    case PartType::CountedText: {
        uint64_t measured = source ? std::strlen(static_cast<const char*>(source)) + 1 : 1;
        int32_t count = CountAt(record, part.count);
        uint64_t size = count < 0 ? measured : uint64_t(count);
        // A count beyond the text pads with zeros rather than reading past it.
        return {size, source ? std::min(size, measured) : uint64_t{0}};
    }
    }
    return {};
}

/// The bytes of a part at `cursor` in a block with `remaining` bytes left, or nothing when the part would reach past
/// them, has a negative count, or is a text that does not end within its bytes. A counted text takes its count, as
/// flatten wrote it; only a negative count means the text up to its zero.
std::optional<uint64_t> RestoredSize(const Part& part, const void* record, const unsigned char* cursor,
                                     size_t remaining) {
    const auto* text = reinterpret_cast<const char*>(cursor);
    const int32_t count = part.type == PartType::Text ? -1 : CountAt(record, part.count);
    if (part.type == PartType::Array) {
        if (count < 0 || uint64_t(count) * part.element > remaining)
            return std::nullopt;
        return uint64_t(count) * part.element;
    }
    if (count >= 0) {
        if (uint64_t(count) > remaining || (count > 0 && !std::memchr(text, 0, size_t(count))))
            return std::nullopt;
        return uint64_t(count);
    }
    const size_t length = strnlen(text, remaining);
    if (length == remaining)
        return std::nullopt;
    return length + 1;
}

void ReleaseParts(const Layout& layout, void* record) {
    for (int i = 0; i < layout.partCount; ++i) {
        void*& slot = PointerAt(record, layout.parts[i].pointer);
        std::free(slot);
        slot = nullptr;
    }
}

} // namespace

size_t RecordSize(RecordKind kind) {
    return LayoutOf(kind).recordSize;
}

uint64_t FlattenRecord(RecordKind kind, const void* record, void** block) {
    const Layout& layout = LayoutOf(kind);
    PartBytes bytes[6];
    uint64_t total = layout.fixedSize;
    for (int i = 0; i < layout.partCount; ++i) {
        bytes[i] = MeasureForFlatten(layout.parts[i], record);
        total += bytes[i].size;
    }
    auto* out = total <= std::numeric_limits<size_t>::max() ? static_cast<unsigned char*>(std::malloc(total)) : nullptr;
    *block = out;
    if (!out)
        return 0;
    std::memcpy(out, record, layout.fixedSize);
    unsigned char* cursor = out + layout.fixedSize;
    for (int i = 0; i < layout.partCount; ++i) {
        const Part& part = layout.parts[i];
        // The slot at offset 0 keeps the sender's address, as the block form has it.
        if (part.pointer != 0)
            std::memset(out + part.pointer, 0, sizeof(void*));
        if (bytes[i].available)
            std::memcpy(cursor, PointerAt(record, part.pointer), bytes[i].available);
        std::memset(cursor + bytes[i].available, 0, bytes[i].size - bytes[i].available);
        cursor += bytes[i].size;
    }
    return total;
}

bool RestoreRecord(RecordKind kind, const void* block, size_t length, void* record) {
    const Layout& layout = LayoutOf(kind);
    for (int i = 0; i < layout.partCount; ++i)
        PointerAt(record, layout.parts[i].pointer) = nullptr;
    if (!block || length < layout.fixedSize)
        return false;
    std::memcpy(record, block, layout.fixedSize);
    for (int i = 0; i < layout.partCount; ++i)
        PointerAt(record, layout.parts[i].pointer) = nullptr;

    const auto* cursor = static_cast<const unsigned char*>(block) + layout.fixedSize;
    size_t remaining = length - layout.fixedSize;
    for (int i = 0; i < layout.partCount; ++i) {
        const Part& part = layout.parts[i];
        const std::optional<uint64_t> size = RestoredSize(part, record, cursor, remaining);
        if (!size) {
            ReleaseParts(layout, record);
            return false;
        }
        if (*size != 0) {
            void* copy = std::malloc(*size);
            if (!copy) {
                ReleaseParts(layout, record);
                return false;
            }
            std::memcpy(copy, cursor, *size);
            PointerAt(record, part.pointer) = copy;
        }
        cursor += *size;
        remaining -= *size;
    }
    return true;
}

void FreeRecord(RecordKind kind, void* record) {
    if (!record)
        return;
    ReleaseParts(LayoutOf(kind), record);
    std::free(record);
}

void* AllocRecord(RecordKind kind) {
    return std::calloc(1, RecordSize(kind));
}

} // namespace ZanLib
