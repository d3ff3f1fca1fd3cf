// The record functions that the program exports to plug-ins by their plain names. All memory comes from malloc, so
// that any of the free functions can release what the others made.

#include "Sc/Builder/SCConfig.h"
#include "Sc/Import/PluginRecords.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

using ZanLib::RecordKind;

namespace {

// Gives a malloc copy that the caller owns, an empty string for null, or null when memory runs
// out.
char* CopyText(const char* text) {
    if (!text)
        text = "";
    size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

// Frees the pointers found at the given byte offsets, then the record. The offsets must match the
// record's layout, so a change to its fields has to be repeated at the call. The pointers must
// come from malloc or be null, which `free` ignores.
void FreePointersAt(void* record, std::initializer_list<size_t> offsets) {
    if (!record)
        return;
    for (size_t offset : offsets) {
        void* pointer;
        // Copying the bytes reads the pointer without knowing the record's type.
        std::memcpy(&pointer, static_cast<unsigned char*>(record) + offset, sizeof pointer);
        std::free(pointer);
    }
    std::free(record);
}

// Counts start at 0 and pointers at null, so a record can be filled in step by step. Null when
// memory runs out.
template <class T>
T* AllocZeroed() {
    return static_cast<T*>(std::calloc(1, sizeof(T)));
}

const void* g_receivedAddresses[2];

} // namespace

extern "C" {

// Defines the flatten and restore pair of one kind; the name must exist both in RecordKind and as
// an SCFileLib_ type. The caller passes no block length, so the limit handed to RestoreRecord is
// merely the distance to the end of the address space. The block must therefore be complete.
#define SC_FLAT_FUNCTIONS(Kind)                                                                                        \
    uint64_t SCFileLib_Serialize##Kind(const SCFileLib_##Kind* record, void** block) {                                 \
        return ZanLib::FlattenRecord(RecordKind::Kind, record, block);                                                 \
    }                                                                                                                  \
    int SCFileLib_Deserialize##Kind(const void* block, SCFileLib_##Kind* record) {                                     \
        return ZanLib::RestoreRecord(RecordKind::Kind, block, SIZE_MAX - reinterpret_cast<uintptr_t>(block), record);  \
    }
SC_FLAT_FUNCTIONS(Point)
SC_FLAT_FUNCTIONS(Point2D)
SC_FLAT_FUNCTIONS(Color)
SC_FLAT_FUNCTIONS(IdxTriangle)
SC_FLAT_FUNCTIONS(TexBoard)
SC_FLAT_FUNCTIONS(Material)
SC_FLAT_FUNCTIONS(TriangleMesh)
SC_FLAT_FUNCTIONS(Text)
SC_FLAT_FUNCTIONS(Pipe)
SC_FLAT_FUNCTIONS(Fence)
SC_FLAT_FUNCTIONS(Building)
SC_FLAT_FUNCTIONS(Info)
SC_FLAT_FUNCTIONS(Attribute)
SC_FLAT_FUNCTIONS(AttributeType)
SC_FLAT_FUNCTIONS(Group)
#undef SC_FLAT_FUNCTIONS

#define SC_FREE_FUNCTION(Kind)                                                                                         \
    void SCFileLib_Free##Kind(SCFileLib_##Kind* record) {                                                              \
        ZanLib::FreeRecord(RecordKind::Kind, record);                                                                  \
    }
SC_FREE_FUNCTION(Material)
SC_FREE_FUNCTION(TexBoard)
SC_FREE_FUNCTION(Pipe)
SC_FREE_FUNCTION(Building)
SC_FREE_FUNCTION(Fence)
SC_FREE_FUNCTION(Group)
SC_FREE_FUNCTION(Text)
SC_FREE_FUNCTION(TriangleMesh)
SC_FREE_FUNCTION(Info)
SC_FREE_FUNCTION(Attribute)
SC_FREE_FUNCTION(AttributeType)
#undef SC_FREE_FUNCTION

void SCFileLib_FreeElementArea(SCFileLib_ElementArea* record) {
    // The single owned pointer lies at byte 8.
    FreePointersAt(record, {8});
}
void SCFileLib_FreeElementChain(SCFileLib_ElementChain* record) {
    FreePointersAt(record, {8});
}
void SCFileLib_FreeMaterialArea(SCFileLib_MaterialArea* record) {
    FreePointersAt(record, {8});
}
void SCFileLib_FreeDitch(SCFileLib_Ditch* record) {
    // Here the pointer lies at byte 16, as in the road line below.
    FreePointersAt(record, {16});
}
void SCFileLib_FreeRoadLine(SCFileLib_RoadLine* record) {
    FreePointersAt(record, {16});
}
void SCFileLib_FreeAnimation(SCFileLib_Animation* record) {
    // Two owned pointers, one at the start of the record and one at byte 16.
    FreePointersAt(record, {0, 16});
}

void SCFileLib_FreeConfig(SCFileLib_Config* record) {
    // A configuration block owns arrays of texts, which fixed offsets cannot reach.
    ZanLib::FreeHostConfigBlock(record);
}

SCFileLib_Info* SCFileLib_AllocInfo(void) {
    return AllocZeroed<SCFileLib_Info>();
}

SCFileLib_Material* SCFileLib_AllocMaterial(const char* name) {
    auto* record = AllocZeroed<SCFileLib_Material>();
    if (!record)
        return nullptr;
    // Two separate copies, so that each field owns its memory and can be freed or replaced alone.
    // Should a copy fail, its field is null and the record is still returned.
    record->name = CopyText(name);
    record->textureFile = CopyText(name);
    return record;
}

SCFileLib_TexBoard* SCFileLib_AllocTexBoard(void) {
    // The back material starts at 0, which DoInsertTexBoard takes as a real one. A one-sided board
    // needs 0xFFFFFFFF there.
    return AllocZeroed<SCFileLib_TexBoard>();
}
SCFileLib_Pipe* SCFileLib_AllocPipe(void) {
    // DoInsertPipe refuses the record until it has points and both radius lists.
    return AllocZeroed<SCFileLib_Pipe>();
}
SCFileLib_Building* SCFileLib_AllocBuilding(void) {
    return AllocZeroed<SCFileLib_Building>();
}
SCFileLib_Fence* SCFileLib_AllocFence(void) {
    return AllocZeroed<SCFileLib_Fence>();
}
SCFileLib_Text* SCFileLib_AllocText(void) {
    // Can be inserted without a text or font, as DoInsertText reads null as empty.
    return AllocZeroed<SCFileLib_Text>();
}
SCFileLib_TriangleMesh* SCFileLib_AllocTriangleMesh(void) {
    return AllocZeroed<SCFileLib_TriangleMesh>();
}

// Kept for plug-ins that call the program's export of this name; nothing reads the slots.
const void* ReceiveFunctionAddresses(const void* const* table) {
    // A table that is not null must hold at least two entries; the second is also the answer.
    if (!table)
        return nullptr;
    g_receivedAddresses[0] = table[0];
    g_receivedAddresses[1] = table[1];
    return table[1];
}

} // extern "C"
