#pragma once

#include <memory>
#include <utility>

namespace ZanLib {

/// Owns an object, like `std::unique_ptr`, but needs its type only where the object is made or used. That keeps the
/// members' headers out of View.h and of the view's destructor.
template <class T>
class Member {
public:
    Member() = default;
    Member(const Member&) = delete;
    Member& operator=(const Member&) = delete;
    ~Member() { Reset(); }

    /// Deletes the old object first.
    template <class... Arguments>
    T& Create(Arguments&&... arguments) {
        Reset();
        m_delete = [](T* object) { delete object; };
        m_object = new T(std::forward<Arguments>(arguments)...);
        return *m_object;
    }

    void Reset() {
        if (T* object = std::exchange(m_object, nullptr))
            m_delete(object);
    }

    /// Takes over an object made elsewhere, deleting the old one first.
    void Adopt(std::unique_ptr<T> object) {
        Reset();
        if (object) {
            m_delete = [](T* held) { delete held; };
            m_object = object.release();
        }
    }

    /// Hands the object over, leaving the member empty.
    [[nodiscard]] std::unique_ptr<T> Release() { return std::unique_ptr<T>(std::exchange(m_object, nullptr)); }

    [[nodiscard]] T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
    void (*m_delete)(T*) = nullptr;
};

} // namespace ZanLib
