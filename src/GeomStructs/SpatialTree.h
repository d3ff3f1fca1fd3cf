#pragma once

#include "DataStruct/Array.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ZanLib {

/// The depth at which a complete tree with `branching` children to a node has at least `perLeaf` items in a leaf, on
/// average, kept between `least` and `most`.
[[nodiscard]] inline int TreeDepthFor(size_t count, double perLeaf, double branching, int least, int most) {
    return count == 0 ? least : std::clamp(int(std::log(count / perLeaf) / std::log(branching)), least, most);
}

/// Puts the result of a lookup in the order of the addresses and drops duplicates, without allocating.
template <class T>
void MakeLookupUnique(Array<T*>& result) {
    std::sort(result.begin(), result.end(), std::less<>());
    result.SetLogicalLength(std::unique(result.begin(), result.end()) - result.begin());
}

/// Names items by their distance from a base address, so that a tree over an array survives the array's move.
template <class T>
class ItemOffsets {
public:
    /// Null, as at first, suits items that never move.
    void SetBase(const T* base) { m_base = reinterpret_cast<uintptr_t>(base); }

protected:
    [[nodiscard]] uintptr_t OffsetOf(const T* item) const { return reinterpret_cast<uintptr_t>(item) - m_base; }
    [[nodiscard]] T* ItemAt(uintptr_t offset) const { return reinterpret_cast<T*>(offset + m_base); }

private:
    uintptr_t m_base = 0;
};

} // namespace ZanLib
