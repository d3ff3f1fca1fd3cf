/*
 * Formats text in printf style and fills values into templates. The formatting methods print into
 * a separate text before they change the string, so their arguments may point into it. The
 * `ReplaceTag` overloads share `FillTags`, which finds the tags and calls back for each value's
 * text. Formats found in a template pass through `CheckFormat` before they reach printf, because a
 * conversion that does not fit the argument would be undefined behaviour; rejected ones give way
 * to a default.
 */
#include "DataStruct/StringBase.h"

#include "Zan/BoundedText.h"
#include "Zan/FormatText.h"

#include <algorithm>
#include <optional>

namespace ZanLib {
namespace {

constexpr size_t kTagBufferSize = 999;
constexpr size_t kMostDigitsInWidth = 4;
constexpr const char* kDefaultNumberFormat = "%8.8f";

/// Takes a run of `characters` off the front of `text`.
std::string_view TakeRun(std::string_view& text, std::string_view characters) {
    // When the whole text belongs to the run, npos makes `substr` take all of it.
    const std::string_view run = text.substr(0, text.find_first_not_of(characters));
    text.remove_prefix(run.size());
    return run;
}

/// Takes the flags, width and precision off the front of a conversion; nothing if they are absurdly large.
std::optional<std::string_view> TakeLayout(std::string_view& text) {
    constexpr std::string_view kDigits = "0123456789";
    // The layout is returned as a view from here to wherever `text` has advanced. A '*' is not
    // taken, so `CheckFormat` then meets it in place of the conversion letter and refuses the
    // format.
    const char* begin = text.data();
    TakeRun(text, "-+ #0");
    size_t digits = TakeRun(text, kDigits).size();
    if (text.starts_with('.')) {
        text.remove_prefix(1);
        digits = std::max(digits, TakeRun(text, kDigits).size());
    }
    // The longer of width and precision counts, and the limit is on digits, not on the value:
    // "%.9999f" passes and "%.10000f" does not.
    return digits <= kMostDigitsInWidth ? std::optional(std::string_view(begin, text.data())) : std::nullopt;
}

/// Gives a format from a template in a form that is safe for printf, or nothing unless it has exactly one
/// conversion and that is one of `conversions`.
std::optional<std::string> CheckFormat(std::string_view text, std::string_view conversions) {
    std::string format;
    int conversionCount = 0;
    // Each round copies one character, or "%%" as a pair so that its second half does not start a
    // conversion.
    while (!text.empty()) {
        const std::string_view next = text.substr(0, text.starts_with("%%") ? 2 : 1);
        format += next;
        text.remove_prefix(next.size());
        if (next != "%")
            continue;

        const std::optional<std::string_view> layout = TakeLayout(text);
        // Length modifiers are dropped, because the value's type is fixed by the caller and "%ld"
        // would make printf read a wider argument than an `int32_t`.
        TakeRun(text, "lL");
        if (!layout || text.empty() || conversions.find(text.front()) == std::string_view::npos)
            return std::nullopt;
        // The conversion letter stays in `text` and is copied by the next round: "%5.1lf" becomes
        // "%5.1f".
        format += *layout;
        ++conversionCount;
    }
    return conversionCount == 1 ? std::optional(format) : std::nullopt;
}

template <class Value>
std::string PrintTagValue(const std::string& checkedFormat, Value value) {
    // `value` must have the type that the conversions allowed by the caller stand for, as nothing
    // checks it here.
    char buffer[kTagBufferSize];
    SafeSnprintf(buffer, sizeof buffer, checkedFormat.c_str(), value);
    return buffer;
}

std::string PrintNumber(std::string_view format, double value) {
    return PrintTagValue(CheckFormat(format, "fFeEgGaA").value_or(kDefaultNumberFormat), value);
}

/// `print` gives the value's text for a tag's format, which is empty when the tag has none.
template <class Print>
int FillTags(String& text, std::string_view tag, char terminator, const Print& print) {
    // This view stays valid because `text` is not changed before the end.
    const std::string_view source = text;
    String filled;
    size_t copied = 0;
    int count = 0;
    for (int found = text.Find(tag); found >= 0;) {
        size_t end = static_cast<size_t>(found) + tag.size();
        const std::string_view rest = source.substr(end);
        // Anything else after the tag means a longer name: with tag "#AREA" and terminator '#',
        // "#AREAS#" stays as it is.
        if (rest.starts_with(terminator) || rest.starts_with('%')) {
            std::string_view format;
            // In "#AREA%.1f#" the rest is "%.1f#", so the format is 4 long and `end` becomes 5 + 4
            // + 1 = 10. Without a terminator only the tag itself is replaced, and the '%' stays as
            // text.
            if (const size_t formatLength = rest.find(terminator); formatLength != std::string_view::npos) {
                format = rest.substr(0, formatLength);
                end += formatLength + 1;
            }
            filled += source.substr(copied, static_cast<size_t>(found) - copied);
            filled += print(format);
            copied = end;
            ++count;
        }
        // The search goes on in the source, so a tag inside an inserted value is not filled.
        found = text.Find(tag, static_cast<int>(end));
    }
    if (count > 0)
        text = std::move(filled += source.substr(copied));
    return count;
}

} // namespace

String String::Formatted(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatTextV(format, arguments);
    va_end(arguments);
    return text;
}

int String::Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatTextV(format, arguments);
    va_end(arguments);

    // The old text goes last: the arguments may point into it, and it must survive a failure.
    EnsurePhysicalLength(text.size() + 1);
    Keep({});
    return static_cast<int>(AppendText(text).Amount());
}

uint32_t String::AppendFormat(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const uint32_t length = AppendFormatV(format, arguments);
    va_end(arguments);
    return length;
}

uint32_t String::AppendFormatV(const char* format, va_list arguments) {
    // The text is complete before anything is appended. The caller must treat its `arguments` as
    // used up afterwards.
    return AppendText(FormatTextV(format, arguments)).Amount();
}

int String::ReplaceTag(std::string_view tag, char terminator, double value) {
    return FillTags(*this, tag, terminator, [value](std::string_view format) { return PrintNumber(format, value); });
}

int String::ReplaceTag(std::string_view tag, char terminator, int32_t value) {
    return FillTags(*this, tag, terminator, [value](std::string_view format) {
        const std::optional<std::string> integerFormat = CheckFormat(format, "diuoxX");
        // Without a fitting integer conversion the value is printed as a double, so a plain tag
        // turns 5 into "5.00000000".
        return integerFormat ? PrintTagValue(*integerFormat, value) : PrintNumber(format, value);
    });
}

int String::ReplaceTag(std::string_view tag, char terminator, std::string_view value) {
    // "%s" needs a terminated text, which a view need not be. The copy also keeps the value apart
    // from the string being changed.
    const String terminated = value;
    return FillTags(*this, tag, terminator, [&terminated](std::string_view format) {
        return PrintTagValue(CheckFormat(format, "s").value_or("%s"), terminated.CStr());
    });
}

} // namespace ZanLib
