#pragma once

#include "DataStruct/ArrayIterator.h"
#include "DataStruct/Container.h"
#include "DataStruct/Ordering.h"
#include "DataStruct/Slots.h"
#include "Zan/Assert.h"

#include <initializer_list>
#include <span>
#include <utility>

namespace ZanLib {

/// The growable array on which most of the program's data rests. It converts to `std::span`.
///
/// - **Elements move as bytes**, so they must not point into themselves: no `std::string` and no node container.
/// - Every slot holds a live element, the spare ones too. Insertions assign, so `T` needs a default constructor.
/// - An `int` index may be negative and then counts from the end. -1 is the last element, or, where the index names a
///   place to insert, the place behind it.
/// - A value or range that is passed in may lie in the array itself.
/// - Growing throws `ZanExpNoMem` when memory runs out or the block would reach 2 GiB, and leaves the elements alone.
/// - Only what derived classes replace is virtual: the rest then costs nothing for a type that does not use it.
template <class T>
class Array : public Vector<T> {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    using HashFunction = uint32_t (*)(const T* element);

    using Vector<T>::plainData;
    using Vector<T>::compare;
    using Vector<T>::sorted;
    using Vector<T>::unique;

    /// Empty, with ten slots. `Array(0)` allocates nothing.
    Array() : Array(kDefaultGrowStep) {}
    /// Empty, with `step` slots, and growing by as many.
    explicit Array(uint32_t step);
    /// Empty. A null `order` stands for `DefaultCompare`.
    Array(CompareFunction<T> order, bool isSorted, bool isUnique, uint32_t step = kDefaultGrowStep);
    /// `logical` elements in at least `physical` slots, all of them copies of `fill`.
    Array(uint32_t physical, const T& fill, uint32_t logical);
    Array(std::initializer_list<T> values) : Array(std::span<const T>(values.begin(), values.size())) {}
    explicit Array(std::span<const T> values);
    /// Copies `values`, then sorts them and drops duplicates as asked.
    Array(uint32_t count, const T* values, bool sort, bool makeUnique, bool isPlainData);

    /// A copy has the capacity of its source; after an assignment there are no spare slots.
    Array(const Array& source) : Array(source, source.physicalLength) {}
    Array& operator=(const Array& source);
    /// The source is left empty, without storage.
    Array(Array&& source) noexcept { TakeOver(source); }
    Array& operator=(Array&& source) noexcept;
    virtual ~Array() { Slots::Release(ElementType(), data, physicalLength); }

    // Access. No index is checked.

    [[nodiscard]] uint32_t Amount() const { return logicalLength; }
    [[nodiscard]] bool IsEmpty() const { return logicalLength == 0; }

    /// Unlike `Get`, takes no negative index.
    [[nodiscard]] T& operator[](size_t index) { return data[index]; }
    [[nodiscard]] const T& operator[](size_t index) const { return data[index]; }
    [[nodiscard]] T& First() { return data[0]; }
    [[nodiscard]] const T& First() const { return data[0]; }
    [[nodiscard]] T& Last() { return data[logicalLength - 1]; }
    [[nodiscard]] const T& Last() const { return data[logicalLength - 1]; }

    [[nodiscard]] virtual T* Get(int index) { return data + ElementIndex(index); }
    [[nodiscard]] const T* Get(int index) const { return data + ElementIndex(index); }
    /// Null for an array without storage.
    [[nodiscard]] virtual T* GetData() { return data; }
    [[nodiscard]] const T* GetData() const { return data; }

    [[nodiscard]] T* begin() { return data; }
    [[nodiscard]] T* end() { return data + logicalLength; }
    [[nodiscard]] const T* begin() const { return data; }
    [[nodiscard]] const T* end() const { return data + logicalLength; }
    [[nodiscard]] std::span<T> Span() { return {data, logicalLength}; }
    [[nodiscard]] std::span<const T> Span() const { return {data, logicalLength}; }

    /// Calls `visit` with the address of each element. It may change the array.
    template <class Visit>
    void ForEach(Visit&& visit) {
        for (uint32_t i = 0; i < logicalLength; ++i)
            visit(data + i);
    }

    /// The caller deletes the iterator.
    [[nodiscard]] ArrayIterator<T>* CreateIterator() { return new ArrayIterator<T>(*this); }

    /// The elements from `first` to `last`, both included. **The range wraps round**: of five elements, (3, 1) gives
    /// those at 3, 4, 0 and 1, and (3, 2) all five.
    [[nodiscard]] Array GetRange(int first, int last) const;

    // Insertion

    /// Gives the index of the new element. Clears `sorted` and ignores `unique`.
    uint32_t Append(const T& value) { return IsFull() ? GrowAndAppend(value) : AppendInPlace(value); }
    uint32_t Append(T&& value) { return IsFull() ? GrowAndAppend(std::move(value)) : AppendInPlace(std::move(value)); }
    Array& operator+=(const T& value) {
        Append(value);
        return *this;
    }

    /// Gives the number of values.
    uint32_t AppendValues(std::initializer_list<T> values);
    /// Leaves both flags alone. Gives `values`, or null when there was nothing to add.
    const T* AppendBlock(const T* values, int count);
    /// Appends unless an equal element is there. Gives the index of either.
    uint32_t AddUnique(const T& value);

    /// An index beyond the end lengthens the array. One before the start throws `ZanExpRange`.
    void SetAt(int index, T value);
    /// A `unique` array ignores a value that it holds. A place outside the array throws `ZanExpRange`.
    void InsertAt(int index, T value);
    /// A `sorted` or `unique` array ignores the index and appends every element.
    void InsertArray(const Array& other, int index = -1);
    /// Inserts before the first element that is not less, or appends when the array is not `sorted`. Gives the index.
    int SortedInsert(const T& value);

    [[nodiscard]] Array operator+(const Array& other) const;

    // Removal

    /// Releases the storage too. Keeps the compare and the flags.
    void Clear() override { ResizeStorage(0); }
    /// Keeps the order, and may give spare slots back. A run that leaves the array throws `ZanExpRange`.
    void RemoveAt(int index, uint32_t count = 1);
    /// Takes the last element off. An empty array throws `ZanExpRange`.
    T Pop();
    /// Keeps the last of equal elements, in quadratic time. Does nothing when `unique` is already set.
    void MakeUnique();

    // Search. Equal means that `compare` gives 0; a missing value gives -1.

    [[nodiscard]] bool Contains(const T& value) const override { return FindLinear(value) >= 0; }
    /// The first equal element; in a `sorted` array, any of them.
    [[nodiscard]] virtual int Find(const T& value) const;
    [[nodiscard]] virtual uint32_t CountOf(const T& value) const;
    /// With `nearest`, a missing value gives the last element before it, or the first when there is none before it.
    [[nodiscard]] int BinarySearch(const T& value, bool nearest = false) const;
    /// The number of elements that `set` contains.
    [[nodiscard]] uint32_t CountIf(const Container<T>& set) const;

    /// These two use the elements' own `==`, not `compare`.
    [[nodiscard]] int FindEqual(const T& value) const;
    [[nodiscard]] bool operator==(const Array& other) const;

    /// Depends on the order of the elements. Null stands for `HashBytes`.
    [[nodiscard]] uint32_t HashValue(HashFunction hash = nullptr) const;

    // Order. Without a `compare`, the sorts go by the elements' bytes.

    /// Not stable. Sets `sorted`.
    virtual void Sort();
    /// Keeps one of each group of equal elements. Sets both flags.
    virtual void SortUnique();
    void Reverse();

    // Storage

    /// Shortening leaves the dropped values in the spare slots, and lengthening shows those slots as they are.
    void SetLogicalLength(size_t length);
    /// Grows by `Slots::GrownCapacity` when there are fewer than `count` slots.
    void EnsurePhysicalLength(size_t count);
    /// Grows to exactly `count` slots and makes that the grow step. Never shrinks.
    void SetPhysicalLength(size_t count);
    /// Gives an array that has no storage its first `count` slots.
    void InitPhysicalLength(size_t count);
    /// Grows or shrinks to exactly `count` slots; elements beyond them are lost.
    void ResizeStorage(size_t count);
    void ResizeStorage(size_t count, T fill);
    /// Opens a gap of `count` spare slots at `index`. The caller fills it and raises the length.
    void MakeRoom(size_t index, size_t count);

    /// Raw blocks, as `Slots::Allocate` and `Slots::ReAllocate` give them.
    [[nodiscard]] static T* _Allocate(size_t count, size_t oldCount, int line = __builtin_LINE()) {
        return static_cast<T*>(Slots::Allocate(sizeof(T), count, oldCount, line));
    }
    [[nodiscard]] static T* _ReAllocate(T* block, size_t count, size_t oldCount, int line = __builtin_LINE()) {
        return static_cast<T*>(Slots::ReAllocate(block, sizeof(T), count, oldCount, line));
    }

    uint32_t logicalLength = 0; ///< The elements in use.
    uint32_t growStep = kDefaultGrowStep;
    uint32_t physicalLength = 0; ///< The slots of the block.
    T* data = nullptr;

    /// Up to this many slots an array is kept tight. A larger one trades memory for fewer reallocations.
    static constexpr uint32_t kSmallCapacity = 1024;

private:
    static constexpr uint32_t kDefaultGrowStep = 10;
    static constexpr uint32_t kMinimumGrowStep = 5;
    static constexpr uint32_t kSpareAfterShrink = 5;

    Array(const Array& source, uint32_t capacity);

    const SlotType& ElementType() const { return plainData ? Slots::kPlainType<sizeof(T)> : Slots::kTypeOf<T>; }
    int64_t ElementIndex(int index) const { return index < 0 ? index + int64_t{logicalLength} : index; }
    /// A place before the start comes out as one far beyond the end.
    size_t InsertionIndex(int index) const { return index < 0 ? ElementIndex(index) + 1 : index; }
    bool IsFull() const { return __builtin_expect(logicalLength == physicalLength, false); }

    template <class Value>
    uint32_t AppendInPlace(Value&& value) {
        const uint32_t index = logicalLength;
        data[index] = std::forward<Value>(value);
        logicalLength = index + 1;
        sorted = false;
        return index;
    }
    [[gnu::noinline]] uint32_t GrowAndAppend(T value);

    void CopySettings(const Array& source);
    void TakeOver(Array& source);
    void CopyIn(size_t index, const T* values, size_t count);
    void InsertBlock(size_t index, const T* values, size_t count);
    int FindLinear(const T& value) const;
    void SortStorage(SortMode mode);
};

/// `DoSort` on a whole array, by a compare that need not be the array's own. Leaves the flags alone.
template <class T, class Compare>
void DoSort(Array<T>& array, SortMode mode, Compare&& compare) {
    DoSort(array.data, array.logicalLength, array.physicalLength, mode, compare);
}

} // namespace ZanLib

#include "DataStruct/ArrayEditing.h"
#include "DataStruct/ArraySearch.h"
#include "DataStruct/ArrayStorage.h"
