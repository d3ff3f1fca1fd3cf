#pragma once

#include "TUMB/Base3D/Vector.h"

namespace TUMB_Base3D {

struct BSegment {
    BVector m_start;
    BVector m_vector; ///< From the start to the end.

    /// The start for 0, the end for 1.
    [[nodiscard]] constexpr BVector At(double parameter) const { return m_start + m_vector * parameter; }
};

/// The link from `a` to `b` between the closest points of their lines, each then clamped to its own segment.
/// Parallel segments are linked at their starts.
[[nodiscard]] BSegment ClosestPoints(const BSegment& a, const BSegment& b);

/// The shortest link from the endless line through `a` to that through `b`.
[[nodiscard]] BSegment ClosestPointsOfLines(const BSegment& a, const BSegment& b);

struct BLineParameters {
    double t = 0; ///< Along the first line.
    double u = 0; ///< Along the second.
};

/// Where two lines with unit directions come closest; 0 and 0 for parallel lines.
[[nodiscard]] BLineParameters LineClosestApproach(const BVector& pointA, const BVector& directionA,
                                                  const BVector& pointB, const BVector& directionB);

} // namespace TUMB_Base3D
