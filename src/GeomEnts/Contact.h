#pragma once

namespace ZanLib {

/// How two figures meet in plan.
enum class Contact { None = 0, Crossing = 1, Touching = 2 };

/// Where a point or a small figure lies with respect to an area. A figure that straddles the edge is `OnBoundary`.
enum class Containment { Outside = 0, Inside = 1, OnBoundary = 2 };

/// Which of two segments gives their crossing in plan its height.
enum class ZMode { First = 0, Second = 1, Mean = 2, Zero = 3 };

/// The sides of a directed line, as the side tests give them. 0 is on the line.
inline constexpr int kLeftSide = -1;
inline constexpr int kRightSide = 1;

} // namespace ZanLib
