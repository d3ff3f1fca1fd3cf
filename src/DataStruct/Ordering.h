#pragma once

#include "DataStruct/Compare.h"
#include "DataStruct/Slots.h"

namespace ZanLib {

/// What a sort does with equal elements.
enum class SortMode {
    KeepAll = 0,     ///< All stay, in no particular order.
    Unique = 1,      ///< One of each group stays, in general not the first.
    CancelPairs = 2, ///< They cancel in pairs: an odd number leaves one, an even number none.
};

/// Calls a compare function, which must outlive it.
template <class T>
struct FunctionCompare {
    const CompareFunction<T>& function;
    int operator()(const T* a, const T* b) const { return function(a, b); }
};

template <class T>
struct ByteCompare {
    int operator()(const T* a, const T* b) const { return CompareBytes(a, b); }
};

/// A compare with its element type erased. It refers to the callable, which must outlive it.
class SlotCompare {
public:
    /// `compare` is called as a `CompareFunction<T>` is.
    template <class T, class Compare>
    static SlotCompare Of(Compare& compare) {
        return SlotCompare(&compare, Call<T, Compare>);
    }

    int operator()(const void* a, const void* b) const { return m_call(a, b, m_compare); }

private:
    using Caller = int (*)(const void* a, const void* b, void* compare);

    SlotCompare(void* compare, Caller call) : m_compare(compare), m_call(call) {}

    template <class T, class Compare>
    static int Call(const void* a, const void* b, void* compare) {
        return (*static_cast<Compare*>(compare))(static_cast<const T*>(a), static_cast<const T*>(b));
    }

    void* m_compare;
    Caller m_call;
};

/// The sorts behind the templates. Each call draws its pivots from a generator of its own, so the same input always
/// gives the same order. A compare that is no strict order (one with a tolerance, say) is safe. When it throws, or
/// memory runs out, every element is still there.
namespace Slots {

/// `DoSort` on raw slots. Gives the storage that holds the result.
[[nodiscard]] void* Sort(const SlotType& type, void* block, uint32_t& length, uint32_t& capacity, SortMode mode,
                         SlotCompare compare);

/// The quicksort of `Array::Sort`, which never allocates.
void SortInPlace(size_t slotSize, void* block, uint32_t length, SlotCompare compare);

/// `Array::BinarySearch` on raw slots.
[[nodiscard]] int BinarySearch(size_t slotSize, const void* block, uint32_t length, const void* value, bool nearest,
                               SlotCompare compare);

} // namespace Slots

/// Sorts the storage of an array ascending. Dropped elements are destroyed. Three or more elements move to new storage
/// without the old spare slots, unless the mode is `KeepAll` and they have at most 16 bytes each.
/// `compare` is any callable that takes two pointers or two references to `T` and answers as a `CompareFunction`.
template <class T, class Compare>
void DoSort(T*& array, uint32_t& length, uint32_t& capacity, SortMode mode, Compare&& compare) {
    auto byPointers = [&compare](const T* a, const T* b) {
        if constexpr (std::is_invocable_v<Compare&, const T*, const T*>)
            return compare(a, b);
        else
            return compare(*a, *b);
    };
    static_assert(std::is_same_v<decltype(byPointers(array, array)), int>, "A three-way compare gives an int");
    array =
        static_cast<T*>(Slots::Sort(Slots::kTypeOf<T>, array, length, capacity, mode, SlotCompare::Of<T>(byPointers)));
}

} // namespace ZanLib
