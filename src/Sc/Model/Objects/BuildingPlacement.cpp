// Setting a building on the ground, and the tests that find it.

#include "GeomEnts/PolyLine.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/Collision/TriangleTests.h"
#include "Sc/Model/Objects/BuildingLevels.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/SceneContext.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace ZanLib {
namespace {

// Within this distance the first and last footprint points count as one, which closes the ring.
constexpr double kTiny = 0.0001;

/// The floor height that fits a whole number of floors between the stored top `b` and the ground, `L` its lowest and
/// `H` its highest point, when the stored heights are those of the wall tops.
double FitFloorHeight(double f, double b, double low, double high) {
    // A negative `f` is a number of floors: -3 with the top at 112 and the lowest ground at 103
    // gives -(9 / -3) = 3.
    if (f < 0)
        return -((b - low) / f);
    // A floor higher than the whole building becomes a single floor, measured from the lowest
    // ground.
    if (f > b - low)
        return b - low;
    // Adding 0.5 before the cut rounds to the nearest count. With the top 10 above the highest
    // ground and `f` = 3, 3.83 is cut to 3 floors of 3.33 each. When not even one floor results,
    // the full height is taken as one.
    const double floors = std::trunc((b - high) / f + 0.5);
    return floors >= 1 ? (b - high) / floors : b - high;
}

} // namespace

// Drapes the footprint on the ground and turns the stored heights into wall heights. This may
// happen only once, as the ground then replaces the stored z of each point; `Placed` makes later
// calls return at once. The result is the number of footprint entries, or 0 for an empty or
// invalid footprint.
int SCBuilding::InterpolateToGround(SCFile& model) {
    const size_t n = footprint.size();
    if (n == 0)
        return 0;
    if (flags & (BuildingFlag::Absolute | BuildingFlag::Placed))
        return int(n);
    if (!HasValidFootprint(model))
        return 0;

    const double originZ = model.header.origin.z;
    const bool absoluteTop = flags & BuildingFlag::AbsoluteTop;
    if (pointHeights.size() != n)
        pointHeights.resize(n, height);

    // A closed footprint names its first point twice, so every stored height is read before any point is draped.
    std::vector<double> stored(n);
    for (size_t i = 0; i < n; ++i)
        stored[i] = GetPoint(i, model)->z + originZ;
    // Read before the loop below overwrites the z of the first point. With an absolute top the
    // ground is looked for from just above that point, otherwise from the greatest height there
    // is.
    const double probe = absoluteTop ? GetPoint(0, model)->z + 0.01 : DBL_MAX;

    double low = DBL_MAX;
    double high = -DBL_MAX;
    for (size_t i = 0; i < n; ++i) {
        SCPoint& point = *GetPoint(i, model);
        const double ground = model.InterpolateZ({point.x, point.y, probe}, nullptr, nullptr, true);
        // With an absolute top, z is the wall top itself. Otherwise it is added to the common
        // height: `height` 9 and a stored 0.5 give 9.5.
        if (absoluteTop) {
            pointHeights[i] = stored[i] - originZ;
            low = std::min(low, ground);
            high = std::max(high, ground);
        } else {
            pointHeights[i] = height + stored[i];
        }
        point.z = ground;
    }

    // The fit compares the top with the ground, so it must come before the next step takes the
    // highest ground off the heights. That step turns a top of 112 over ground that reaches 104
    // into 8.
    if (absoluteTop)
        floorHeight = FitFloorHeight(floorHeight, pointHeights[0], low, high);
    else if (floorHeight < 0)
        floorHeight = -(pointHeights[0] / floorHeight);
    if (absoluteTop)
        for (double& h : pointHeights)
            h -= high;

    // Needs the wall heights in their final form, as a level roof is laid at the highest wall top.
    PlaceRoof(model);
    flags |= BuildingFlag::Placed;
    DropCaches();
    return int(n);
}

void SCBuilding::PlaceRoof(const SCFile& model) {
    const double originZ = model.header.origin.z;
    const auto [maxZ, minZ] = GetGroundRange(model);
    if (!roofPoints.empty()) {
        for (Point3d& point : roofPoints) {
            // A z above -8000 is a height of its own, from which the origin is taken. A lower one
            // counts from the eaves with 10000 taken off: -9995 with `maxZ` 100 and `height` 9
            // gives 114, which is 5 above 109.
            if (flags & BuildingFlag::RoofGiven)
                point.z = point.z > -8000 ? point.z - originZ : maxZ + 10000 + height + point.z;
            else if (flags & BuildingFlag::AbsoluteTop)
                point.z -= originZ;
            if (flags & (BuildingFlag::RoofGiven | BuildingFlag::AbsoluteTop))
                point.z += baseHeight;
        }
        return;
    }

    // A level roof at the highest wall top, over a footprint that may be concave.
    const BuildingLevels levels(*this, maxZ, minZ);
    double top = -DBL_MAX;
    for (size_t i = 0; i < footprint.size(); ++i)
        top = std::max(top, levels.Top(*this, i));
    // `RoofTriangle` passes each stored z through `LevelZ`, so what that gives for 0 is taken off
    // here, for the roof to come out at the wall tops.
    const double z = top - LevelZ(0, maxZ, minZ, 1);
    PolyLine ring = GetFootprint(model);
    if (ring.IsClosed())
        ring.RemoveAt(int(ring.Amount() - 1));
    const Surface roof = ring.TriangulateToSurface();
    for (const Triangle& triangle : roof.triangles) {
        if (!triangle.active)
            continue;
        // Three entries for each triangle, with shared corners repeated, as `RoofTriangle` reads
        // them.
        for (uint32_t corner : triangle.points)
            roofPoints.push_back({roof[corner].x, roof[corner].y, z});
    }
}

// Triangle `t` is made of entries 3t to 3t + 2. The stored heights are relative, so the caller
// passes the range from `GetGroundRange`.
std::array<Point3d, 3> SCBuilding::RoofTriangle(size_t t, double maxZ, double minZ) const {
    std::array<Point3d, 3> corners = {roofPoints[3 * t], roofPoints[3 * t + 1], roofPoints[3 * t + 2]};
    for (Point3d& corner : corners)
        corner.z = LevelZ(corner.z, maxZ, minZ, 1.0);
    return corners;
}

// Moves only the roof, and only in plan. The footprint consists of points that belong to the
// model, so they are not moved here.
int SCBuilding::Transform(const SCFile& /*model*/, const Point3d& offset) {
    for (Point3d& point : roofPoints) {
        point.x += offset.x;
        point.y += offset.y;
    }
    DropCaches();
    return int(footprint.size());
}

// `hit` is read as well as written: only a point nearer to `start` than the incoming `hit` counts,
// so the caller must set it beforehand. Objects tested in turn with the same `hit` thus leave the
// nearest one. Without `Nearest`, the first point that passes ends the search.
bool SCBuilding::DetectCollision(const Point3d& start, const Point3d& end, Point3d& hit, const SCFile& model,
                                 uint32_t mode, Point3d* normal, int32_t* material) {
    if (!IsVisible(model) || !SceneContext::Current().showBlocks)
        return false;
    const BoundingBox box = GetBounds(model);
    const BoundingBox segmentBox = BoundingBox::FromPoints({start, end});
    if (!box.IsSet() || !box.Intersects(segmentBox))
        return false;
    const size_t n = footprint.size();
    if (n < 2 || !HasValidFootprint(model))
        return false;

    const auto [maxZ, minZ] = GetGroundRange(model);
    const BuildingLevels levels(*this, maxZ, minZ);
    double best = SquaredDistance(start, hit);
    bool found = false;

    const auto keep = [&](const Point3d& point, const Point3d& pointNormal, int32_t pointMaterial) {
        const double distance = SquaredDistance(start, point);
        if (distance >= best)
            return false;
        best = distance;
        hit = point;
        if (normal)
            *normal = pointNormal;
        if (material)
            *material = pointMaterial;
        found = true;
        return true;
    };

    const Point3d direction = end - start;
    // A footprint may or may not repeat its first point. Five entries with the last equal to the
    // first make 4 walls, and so do four open ones, where the modulo leads the last wall back to
    // the start.
    const bool closed = IsSamePoint(GetPoint(n - 1, model)->Position(), GetPoint(0, model)->Position(), kTiny);
    const size_t walls = closed ? n - 1 : n;
    for (size_t w = 0; w < walls; ++w) {
        const size_t i0 = w;
        const size_t i1 = (w + 1) % n;
        const Point3d p0 = GetPoint(i0, model)->Position();
        const Point3d p1 = GetPoint(i1, model)->Position();
        const Point3d wall = p1 - p0;
        const double denominator = CrossProduct2D(direction, wall);
        // Parallel to the wall in plan, or vertical, where the division would fail. A vertical
        // segment can still meet the roof.
        if (std::abs(denominator) < 1e-12)
            continue;
        // `t` is the place along the segment, `s` along the wall. From (0, 0) to (10, 0) against a
        // wall from (4, -2) to (4, 2), they are 16 / 40 = 0.4 and 20 / 40 = 0.5, so the crossing
        // lies at (4, 0).
        const double t = CrossProduct2D(p0 - start, wall) / denominator;
        const double s = CrossProduct2D(p0 - start, direction) / denominator;
        if (t < 0 || t > 1 || s < 0 || s > 1)
            continue;
        Point3d crossing = start + direction * t;
        const double top0 = levels.Top(*this, i0);
        const double top1 = levels.Top(*this, i1);
        // The wall's upper edge slopes evenly between the tops at its two ends. Its foot is the
        // lowest ground under the building, so there is no gap on a slope.
        if (crossing.z < minZ || crossing.z > top0 + s * (top1 - top0))
            continue;
        const Point3d wallNormal = WallNormal(p0, p1, start, end);
        // The first wall crossed settles a response, without a comparison with `best`.
        if (mode & CollisionMode::Respond) {
            hit = SlideAlongWall(p0, p1, start, end);
            if (normal)
                *normal = wallNormal;
            return true;
        }
        // Done before the material is chosen and the distance measured, so both go by the corner,
        // not by the crossing.
        if (mode & CollisionMode::Snap) {
            const Point3d corners[4] = {p0, p1, {p0.x, p0.y, top0}, {p1.x, p1.y, top1}};
            crossing = NearestOf(corners, crossing);
        }
        int32_t wallMaterialHere = wallMaterial;
        if (levels.baseSet && crossing.z < levels.bottom) {
            wallMaterialHere = baseMaterial;
        } else if ((flags & BuildingFlag::HasWallMaterials) && wallMaterials.size() >= n) {
            const bool grouped = (flags & BuildingFlag::HasWallGroups) && wallGroups.size() >= n;
            // With groups, walls share materials: the entry is the number of the wall's group, not
            // of the wall. One beyond the list leaves `wallMaterial` in force.
            const size_t entry = grouped ? wallGroups[i0] : i0;
            if (entry < wallMaterials.size())
                wallMaterialHere = int32_t(wallMaterials[entry]);
        }
        if (keep(crossing, wallNormal, wallMaterialHere) && !(mode & CollisionMode::Nearest))
            return true;
    }

    // Takes whole triangles only: of 7 points, the first 6 make two and the last is ignored.
    for (size_t t = 0; 3 * t + 2 < roofPoints.size(); ++t) {
        const std::array<Point3d, 3> corners = RoofTriangle(t, maxZ, minZ);
        if (!BoundingBox::FromPoints({corners[0], corners[1], corners[2]}).Intersects(segmentBox))
            continue;
        Point3d crossing;
        Point3d result;
        Point3d roofNormal;
        if (!IntersectSegmentTriangle(start, end, corners[0], corners[1], corners[2], crossing, result, mode,
                                      &roofNormal))
            continue;
        Point3d point = (mode & CollisionMode::Respond) ? result : crossing;
        if (mode & CollisionMode::Snap)
            point = NearestOf(corners, crossing);
        if (keep(point, roofNormal, roofMaterial) && !(mode & CollisionMode::Nearest))
            return true;
    }
    return found;
}

// Looks at the roof alone and leaves the outputs untouched when it returns false. Where roof parts
// lie above each other, the one nearest to `point.z` wins, from either side: at z 10, a roof at 12
// is taken before one at 5.
bool SCBuilding::InterpolateZ(const Point3d& point, double& z, const SCFile& model, int32_t* material, Point3d* normal,
                              bool /*stayBelow*/, const Array<String>* /*materialPatterns*/) {
    if (!IsVisible(model))
        return false;
    const BoundingBox box = GetBounds(model);
    if (!box.IsSet() || !box.Contains2D(point))
        return false;
    const auto [maxZ, minZ] = GetGroundRange(model);
    bool found = false;
    double nearest = DBL_MAX;
    for (size_t t = 0; 3 * t + 2 < roofPoints.size(); ++t) {
        const std::array<Point3d, 3> corners = RoofTriangle(t, maxZ, minZ);
        if (!BoundingBox::FromPoints({corners[0], corners[1], corners[2]}).Contains2D(point))
            continue;
        double height = 0;
        if (!InterpolateZInTriangle(corners[0], corners[1], corners[2], point, height))
            continue;
        if (std::abs(height - point.z) >= nearest)
            continue;
        nearest = std::abs(height - point.z);
        z = height;
        found = true;
        if (normal) {
            *normal = CrossProduct(corners[1] - corners[0], corners[2] - corners[0]);
            // The corners may run either way round, so the normal is turned to point up.
            if (normal->z < 0)
                *normal = -*normal;
        }
        if (material)
            *material = roofMaterial;
    }
    return found;
}

} // namespace ZanLib
