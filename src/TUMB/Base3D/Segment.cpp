/*
 * Finds where two lines or segments come closest. The segment functions share the dot products in
 * `LinePair` and differ in how they treat parallel lines and the ends; `LineClosestApproach`
 * solves the same problem for unit directions.
 */
#include "TUMB/Base3D/Segment.h"

#include <algorithm>
#include <optional>

namespace TUMB_Base3D {
namespace {

constexpr double kParallelBelow = 1e-6;

/// The dot products from which the closest points of two lines follow.
struct LinePair {
    LinePair(const BSegment& first, const BSegment& second)
        : a(first.m_vector.Length2()), b(Dot(first.m_vector, second.m_vector)), c(second.m_vector.Length2()),
          d(Dot(first.m_vector, first.m_start - second.m_start)),
          e(Dot(second.m_vector, first.m_start - second.m_start)) {}

    /// Nothing for parallel lines.
    [[nodiscard]] std::optional<BLineParameters> Closest() const {
        // Equals both squared lengths times the squared sine of the angle, so the limit depends on
        // length as well as angle.
        const double denominator = a * c - b * b;
        if (denominator < kParallelBelow)
            return std::nullopt;
        return BLineParameters{(b * e - c * d) / denominator, (a * e - b * d) / denominator};
    }

    /// The first line's start and its foot on the second.
    [[nodiscard]] BLineParameters FromFirstStart() const { return {0, b > c ? d / b : c > 0 ? e / c : 0}; }

    double a, b, c, d, e;
};

BSegment Link(const BVector& from, const BVector& to) {
    return {from, to - from};
}

} // namespace

BSegment ClosestPoints(const BSegment& a, const BSegment& b) {
    const auto [t, u] = LinePair(a, b).Closest().value_or(BLineParameters{});
    return Link(a.At(std::clamp(t, 0.0, 1.0)), b.At(std::clamp(u, 0.0, 1.0)));
}

BSegment ClosestPointsOfLines(const BSegment& a, const BSegment& b) {
    const LinePair lines(a, b);
    const auto [t, u] = lines.Closest().value_or(lines.FromFirstStart());
    return Link(a.At(t), b.At(u));
}

BLineParameters LineClosestApproach(const BVector& pointA, const BVector& directionA, const BVector& pointB,
                                    const BVector& directionB) {
    const double alongA = Dot(directionA, pointB - pointA);
    const double alongB = Dot(directionB, pointB - pointA);
    const double cosine = Dot(directionA, directionB);
    // Minus the squared sine: -1 for perpendicular lines, 0 for parallel ones.
    const double denominator = cosine * cosine - 1;
    if (denominator >= -kParallelBelow)
        return {};
    // From the origin along x and from (3, -2, 5) along y, this gives t = 3 and u = 2, the points
    // (3, 0, 0) and (3, 0, 5).
    return {(cosine * alongB - alongA) / denominator, (alongB - cosine * alongA) / denominator};
}

} // namespace TUMB_Base3D
