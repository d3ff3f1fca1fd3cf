/*
 * Gives points their angles, rotations, text form and sort orders. Apart from the stepwise compare
 * and the one by distance, the compares work in two stages: a tolerance decides whether two points
 * are equal, and only if not do the exact coordinates decide which sorts first. Turning about a
 * line is reduced to turning about an axis through the origin.
 */
#include "GeomEnts/Point3d.h"

#include "DataStruct/StringBase.h"
#include "GeomEnts/Line.h"

#include <algorithm>
#include <cstdlib>

namespace ZanLib {
namespace {

// Never gives 0, so callers must rule out equality first.
int Order(double a, double b) {
    return a < b ? -1 : 1;
}

int ExactOrder2D(const Point3d& a, const Point3d& b) {
    return a.x != b.x ? Order(a.x, b.x) : Order(a.y, b.y);
}

int ExactOrder(const Point3d& a, const Point3d& b) {
    return a.x != b.x || a.y != b.y ? ExactOrder2D(a, b) : Order(a.z, b.z);
}

} // namespace

Point3d::Point3d(const String& text, double defaultX, double defaultY, double defaultZ)
    : Point3d(defaultX, defaultY, defaultZ) {
    Parse(text);
}

double Point3d::DirectionAngle2D(const Point3d& from, const Point3d& to) {
    // A point straight above another is not the same point, so its heading is atan2(0, 0), which
    // is 0 and not `kNoAngle`.
    return IsSamePoint(from, to) ? kNoAngle : std::atan2(to.y - from.y, to.x - from.x);
}

double Point3d::ElevationAngle(const Point3d& from, const Point3d& to) {
    return IsSamePoint(from, to) ? kNoAngle : std::atan2(to.z - from.z, Distance2D(from, to));
}

bool Point3d::IsSameDirection(const Point3d& u, const Point3d& v) {
    return u.SquaredLength() < kTolerance ? IsSamePoint(u, v) : IsSamePoint(u.Normalized(), v.Normalized());
}

void Point3d::RotateAround(Point3d& point, const Point3d& centre, double heading, double pitch) {
    const Point3d d = point - centre;
    const double cosPitch = std::cos(pitch);
    const double c = std::cos(heading) * cosPitch;
    const double s = std::sin(heading) * cosPitch;
    // With no heading and a pitch of 30 degrees, an offset of (10, 0, 0) becomes about (8.66, 0,
    // 5).
    point = centre + Point3d(c * d.x - s * d.y, s * d.x + c * d.y, d.Length2D() * std::sin(pitch) + cosPitch * d.z);
}

void Point3d::RotateAroundAxis(Point3d& point, const Point3d& axis, double angle) {
    const Point3d unit = axis.Normalized();
    const double c = std::cos(angle);
    // Rodrigues' formula: the part along the axis stays and the rest turns. An axis too short to
    // normalize counts as +x.
    point = point * c + CrossProduct(unit, point) * std::sin(angle) + unit * (DotProduct(unit, point) * (1 - c));
}

void Point3d::RotateAroundLine(Point3d& point, const Line& line, double angle) {
    point -= line.GetStart();
    RotateAroundAxis(point, line.Direction(), angle);
    point += line.GetStart();
}

String Point3d::ToString(const char* format) const {
    return String::Formatted(format ? format : "%f,%f,%f", x, y, z);
}

bool Point3d::Parse(const String& text) {
    // Empty pieces hold their place: "1,,3" gives (1, 0, 3), as `atof` reads nothing as 0.
    const Array<String> pieces = text.Split(",", EmptyPieces::Keep);
    const uint32_t count = pieces.Amount();
    for (uint32_t axis = 0; axis < std::min(count, 3u); ++axis)
        (*this)[int(axis)] = std::atof(pieces[axis].CStr());
    // "1e3,2" is read as (1000, 2) but gives false, because the letter is not in the set.
    return (count == 2 || count == 3) && text.View().find_first_not_of("0123456789.-,") == std::string_view::npos;
}

int ComparePoint3d(const Point3d& a, const Point3d& b) {
    return IsSamePoint(a, b) ? 0 : ExactOrder(a, b);
}

int ComparePoint3dFine(const Point3d& a, const Point3d& b) {
    return IsSamePoint(a, b, kFineTolerance) ? 0 : ExactOrder(a, b);
}

int ComparePoint3dWithin(const Point3d& a, const Point3d& b, double tolerance) {
    const Point3d d = a - b;
    // Includes the tolerance itself, unlike `IsSamePoint`, so that a tolerance of 0 still matches
    // identical points.
    return std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)}) <= tolerance ? 0 : ExactOrder(a, b);
}

int ComparePoint3dStepwise(const Point3d& a, const Point3d& b) {
    constexpr double kStep = 1e-6;
    // For (5.0000001, 2) and (5, 3) x ties and y gives -1, where `ComparePoint3d` would go by x
    // and give +1.
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::fabs(a[axis] - b[axis]) < kStep))
            return Order(a[axis], b[axis]);
    return 0;
}

int ComparePoint2D(const Point3d& a, const Point3d& b) {
    return IsSamePoint2D(a, b) ? 0 : ExactOrder2D(a, b);
}

int ComparePoint2DFine(const Point3d& a, const Point3d& b) {
    return IsSamePoint2D(a, b, kFineTolerance) ? 0 : ExactOrder2D(a, b);
}

int CompareByDistance(const Point3d& reference, const Point3d& a, const Point3d& b) {
    const double toA = SquaredDistance(reference, a);
    const double toB = SquaredDistance(reference, b);
    return toA == toB ? 0 : Order(toA, toB);
}

} // namespace ZanLib
