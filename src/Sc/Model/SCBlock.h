#pragma once

#include "Sc/Model/SCObject.h"

namespace ZanLib {

/// The objects of one type, which it owns, and their entry in a model file's directory. An object that is taken out
/// with the array's own operations is not deleted.
class SCBlock : public Array<SCObject*> {
public:
    SCBlock() = default;
    /// Takes the settings and the directory entry, but no objects.
    SCBlock(const SCBlock& source);
    SCBlock& operator=(const SCBlock&) = delete;
    ~SCBlock() override { Clear(true); }

    void Clear() override { Clear(true); }
    void Clear(bool deleteObjects);

    [[nodiscard]] static const char* GetClassName() { return "SCBlock"; }

    /// The class name of the block's type, or of `fallbackTypeId` while it has none. Empty for an unknown type.
    [[nodiscard]] const char* GetTypeName(int fallbackTypeId) const;

    int32_t typeId = TypeId::None;
    uint32_t firstIndex = 0;
    uint32_t lastIndex = 0;
    uint32_t fileOffset = 0;
    bool valid = true; ///< Cleared when the directory entry is unusable; the block is then not read.
};

/// The objects of a block as references to their class, for a range `for`. Appending to the block ends its life.
template <class T>
class ObjectRange {
public:
    struct Iterator {
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        T& operator*() const { return static_cast<T&>(**slot); }
        Iterator& operator++() {
            ++slot;
            return *this;
        }
        Iterator operator++(int) { return {slot++}; }
        bool operator==(const Iterator&) const = default;

        SCObject* const* slot = nullptr;
    };

    explicit ObjectRange(const SCBlock& block) : m_slots(block.Span()) {}

    [[nodiscard]] Iterator begin() const { return {m_slots.data()}; }
    [[nodiscard]] Iterator end() const { return {m_slots.data() + m_slots.size()}; }
    [[nodiscard]] uint32_t size() const { return uint32_t(m_slots.size()); }
    [[nodiscard]] T& operator[](size_t index) const { return static_cast<T&>(*m_slots[index]); }

    /// Those from `first` on; none when there are not so many.
    [[nodiscard]] ObjectRange From(size_t first) const {
        ObjectRange rest = *this;
        rest.m_slots = m_slots.subspan(first < m_slots.size() ? first : m_slots.size());
        return rest;
    }

private:
    std::span<SCObject* const> m_slots;
};

} // namespace ZanLib
