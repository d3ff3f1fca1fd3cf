/*
 * Expands a trace format by walking through it once and taking the arguments from a va_list as the
 * conversions ask for them. Convert handles the plain conversions, and ConvertLong those with "l"
 * or "L", passing some on to Convert. Nothing checks the arguments against the format, so their
 * types and order must agree with it.
 */
#include "General/FormatTrace.h"

#include "Zan/CodePage.h"
#include "Zan/FormatText.h"

#include <cinttypes>

namespace ZanLib {
namespace {

constexpr const char* kNullText = "(null)";

std::string Unknown(char conversion) {
    // Takes no argument from the list. If the caller passed one for this conversion, the next
    // conversion would receive it.
    return {'%', conversion};
}

std::string ConvertBytes(va_list& arguments) {
    const auto* bytes = static_cast<const std::uint8_t*>(va_arg(arguments, const void*));
    // The pointer must be fetched before the count, in the order they are passed. The bytes 0A and
    // FF give "0A,FF,"; a count of zero or less gives nothing.
    const int count = va_arg(arguments, int);
    std::string text;
    for (int i = 0; i < count; ++i)
        text += FormatText("%02X,", bytes[i]);
    return text;
}

// The list is passed by reference so that the next conversion continues where this one stopped.
std::string Convert(char conversion, va_list& arguments) {
    switch (conversion) {
    case 'd': return std::to_string(va_arg(arguments, int));
    case 'x': return FormatText("%x", va_arg(arguments, unsigned));
    case 'X': return FormatText("%X", va_arg(arguments, unsigned));
    case 'f': return FormatText("%f", va_arg(arguments, double));
    case 'p': return FormatText("%016" PRIXPTR, reinterpret_cast<std::uintptr_t>(va_arg(arguments, void*)));
    case 'b': return ConvertBytes(arguments);
    case 's': {
        const char* text = va_arg(arguments, const char*);
        return text ? text : kNullText;
    }
    case 'S': {
        const char16_t* text = va_arg(arguments, const char16_t*);
        return text ? Utf16ToWindows1252(text) : kNullText;
    }
    case 'P': {
        // Unlike the two text conversions, this one does not accept null: three doubles are read
        // from the pointer.
        const auto* point = static_cast<const double*>(va_arg(arguments, const void*));
        return FormatText("(%f,%f,%f)", point[0], point[1], point[2]);
    }
    case 'R': {
        const auto* sides = static_cast<const std::int32_t*>(va_arg(arguments, const void*));
        return FormatText("l=%d,t=%d,r=%d,b=%d)", sides[0], sides[1], sides[2], sides[3]);
    }
    default: return Unknown(conversion);
    }
}

std::string ConvertLong(char conversion, va_list& arguments) {
    // Only "x" reads 64 bits. "%ld" takes an int just as "%d" does, so a 64-bit number must not be
    // passed for it.
    if (conversion == 'x')
        return FormatText("%" PRIx64, va_arg(arguments, std::uint64_t));
    return conversion == 'd' || conversion == 'f' ? Convert(conversion, arguments) : Unknown(conversion);
}

} // namespace

std::string FormatTrace(const char* prefix, const char* format, ...) {
    std::string text = prefix ? std::string(prefix) + " : " : "";
    va_list arguments;
    va_start(arguments, format);
    for (const char* next = format; *next; ++next) {
        const bool isLong = next[1] == 'l' || next[1] == 'L';
        const char* conversion = next + (isLong ? 2 : 1);
        // A "%" with no conversion after it, as at the end of "50%" or "%l", is copied like
        // ordinary text. The look ahead stops at the terminating zero at the latest.
        if (*next != '%' || *conversion == '\0') {
            text += *next;
            continue;
        }
        text += isLong ? ConvertLong(*conversion, arguments) : Convert(*conversion, arguments);
        // Leaves next on the conversion character; the loop's increment then steps past it.
        next = conversion;
    }
    va_end(arguments);
    return text + '\n';
}

} // namespace ZanLib
