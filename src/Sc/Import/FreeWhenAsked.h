#pragma once

#include <cstdint>

namespace ZanLib {

/// Gives `result`, after handing the record to its kind's free function when `free` is set: an insert that was
/// asked to free its record does so whatever the outcome.
template <class Record>
int32_t FreeWhenAsked(int32_t result, Record* record, bool free, void (*freeRecord)(Record*)) {
    if (free)
        freeRecord(record);
    return result;
}

} // namespace ZanLib
