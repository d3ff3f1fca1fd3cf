#pragma once

#include "DataStruct/Compare.h"

namespace ZanLib {

/// Anything that holds elements.
template <class T>
class Container {
public:
    virtual void Clear() = 0;
    [[nodiscard]] virtual bool Contains(const T& value) const = 0;

    /// The elements are raw memory: new slots are zero bytes, and nothing is constructed or destroyed.
    bool plainData = std::is_arithmetic_v<T> || std::is_pointer_v<T>;

protected:
    ~Container() = default;
};

/// A container whose elements stand in a row and can be ordered.
template <class T>
class Vector : public Container<T> {
public:
    /// Decides the order of the sorts and the equality of the searches. Store another to use another key.
    CompareFunction<T> compare = DefaultCompare<T>();

    /// These two are claims that nothing checks. The sorts set them and `Append` clears `sorted`; whoever breaks the
    /// order in another way must clear the flag or sort again.
    bool sorted = false;
    bool unique = false;

protected:
    ~Vector() = default;
};

} // namespace ZanLib
