/*
 * Inserts and removes elements by opening and closing gaps in one block of slots. Insertions
 * secure the room first and raise the length only afterwards. Either direction may move the block,
 * so values that could lie in the array are taken by value or copied beforehand, and pointers to
 * elements do not outlast a call.
 */
#pragma once

// The insertions and removals of `Array`. Include Array.h, not this file.

namespace ZanLib {

template <class T>
uint32_t Array<T>::GrowAndAppend(T value) {
    EnsurePhysicalLength(size_t{logicalLength} + 1);
    return AppendInPlace(std::move(value));
}

template <class T>
uint32_t Array<T>::AppendValues(std::initializer_list<T> values) {
    if (values.size() > 0)
        EnsurePhysicalLength(logicalLength + values.size() + 1);
    for (const T& value : values)
        AppendInPlace(value);
    return static_cast<uint32_t>(values.size());
}

template <class T>
const T* Array<T>::AppendBlock(const T* values, int count) {
    if (!values || count <= 0)
        return nullptr;
    InsertBlock(logicalLength, values, static_cast<size_t>(count));
    return values;
}

template <class T>
uint32_t Array<T>::AddUnique(const T& value) {
    if (!Contains(value))
        return Append(value);
    // `Find` can miss in an array that only claims to be sorted.
    const int found = Find(value);
    return static_cast<uint32_t>(found >= 0 ? found : FindLinear(value));
}

template <class T>
void Array<T>::SetAt(int index, T value) {
    const int64_t position = ElementIndex(index);
    if (position < 0)
        Slots::ThrowRangeError();
    if (position >= logicalLength) {
        EnsurePhysicalLength(static_cast<size_t>(position) + 1);
        // Skipped places show what their spare slots held: setting index 6 in an array of three
        // also brings 3 to 5 into use.
        logicalLength = static_cast<uint32_t>(position) + 1;
    }
    data[position] = std::move(value);
}

template <class T>
void Array<T>::InsertAt(int index, T value) {
    if (unique && Contains(value))
        return;
    // In an array of five, -1 becomes 5, the end, and -6 becomes 0. `sorted` is left as it is, so
    // the caller must pick a place that keeps the order.
    const size_t position = InsertionIndex(index);
    MakeRoom(position, 1);
    ++logicalLength;
    data[position] = std::move(value);
}

template <class T>
void Array<T>::InsertArray(const Array& other, int index) {
    if (other.IsEmpty())
        return;
    InsertBlock(sorted || unique ? logicalLength : InsertionIndex(index), other.data, other.logicalLength);
    sorted = false;
}

template <class T>
void Array<T>::InsertBlock(size_t index, const T* values, size_t count) {
    if (count == 0)
        return;
    // Unsigned subtraction turns an address before the block into a huge number, so one comparison
    // checks both ends.
    const bool valuesAreOurs =
        reinterpret_cast<uintptr_t>(values) - reinterpret_cast<uintptr_t>(data) < physicalLength * sizeof(T);
    if (valuesAreOurs) {
        // Growing could free the values and the gap would shift them. The copy has its own
        // storage, so the second call does not come here again.
        const Array copy(std::span<const T>(values, count));
        return InsertBlock(index, copy.data, count);
    }

    if (data)
        EnsurePhysicalLength(logicalLength + count);
    else
        SetPhysicalLength(count);
    MakeRoom(index, count);
    logicalLength += static_cast<uint32_t>(count);
    CopyIn(index, values, count);
}

template <class T>
int Array<T>::SortedInsert(const T& value) {
    if (!sorted || !ZAN_VERIFY(Vector<T>::compare))
        return static_cast<int>(Append(value));
    int index = 0;
    while (index < static_cast<int>(logicalLength) && compare(&value, data + index) > 0)
        ++index;
    // A `unique` array that holds the value inserts nothing, and `index` then names the equal
    // element: 3 into 1, 3, 5 gives 1.
    InsertAt(index, value);
    return index;
}

template <class T>
Array<T> Array<T>::operator+(const Array& other) const {
    Array sum(*this);
    sum.InsertArray(other);
    return sum;
}

template <class T>
void Array<T>::RemoveAt(int index, uint32_t count) {
    const int64_t first = ElementIndex(index);
    // Summed in 64 bits, so a large `count` cannot wrap round and pass.
    if (first < 0 || first >= logicalLength || first + count > logicalLength)
        Slots::ThrowRangeError();
    Slots::CloseGap(ElementType(), data, logicalLength, static_cast<size_t>(first), count);
    logicalLength -= count;

    // With a grow step of 10, 20 slots and 9 elements left, 11 are spare and the block shrinks to
    // 14. A block of 2000 slots waits until fewer than 500 are used.
    const bool mayShrink = physicalLength <= kSmallCapacity || logicalLength < physicalLength / 4;
    if (mayShrink && physicalLength - logicalLength > growStep)
        ResizeStorage(logicalLength + kSpareAfterShrink);
}

template <class T>
T Array<T>::Pop() {
    if (IsEmpty())
        Slots::ThrowRangeError();
    // Taken out first, because `RemoveAt` may move the block.
    T last = std::move(Last());
    RemoveAt(-1);
    return last;
}

template <class T>
void Array<T>::MakeUnique() {
    for (int i = 0; !unique && i < static_cast<int>(logicalLength);) {
        if (CountOf(data[i]) > 1) {
            // `Find` can miss in an array that only claims to be sorted.
            const int found = Find(data[i]);
            // `i` stays put, since another element may have moved into its place.
            RemoveAt(found >= 0 ? found : i);
        } else {
            ++i;
        }
    }
    unique = true;
}

template <class T>
Array<T> Array<T>::GetRange(int first, int last) const {
    Array range(compare, sorted, unique);
    if (IsEmpty())
        return range;

    const int64_t length = logicalLength;
    const int64_t from = ElementIndex(first);
    // An end before the start is moved one length on: for (3, 1) of five, `to` becomes 6, and the
    // remainder below turns 5 and 6 into 0 and 1.
    const int64_t to = ElementIndex(last) + (ElementIndex(last) < from ? length : 0);
    range.SetPhysicalLength(static_cast<uint32_t>(to - from + 1));
    for (int64_t i = from; i <= to; ++i)
        range.Append(data[static_cast<uint32_t>(i) % logicalLength]);
    return range;
}

} // namespace ZanLib
