/*
 * Sorts a block of elements that are known only by their size, constructor and destructor.
 * `Slots::Sort` picks the way: quicksort on the elements themselves if they are small and all
 * stay, quicksort on their addresses if they are large, merge sort on addresses if equal ones are
 * dropped. With three or more elements, the address sorts only read them until the order is
 * settled, and `MoveToNewStorage` then copies them and frees the old block. Length and capacity
 * change through references, so the caller must also take over the returned block.
 */
#include "DataStruct/Ordering.h"

#include "DataStruct/ArrayAllocator.h"
#include "DataStruct/MergeSort.h"
#include "DataStruct/ScratchBlock.h"
#include "DataStruct/SlotRow.h"

#include <algorithm>
#include <span>

namespace ZanLib {
namespace {

// A span is the last index minus the first, so up to 49 elements go to the insertion sort. The
// outermost range is partitioned once even when it is shorter.
constexpr int kLongestInsertionSpan = 48;
/// Larger elements are sorted by their addresses and then moved once.
constexpr size_t kLargestDirectSlot = 16;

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
        : m_block(sizeof(SlotAddress), storage.length),
          m_all(static_cast<SlotAddress*>(m_block.Get()), storage.length) {
        for (size_t i = 0; i < m_all.size(); ++i)
            m_all[i] = storage.At(i);
    }
    [[nodiscard]] SlotRun All() const { return m_all; }

private:
    ScratchBlock m_block;
    SlotRun m_all;
};

/// Moves the `kept` elements to a new block of `capacity` slots, and destroys all that stays behind.
void MoveToNewStorage(Storage& storage, SlotRun kept, size_t capacity) {
    const SlotType& type = storage.type;
    // One flag for each old slot, spare ones included, because spare slots hold live elements too.
    // A type without a destructor needs no flags.
    const ScratchBlock flags(sizeof(bool), type.destroy ? storage.capacity : 0);
    const std::span<bool> moved(static_cast<bool*>(flags.Get()), type.destroy ? storage.capacity : 0);
    std::ranges::fill(moved, false);

    // The last step that can throw, with the old block still untouched. Only the slots behind the
    // kept elements get fresh ones here; the copies below fill the rest.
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
    // The kept elements live on as bytes in the new block, so their old slots are freed without a
    // destructor call.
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
        // The swap below carries the pivot along if it stands at `i` or `j`, so its index must
        // follow. In 3 1 2 the pivot is the 1 at index 1; swapping indexes 0 and 1 gives 1 3 2
        // with the pivot at 0.
        pivot = pivot == i ? j : pivot == j ? i : pivot;
        row.Swap(i++, j--);
    }
    // If `i` and `j` met on one element, it is in its place and belongs to neither part. A pivot
    // that is the smallest and stands at `lo` gives a left end of `lo - 1`, an empty part.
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
    auto byElement = [compare](const SlotAddress* a, const SlotAddress* b) { return compare(*a, *b); };
    QuickSortDirect(sizeof(SlotAddress), addresses.All().data(), storage.length,
                    SlotCompare::Of<SlotAddress>(byElement));
    MoveToNewStorage(storage, addresses.All(), storage.length);
}

void SortPairInPlace(Storage& storage, SortMode mode, SlotCompare compare) {
    const int order = compare(storage.At(0), storage.At(1));
    if (order > 0) {
        Slots::Swap(storage.type.size, storage.At(0), storage.At(1));
    } else if (order == 0) {
        const size_t survivors = mode == SortMode::CancelPairs ? 0 : 1;
        // The pair keeps its block and capacity, and vacated slots get fresh elements. Building
        // those can throw, so the length changes only afterwards.
        Slots::CloseGap(storage.type, storage.block, 2, survivors, 2 - survivors);
        storage.length = static_cast<uint32_t>(survivors);
    }
}

void SortAndDrop(Storage& storage, SortMode mode, SlotCompare compare) {
    if (storage.length == 2)
        return SortPairInPlace(storage, mode, compare);

    const AddressList addresses(storage);
    const ScratchBlock scratch(sizeof(SlotAddress), storage.length);
    const MergeResult merged = MergeSort(addresses.All(), static_cast<SlotAddress*>(scratch.Get()), mode, compare);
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
