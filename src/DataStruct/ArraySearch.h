/*
 * Looks up, counts, compares, hashes and orders the elements in the first `logicalLength` slots.
 * `compare` decides what is equal for `Find` and `CountOf`, while `FindEqual` and `operator==` use
 * the element type's own `==`. Sorting sets `sorted`, and that flag moves later calls of `Find`
 * from the linear scan to the binary search.
 */
#pragma once

// The searches and sorts of `Array`. Include Array.h, not this file.

namespace ZanLib {

template <class T>
int Array<T>::FindLinear(const T& value) const {
    for (uint32_t i = 0; i < logicalLength; ++i) {
        if (compare(&value, data + i) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

template <class T>
int Array<T>::Find(const T& value) const {
    // If `sorted` is set on an array out of order, the binary search can miss an element. Among
    // equal elements it need not give the first, as the scan does.
    return sorted ? BinarySearch(value) : FindLinear(value);
}

template <class T>
uint32_t Array<T>::CountOf(const T& value) const {
    uint32_t count = 0;
    for (const T& element : *this)
        count += compare(&value, &element) == 0;
    return count;
}

template <class T>
int Array<T>::BinarySearch(const T& value, bool nearest) const {
    CompareFunction<T> order = compare;
    // With `nearest`, a missing value gives a neighbour instead of -1: in {10, 20, 30}, 25 gives
    // index 1, 5 gives 0 and 35 gives 2. An empty array still gives -1.
    return Slots::BinarySearch(sizeof(T), data, logicalLength, &value, nearest, SlotCompare::Of<T>(order));
}

template <class T>
uint32_t Array<T>::CountIf(const Container<T>& set) const {
    uint32_t count = 0;
    for (const T& element : *this)
        count += set.Contains(element);
    return count;
}

template <class T>
int Array<T>::FindEqual(const T& value) const {
    for (uint32_t i = 0; i < logicalLength; ++i) {
        if (value == data[i])
            return static_cast<int>(i);
    }
    return -1;
}

template <class T>
bool Array<T>::operator==(const Array& other) const {
    bool equal = logicalLength == other.logicalLength;
    for (uint32_t i = 0; equal && i < logicalLength; ++i)
        equal = data[i] == other.data[i];
    return equal;
}

template <class T>
uint32_t Array<T>::HashValue(HashFunction hash) const {
    constexpr uint32_t kPositionWeight = 119;
    uint32_t sum = 0;
    // The factor `i + 1` makes the order count: element hashes 5 and 7 give (5 + 14) * 119 = 2261,
    // swapped (7 + 10) * 119 = 2023.
    for (uint32_t i = 0; i < logicalLength; ++i)
        sum += (hash ? hash(data + i) : HashBytes(data + i)) * (i + 1) * kPositionWeight;
    return sum;
}

template <class T>
void Array<T>::Sort() {
    if (compare)
        Slots::SortInPlace(sizeof(T), data, logicalLength, SlotCompare::Of<T>(compare));
    else
        SortStorage(SortMode::KeepAll);
    sorted = true;
}

template <class T>
void Array<T>::SortUnique() {
    SortStorage(SortMode::Unique);
    sorted = true;
    unique = true;
}

template <class T>
void Array<T>::SortStorage(SortMode mode) {
    CompareFunction<T> order = compare ? compare : CompareBytes<T>;
    data = static_cast<T*>(
        Slots::Sort(ElementType(), data, logicalLength, physicalLength, mode, SlotCompare::Of<T>(order)));
}

template <class T>
void Array<T>::Reverse() {
    // The middle element of an odd length stays: with five, 0 swaps with 4 and 1 with 3.
    for (uint32_t i = 0; i < logicalLength / 2; ++i)
        Slots::Swap(sizeof(T), data + i, data + (logicalLength - 1 - i));
}

} // namespace ZanLib
