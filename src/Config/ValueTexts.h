#pragma once

#include "DataStruct/StringBase.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <string_view>

// The forms in which numbers, points and colours stand in settings. Lists are separated by commas; a part that is
// missing or is no number reads as 0, and surplus parts are ignored.

namespace ZanLib {

template <class Point>
concept XyzPoint = requires(Point point) {
    { point.x } -> std::same_as<double&>;
    { point.y } -> std::same_as<double&>;
    { point.z } -> std::same_as<double&>;
};

/// Converts to and from `Point3d`, which lies in a higher room.
struct SettingPoint {
    double x = 0, y = 0, z = 0;

    SettingPoint() = default;
    SettingPoint(double px, double py, double pz) : x(px), y(py), z(pz) {}
    template <XyzPoint Point>
    SettingPoint(const Point& point) : x(point.x), y(point.y), z(point.z) {}
    template <XyzPoint Point>
    operator Point() const {
        return Point{x, y, z};
    }
};

using Float4 = std::array<float, 4>;

/// Whether the text is "yes", in any letter case.
[[nodiscard]] bool IsYes(std::string_view text);

/// The number that the text starts with, after blanks; 0 if there is none. An integer stops at the limits of `int`.
[[nodiscard]] double ParseSettingDouble(std::string_view text);
[[nodiscard]] int ParseSettingInt(std::string_view text);

/// With six decimals.
[[nodiscard]] String FormatPoint3d(const SettingPoint& point);
[[nodiscard]] SettingPoint ParsePoint3d(std::string_view text);

/// With three decimals. `clamp` limits each number to -1 to 1.
[[nodiscard]] String FormatFloat4(const Float4& numbers, bool clamp);
[[nodiscard]] Float4 ParseFloatList(std::string_view text, bool clamp);

/// A packed colour has red in its lowest byte, then green, blue and alpha; its text has fractions from 0 to 1.
/// A missing alpha is 0 like any other missing part.
[[nodiscard]] String FormatColor(std::uint32_t color);
[[nodiscard]] std::uint32_t ParseColor(std::string_view text);

} // namespace ZanLib
