#pragma once

#include "DataStruct/Array.h"

namespace ZanLib {

/// The last `N` values that were pushed. The array fills up and is a ring from then on.
template <class T, uint32_t N>
struct SlidingBuffer : Array<T> {
    void Push(const T& value) {
        if (this->Amount() < N) {
            this->Append(value);
            return;
        }
        (*this)[writeIndex] = value;
        writeIndex = (writeIndex + 1) % N;
    }

    /// Where the oldest value of a full buffer stands, which the next push overwrites. `Clear` does not reset it.
    uint32_t writeIndex = 0;
};

} // namespace ZanLib
