/*
 * Thins out the triangle surface and computes the normals of its points. `SCFile::SimplifySurface`
 * sorts the triangles, rebuilds the points' triangle lists and lets `Simplifier` merge close
 * points, hiding the triangles that collapse. `SCFile::CalculateNormals` adds each triangle's
 * normal to its corners, splitting a point where the angle is too sharp, then normalises the sums
 * and splits points along texture borders. That last split reads the triangle lists without
 * building them, so they must be filled beforehand.
 */
#include "Config/Settings.h"
#include "Sc/Model/ModelIndex.h"

#include <algorithm>
#include <numbers>

namespace ZanLib {
namespace {

// Gives pointers into the triangle itself, so that callers can redirect a corner by writing
// through them.
std::array<uint32_t*, 3> CornerSlots(SCTriangle& triangle) {
    return {&triangle.p0, &triangle.p1, &triangle.p2};
}

/// Merges the ends of short edges. The points' triangle lists must be up to date.
class Simplifier {
public:
    Simplifier(const SCFile& model, double distance, double heightWeight)
        : m_model(model), m_distance(distance), m_heightWeight(heightWeight) {
        // Decided for all points before the first merge, so that merging, which changes the
        // triangle lists, cannot alter which points are fixed.
        m_mergeable.reserve(model.Count<SCPoint>());
        for (const SCPoint& point : model.Objects<SCPoint>())
            m_mergeable.push_back(IsMergeable(point));
    }

    /// Gives the number of triangles that collapsed.
    uint32_t Run() {
        for (const SCTriangle& triangle : m_model.Objects<SCTriangle>()) {
            if (triangle.hidden || (triangle.material & TriangleFlag::KeepDetail))
                continue;
            // Each call reads the corners afresh. Once p1 has merged into p0, the second call
            // compares p0 with p2, and a pair that has become equal is skipped.
            MergeIfShort(triangle.p0, triangle.p1);
            MergeIfShort(triangle.p1, triangle.p2);
            MergeIfShort(triangle.p2, triangle.p0);
        }
        return m_collapsed;
    }

private:
    /// The points of this material are never moved.
    static constexpr int32_t kExactMaterial = 1;

    /// A point on the border between two materials stays where it is.
    bool IsMergeable(const SCPoint& point) const {
        const auto materialOf = [&](uint32_t index) { return m_model.At<SCTriangle>(index).material; };
        // The whole material field is compared, flag bits included. A point without triangles
        // passes.
        return std::ranges::all_of(point.triangles, [&](uint32_t index) {
            return materialOf(index) != kExactMaterial && materialOf(index) == materialOf(*point.triangles.begin());
        });
    }

    void MergeIfShort(uint32_t kept, uint32_t dropped) {
        if (kept == dropped || !m_mergeable[kept] || !m_mergeable[dropped])
            return;
        SCPoint& a = m_model.At<SCPoint>(kept);
        const SCPoint& b = m_model.At<SCPoint>(dropped);
        // With a distance of 1 and a height weight of 4, points 0.6 apart in plan and 0.3 in
        // height give 0.36 + 0.36 = 0.72 and merge; at 0.5 in height they give 1.36 and do not.
        // The negated test also refuses NaN.
        if (!(SquaredDistance2D(a, b) + m_heightWeight * (a.z - b.z) * (a.z - b.z) < m_distance * m_distance))
            return;
        a.Position() = (a + b) / 2;
        // Redirecting appends to the kept point's list, not to the one being walked. The dropped
        // point stays in the model, so the indices of other points do not shift.
        for (uint32_t index : b.triangles)
            Redirect(index, dropped, kept);
    }

    void Redirect(uint32_t index, uint32_t from, uint32_t to) {
        SCTriangle& triangle = m_model.At<SCTriangle>(index);
        // Skipping hidden triangles also keeps a collapsed one from being counted twice.
        if (triangle.hidden)
            return;
        for (uint32_t* corner : CornerSlots(triangle)) {
            if (*corner == from) {
                *corner = to;
                m_model.At<SCPoint>(to).triangles.Append(index);
            }
        }
        // Two equal corners leave no area: redirecting 7 to 4 turns 4, 7, 9 into 4, 4, 9.
        triangle.hidden = triangle.p0 == triangle.p1 || triangle.p1 == triangle.p2 || triangle.p2 == triangle.p0;
        m_collapsed += triangle.hidden;
    }

    const SCFile& m_model;
    const double m_distance;
    const double m_heightWeight;
    std::vector<bool> m_mergeable;
    uint32_t m_collapsed = 0;
};

/// Normals whose dot product is below this are kept apart. The setting is read once in a run.
double SmoothingLimit() {
    static const double limit = [] {
        const double angle = Settings().GetDouble("optimization.autosmooth_angle") * std::numbers::pi / 180;
        // An angle of about 0, or of 180 degrees and more, turns splitting off; a negative one
        // splits wherever both normals have a length. In between, 60 degrees gives a limit of 0.5.
        if (std::fabs(angle) < kTolerance || angle >= std::numbers::pi)
            return -HUGE_VAL;
        return angle < 0 ? HUGE_VAL : std::cos(angle);
    }();
    return limit;
}

/// Gives the index of a new point that equals `point` but has no triangles.
uint32_t AppendCopy(SCFile& model, const SCPoint& point) {
    auto copy = std::make_unique<SCPoint>();
    copy->sourceFile = point.sourceFile;
    copy->groupId = point.groupId;
    copy->hidden = point.hidden;
    copy->Position() = point;
    copy->normal = point.normal;
    copy->normalCount = point.normalCount;
    copy->u = point.u;
    copy->v = point.v;
    return model.Append(std::move(copy));
}

void AddNormalToCorners(SCFile& model, SCTriangle& triangle) {
    const Triangle3d corners = triangle.Corners(model);
    // A triangle without area has no direction to contribute.
    if (corners.NormalVector().SquaredLength() == 0)
        return;
    const Point3d normal = SCTriangle::UnitNormalOf(corners);
    for (uint32_t* corner : CornerSlots(triangle)) {
        SCPoint& point = model.At<SCPoint>(*corner);
        // On a split, the corner already points to a copy that carries this normal, so nothing may
        // be added to the old point. The comparison is with the sum so far, which makes the result
        // depend on the order of the triangles.
        if (point.normalCount > 0 && model.AutosmoothSplit(point, normal, *corner))
            continue;
        point.normal += normal;
        ++point.normalCount;
    }
}

void FinishNormal(SCPoint& point) {
    const double length = point.normal.Length();
    // Points that no triangle reached, and those whose normals cancel out, point straight up.
    point.normal = point.normalCount > 0 && length >= kTolerance ? point.normal / length : Point3d(0, 0, 1);
    point.normalCount = 1;
}

bool IsFullyTextured(const SCTriangle& triangle, const SCFile& model) {
    return (triangle.material & TriangleFlag::Textured) && std::ranges::all_of(triangle.Indices(), [&](uint32_t index) {
               return SCPoint::IsTexCoordSet(model.At<SCPoint>(index).u);
           });
}

/// Where textured and plain triangles share a point, the plain ones get a copy without texture coordinates.
void SplitTextureSeam(SCFile& model, uint32_t index) {
    SCPoint& point = model.At<SCPoint>(index);
    if (!SCPoint::IsTexCoordSet(point.u))
        return;
    TriangleList textured;
    TriangleList plain;
    for (uint32_t triangle : point.triangles)
        (IsFullyTextured(model.At<SCTriangle>(triangle), model) ? textured : plain).Append(triangle);
    if (textured.Amount() == 0 || plain.Amount() == 0)
        return;

    // The block holds pointers to its objects, so `point` stays valid while the block grows.
    const uint32_t copyIndex = AppendCopy(model, point);
    SCPoint& copy = model.At<SCPoint>(copyIndex);
    copy.u = copy.v = SCPoint::kUnsetTexCoord;
    copy.triangles = plain;
    point.triangles = textured;
    for (uint32_t triangle : plain)
        for (uint32_t* corner : CornerSlots(model.At<SCTriangle>(triangle)))
            if (*corner == index)
                *corner = copyIndex;
}

} // namespace

void SCFile::BuildPointTriangleLists(uint32_t firstPoint, uint32_t firstTriangle) {
    // With later starting indices, earlier points keep their lists and just gain the new triangles
    // that use them.
    for (SCPoint& point : Objects<SCPoint>().From(firstPoint))
        point.triangles.Clear();
    for (uint32_t i = firstTriangle; i < Count<SCTriangle>(); ++i)
        for (uint32_t corner : At<SCTriangle>(i).Indices())
            At<SCPoint>(corner).triangles.Append(i);
}

uint32_t SCFile::SimplifySurface(double distance, double heightWeight) {
    constexpr double kMinDistance = 0.01;
    if (!(distance >= kMinDistance))
        return 0;
    // The tree must not outlive the reordering and merging below; `InterpolateZ` builds a new one
    // when it finds none.
    m_index->DropTriangleTree();
    std::ranges::stable_sort(blocks[TypeId::Triangle].Span(), {},
                             [](const SCObject* triangle) { return uint32_t(triangle->GetMaterialIndex()); });
    // The lists hold triangle indices, so they can only be built once the sort has settled them.
    BuildPointTriangleLists();
    return Simplifier(*this, distance, heightWeight).Run();
}

void SCFile::CalculateNormals(uint32_t firstPoint, uint32_t firstTriangle) {
    for (SCPoint& point : Objects<SCPoint>().From(firstPoint))
        point.normalCount = 0;
    for (SCTriangle& triangle : Objects<SCTriangle>().From(firstTriangle))
        AddNormalToCorners(*this, triangle);
    // The count is read again on each pass, so copies appended by either kind of split get
    // finished too. A texture copy has no coordinates and is not split again, which lets the loop
    // end.
    for (uint32_t i = firstPoint; i < Count<SCPoint>(); ++i) {
        FinishNormal(At<SCPoint>(i));
        SplitTextureSeam(*this, i);
    }
}

bool SCFile::AutosmoothSplit(const SCPoint& point, const Point3d& normal, uint32_t& corner) {
    const double lengths = std::sqrt(point.normal.SquaredLength() * normal.SquaredLength());
    // Scaling the limit by both lengths avoids normalising the sum. With a limit of 0.5, a sum of
    // length 2 and a unit normal, the threshold is 1: at 45 degrees the product is 1.41 and the
    // point is shared, at 70 degrees it is 0.68 and the point splits.
    if (!(DotProduct(point.normal, normal) < SmoothingLimit() * lengths))
        return false;
    corner = AppendCopy(*this, point);
    At<SCPoint>(corner).normal = normal;
    At<SCPoint>(corner).normalCount = 1;
    return true;
}

} // namespace ZanLib
