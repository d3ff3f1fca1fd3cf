/*
 * Copies a block's settings, empties it, and names its type.
 */
#include "Sc/Model/SCBlock.h"

namespace ZanLib {

SCBlock::SCBlock(const SCBlock& source)
    : Array(source.compare, false, false, source.growStep), typeId(source.typeId), firstIndex(source.firstIndex),
      lastIndex(source.lastIndex), fileOffset(source.fileOffset), valid(source.valid) {}

// Without deletion the pointers are just dropped, so the caller must already hold the objects
// elsewhere, or they leak.
void SCBlock::Clear(bool deleteObjects) {
    while (deleteObjects && logicalLength > 0)
        delete data[--logicalLength];
    Array::Clear();
}

const char* SCBlock::GetTypeName(int fallbackTypeId) const {
    const int type = typeId != TypeId::None ? typeId : fallbackTypeId;
    return IsTypeId(type) ? SCObject::ClassNameOf(type) : "";
}

} // namespace ZanLib
