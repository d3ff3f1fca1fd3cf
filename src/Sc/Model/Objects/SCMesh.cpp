/*
 * Keeps a triangle mesh and answers for its geometry, bounds, collisions and ground height. A mesh
 * has points and triangles of its own or refers to a mesh that has; Source finds the one to read,
 * while the pose comes from the mesh that was asked. GetBounds bakes the pose of a mesh with its
 * own points into them, and later moves gather in position. Both tests check the bounds first,
 * then take candidates from Octree and try them one by one through GetTri. The cached box leaves
 * position out but the octree includes it, so a move drops only the tree.
 */
#include "Sc/Model/Objects/SCMesh.h"

#include "General/DebugLog.h"
#include "GeomEnts/Line.h"
#include "GeomStructs/OcTree.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/Collision/TriangleTests.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/SceneContext.h"

#include <cfloat>
#include <cmath>
#include <numbers>
#include <utility>

namespace ZanLib {
namespace {

/// The pose of a mesh, with the sine and cosine of its heading worked out once.
class PoseTransform {
public:
    explicit PoseTransform(const MeshPose& pose)
        : m_cos(std::cos(pose.heading * std::numbers::pi / 180)),
          m_sin(std::sin(pose.heading * std::numbers::pi / 180)), m_scale(pose.scale), m_position(pose.position) {}

    // Turns, then scales, then moves, so the scale acts along the model's axes. With heading 90,
    // scale (2, 1, 1) and position (10, 0, 0), the point (1, 0, 0) turns to (0, 1, 0) and ends at
    // (10, 1, 0).
    [[nodiscard]] Point3d Apply(const Point3d& p) const {
        const double x = m_cos * p.x - m_sin * p.y;
        const double y = m_sin * p.x + m_cos * p.y;
        return {x * m_scale.x + m_position.x, y * m_scale.y + m_position.y, p.z * m_scale.z + m_position.z};
    }

private:
    double m_cos;
    double m_sin;
    Point3d m_scale;
    Point3d m_position;
};

// The pose comes from mesh, the triangles and points from source. They are the same object unless
// mesh is a reference.
struct MeshContext {
    const SCMesh& mesh;
    const SCMesh& source;
    const SCFile& model;
};

} // namespace

template <>
struct OcTreeTraits<MeshTriangle> {
    static uint32_t IndexOf(const MeshTriangle& item, const MeshContext& context) {
        // Works by address, so the item must be an element of the source's own vector and not a
        // copy of one.
        return uint32_t(&item - context.source.triangles.data());
    }
    static BoundingBox Box(const MeshTriangle& item, const MeshContext& context) {
        Point3d p[3];
        // A triangle that names a missing point gets a default box.
        if (!context.mesh.GetTri(IndexOf(item, context), p[0], p[1], p[2], true, context.model))
            return {};
        return BoundingBox::FromPoints({p[0], p[1], p[2]});
    }
    static bool HoldsPoint(const MeshTriangle& item, const Point3d& point, const MeshContext& context) {
        // A coarse test by the box alone; InterpolateZ does the exact one on the candidates.
        return Box(item, context).Contains2D(point);
    }
};

/// The triangles of a mesh by place, in the model's frame. Nodes are made as triangles reach them.
class MeshOctree : public OcTree<MeshTriangle> {
public:
    using OcTree::OcTree;
    // Shared by all queries on this tree: Octree empties it, so a result lasts only until the next
    // call.
    Array<MeshTriangle*> candidates = Array<MeshTriangle*>(16);
};

SCMesh::SCMesh() = default;
// Destroying m_octree needs the complete MeshOctree, which is defined just above.
SCMesh::~SCMesh() = default;

// Points

const SCMesh* SCMesh::ReferencedMesh(const SCFile& model) const {
    // A reference has exactly one triangle, whose first corner holds the index of the other mesh
    // in place of a point.
    if (!IsReference() || triangles.size() != 1)
        return nullptr;
    const SCMesh* referred = model.Find<SCMesh>(triangles.front().corners[0]);
    // A reference to a reference is refused, so lookups never form a chain or a circle.
    if (!referred || referred->IsReference()) {
        // The exchange sets the flag as it reads it, so each mesh warns once and not on every
        // lookup.
        if (!std::exchange(m_reportedBadReference, true))
            DebugLogWrite("Warning: mesh reference %u names no mesh with triangles of its own\n",
                          triangles.front().corners[0]);
        return nullptr;
    }
    return referred;
}

// Null for a broken reference, which callers must allow for.
const SCMesh* SCMesh::Source(const SCFile& model) const {
    return IsReference() ? ReferencedMesh(model) : this;
}

uint32_t SCMesh::TriangleCount(const SCFile& model) const {
    const SCMesh* source = Source(model);
    return source ? uint32_t(source->triangles.size()) : 0;
}

bool SCMesh::GetPnt(Point3d& point, uint32_t index, bool transform, const SCFile& model) const {
    const SCMesh* source = Source(model);
    if (!source || index >= source->points.size())
        return false;
    point = transform ? PoseTransform(*this).Apply(source->points[index]) : source->points[index];
    return true;
}

bool SCMesh::GetTri(uint32_t triangle, Point3d& p0, Point3d& p1, Point3d& p2, bool transform,
                    const SCFile& model) const {
    const SCMesh* source = Source(model);
    if (!source || triangle >= source->triangles.size())
        return false;
    const MeshTriangle& t = source->triangles[triangle];
    const size_t count = source->points.size();
    // All three corners are checked before anything is written, so the caller's points stay
    // untouched on failure.
    for (int corner = 0; corner < 3; ++corner)
        if (t.PointIndex(corner) >= count)
            return false;
    p0 = source->points[t.PointIndex(0)];
    p1 = source->points[t.PointIndex(1)];
    p2 = source->points[t.PointIndex(2)];
    if (transform) {
        const PoseTransform pose(*this);
        p0 = pose.Apply(p0);
        p1 = pose.Apply(p1);
        p2 = pose.Apply(p2);
    }
    return true;
}

// The point is in the source's own frame, as GetPnt gives it without the transform. Through a
// reference this changes the mesh that is referred to.
bool SCMesh::SetPnt(uint32_t index, const Point3d& point, SCFile& model) {
    SCMesh* source = const_cast<SCMesh*>(Source(model));
    if (!source || index >= source->points.size())
        return false;
    source->points[index] = point;
    // For a reference these are two objects, and both have caches built from these points.
    source->DropCaches();
    DropCaches();
    return true;
}

// Works the pose into the points and then clears it, so that GetTri does not apply it twice. The
// order of turn, scale and move must stay that of PoseTransform. A reference has no points to
// change and keeps its pose.
void SCMesh::UpdateTransformedPoints() {
    if (IsReference())
        return;
    // Done once, but on every call while the mesh is moving.
    if (!(flags & MeshFlag::Baked) || moving) {
        flags |= MeshFlag::Baked;
        if (std::abs(heading) >= 0.0001) {
            for (Point3d& point : points)
                Point3d::RotateAround(point, {}, heading * std::numbers::pi / -180);
            heading = 0;
        }
        if (!IsSamePoint(scale, {1, 1, 1})) {
            for (Point3d& point : points)
                point = {point.x * scale.x, point.y * scale.y, point.z * scale.z};
            scale = {1, 1, 1};
        }
        if (std::abs(position.x) >= 1e-10 || std::abs(position.y) >= 1e-10 || std::abs(position.z) >= 1e-10) {
            for (Point3d& point : points)
                point += position;
            // Sums up what has gone into the points, as position is cleared next and
            // InterpolateToGround still needs the place. After a bake at (5, 0, 2) and another of
            // (1, 0, 0) it holds (6, 0, 2).
            m_bakedPosition = m_bakedPosition.value_or(Point3d()) + position;
            position = {};
        }
        m_box.reset();
        m_octree.reset();
    }
    // Waits until the mesh no longer moves. The points hold the baked pose by now, and the pivot
    // is measured against them in that state.
    if ((flags & MeshFlag::Tilted) && !moving) {
        flags &= ~MeshFlag::Tilted;
        if (std::abs(tiltAngle) >= 0.0001) {
            for (Point3d& point : points) {
                Point3d relative = point - tiltPivot;
                Point3d::RotateAroundAxis(relative, tiltAxis, tiltAngle * std::numbers::pi / 180);
                point = tiltPivot + relative;
            }
            m_box.reset();
            m_octree.reset();
        }
        tiltAngle = 0;
        tiltAxis = {};
    }
}

// Geometry

int SCMesh::GenerateGeometry(Surface& surface, const SCFile& model) {
    // GetBounds is called below for its side effect: with no box cached it bakes the pose before
    // any point is read.
    const SCMesh* source = Source(model);
    if (!source)
        return 0;
    (void)GetBounds(model);
    // Brings the list level with the points already there, as both are matched by index: 100
    // points with 40 coordinates get 60 zero ones. Each corner below then adds one to both.
    if (surface.texCoords)
        while (surface.texCoords->Amount() < surface.Amount())
            surface.texCoords->Append({0, 0});
    int count = 0;
    for (uint32_t t = 0; t < source->triangles.size(); ++t) {
        Point3d world[3];
        Point3d own[3];
        if (!GetTri(t, world[0], world[1], world[2], true, model) || !GetTri(t, own[0], own[1], own[2], false, model))
            continue;
        // Facing and texture follow the mesh's own frame, so that they move with it.
        const bool outward = FacesOutward(own[0], own[1], own[2], model);
        const int32_t material = source->triangles[t].material;
        const SCMaterial& look = model.GetMaterial(material);
        uint32_t indices[3];
        // Corners are not shared between triangles, since the same point may need different
        // texture coordinates in each.
        for (int c = 0; c < 3; ++c) {
            indices[c] = surface.Append(world[c]);
            if (surface.texCoords) {
                const TexturePoint uv =
                    GetTexCoord(t, c, own[0], own[1], own[2], look.GetTextureWidth(), look.GetTextureHeight(), model);
                surface.texCoords->Append({uv.u, uv.v});
            }
        }
        // Reversing the corners turns the face round. Each texture coordinate stays with its
        // point, as only the indices change places.
        const uint32_t index = outward ? surface.AddTriangle(indices[0], indices[1], indices[2], uint32_t(material))
                                       : surface.AddTriangle(indices[2], indices[1], indices[0], uint32_t(material));
        surface.triangles[index].group = groupId;
        surface.triangles[index].info = infoIndex;
        ++count;
    }
    return count;
}

// An offset takes the place of position and is not added to it. With points from x = 0 to 2 and a
// position of 5, the cached box runs from 0 to 2 and the result from 5 to 7; an offset of 100
// gives 100 to 102.
BoundingBox SCMesh::GetBoundsAt(const SCFile& model, const Point3d* offset) {
    if (!m_box) {
        BoundingBox box;
        if (IsReference()) {
            if (const SCMesh* source = Source(model)) {
                MeshPose pose = *this;
                // Left out here because it is added on return; otherwise it would count twice.
                pose.position = {};
                const PoseTransform transform(pose);
                for (const Point3d& point : source->points)
                    box.Include(transform.Apply(point));
            }
        } else {
            UpdateTransformedPoints();
            for (const Point3d& point : points)
                box.Include(point);
        }
        m_box = box;
    }
    BoundingBox box = *m_box;
    // A mesh without points, or a broken reference, has an unset box, which is returned as it is.
    if (box.IsSet())
        box.Translate(offset ? *offset : position);
    return box;
}

BoundingBox SCMesh::GetBounds(const SCFile& model, bool /*fullExtent*/) {
    return GetBoundsAt(model, nullptr);
}

// Needed after any change to the points or triangles. The octree points into the source's triangle
// vector, so it must not outlive a change of that.
void SCMesh::DropCaches() {
    SCShape::DropCaches();
    m_rectangle.reset();
    m_box.reset();
    m_octree.reset();
}

int SCMesh::InterpolateToGround(SCFile& model) {
    // The flag makes later calls do nothing.
    if (flags & MeshFlag::Placed)
        return 1;
    // Bake now, as the ground search may otherwise do it while it runs.
    (void)GetBounds(model);
    flags |= MeshFlag::BeingPlaced;
    const Point3d stored = m_bakedPosition.value_or(position);
    const double ground = model.InterpolateZ({stored.x, stored.y, 0});
    if (m_bakedPosition) {
        // The position lies in the points already: move them as far as the ground lies from its stored height.
        position.z += ground - m_bakedPosition->z;
        // Keeps the record in step with the move. Baked at height 10 over ground at 25, position.z
        // grows by 15 and the record becomes 25.
        m_bakedPosition->z = ground;
    } else {
        position.z = ground;
    }
    flags &= ~MeshFlag::BeingPlaced;
    flags |= MeshFlag::Placed;
    // The tree was built at the old height. The box stays valid, as position is not in it.
    m_octree.reset();
    return 1;
}

int SCMesh::Transform(const SCFile& /*model*/, const Point3d& offset) {
    // Moves no points: GetTri and GetBoundsAt add position when they are asked.
    position += offset;
    m_octree.reset();
    return 1;
}

String SCMesh::GetDescription(const SCFile* model) const {
    if (!model)
        model = SCFile::Current();
    if (!points.empty() && model)
        return String::Formatted("Mesh at %f,%f,%f", points[0].x, points[0].y, points[0].z);
    return SCShape::GetDescription(model);
}

// Tests

MeshOctree* SCMesh::Octree(const SCFile& model) {
    // Built on the first query. GetBounds comes before the tree is made, as it may bake the points
    // and drop an older one.
    if (!m_octree) {
        const SCMesh* source = Source(model);
        const BoundingBox box = GetBounds(model);
        if (!source || !box.IsSet())
            return nullptr;
        auto& items = const_cast<std::vector<MeshTriangle>&>(source->triangles);
        m_octree = std::make_unique<MeshOctree>(std::span(items), CubeAround(box), OcTreeDepthFor(items.size()),
                                                MeshContext{*this, *source, model});
    }
    // Clears what the last query found, so that each one starts with an empty list.
    m_octree->candidates.SetLogicalLength(0);
    return m_octree.get();
}

bool SCMesh::DetectCollision(const Point3d& start, const Point3d& end, Point3d& hit, const SCFile& model, uint32_t mode,
                             Point3d* normal, int32_t* material) {
    return DetectCollisionAt(start, end, hit, model, mode, normal, nullptr, material);
}

// On entry hit must hold a point, as only crossings nearer to start than that one count: with hit
// 10 away, a crossing at 12 is passed over. The offset comes on top of the mesh's position.
bool SCMesh::DetectCollisionAt(const Point3d& start, const Point3d& end, Point3d& hit, const SCFile& model,
                               uint32_t mode, Point3d* normal, const Point3d* offset, int32_t* material) {
    if (!SceneContext::Current().showBlocks || !IsVisible(model))
        return false;
    // An offset moves the mesh; the test moves the segment the other way instead, and the hit back at the end.
    const Point3d shift = offset ? *offset : Point3d();
    const Point3d s = start - shift;
    const Point3d e = end - shift;
    // Turns most far segments away before a tree has to be built.
    const BoundingBox box = GetBounds(model);
    if (!box.IsSet() || !box.Intersects(BoundingBox::FromPoints({s, e})))
        return false;
    MeshOctree* tree = Octree(model);
    if (!tree)
        return false;
    const SCMesh* source = Source(model);
    const MeshContext context{*this, *source, model};
    tree->LookupLine(Line(s, e), tree->candidates, context);
    lastHitTriangle = -1;

    Point3d best = hit - shift;
    double bestDistance = Distance(s, best);
    bool found = false;
    for (MeshTriangle* candidate : tree->candidates) {
        const uint32_t index = OcTreeTraits<MeshTriangle>::IndexOf(*candidate, context);
        Point3d p[3];
        if (!GetTri(index, p[0], p[1], p[2], true, model))
            continue;
        Point3d crossing;
        Point3d result;
        Point3d localNormal;
        if (!IntersectSegmentTriangle(s, e, p[0], p[1], p[2], crossing, result, mode, &localNormal))
            continue;
        // Respond changes only the point handed back; which triangle is nearest is decided by the
        // crossing.
        const Point3d point = (mode & CollisionMode::Respond) ? result : crossing;
        const double distance = Distance(s, crossing);
        if (distance >= bestDistance)
            continue;
        bestDistance = distance;
        best = point;
        // Snap takes precedence over the point chosen above.
        if (mode & CollisionMode::Snap)
            best = NearestOf(p, crossing);
        if (normal)
            *normal = localNormal;
        if (material)
            *material = source->triangles[index].material;
        lastHitTriangle = int32_t(index);
        found = true;
        // Without Nearest the first crossing that is near enough wins, in the order of the
        // candidates and not by distance.
        if (!(mode & CollisionMode::Nearest))
            break;
    }
    if (found)
        hit = best + shift;
    return found;
}

bool SCMesh::InterpolateZ(const Point3d& point, double& z, const SCFile& model, int32_t* material, Point3d* normal,
                          bool stayBelow, const Array<String>* materialPatterns) {
    // The bounds are tested in plan only, as the height of the point matters just for the choice
    // between candidates.
    if (!IsVisible(model) || !GetBounds(model).Contains2D(point))
        return false;
    MeshOctree* tree = Octree(model);
    if (!tree)
        return false;
    const SCMesh* source = Source(model);
    const MeshContext context{*this, *source, model};
    tree->LookupPoint(point, tree->candidates, context);

    bool found = false;
    double best = -DBL_MAX;
    for (MeshTriangle* candidate : tree->candidates) {
        const uint32_t index = OcTreeTraits<MeshTriangle>::IndexOf(*candidate, context);
        Point3d p[3];
        if (!GetTri(index, p[0], p[1], p[2], true, model))
            continue;
        const BoundingBox box = BoundingBox::FromPoints({p[0], p[1], p[2]});
        // The height range of the box can rule a triangle out before its exact height is worked
        // out; the test below repeats this with that height.
        if (found && SCFile::RejectGroundCandidate(stayBelow, box.minZ, box.maxZ, best, point.z))
            continue;
        double height = 0;
        if (!box.Contains2D(point) || !InterpolateZInTriangle(p[0], p[1], p[2], point, height))
            continue;
        if (found && SCFile::RejectGroundCandidate(stayBelow, height, height, best, point.z))
            continue;
        // Must come before best is set, or a triangle of another material could displace one that
        // matches.
        if (materialPatterns && !model.MaterialMatches(candidate->material, *materialPatterns))
            continue;
        best = height;
        found = true;
        if (normal) {
            *normal = CrossProduct(p[1] - p[0], p[2] - p[0]);
            // The sign of the cross product depends on the order of the corners, so it is turned
            // to point up: (0,0,0), (0,1,0), (1,0,0) give (0, 0, -1), which becomes (0, 0, 1).
            if (normal->z < 0)
                *normal = -*normal;
        }
        if (material)
            *material = candidate->material;
    }
    // Without a hit the caller's z keeps its value.
    if (found)
        z = best;
    return found;
}

} // namespace ZanLib
