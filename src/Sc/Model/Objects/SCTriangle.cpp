/*
 * Answers geometric questions about a ground triangle, which holds only indices of points in the
 * model. Corners are read from the model on each call, so a moved point counts at once and no
 * cache needs dropping. Only the description and the collision test check that the points exist;
 * elsewhere the indices must already be valid.
 */
#include "Sc/Model/Objects/SCTriangle.h"

#include "GeomStructs/Surface.h"
#include "Sc/Model/Collision/TriangleTests.h"

#include <algorithm>

namespace ZanLib {
namespace {

/// The later corner wins a tie.
double NearestCornerHeight(const Triangle3d& triangle, const Point3d& point) {
    // The minimum returns the first of equals, hence p2 is listed first. Distance is the sum of
    // the plan offsets: a corner 3 along x and 4 along y away counts as 7, not 5.
    return std::ranges::min(
               {triangle.p2, triangle.p1, triangle.p0}, {},
               [&](const Point3d& corner) { return std::fabs(corner.x - point.x) + std::fabs(corner.y - point.y); })
        .z;
}

} // namespace

Point3d SCTriangle::GetNormal(const SCFile& model) const {
    return UnitNormalOf(Corners(model));
}

Point3d SCTriangle::UnitNormalOf(const Triangle3d& corners) {
    const auto& [a, b, c] = corners;
    const Point3d normal = CrossProduct(a - b, c - b);
    const double length = normal.Length();
    // Written as a negation so that a NaN length is caught too; dividing by any of these lengths
    // would give no usable direction.
    if (!(length > 0) || std::isinf(length))
        return {0, 0, 1};
    // The winding decides which way the cross product points. Corners (0,0,0), (2,0,0), (0,2,0)
    // give (0,0,-4), and dividing by -4 turns it up to (0,0,1).
    return normal / (normal.z < 0 ? -length : length);
}

bool SCTriangle::ContainsPoint2D(const Point3d& point, const SCFile& model) const {
    return IsPointInTriangle2D(model.At<SCPoint>(p0), model.At<SCPoint>(p1), model.At<SCPoint>(p2), point);
}

double SCTriangle::HeightAt(const Point3d& point, const SCFile& model) const {
    const Triangle3d triangle = Corners(model);
    const Point3d normal = triangle.NormalVector();
    // The plane equation below divides by normal.z, which for a nearly upright triangle would blow
    // up.
    if (std::fabs(normal.z) < kFineTolerance)
        return NearestCornerHeight(triangle, point);

    const auto& [a, b, c] = triangle;
    // Solves the plane through a for z. On a slope where z equals x, with corners from 0 to 10
    // high, a point at x = 12 gives 12, and the next line holds it to 10.
    const double z = a.z - ((point.x - a.x) * normal.x + (point.y - a.y) * normal.y) / normal.z;
    return std::min(std::max(z, std::min({a.z, b.z, c.z})), std::max({a.z, b.z, c.z}));
}

bool SCTriangle::MeetsBox2D(const BoundingBox& box, const SCFile& model) const {
    return Corners(model).IntersectsBox2D(box);
}

bool SCTriangle::IntersectsBox(const BoundingBox& box, const SCFile& model) {
    const BoundingBox own = GetBoundingBox(model);
    return own.minZ >= box.minZ && own.maxZ <= box.maxZ && MeetsBox2D(box, model);
}

String SCTriangle::GetDescription(const SCFile* model) const {
    if (!model)
        model = SCFile::Current();
    // Corners may not be read when a point is missing, so the base class's description has to do.
    if (!model || !model->HasPoints(Indices()))
        return SCObject::GetDescription(model);
    const auto [a, b, c] = Corners(*model);
    return String::Formatted("SCTriangle (%s,%s,%s) [%u,%u,%u]", a.ToString().CStr(), b.ToString().CStr(),
                             c.ToString().CStr(), p0, p1, p2);
}

int SCTriangle::GenerateGeometry(Surface& surface, const SCFile& model) {
    const auto [a, b, c] = Corners(model);
    Triangle& added = surface.triangles[surface.AddTriangle(a, b, c, uint32_t(material))];
    added.info = infoIndex;
    added.group = groupId;
    if (surface.texCoords) {
        const SCMaterial& look = model.GetMaterial(material);
        // Goes by the point indices because the coordinates belong to the model's points, not to
        // the corners. A U of 2 with a repeat width of 5 gives 2 * 10 / 5 = 4.
        for (uint32_t index : Indices()) {
            const SCPoint& point = model.At<SCPoint>(index);
            surface.texCoords->Append({float(point.TextureU() * 10 / look.RepeatWidth()),
                                       float(point.TextureV() * 10 / look.RepeatHeight())});
        }
    }
    return 1;
}

} // namespace ZanLib

namespace ZanLib {

bool SCTriangle::DetectCollision(const Point3d& start, const Point3d& end, Point3d& hit, const SCFile& model,
                                 uint32_t mode, Point3d* normal, int32_t* material_) {
    const uint32_t indices[] = {p0, p1, p2};
    if (hidden || !model.HasPoints(indices))
        return false;
    const Triangle3d corners = Corners(model);
    Point3d crossing;
    Point3d result;
    if (!IntersectSegmentTriangle(start, end, corners.p0, corners.p1, corners.p2, crossing, result, mode, normal))
        return false;
    hit = crossing;
    // Snapping moves the hit from the crossing to the nearest corner. The normal, if asked for,
    // was already passed to the intersection test.
    if (mode & CollisionMode::Snap) {
        const Point3d all[] = {corners.p0, corners.p1, corners.p2};
        hit = NearestOf(all, crossing);
    }
    if (material_)
        *material_ = material;
    return true;
}

} // namespace ZanLib
