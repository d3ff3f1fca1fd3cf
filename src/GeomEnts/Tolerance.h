#pragma once

namespace ZanLib {

/// Coordinates closer than this, in metres, are the same place.
inline constexpr double kTolerance = 0.0001;

/// Coordinates closer than this differ by rounding only.
inline constexpr double kFineTolerance = 1e-9;

/// Consecutive vertices closer than this in plan are one vertex, repeated.
inline constexpr double kRepeatTolerance = 1e-7;

/// A cross product of plan vectors below this counts as collinear. It is the square root of `kTolerance`.
inline constexpr double kSideTolerance = 0.01;

/// The slack that inside tests give a cross product, so that a point on an edge has a definite answer.
inline constexpr double kEdgeBias = 5e-8;

/// The margin round a point that is looked up in a spatial tree.
inline constexpr double kLookupMargin = 0.001;

} // namespace ZanLib
