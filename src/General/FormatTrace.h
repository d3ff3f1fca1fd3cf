#pragma once

#include <string>

namespace ZanLib {

/// Builds a trace line: `prefix` and " : " unless it is null, the message, and a line end.
///
/// The format is a small language of its own, without widths. Anything else after "%" is copied with it.
///
///     %d %x %X %ld   32-bit number          %s   text              %P   three doubles, by pointer
///     %lx            64-bit number          %S   char16_t text     %R   four int32_t (a rectangle), by pointer
///     %f %lf         double                 %p   pointer           %b   bytes, by pointer, then their count
[[nodiscard]] std::string FormatTrace(const char* prefix, const char* format, ...);

} // namespace ZanLib
