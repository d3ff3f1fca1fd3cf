#pragma once

#include "DataStruct/Ordering.h"

#include <span>

/// The merge sort behind `DoSort`'s modes `Unique` and `CancelPairs`. It orders the addresses of the elements and
/// leaves out those of the dropped ones; the elements themselves are not touched.
namespace ZanLib {

using SlotAddress = const std::byte*;
using SlotRun = std::span<SlotAddress>;

/// Merges two sorted runs into `out` and gives the length. Of two equal elements, `Unique` keeps that of `second`.
/// An element for which `excludes` answers true is left out.
size_t MergeSorted(SlotRun first, SlotRun second, SlotAddress* out, SortMode mode, SlotCompare compare,
                   bool (*excludes)(const void* element) = nullptr);

struct MergeResult {
    SlotRun kept;   ///< The front of the run that was sorted.
    size_t entered; ///< How many elements went into the last merge.
};

/// `scratch` has room for the whole run.
MergeResult MergeSort(SlotRun run, SlotAddress* scratch, SortMode mode, SlotCompare compare);

} // namespace ZanLib
