#pragma once

#include <cstdint>

namespace ZanLib {

template <class T>
class Array;

/// A cursor. A move that would leave the elements gives false and stays where it was.
template <class T>
class IteratorBase {
public:
    virtual ~IteratorBase() = default;

    /// Valid only while the position names an element.
    [[nodiscard]] virtual T* Current() const = 0;
    [[nodiscard]] virtual uint32_t Position() const = 0;

    virtual bool Next() = 0;
    virtual bool Prev() = 0;
    /// A negative index is refused; it does not count from the end.
    virtual bool SetPosition(int index) = 0;

    virtual bool First() { return SetPosition(0); }
    /// Gives `index`, or -1 when it is refused.
    virtual int Seek(int index) { return SetPosition(index) ? index : -1; }
    virtual bool operator++() { return Next(); }
    virtual bool operator--() { return Prev(); }
};

/// The array may change under the iterator, but must outlive it.
template <class T>
class ArrayIterator : public IteratorBase<T> {
public:
    explicit ArrayIterator(Array<T>& array) : m_array(&array) {}

    T* Current() const override { return m_array->Get(static_cast<int>(m_position)); }
    uint32_t Position() const override { return m_position; }

    bool Next() override {
        if (m_position + 1 >= m_array->Amount())
            return false;
        ++m_position;
        return true;
    }

    bool Prev() override {
        if (m_position == 0)
            return false;
        --m_position;
        return true;
    }

    bool SetPosition(int index) override {
        if (index < 0 || static_cast<uint32_t>(index) >= m_array->Amount())
            return false;
        m_position = static_cast<uint32_t>(index);
        return true;
    }

private:
    Array<T>* m_array;
    uint32_t m_position = 0;
};

} // namespace ZanLib
