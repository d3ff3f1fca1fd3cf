/*
 * Converts settings between text and numbers, points and colours. Lists are read by cutting one
 * piece at a time off the front at each comma, so a missing number reads as 0.
 */
#include "Config/ValueTexts.h"

#include "Config/Pieces.h"
#include "Zan/CaseFolding.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace ZanLib {
namespace {

constexpr int kChannelBits = 8;
constexpr std::uint32_t kChannelMax = 255;

/// The start of a text, terminated for the C library. There is room for the largest double that "%f" prints.
class NumberText {
public:
    explicit NumberText(std::string_view text) {
        // The view need not end in a null character, so it is copied. Text beyond 383 characters
        // is cut off.
        m_characters[WithoutLeadingSpace(text).copy(m_characters, sizeof m_characters - 1)] = '\0';
    }

    [[nodiscard]] const char* Get() const { return m_characters; }

private:
    char m_characters[384];
};

double TakeNumber(std::string_view& rest) {
    return ParseSettingDouble(TakePiece(rest, ","));
}

Float4 Clamped(Float4 numbers) {
    // NaN passes through std::clamp unchanged, so it is replaced first.
    for (float& number : numbers)
        number = std::isnan(number) ? 0.0f : std::clamp(number, -1.0f, 1.0f);
    return numbers;
}

std::uint32_t ChannelOf(double fraction) {
    if (std::isnan(fraction))
        return 0;
    // Adding 0.5 rounds to the nearest step: 0.5 gives 128. Clamping comes before the cast, which
    // is undefined for doubles out of range.
    return static_cast<std::uint32_t>(std::clamp<double>(fraction * kChannelMax + 0.5, 0, kChannelMax));
}

} // namespace

bool IsYes(std::string_view text) {
    return EqualsAsciiNoCase(text, "yes");
}

double ParseSettingDouble(std::string_view text) {
    return std::strtod(NumberText(text).Get(), nullptr);
}

int ParseSettingInt(std::string_view text) {
    // Where long is wider than int, large values stop at the int limits instead of wrapping.
    return static_cast<int>(std::clamp<long>(std::strtol(NumberText(text).Get(), nullptr, 10), INT_MIN, INT_MAX));
}

String FormatPoint3d(const SettingPoint& point) {
    return String::Formatted("%f,%f,%f", point.x, point.y, point.z);
}

SettingPoint ParsePoint3d(std::string_view text) {
    SettingPoint point;
    for (double* coordinate : {&point.x, &point.y, &point.z})
        *coordinate = TakeNumber(text);
    return point;
}

String FormatFloat4(const Float4& numbers, bool clamp) {
    const Float4 shown = clamp ? Clamped(numbers) : numbers;
    return String::Formatted("%2.3f,%2.3f,%2.3f,%2.3f", shown[0], shown[1], shown[2], shown[3]);
}

Float4 ParseFloatList(std::string_view text, bool clamp) {
    Float4 numbers;
    for (float& number : numbers)
        number = static_cast<float>(TakeNumber(text));
    return clamp ? Clamped(numbers) : numbers;
}

String FormatColor(std::uint32_t color) {
    Float4 fractions;
    for (float& fraction : fractions) {
        fraction = static_cast<float>(color & kChannelMax) / kChannelMax;
        color >>= kChannelBits;
    }
    return FormatFloat4(fractions, false);
}

std::uint32_t ParseColor(std::string_view text) {
    std::uint32_t color = 0;
    // The first number lands in the lowest byte: "1,0,0,1" gives 0xFF0000FF. FormatColor takes the
    // bytes in the same order.
    for (int channel = 0; channel < 4; ++channel)
        color |= ChannelOf(TakeNumber(text)) << (channel * kChannelBits);
    return color;
}

} // namespace ZanLib
