/*
 * Copies, appends and formats text within a given size. Appending ends in `strlcpyA`, and both
 * formatting functions end in `SafeVsnprintf`.
 */
#include "Zan/BoundedText.h"

#include "Zan/Assert.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace ZanLib {
namespace {

/// A larger size is a negative number that was taken for unsigned.
constexpr size_t kLargestSize = INT_MAX;

} // namespace

size_t strlcpyA(char* destination, const char* source, size_t size) {
    ZAN_ASSERT(size <= kLargestSize);
    const size_t length = std::strlen(source);
    // The assertion returns, so the size is tested again before anything is written.
    if (size > 0 && size <= kLargestSize) {
        const size_t copied = std::min(length, size - 1);
        std::memmove(destination, source, copied);
        destination[copied] = '\0';
    }
    return length;
}

size_t strlcatA(char* destination, const char* source, size_t size) {
    ZAN_ASSERT(size <= kLargestSize);
    if (size == 0)
        return std::strlen(source);
    const size_t used = std::strlen(destination);
    // A size of 0 makes `strlcpyA` write nothing and just measure, which covers a destination that
    // is already full.
    return used + strlcpyA(destination + used, source, used < size && size <= kLargestSize ? size - used : 0);
}

int SafeSnprintf(char* buffer, size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int result = SafeVsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    return result;
}

// An assertion in here could recurse, because `AssertionPlace` formats its text through this
// function.
int SafeVsnprintf(char* buffer, size_t size, const char* format, va_list arguments) {
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(buffer, size, format, copy);
    va_end(copy);

    if (length >= 0 && static_cast<size_t>(length) <= size)
        return length;
    if (length < 0 && size > 0)
        buffer[0] = '\0';
    // A text of 150 characters with size 100 gives 100 * 13 / 10 + 3 = 133; the 3 makes even size
    // 0 grow.
    return static_cast<int>(std::min(size * 13 / 10 + 3, kLargestSize));
}

} // namespace ZanLib
