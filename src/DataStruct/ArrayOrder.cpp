// The quicksort of `Array::Sort`, and the search in its result. Equal elements end in another order than with `DoSort`.

#include "DataStruct/Ordering.h"
#include "DataStruct/SlotRow.h"

namespace ZanLib {
namespace {

constexpr int kLongestInsertionSpan = 10;

/// The least of the three pairwise maxima; of equal elements, the one passed last.
int MedianOfThree(const SlotRow& row, int a, int b, int c) {
    const auto greater = [&row](int first, int second) { return row.Compare(first, second) > 0 ? first : second; };
    const auto lesser = [&row](int first, int second) { return row.Compare(first, second) < 0 ? first : second; };
    const int bc = greater(b, c);
    const int ac = greater(a, c);
    const int ab = greater(a, b);
    const int withC = lesser(ac, bc);
    return lesser(lesser(ab, ac), withC);
}

void InsertionSort(const SlotRow& row, int hi, int lo) {
    for (int next = lo + 1; next <= hi; ++next) {
        for (int k = next; k > lo && row.Compare(k - 1, k) > 0; --k)
            row.Swap(k - 1, k);
    }
}

/// Places the element at which the scans met. At an end of the range the pivot may take its place, so that both
/// parts are shorter than the range whatever the compare answers.
Parts SplitAtMeeting(const SlotRow& row, int hi, int lo, int pivot, int meeting) {
    if (meeting != lo && row.Compare(meeting, pivot) >= 0)
        return {meeting - 1, meeting};
    if (meeting != lo && meeting != hi)
        return {meeting, meeting + 1};
    row.Swap(meeting, pivot);
    return {meeting - 1, meeting + 1};
}

/// The scans pass over the pivot, so it stays where it is and needs no copy.
Parts Partition(SlotRow& row, int hi, int lo) {
    const int pivot = row.ChoosePivot(hi, lo, MedianOfThree);
    int i = lo;
    int j = hi;
    while (i <= j) {
        while (i != j && (i == pivot || row.Compare(i, pivot) < 0))
            ++i;
        while (j != i && (j == pivot || row.Compare(pivot, j) < 0))
            --j;
        if (i == j)
            return SplitAtMeeting(row, hi, lo, pivot, i);
        row.Swap(i++, j--);
    }
    return {j, i};
}

} // namespace

void Slots::SortInPlace(size_t slotSize, void* block, uint32_t length, SlotCompare compare) {
    SlotRow row(slotSize, block, compare);
    const int last = static_cast<int>(length) - 1;
    if (last < kLongestInsertionSpan)
        InsertionSort(row, last, 0);
    else
        QuickSort<Partition, InsertionSort, kLongestInsertionSpan>(row, last, 0);
}

int Slots::BinarySearch(size_t slotSize, const void* block, uint32_t length, const void* value, bool nearest,
                        SlotCompare compare) {
    if (length == 0)
        return -1;
    const auto at = [=](int index) {
        return static_cast<const std::byte*>(block) + static_cast<size_t>(index) * slotSize;
    };

    int lo = 0;
    int hi = static_cast<int>(length) - 1;
    const bool beforeLast = compare(at(hi), value) > 0;
    while (beforeLast && hi - lo > 1 && compare(value, at(lo)) > 0) {
        const int middle = lo + (hi - lo) / 2;
        (compare(at(middle), value) > 0 ? hi : lo) = middle;
    }

    if (compare(at(lo), value) == 0)
        return lo;
    if (compare(at(hi), value) == 0)
        return hi;
    if (!nearest)
        return -1;
    return beforeLast ? lo : hi;
}

} // namespace ZanLib
