#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>

/// Counts the bytes that all lists of the process hold. Not thread-safe.
class TUMB_MemoryCounter {
public:
    static int32_t m_nBytesAllocated;
};

/// The library's array. It grows by a fixed step, a removal moves the last element into the hole, and a list of
/// pointers does not own what they point to.
template <class T>
class TUMB_List : public TUMB_MemoryCounter {
public:
    TUMB_List() = default;
    TUMB_List(int initial, bool flag, int growBy) { Initialize(initial, flag, growBy); }
    TUMB_List(const TUMB_List& other) { *this = other; }
    virtual ~TUMB_List() { ClearList(); }

    TUMB_List& operator=(const TUMB_List& other) {
        if (this != &other) {
            ClearList();
            Resize(other.m_nCapacity);
            std::copy_n(other.m_pItems, other.m_nCapacity, m_pItems);
            m_nCount = other.m_nCount;
            m_bFlag = other.m_bFlag;
            m_nGrowBy = other.m_nGrowBy;
        }
        return *this;
    }

    /// Empties the list and makes room for `initial` elements, or for `growBy` if that is not positive.
    /// `flag` is only carried along.
    void Initialize(int initial, bool flag, int growBy) {
        m_bFlag = flag;
        m_nGrowBy = growBy;
        ClearList();
        Resize(initial > 0 ? initial : growBy);
    }

    /// Gives the new element's index.
    int Add(T item) {
        if (m_nCount >= m_nCapacity)
            Resize(m_nCount + std::max(m_nGrowBy, 1));
        m_pItems[m_nCount] = item;
        return m_nCount++;
    }

    /// Gives the index of the first equal element, after adding `item` if there was none.
    int AddUnique(const T& item) requires std::equality_comparable<T> {
        const int index = Find(item);
        return index < m_nCount ? index : Add(item);
    }

    /// Removes the first equal element, if there is one.
    void Remove(const T& item) requires std::equality_comparable<T> { RemoveAt(Find(item)); }

    /// Ignores an index outside the list.
    void RemoveAt(int index) {
        if (Holds(index))
            m_pItems[index] = m_pItems[--m_nCount];
    }

    void SetAt(int index, const T& item) { m_pItems[index] = item; }

    /// An index outside the list gives the first slot, or a default element if there is no storage: a scratch one,
    /// cleared on each such call, that takes what is written to it.
    T& operator[](int index) {
        if (Holds(index)) [[likely]]
            return m_pItems[index];
        static T scratch;
        return m_pItems ? m_pItems[0] : scratch = T();
    }
    const T& operator[](int index) const {
        if (Holds(index)) [[likely]]
            return m_pItems[index];
        static const T empty{};
        return m_pItems ? m_pItems[0] : empty;
    }

    [[nodiscard]] int GetSize() const { return m_nCount; }

    /// Sets the number of slots, dropping the elements that no longer fit.
    void Resize(int capacity) {
        capacity = std::max(capacity, 0);
        T* const items = capacity > 0 ? new T[capacity]() : nullptr;
        m_nCount = std::min(m_nCount, capacity);
        std::copy_n(m_pItems, m_nCount, items);
        delete[] m_pItems;
        m_nBytesAllocated += (capacity - m_nCapacity) * static_cast<int32_t>(sizeof(T));
        m_pItems = items;
        m_nCapacity = capacity;
    }

    void ClearList() { Resize(0); }

    /// Empties the list but keeps its storage.
    void ClearListWithoutDelete() { m_nCount = 0; }

    T* begin() { return m_pItems; }
    T* end() { return m_pItems + m_nCount; }
    const T* begin() const { return m_pItems; }
    const T* end() const { return m_pItems + m_nCount; }

private:
    [[nodiscard]] bool Holds(int index) const { return index >= 0 && index < m_nCount; }

    [[nodiscard]] int Find(const T& item) const requires std::equality_comparable<T> {
        return static_cast<int>(std::find(begin(), end(), item) - begin());
    }

    T* m_pItems = nullptr;
    int m_nCount = 0;
    int m_nCapacity = 0;
    bool m_bFlag = false;
    int m_nGrowBy = 50;
};
