#include "DataStruct/Ordering.h"

#include "DataStruct/ArrayAllocator.h"
#include "DataStruct/ScratchBlock.h"
#include "DataStruct/SlotRow.h"

#include <algorithm>
#include <span>

namespace ZanLib {
namespace {

constexpr int kLongestInsertionSpan = 48;
/// Larger elements are sorted by their addresses and then moved once.
constexpr size_t kLargestDirectSlot = 16;

using Address = const std::byte*;
using Run = std::span<Address>;

/// The array that is being sorted.
struct Storage {
    const SlotType& type;
    void* block;
    uint32_t& length;
    uint32_t& capacity;

    [[nodiscard]] std::byte* At(size_t index) const { return static_cast<std::byte*>(block) + index * type.size; }
};

/// The addresses of the elements. Sorting these leaves the array whole until nothing can fail any more.
class AddressList {
public:
    explicit AddressList(const Storage& storage)
        : m_block(sizeof(Address), storage.length), m_all(static_cast<Address*>(m_block.Get()), storage.length) {
        for (size_t i = 0; i < m_all.size(); ++i)
            m_all[i] = storage.At(i);
    }
    [[nodiscard]] Run All() const { return m_all; }

private:
    ScratchBlock m_block;
    Run m_all;
};

/// Moves the `kept` elements to a new block of `capacity` slots, and destroys all that stays behind.
void MoveToNewStorage(Storage& storage, Run kept, size_t capacity) {
    const SlotType& type = storage.type;
    const ScratchBlock flags(sizeof(bool), type.destroy ? storage.capacity : 0);
    const std::span<bool> moved(static_cast<bool*>(flags.Get()), type.destroy ? storage.capacity : 0);
    std::ranges::fill(moved, false);

    void* block = capacity > 0 ? Slots::Create(type, capacity, kept.size()) : nullptr;
    for (size_t i = 0; i < kept.size(); ++i) {
        std::memcpy(static_cast<std::byte*>(block) + i * type.size, kept[i], type.size);
        if (type.destroy)
            moved[static_cast<size_t>(kept[i] - storage.At(0)) / type.size] = true;
    }
    for (size_t i = 0; i < moved.size(); ++i) {
        if (!moved[i])
            type.destroy(storage.At(i));
    }
    ArrayAllocator::Free(storage.block);

    storage.block = block;
    storage.length = static_cast<uint32_t>(kept.size());
    storage.capacity = static_cast<uint32_t>(capacity);
}

/// Of three equal elements, `b`.
int MedianOfThree(const SlotRow& row, int a, int b, int c) {
    if (row.Compare(a, b) < 0)
        return row.Compare(b, c) < 0 ? b : row.Compare(a, c) < 0 ? c : a;
    return row.Compare(a, c) < 0 ? a : row.Compare(b, c) < 0 ? c : b;
}

void InsertionSort(const SlotRow& row, int hi, int lo) {
    for (int next = lo + 1; next <= hi; ++next) {
        for (int k = next; k > lo && row.Compare(k, k - 1) < 0; --k)
            row.Swap(k, k - 1);
    }
}

/// Follows the pivot through the swaps instead of copying it. The bounds matter only for a compare that is no order.
Parts Partition(SlotRow& row, int hi, int lo) {
    int pivot = row.ChoosePivot(hi, lo, MedianOfThree);
    int i = lo;
    int j = hi;
    while (i <= j) {
        while (i < hi && i != pivot && row.Compare(i, pivot) < 0)
            ++i;
        while (j > lo && j != pivot && row.Compare(pivot, j) < 0)
            --j;
        if (i > j)
            break;
        pivot = pivot == i ? j : pivot == j ? i : pivot;
        row.Swap(i++, j--);
    }
    return {j, i};
}

void QuickSortDirect(size_t slotSize, void* block, uint32_t length, SlotCompare compare) {
    SlotRow row(slotSize, block, compare);
    QuickSort<Partition, InsertionSort, kLongestInsertionSpan>(row, static_cast<int>(length) - 1, 0);
}

void QuickSortIndirect(Storage& storage, SlotCompare compare) {
    if (storage.length == 2)
        return InsertionSort(SlotRow(storage.type.size, storage.block, compare), 1, 0);

    const AddressList addresses(storage);
    auto byElement = [compare](const Address* a, const Address* b) { return compare(*a, *b); };
    QuickSortDirect(sizeof(Address), addresses.All().data(), storage.length, SlotCompare::Of<Address>(byElement));
    MoveToNewStorage(storage, addresses.All(), storage.length);
}

/// How many of two equal elements stay.
size_t SurvivorsOfPair(SortMode mode) {
    return mode == SortMode::CancelPairs ? 0 : 1;
}

/// Merges two sorted runs into `out` and gives the length. Of two equal elements, `Unique` keeps that of `second`.
size_t MergeSorted(Run first, Run second, Address* out, SortMode mode, SlotCompare compare) {
    size_t length = 0;
    // With a tolerance, an element can equal the last one written although both runs are free of duplicates.
    const auto write = [&](Address candidate) {
        if (length == 0 || compare(out[length - 1], candidate) != 0)
            out[length++] = candidate;
    };

    auto a = first.begin();
    auto b = second.begin();
    while (a != first.end() && b != second.end()) {
        const int order = compare(*a, *b);
        if (order < 0) {
            write(*a++);
        } else if (order > 0) {
            write(*b++);
        } else {
            if (mode == SortMode::Unique)
                write(*b);
            ++a;
            ++b;
        }
    }
    std::for_each(a, first.end(), write);
    std::for_each(b, second.end(), write);
    return length;
}

struct Merged {
    Run kept;       ///< The front of the run that was sorted.
    size_t entered; ///< How many elements went into the last merge.
};

/// `scratch` has room for the whole run.
Merged MergeSort(Run run, Address* scratch, SortMode mode, SlotCompare compare) {
    if (run.size() <= 2) {
        const int order = run.size() == 2 ? compare(run[0], run[1]) : -1;
        if (order > 0)
            std::swap(run[0], run[1]);
        return {order == 0 ? run.first(SurvivorsOfPair(mode)) : run, run.size()};
    }
    const size_t half = run.size() / 2;
    const Run left = MergeSort(run.first(half), scratch, mode, compare).kept;
    const Run right = MergeSort(run.subspan(half), scratch, mode, compare).kept;
    const size_t length = MergeSorted(left, right, scratch, mode, compare);
    std::copy_n(scratch, length, run.begin());
    return {run.first(length), left.size() + right.size()};
}

void SortPairInPlace(Storage& storage, SortMode mode, SlotCompare compare) {
    const int order = compare(storage.At(0), storage.At(1));
    if (order > 0) {
        Slots::Swap(storage.type.size, storage.At(0), storage.At(1));
    } else if (order == 0) {
        const size_t survivors = SurvivorsOfPair(mode);
        Slots::CloseGap(storage.type, storage.block, 2, survivors, 2 - survivors);
        storage.length = static_cast<uint32_t>(survivors);
    }
}

void SortAndDrop(Storage& storage, SortMode mode, SlotCompare compare) {
    if (storage.length == 2)
        return SortPairInPlace(storage, mode, compare);

    const AddressList addresses(storage);
    const ScratchBlock scratch(sizeof(Address), storage.length);
    const Merged merged = MergeSort(addresses.All(), static_cast<Address*>(scratch.Get()), mode, compare);
    MoveToNewStorage(storage, merged.kept, merged.entered);
}

} // namespace

void* Slots::Sort(const SlotType& type, void* block, uint32_t& length, uint32_t& capacity, SortMode mode,
                  SlotCompare compare) {
    if (length < 2)
        return block;
    Storage storage{type, block, length, capacity};
    if (mode != SortMode::KeepAll)
        SortAndDrop(storage, mode, compare);
    else if (type.size > kLargestDirectSlot)
        QuickSortIndirect(storage, compare);
    else
        QuickSortDirect(type.size, block, length, compare);
    return storage.block;
}

} // namespace ZanLib
