/*
 * Measures how far a driver can go along its route before a band 1.3 m to either side of it meets
 * the driven car. Locate fixes the car's rectangle for the update, so it has to run before
 * CorridorGap is asked. CorridorGap then goes from lane end to lane end, builds a four-sided piece
 * between two cross sections, and stops at the first piece that holds the car's centre or a
 * corner. Heights play no part in the test.
 */
#include "Sc/Physics/Traffic/Corridor.h"

#include "Sc/Model/Collision/TriangleTests.h"
#include "Sc/Physics/Vectors.h"

namespace ZanLib {
namespace {

constexpr double kHalfWidth = 1.3;

} // namespace

void DrivenCarCorridor::Locate(BCar* car) {
    m_lines.clear();
    m_footprint.reset();
    if (!car)
        return;

    const auto [center, axes] = car->GetPose();
    const BVector& forward = axes.m_yAxis;
    // A car standing on its nose or tail has a nearly vertical forward axis, whose plan view is
    // too short to give a direction. Its z axis then lies almost flat and takes over.
    const bool onEnd = std::abs(forward.z) > 0.9 && std::abs(forward.x) < 0.1 && std::abs(forward.y) < 0.1;
    const BVector ahead = InPlan(onEnd ? axes.m_zAxis : forward).Normalized() * (car->length / 2);
    const BVector aside = InPlan(axes.m_xAxis).Normalized() * (car->width / 2);
    m_footprint = {center,
                   {center + ahead + aside, center + ahead - aside, center - ahead - aside, center - ahead + aside}};
}

/// The corridor's mitre where it turns from the direction `in` to `out`, at most `widest` to each side.
DrivenCarCorridor::CrossSection DrivenCarCorridor::Across(const BVector& center, const BVector& in, const BVector& out,
                                                          double widest) {
    const BVector mean = (InPlan(in).Normalized() + InPlan(out).Normalized()) / 2;
    // Two unit vectors average to a length of 1 on a straight and less in a bend. For a right
    // angle (1,0) and (0,1) give (0.5,0.5), length 0.71, so the mitre reaches 1.3 / 0.71 = 1.84 m.
    const double sineOfHalfAngle = mean.Length();
    // In a U-turn the directions cancel and leave no sideways direction, so `in` stands in, and
    // `widest` caps the quotient, which grows without bound.
    const BVector left = sineOfHalfAngle > BVector::kTolerance ? BVector(-mean.y, mean.x, 0) : InPlan(in);
    const BVector reach = left.Normalized() * std::min(kHalfWidth / sineOfHalfAngle, std::max(widest, kHalfWidth));
    return {center, center + reach, center - reach};
}

bool DrivenCarCorridor::Touches(const CrossSection& from, const CrossSection& to) const {
    const auto isInside = [&](const BVector& point) {
        // The piece is split along the diagonal from from.right to to.left.
        return IsPointInTriangle2D(ToPoint(from.left), ToPoint(from.right), ToPoint(to.left), ToPoint(point)) ||
               IsPointInTriangle2D(ToPoint(from.right), ToPoint(to.left), ToPoint(to.right), ToPoint(point));
    };
    return isInside(m_footprint->center) || std::ranges::any_of(m_footprint->corners, isInside);
}

/// The fraction of the piece at which the footprint begins.
double DrivenCarCorridor::FirstContact(const BSegment& piece) const {
    const BVector along = InPlan(piece.m_vector);
    const auto fractionOf = [&](const BVector& point) { return Dot(point - piece.m_start, along) / along.Length2(); };
    double first = fractionOf(m_footprint->center);
    for (const BVector& corner : m_footprint->corners) {
        // Corners before or beyond the piece are ignored; the centre always counts.
        if (const double fraction = fractionOf(corner); fraction > 0 && fraction < 1)
            first = std::min(first, fraction);
    }
    return std::max(0.0, first);
}

/// A cheap test that is never wrongly false: no mitre is wider than the lanes that meet in it are long.
bool DrivenCarCorridor::MayReach(const LanePlace& place, std::span<TrafficLane* const> route) const {
    double length = place.lane->length;
    for (const TrafficLane* lane : route)
        length += lane->length;
    const double carReach = (m_footprint->corners[0] - m_footprint->center).Length();
    // The centre line gets at most `length` away and a mitre adds at most `length` or the half
    // width, which twice their sum covers.
    return InPlan(m_footprint->center - place.Point()).Length() <= 2 * (length + kHalfWidth) + carReach;
}

double DrivenCarCorridor::CorridorGap(const LanePlace& place, std::span<TrafficLane* const> route, double gap) {
    // Recording skips the cheap test, so that the overlay shows corridors far from the car too.
    if (!m_footprint || !(recordLines || MayReach(place, route)))
        return gap;

    // The corridor ends where the route's last lane begins.
    const TrafficLane* lane = place.lane;
    CrossSection from = Across(place.Point(), lane->Direction(), lane->Direction(), kHalfWidth);
    double travelled = 0;
    for (size_t next = 0; next < route.size() && travelled <= gap; lane = route[next++]) {
        const BSegment piece{from.center, lane->end->position - from.center};
        const double length = piece.m_vector.Length();
        // `lane` is one step behind route[next]. Where the corridor ends, the lane serves as its
        // own successor, which cuts the end square.
        const TrafficLane& onward = next + 1 < route.size() ? *route[next] : *lane;
        const CrossSection to =
            Across(lane->end->position, lane->Direction(), onward.Direction(), std::min(length, onward.length));
        if (recordLines) {
            m_lines.insert(m_lines.end(), {{from.left, from.right - from.left},
                                           {from.left, to.left - from.left},
                                           {from.right, to.right - from.right},
                                           {to.left, to.right - to.left}});
        }

        // With 30 m travelled and contact at a quarter of a 20 m piece the result is 35 m, or
        // `gap` if that is less.
        if (Touches(from, to))
            return std::min(gap, travelled + FirstContact(piece) * length);
        travelled += length;
        from = to;
    }
    return gap;
}

} // namespace ZanLib
