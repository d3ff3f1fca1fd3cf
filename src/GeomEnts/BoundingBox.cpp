/*
 * Pulls points into an axis-aligned box, cuts one box to another in plan and finds where a ray
 * enters a box. `IntersectRay` uses `Clamp` twice: the clamped origin shows which faces look
 * towards it, and the clamped entry point shows whether the ray really hits. The templates are
 * instantiated here for float and double.
 */
#include "GeomEnts/BoundingBox.h"

#include "DataStruct/StringBase.h"

#include <algorithm>

namespace ZanLib {

template <class T>
void BoundingBoxBase<T>::Clamp(Point3d& point) const {
    for (int axis = 0; axis < 3; ++axis)
        point[axis] = std::min(std::max(point[axis], Min()[axis]), Max()[axis]);
}

template <class T>
BoundingBoxBase<T> BoundingBoxBase<T>::ClampedIntersection2D(const BoundingBoxBase& other) const {
    // With x from 0 to 10 here and 20 to 30 in `other`, the minimum becomes min(10, max(0, 20)) =
    // 10 and the maximum max(0, min(10, 30)) = 10.
    return {std::min(maxX, std::max(minX, other.minX)),
            std::max(minX, std::min(maxX, other.maxX)),
            std::min(maxY, std::max(minY, other.minY)),
            std::max(minY, std::min(maxY, other.maxY)),
            minZ,
            minZ};
}

template <class T>
bool BoundingBoxBase<T>::IntersectRay(const Point3d& origin, const Point3d& direction, Point3d* hit) const {
    constexpr double kNoDirection = 1e-10;
    if (IsSamePoint(direction, {}, kNoDirection) || !IsSet())
        return false;
    Point3d nearest = origin;
    Clamp(nearest);
    if (nearest == origin)
        return true;

    // Of the faces that look towards the origin, the ray can only enter through the one that it reaches last.
    const Point3d unit = direction / direction.Length();
    int entryAxis = 0;
    double reach = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (nearest[axis] == origin[axis] || std::fabs(unit[axis]) <= kFineTolerance)
            continue;
        if (const double t = (nearest[axis] - origin[axis]) / unit[axis]; t > reach) {
            reach = t;
            entryAxis = axis;
        }
    }
    // Either the faces lie behind the ray, or it runs parallel to them.
    if (reach < 0)
        return false;

    Point3d entry = origin + unit * reach;
    // Sets this coordinate exactly, because rounding in the product could leave it just outside
    // the face and fail the check below.
    entry[entryAxis] = nearest[entryAxis];
    Point3d clamped = entry;
    Clamp(clamped);
    if (clamped != entry)
        return false;
    if (hit)
        *hit = entry;
    return true;
}

template <class T>
String BoundingBoxBase<T>::ToString(const char* format) const {
    return String::Formatted(format ? format : "(%f,%f,%f)-(%f,%f,%f)", minX, minY, minZ, maxX, maxY, maxZ);
}

template struct BoundingBoxBase<float>;
template struct BoundingBoxBase<double>;

} // namespace ZanLib
