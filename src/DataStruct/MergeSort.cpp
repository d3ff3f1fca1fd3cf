/*
 * Sorts a run of element addresses by sorting its two halves and merging them, dropping duplicates
 * or equal pairs on the way. What is kept moves to the front of its run. The whole recursion
 * shares one scratch buffer, which works because each merge is copied back before the next one
 * starts.
 */
#include "DataStruct/MergeSort.h"

#include <algorithm>

namespace ZanLib {
namespace {

SlotRun SortPair(SlotRun pair, SortMode mode, SlotCompare compare) {
    const int order = compare(pair[0], pair[1]);
    // `Unique` keeps the first of an equal pair here, while `MergeSorted` keeps the element of
    // `second`.
    if (order == 0)
        return pair.first(mode == SortMode::CancelPairs ? 0 : 1);
    if (order > 0)
        std::swap(pair[0], pair[1]);
    return pair;
}

} // namespace

size_t MergeSorted(SlotRun first, SlotRun second, SlotAddress* out, SortMode mode, SlotCompare compare,
                   bool (*excludes)(const void* element)) {
    size_t length = 0;
    const auto offer = [&](SlotAddress candidate) {
        // With a tolerance, an element can equal the last one written although both runs are free of duplicates.
        const bool isDuplicate = length > 0 && compare(out[length - 1], candidate) == 0;
        if (!isDuplicate && !(excludes && excludes(candidate)))
            out[length++] = candidate;
    };

    auto a = first.begin();
    auto b = second.begin();
    while (a != first.end() && b != second.end()) {
        const int order = compare(*a, *b);
        if (order < 0) {
            offer(*a++);
        } else if (order > 0) {
            offer(*b++);
        } else {
            // With `CancelPairs` neither is written: {1, 3} and {3, 4} give {1, 4}, but {1, 3, 4}
            // with `Unique`.
            if (mode == SortMode::Unique)
                offer(*b);
            ++a;
            ++b;
        }
    }
    // At least one run is used up by now; what is left of the other must still pass the checks in
    // `offer`.
    std::for_each(a, first.end(), offer);
    std::for_each(b, second.end(), offer);
    return length;
}

MergeResult MergeSort(SlotRun run, SlotAddress* scratch, SortMode mode, SlotCompare compare) {
    if (run.size() <= 2)
        return {run.size() == 2 ? SortPair(run, mode, compare) : run, run.size()};
    // Three elements split into 1 and 2. If all are equal, `CancelPairs` empties the right half
    // and one element remains.
    const size_t half = run.size() / 2;
    const SlotRun left = MergeSort(run.first(half), scratch, mode, compare).kept;
    const SlotRun right = MergeSort(run.subspan(half), scratch, mode, compare).kept;
    const size_t length = MergeSorted(left, right, scratch, mode, compare);
    std::copy_n(scratch, length, run.begin());
    return {run.first(length), left.size() + right.size()};
}

} // namespace ZanLib
