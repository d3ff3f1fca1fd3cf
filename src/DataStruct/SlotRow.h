#pragma once

#include "DataStruct/Ordering.h"
#include "Zan/Random.h"

namespace ZanLib {

/// The slots that a quicksort works on, by index. This file is what the two quicksorts have in common.
class SlotRow {
public:
    SlotRow(size_t slotSize, void* block, SlotCompare compare)
        : m_block(static_cast<std::byte*>(block)), m_slotSize(slotSize), m_compare(compare) {}

    [[nodiscard]] int Compare(int a, int b) const { return m_compare(At(a), At(b)); }
    void Swap(int a, int b) const { Slots::Swap(m_slotSize, At(a), At(b)); }

    /// The middle of a short range; of a long one, a median of its ends, its middle and two random elements.
    /// The seed is fixed, so that equal elements always end in the same order.
    template <class Median>
    [[nodiscard]] int ChoosePivot(int hi, int lo, Median medianOfThree) {
        const int span = hi - lo;
        const int middle = lo + span / 2;
        if (span <= kLongestPlainSpan)
            return middle;
        const int high = hi - DrawBelow(span);
        const int low = lo + DrawBelow(span);
        return medianOfThree(*this, medianOfThree(*this, hi, lo, middle), low, high);
    }

private:
    static constexpr int kLongestPlainSpan = 200;

    std::byte* At(int index) const { return m_block + static_cast<size_t>(index) * m_slotSize; }

    int DrawBelow(int limit) {
        const int highBits = m_random.Next() * (Random::kMax + 1);
        return (highBits + m_random.Next()) % limit;
    }

    std::byte* m_block;
    size_t m_slotSize;
    SlotCompare m_compare;
    Random m_random;
};

/// What a partition leaves to sort: the range up to `leftEnd` and the range from `rightStart`, both included.
struct Parts {
    int leftEnd;
    int rightStart;
};

/// Partitions the range from `lo` to `hi`, and its parts until they are short enough for the insertion sort.
template <auto Partition, auto InsertionSort, int LongestInsertionSpan>
void QuickSort(SlotRow& row, int hi, int lo) {
    const auto sortPart = [&row](int last, int first) {
        if (last - first > LongestInsertionSpan)
            QuickSort<Partition, InsertionSort, LongestInsertionSpan>(row, last, first);
        else
            InsertionSort(row, last, first);
    };
    // Only the shorter part is recursed into, so that no input can exhaust the stack.
    do {
        const auto [leftEnd, rightStart] = Partition(row, hi, lo);
        if (leftEnd - lo <= hi - rightStart) {
            sortPart(leftEnd, lo);
            lo = rightStart;
        } else {
            sortPart(hi, rightStart);
            hi = leftEnd;
        }
    } while (hi - lo > LongestInsertionSpan);
    InsertionSort(row, hi, lo);
}

} // namespace ZanLib
