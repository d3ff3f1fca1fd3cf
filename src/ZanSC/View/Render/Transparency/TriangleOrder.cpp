/*
 * Decides which of two transparent triangles is drawn first, so that the farther is drawn before
 * the nearer. A setting's text picks one of three comparisons. Two of them look at how the
 * triangles lie to each other and the eye, and fall back to plain depth when that settles nothing.
 * No state is kept between calls, but corners must be relative to the eye.
 */
#include "ZanSC/View/Render/Transparency/TriangleOrder.h"

#include <algorithm>

namespace ZanLib {

namespace {

constexpr double kTiny = 0.0001;

double Dot(const Point3d& a, const Point3d& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double Squared(const Point3d& point) {
    return Dot(point, point);
}

/// Pointing away from the eye.
Point3d FacingAway(const std::array<Point3d, 3>& corners) {
    Point3d normal = CrossProduct(corners[0] - corners[1], corners[2] - corners[1]).Normalized();
    if (Squared(corners[1] + normal) < Squared(corners[1]))
        normal = -normal;
    return normal;
}

/// Whether `point` lies within the three planes through the eye and the triangle's edges.
bool InEyeWedge(const Point3d& point, const std::array<Point3d, 3>& corners) {
    const Point3d centre = ((corners[0] + corners[1] + corners[2]) / 3).Normalized();
    const Point3d direction = point.Normalized();
    for (const auto& [first, second] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
        // Normal to both corner vectors, so the plane passes through the eye. Its sign depends on
        // the winding, hence the turn towards the centre.
        Point3d side = CrossProduct(corners[first], corners[second]).Normalized();
        if (Dot(side, centre) < 0)
            side = -side;
        if (Dot(side, direction) < 0)
            return false;
    }
    return true;
}

/// 0 within a tenth of a millimetre of the plane, else the side.
int Side(const Point3d& point, const std::array<Point3d, 3>& plane) {
    // The normal's sign follows the corner order, so a side means something only against another
    // point's side of the same plane.
    const Point3d normal = CrossProduct(plane[1] - plane[0], plane[2] - plane[0]).Normalized();
    const double distance = Dot(point - plane[0], normal);
    return distance > kTiny ? 1 : distance < -kTiny ? -1 : 0;
}

bool AllOnSide(const std::array<Point3d, 3>& points, const std::array<Point3d, 3>& plane, int side) {
    return std::all_of(points.begin(), points.end(), [&](const Point3d& point) { return Side(point, plane) == side; });
}

} // namespace

// Any other text, an empty one included, gives Depth.
SortMethod SortMethodFromText(std::string_view text) {
    return text == "3" ? SortMethod::Plane : text == "2" ? SortMethod::Overlap : SortMethod::Depth;
}

int CompareByDepth(const DepthTriangle& a, const DepthTriangle& b) {
    return a.depth > b.depth ? -1 : 1;
}

int CompareByOverlap(const DepthTriangle& a, const DepthTriangle& b) {
    const auto [nearA, farA] = std::minmax({Squared(a.corners[0]), Squared(a.corners[1]), Squared(a.corners[2])});
    const auto [nearB, farB] = std::minmax({Squared(b.corners[0]), Squared(b.corners[1]), Squared(b.corners[2])});
    // Squared distances keep the order without roots: corners of `a` at 10 to 12 and of `b` at 5
    // to 9 give 100 > 81, so `a` goes first.
    if (nearA > farB)
        return -1;
    if (nearB > farA)
        return 1;

    const Point3d normalA = FacingAway(a.corners);
    const Point3d normalB = FacingAway(b.corners);
    for (const Point3d& corner : b.corners) {
        const double side = Dot(normalA, (corner - a.corners[1]).Normalized());
        // `side` is a sine here, not a distance. Corners almost in the plane decide nothing.
        if (std::fabs(side) >= kTiny && InEyeWedge(corner, a.corners))
            return side > 0 ? 1 : -1;
    }
    // The roles are swapped, so the results are too.
    for (const Point3d& corner : a.corners) {
        const double side = Dot(normalB, (corner - b.corners[1]).Normalized());
        if (std::fabs(side) >= kTiny && InEyeWedge(corner, b.corners))
            return side > 0 ? -1 : 1;
    }
    return CompareByDepth(a, b);
}

int CompareByPlane(const DepthTriangle& a, const DepthTriangle& b) {
    const Point3d eye;
    const int eyeA = Side(eye, a.corners);
    // If `b` lies wholly on the eye's side of `a`, it cannot be behind it, so `a` is drawn first.
    if (AllOnSide(b.corners, a.corners, eyeA))
        return -1;
    if (AllOnSide(b.corners, a.corners, -eyeA))
        return 1;
    const int eyeB = Side(eye, b.corners);
    if (AllOnSide(a.corners, b.corners, eyeB))
        return 1;
    if (AllOnSide(a.corners, b.corners, -eyeB))
        return -1;
    return CompareByDepth(a, b);
}

} // namespace ZanLib
