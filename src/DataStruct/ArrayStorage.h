/*
 * Creates, copies, moves and resizes the block of an array. `physicalLength` counts the slots of
 * the block and `logicalLength` those in use. Spare slots hold elements too, so new values are
 * assigned to them, not constructed. Growth runs from `MakeRoom` or `SetLogicalLength` through
 * `EnsurePhysicalLength` to `ResizeStorage`, which may replace the block, so pointers into it must
 * not be kept across these calls.
 */
#pragma once

// The construction and the storage of `Array`. Include Array.h, not this file.

namespace ZanLib {

template <class T>
Array<T>::Array(uint32_t step) : growStep(step > kMinimumGrowStep ? step : kMinimumGrowStep) {
    InitPhysicalLength(step);
}

template <class T>
Array<T>::Array(CompareFunction<T> order, bool isSorted, bool isUnique, uint32_t step) : Array(step) {
    if (order)
        compare = order;
    sorted = isSorted;
    unique = isUnique;
}

template <class T>
Array<T>::Array(uint32_t physical, const T& fill, uint32_t logical) : Array(physical > logical ? physical : logical) {
    // Spare slots get the value too: physical 10 and logical 4 write ten copies, of which four
    // count.
    for (uint32_t i = 0; i < physicalLength; ++i)
        data[i] = fill;
    logicalLength = logical;
}

template <class T>
Array<T>::Array(std::span<const T> values) : Array(static_cast<uint32_t>(values.size())) {
    InsertBlock(0, values.data(), values.size());
}

template <class T>
Array<T>::Array(uint32_t count, const T* values, bool sort, bool makeUnique, bool isPlainData) : Array(0) {
    // `plainData` decides how slots are made, so it is set before the block. Delegating with 0
    // made no block that could be lost here.
    plainData = isPlainData;
    growStep = kDefaultGrowStep;
    InitPhysicalLength(size_t{count} + kDefaultGrowStep);
    InsertBlock(0, values, count);
    if (sort)
        Array::Sort();
    if (makeUnique)
        MakeUnique();
}

// Delegating first makes the destructor run when copying an element throws.
template <class T>
Array<T>::Array(const Array& source, uint32_t capacity) : Array(0) {
    CopySettings(source);
    InitPhysicalLength(capacity);
    // `capacity` must be at least the source's `logicalLength`, since that many elements are
    // written.
    CopyIn(0, source.data, source.logicalLength);
    logicalLength = source.logicalLength;
}

template <class T>
Array<T>& Array<T>::operator=(const Array& source) {
    // The copy is complete before this array changes, so a copy that throws leaves it as it was.
    if (this != &source)
        *this = Array(source, source.logicalLength);
    return *this;
}

template <class T>
Array<T>& Array<T>::operator=(Array&& source) noexcept {
    if (this != &source) {
        // The source may be owned by one of our elements, so they go last.
        const Array old(std::move(*this));
        TakeOver(source);
    }
    return *this;
}

template <class T>
void Array<T>::CopySettings(const Array& source) {
    plainData = source.plainData;
    compare = source.compare;
    sorted = source.sorted;
    unique = source.unique;
    growStep = source.growStep;
}

template <class T>
void Array<T>::TakeOver(Array& source) {
    // Nothing is released here, so this array must have given up its own block first.
    CopySettings(source);
    logicalLength = std::exchange(source.logicalLength, 0);
    physicalLength = std::exchange(source.physicalLength, 0);
    data = std::exchange(source.data, nullptr);
}

template <class T>
void Array<T>::CopyIn(size_t index, const T* values, size_t count) {
    if constexpr (std::is_trivially_copyable_v<T>) {
        if (count > 0)
            std::memmove(static_cast<void*>(data + index), values, count * sizeof(T));
    } else {
        for (size_t i = 0; i < count; ++i)
            data[index + i] = values[i];
    }
}

template <class T>
void Array<T>::InitPhysicalLength(size_t count) {
    data = count > 0 ? static_cast<T*>(Slots::Create(ElementType(), count)) : nullptr;
    physicalLength = static_cast<uint32_t>(count);
}

template <class T>
void Array<T>::ResizeStorage(size_t count) {
    if (count > physicalLength) {
        data = _ReAllocate(data, count, physicalLength);
        Slots::Construct(ElementType(), data, physicalLength, count);
    } else {
        data = static_cast<T*>(Slots::Shrink(ElementType(), data, count, physicalLength));
    }
    // Set only now, so that if constructing the new slots throws, the count still covers just the
    // old ones.
    physicalLength = static_cast<uint32_t>(count);
    if (logicalLength > physicalLength)
        logicalLength = physicalLength;
}

// `fill` is taken by value because it may be an element of this array, whose block the resize can
// replace.
template <class T>
void Array<T>::ResizeStorage(size_t count, T fill) {
    const uint32_t oldCount = physicalLength;
    ResizeStorage(count);
    for (uint32_t i = oldCount; i < physicalLength; ++i)
        data[i] = fill;
}

template <class T>
void Array<T>::EnsurePhysicalLength(size_t count) {
    if (count > physicalLength)
        ResizeStorage(Slots::GrownCapacity(sizeof(T), physicalLength, growStep, count));
}

template <class T>
void Array<T>::SetPhysicalLength(size_t newLen) {
    ZAN_ASSERT(newLen < (1UL << 31));
    if (newLen > physicalLength) {
        ResizeStorage(newLen);
        // Later growth takes the reserved size as its step: after growing to 1000 slots,
        // `growStep` is 1000.
        growStep = physicalLength;
    }
}

template <class T>
void Array<T>::SetLogicalLength(size_t newLen) {
    ZAN_ASSERT(newLen < (1UL << 31));
    EnsurePhysicalLength(newLen);
    logicalLength = static_cast<uint32_t>(newLen);
}

template <class T>
void Array<T>::MakeRoom(size_t index, size_t count) {
    if (index > logicalLength)
        Slots::ThrowRangeError();
    // The request counts from the capacity, not the length: with 8 of 10 slots used and 4 wanted,
    // it asks for 14, not 12.
    if (physicalLength - logicalLength < count)
        EnsurePhysicalLength(physicalLength + count);
    Slots::OpenGap(sizeof(T), data, logicalLength, index, count);
}

} // namespace ZanLib
