#pragma once

#include <cstdarg>
#include <cstddef>

/// Writing terminated texts into buffers of a fixed size. `size` counts the terminator; every function
/// cuts what does not fit and terminates the buffer, unless `size` is 0.
namespace ZanLib {

/// Gives the length of `source`, so a result of `size` or more means that the copy was cut.
/// A size of 2^31 or more is asserted against, and nothing is copied.
size_t strlcpyA(char* destination, const char* source, size_t size);

/// Appends `source` and gives the length that the uncut text would have. Sizes as for `strlcpyA`.
size_t strlcatA(char* destination, const char* source, size_t size);

/// Gives the text's length when that is at most `size`. For a longer text it gives a larger size to try
/// next, not the length. So the text is whole exactly when the result is below `size`.
[[gnu::format(printf, 3, 4)]] int SafeSnprintf(char* buffer, size_t size, const char* format, ...);

/// As `SafeSnprintf`. Works on a copy of `arguments`, so the caller can try again with the same list.
[[gnu::format(printf, 3, 0)]] int SafeVsnprintf(char* buffer, size_t size, const char* format, va_list arguments);

} // namespace ZanLib
