/*
 * Manages raw blocks of slots for containers that move their elements as bytes. `Allocate` and
 * `ReAllocate` turn a refused size or a failed heap call into an exception; `Construct` and
 * `Destroy` begin and end the life of a range of elements, and `Create`, `Shrink` and `Release`
 * combine both kinds of work. `OpenGap` and `CloseGap` shift elements within a block. Steps that
 * can throw come before the first change to live slots, and that order must stay.
 */
#include "DataStruct/Slots.h"

#include "DataStruct/ArrayAllocator.h"
#include "DataStruct/ScratchBlock.h"
#include "Zan/Assert.h"
#include "Zan/BoundedText.h"
#include "Zan/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace ZanLib::Slots {
namespace {

constexpr size_t kBlockLimit = 0x7FFFFFFF;
constexpr size_t kLinearGrowthSteps = 8;

// Demands room for one slot more than `count`. The first test keeps `count + 1` from wrapping to
// zero. Slots of 16 bytes fit up to a count of 134217726.
bool FitsInBlock(size_t slotSize, size_t count) {
    return count < kBlockLimit && (count + 1) * slotSize <= kBlockLimit;
}

std::byte* SlotAt(void* block, size_t slotSize, size_t index) {
    return static_cast<std::byte*>(block) + index * slotSize;
}

[[noreturn]] void ThrowNoMemory(const char* operation, const char* heapCall, size_t slotSize, size_t count,
                                size_t oldCount, int line) {
    char detail[300];
    SafeSnprintf(detail, sizeof detail,
                 "Out of memory in ZanLib::Array::%s().\n%s() trying to allocate %zu*%zu = %zu bytes.\n"
                 "Old size was %zu bytes.",
                 operation, heapCall, slotSize, count, count * slotSize, oldCount * slotSize);
    throw ZanExpNoMem(detail, line, "DataStruct/Array");
}

bool HoldsOwnAddress(const std::byte* element, size_t size) {
    for (size_t offset = 0; offset + sizeof(uintptr_t) <= size; offset += sizeof(uintptr_t)) {
        uintptr_t word;
        std::memcpy(&word, element + offset, sizeof word);
        // The unsigned difference tests both ends at once, since an address below the element
        // wraps to a huge number. For 32 bytes at address 1000, the word 1016 gives 16 and is a
        // hit, while 1032 gives 32 and is not.
        if (word - reinterpret_cast<uintptr_t>(element) < size)
            return true;
    }
    return false;
}

} // namespace

void* Allocate(size_t slotSize, size_t count, size_t oldCount, int line) {
    void* block = FitsInBlock(slotSize, count) ? ArrayAllocator::Allocate(count * slotSize) : nullptr;
    if (!block)
        ThrowNoMemory("_Allocate", "malloc", slotSize, count, oldCount, line);
    return block;
}

// Added slots stay raw, so a caller that grows a block still has to construct them.
void* ReAllocate(void* block, size_t slotSize, size_t count, size_t oldCount, int line) {
    void* resized = FitsInBlock(slotSize, count)
                        ? ArrayAllocator::ReAllocate(block, count * slotSize, oldCount * slotSize)
                        : nullptr;
    if (!resized)
        ThrowNoMemory("_ReAllocate", "realloc", slotSize, count, oldCount, line);
    return resized;
}

void Construct(const SlotType& type, void* block, size_t first, size_t end) {
    // An empty range must stop here, because the check at the end reads the first slot.
    if (first >= end)
        return;
    std::byte* const firstSlot = SlotAt(block, type.size, first);
    std::memset(firstSlot, 0, (end - first) * type.size);
    if (!type.construct)
        return;

    size_t next = first;
    try {
        for (; next < end; ++next)
            type.construct(SlotAt(block, type.size, next));
    } catch (...) {
        // `next` is the slot whose constructor threw, so it is not destroyed itself. If slot 5 of
        // the range 3 to 8 fails, slots 3 and 4 are destroyed.
        Destroy(type, block, first, next);
        throw;
    }
    ZAN_ASSERT_F(!type.destroy || !HoldsOwnAddress(firstSlot, type.size),
                 "Elements move as bytes, so they must not hold a std::string or a node container.");
}

void Destroy(const SlotType& type, void* block, size_t first, size_t end) {
    if (!type.destroy)
        return;
    for (size_t i = first; i < end; ++i)
        type.destroy(SlotAt(block, type.size, i));
}

void* Create(const SlotType& type, size_t count, size_t firstFresh, int line) {
    void* block = Allocate(type.size, count, 0, line);
    try {
        Construct(type, block, firstFresh, count);
    } catch (...) {
        // `Construct` has already destroyed what it made, so only the memory is left to give back.
        ArrayAllocator::Free(block);
        throw;
    }
    return block;
}

void* Shrink(const SlotType& type, void* block, size_t count, size_t oldCount) {
    if (count == 0) {
        Release(type, block, oldCount);
        return nullptr;
    }
    Destroy(type, block, count, oldCount);
    void* shortened = ArrayAllocator::ReAllocate(block, count * type.size, oldCount * type.size);
    // When the heap cannot shorten the block, the old one is still valid and merely longer than
    // needed.
    return shortened ? shortened : block;
}

void Release(const SlotType& type, void* block, size_t count) {
    Destroy(type, block, 0, count);
    ArrayAllocator::Free(block);
}

// The spare slots hold live elements, so their bytes are carried into the gap and not overwritten.
// With A B C D x y, length 4, index 1 and count 2, x y are set aside, B C D move up two slots, and
// the result is A x y B C D.
void OpenGap(size_t slotSize, void* block, size_t length, size_t index, size_t count) {
    if (index == length)
        return;
    const ScratchBlock spare(slotSize, count);
    std::byte* const gap = SlotAt(block, slotSize, index);
    std::memcpy(spare.Get(), SlotAt(block, slotSize, length), count * slotSize);
    std::memmove(gap + count * slotSize, gap, (length - index) * slotSize);
    std::memcpy(gap, spare.Get(), count * slotSize);
}

void CloseGap(const SlotType& type, void* block, size_t length, size_t index, size_t count) {
    // A constructor can fail, so the fresh elements are made before anything is destroyed.
    const size_t constructed = type.construct ? count : 0;
    // This block frees its memory but runs no destructors, so copying the bytes out below hands
    // the fresh elements over. They must not be destroyed here as well.
    const ScratchBlock fresh(type.size, constructed);
    Construct(type, fresh.Get(), 0, constructed);

    Destroy(type, block, index, index + count);
    std::byte* const gap = SlotAt(block, type.size, index);
    std::memmove(gap, gap + count * type.size, (length - index - count) * type.size);
    if (type.construct)
        std::memcpy(SlotAt(block, type.size, length - count), fresh.Get(), count * type.size);
    else
        Construct(type, block, length - count, length);
}

void Swap(size_t slotSize, void* first, void* second) {
    auto* a = static_cast<std::byte*>(first);
    auto* b = static_cast<std::byte*>(second);
    const auto swapWords = [&]<class Word>(Word) {
        for (; slotSize >= sizeof(Word); slotSize -= sizeof(Word), a += sizeof(Word), b += sizeof(Word)) {
            Word held;
            std::memcpy(&held, a, sizeof held);
            // Both slots may be the same one, as when a partition swaps an element with itself, so
            // this copy has to allow overlap.
            std::memmove(a, b, sizeof held);
            std::memcpy(b, &held, sizeof held);
        }
    };
    swapWords(uint64_t{});
    swapWords(uint32_t{});
    swapWords(uint8_t{});
}

size_t GrownCapacity(size_t slotSize, size_t capacity, size_t growStep, size_t needed) {
    const size_t grown = capacity + (capacity < kLinearGrowthSteps * growStep ? growStep : capacity);
    // With a step of 16, a capacity of 112 grows to 128 and 128 grows to 256. Only the growth is
    // capped at the block limit; `needed` is not, so an impossible request still reaches the
    // allocation and throws there.
    return std::max(needed, FitsInBlock(slotSize, grown) ? grown : kBlockLimit / slotSize - 1);
}

void ThrowRangeError(int line, const char* file) {
    throw ZanExpRange("", line, file);
}

} // namespace ZanLib::Slots
