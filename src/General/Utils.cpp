/*
 * Searches byte ranges without regard to ASCII case and brings angles into one turn.
 */
#include "General/Utils.h"

#include "Zan/CaseFolding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ZanLib {

const char* FindCharNoCase(const char* buffer, char character, std::size_t length) {
    return FindNoCase(buffer, length, &character, 1);
}

const char* FindNoCase(const char* haystack, std::size_t haystackLength, const char* needle, std::size_t needleLength) {
    const char* end = haystack + haystackLength;
    const char* found = std::search(haystack, end, needle, needle + needleLength,
                                    [](char first, char second) { return AsciiLower(first) == AsciiLower(second); });
    // An empty needle is found at the start of the haystack, but in an empty haystack that is also
    // the end and gives null.
    return found == end ? nullptr : found;
}

double NormalizeAngle(double radians) {
    constexpr double kTurn = 2 * std::numbers::pi;
    // Takes off the whole turns, rounded down: -pi/2 is -0.25 turns, floor gives -1, and the
    // result is 3 pi/2.
    double angle = radians - std::floor(radians * 0.5 / std::numbers::pi) * kTurn;
    if (angle < 0)
        angle += kTurn;
    // Rounding takes a tiny negative angle to a whole turn.
    return angle >= kTurn ? 0 : angle;
}

} // namespace ZanLib
