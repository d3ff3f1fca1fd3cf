#pragma once

#include "Zan/Checksum.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace ZanLib {

/// Negative when `a` orders before `b`, 0 when they are equal, positive otherwise. Only the sign counts.
template <class T>
using CompareFunction = int (*)(const T* a, const T* b);

/// The order of the unsigned bytes as they lie in memory, which is not that of numbers or addresses. It sees padding,
/// and of an element that owns memory only the pointer: give such records a compare of their own.
template <class T>
int CompareBytes(const T* a, const T* b) {
    const int order = std::memcmp(a, b, sizeof(T));
    return (order > 0) - (order < 0);
}

/// A NaN on either side gives 1.
template <class T>
int CompareNumbers(const T* a, const T* b) {
    return *a == *b ? 0 : *a < *b ? -1 : 1;
}

inline constexpr CompareFunction<int32_t> CompareInt = CompareNumbers<int32_t>;
inline constexpr CompareFunction<uint32_t> CompareUnsigned = CompareNumbers<uint32_t>;
inline constexpr CompareFunction<int64_t> CompareInt64 = CompareNumbers<int64_t>;
inline constexpr CompareFunction<uint64_t> CompareUnsigned64 = CompareNumbers<uint64_t>;
inline constexpr CompareFunction<float> CompareFloat = CompareNumbers<float>;
inline constexpr CompareFunction<double> CompareDouble = CompareNumbers<double>;
/// Signed, unlike the default order of characters.
inline constexpr CompareFunction<char> CompareChar = CompareNumbers<char>;
inline constexpr CompareFunction<char16_t> CompareWideChar = CompareNumbers<char16_t>;

template <class T>
class StringBase;
int CompareStringsNoCase(const StringBase<char>* first, const StringBase<char>* second);

/// Numbers by value, strings ignoring case, and everything else (characters and pointers too) by its bytes.
template <class T>
constexpr CompareFunction<T> DefaultCompare() {
    if constexpr (std::is_arithmetic_v<T> && sizeof(T) > 1 && !std::is_same_v<T, char16_t>)
        return CompareNumbers<T>;
    else if constexpr (std::is_same_v<T, StringBase<char>>)
        return CompareStringsNoCase;
    else
        return CompareBytes<T>;
}

/// The default hash of an array's elements. Like `CompareBytes`, it does not follow pointers.
template <class T>
uint32_t HashBytes(const T* element) {
    return SimpleChecksum(element, sizeof(T));
}

} // namespace ZanLib
