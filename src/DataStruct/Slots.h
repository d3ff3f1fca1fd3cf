#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace ZanLib {

/// What the containers know about an element type. They move elements as bytes, so this is all they need, and their
/// storage and sorting code is compiled once instead of once for each type.
struct SlotType {
    size_t size;
    void (*construct)(void* slot); ///< Null: zero bytes are a fresh element.
    void (*destroy)(void* slot);   ///< Null: there is nothing to destroy.
};

/// The standard strings and node containers, which point into themselves. Records that hold one are caught at run
/// time, by `Slots::Construct`.
template <class T>
concept PointsIntoItself = requires {
    typename T::allocator_type;
}
&&(
    requires(T value) { value.c_str(); } || !requires(T value) { value.capacity(); });

/// Work on blocks of slots. Whatever throws leaves every slot that was alive before alive.
namespace Slots {

template <class T>
void ConstructOne(void* slot) {
    ::new (slot) T();
}

template <class T>
void DestroyOne(void* slot) {
    static_cast<T*>(slot)->~T();
}

template <class T>
consteval SlotType Describe() {
    static_assert(!PointsIntoItself<T>, "Elements move as bytes: use String, or keep this type in a std::vector");
    static_assert(alignof(T) <= alignof(std::max_align_t));
    SlotType type{sizeof(T), nullptr, nullptr};
    if constexpr (!std::is_trivially_default_constructible_v<T>)
        type.construct = ConstructOne<T>;
    if constexpr (!std::is_trivially_destructible_v<T>)
        type.destroy = DestroyOne<T>;
    return type;
}

template <class T>
inline constexpr SlotType kTypeOf = Describe<T>();

/// Elements that are never constructed or destroyed.
template <size_t Size>
inline constexpr SlotType kPlainType{Size, nullptr, nullptr};

/// A block of raw slots from `ArrayAllocator`. Throws `ZanExpNoMem` when there is no memory or the block would reach
/// 2 GiB; `oldCount` only goes into that message.
[[nodiscard]] void* Allocate(size_t slotSize, size_t count, size_t oldCount, int line = __builtin_LINE());

/// Resizes a block, which may be null, and keeps its bytes. Throws as `Allocate` does and leaves the block alone.
[[nodiscard]] void* ReAllocate(void* block, size_t slotSize, size_t count, size_t oldCount,
                               int line = __builtin_LINE());

/// Makes fresh elements of the raw slots from `first` up to `end`: all of them or, when a constructor throws, none.
void Construct(const SlotType& type, void* block, size_t first, size_t end);

void Destroy(const SlotType& type, void* block, size_t first, size_t end);

/// A new block of `count` slots, with fresh elements from `firstFresh` on.
[[nodiscard]] void* Create(const SlotType& type, size_t count, size_t firstFresh = 0, int line = __builtin_LINE());

/// Destroys the slots from `count` on and gives the shortened block, or null for no slots. It cannot fail.
[[nodiscard]] void* Shrink(const SlotType& type, void* block, size_t count, size_t oldCount);

/// Destroys all `count` slots and frees the block, which may be null.
void Release(const SlotType& type, void* block, size_t count);

/// Brings the `count` spare slots behind the `length` elements to `index`; the elements from there on move up.
void OpenGap(size_t slotSize, void* block, size_t length, size_t index, size_t count);

/// Destroys `count` of the `length` elements, moves the later ones down and leaves fresh elements behind them.
void CloseGap(const SlotType& type, void* block, size_t length, size_t index, size_t count);

void Swap(size_t slotSize, void* first, void* second);

/// The growth rule: by `growStep` up to eight steps, then doubling, and at least to `needed`.
[[nodiscard]] size_t GrownCapacity(size_t slotSize, size_t capacity, size_t growStep, size_t needed);

[[noreturn]] void ThrowRangeError(int line = __builtin_LINE(), const char* file = __builtin_FILE());

} // namespace Slots
} // namespace ZanLib
