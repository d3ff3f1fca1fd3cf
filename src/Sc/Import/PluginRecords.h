#pragma once

#include "scplugin.h"

#include <cstddef>
#include <cstdint>

namespace ZanLib {

/// The kinds of record that can be flattened into one block and restored from it.
enum class RecordKind : uint8_t {
    Point,
    Point2D,
    Color,
    IdxTriangle,
    TexBoard,
    Material,
    TriangleMesh,
    Text,
    Pipe,
    Fence,
    Building,
    Info,
    Attribute,
    AttributeType,
    Group,
};

/// The bytes of a whole record of the kind.
[[nodiscard]] size_t RecordSize(RecordKind kind);

/// Flattens `record` into one block on the C heap, which the caller frees. 0 and a null block when memory ran out.
[[nodiscard]] uint64_t FlattenRecord(RecordKind kind, const void* record, void** block);

/// Restores a record from a block of `length` bytes that came from outside, into writable storage of `RecordSize`
/// bytes; the record then owns its arrays and texts. False, with every pointer of `record` null and nothing held,
/// when the block is shorter than its fixed part or than the parts that this announces, a count is negative, a text
/// lacks its terminating zero or memory ran out. Parts of size 0 become null pointers.
[[nodiscard]] bool RestoreRecord(RecordKind kind, const void* block, size_t length, void* record);

/// Frees what the record owns, and the record. Null does nothing.
void FreeRecord(RecordKind kind, void* record);

/// A zero-filled record of the kind on the C heap, or null.
[[nodiscard]] void* AllocRecord(RecordKind kind);

} // namespace ZanLib
