#pragma once

#include "DataStruct/Slots.h"

#include <initializer_list>
#include <utility>

namespace ZanLib {

/// A light array, for the places where very many short lists live side by side: an empty one is two fields and no
/// block. It grows and shrinks in chunks of `N` slots. As in `Array`, elements move as bytes and the spare slots hold
/// fresh elements.
template <class T, uint32_t N>
class LwArray {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    LwArray() = default;
    LwArray(std::initializer_list<T> values) : LwArray() {
        for (const T& value : values)
            Add(value);
    }
    LwArray(const LwArray& source) : LwArray() {
        for (const T& value : source)
            Add(value);
    }
    LwArray(LwArray&& source) noexcept
        : count(std::exchange(source.count, 0)), data(std::exchange(source.data, nullptr)) {}
    LwArray& operator=(LwArray source) noexcept {
        std::swap(count, source.count);
        std::swap(data, source.data);
        return *this;
    }
    ~LwArray() { Clear(); }

    [[nodiscard]] uint32_t Amount() const { return count; }
    [[nodiscard]] bool IsEmpty() const { return count == 0; }

    /// The index is not checked.
    [[nodiscard]] T& operator[](size_t index) { return data[index]; }
    [[nodiscard]] const T& operator[](size_t index) const { return data[index]; }

    [[nodiscard]] T* begin() { return data; }
    [[nodiscard]] T* end() { return data + count; }
    [[nodiscard]] const T* begin() const { return data; }
    [[nodiscard]] const T* end() const { return data + count; }

    /// Gives the index of the new element. Throws `ZanExpNoMem` and changes nothing when there is no memory.
    uint32_t Add(T value) {
        if (count % N == 0)
            AddChunk();
        data[count++] = std::move(value);
        return count - 1;
    }

    /// Keeps the order. An index that names no element throws `ZanExpRange`.
    void RemoveAt(uint32_t index) {
        if (index >= count)
            Slots::ThrowRangeError();
        Slots::CloseGap(Slots::kTypeOf<T>, data, count, index, 1);
        if (--count % N == 0)
            data = static_cast<T*>(Slots::Shrink(Slots::kTypeOf<T>, data, count, count + N));
    }

    void Clear() {
        if (data)
            Slots::Release(Slots::kTypeOf<T>, data, (count + N - 1) / N * N);
        data = nullptr;
        count = 0;
    }

    uint32_t count = 0;
    T* data = nullptr;

private:
    void AddChunk() {
        if (!data) {
            data = static_cast<T*>(Slots::Create(Slots::kTypeOf<T>, N));
            return;
        }
        data = static_cast<T*>(Slots::ReAllocate(data, sizeof(T), count + N, count));
        Slots::Construct(Slots::kTypeOf<T>, data, count, count + N);
    }
};

/// A light array of pointers, grown twelve at a time.
template <class T>
using PtrArray = LwArray<T*, 12>;

} // namespace ZanLib
