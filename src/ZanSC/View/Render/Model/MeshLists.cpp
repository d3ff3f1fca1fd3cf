/*
 * Records a mesh's triangles into a GL display list in the mesh's own frame and replays that list
 * under the matrix of a pose. A request first passes the tests for hiding, distance and view;
 * compiling then gathers the triangles, hands transparent ones to the sorter and records the rest
 * from shared buffers or corner by corner. Transparent triangles are placed by arithmetic and the
 * others by GL, so both ways of applying a pose must agree. `ListCache` keeps the list name,
 * buffer slot and smoothed normals between calls.
 */
#include "ZanSC/View/Render/Model/MeshLists.h"

#include "Config/Settings.h"
#include "GeomEnts/Angles.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Render/Materials/ShadowProjector.h"
#include "ZanSC/View/Render/Model/GLObjectRenderer.h"
#include "ZanSC/View/Render/Model/ListCache.h"
#include "ZanSC/View/Render/Model/MeshBuffers.h"
#include "ZanSC/View/Render/Model/ModelPass.h"
#include "ZanSC/View/Render/Transparency/TransparencySorter.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ZanLib {

namespace {

// In degrees. `Place` and `ApplyPose` both skip smaller turns, so the two must go on sharing this
// limit.
constexpr double kSmallAngle = 0.0001;

// A pose part that is NaN counts as 0, so it neither moves nor turns the mesh.
double OrZero(double value) {
    return std::isnan(value) ? 0 : value;
}

Point3d OrZero(const Point3d& point) {
    return {OrZero(point.x), OrZero(point.y), OrZero(point.z)};
}

// A scale that is NaN must become 1, as 0 would flatten the mesh.
Point3d OrOne(const Point3d& point) {
    const auto one = [](double value) { return std::isnan(value) ? 1 : value; };
    return {one(point.x), one(point.y), one(point.z)};
}

bool IsUnitScale(const Point3d& scale) {
    return std::fabs(scale.x - 1) < 0.0001 && std::fabs(scale.y - 1) < 0.0001 && std::fabs(scale.z - 1) < 0.0001;
}

/// About `axis` through the origin, by the right-hand rule.
Point3d Rotated(const Point3d& point, const Point3d& axis, double degrees) {
    const double length = axis.Length();
    // An axis without length gives no direction to turn about; the point stays, and the division
    // below is never by zero.
    if (length == 0)
        return point;
    const Point3d k = axis / length;
    const double angle = degrees * std::numbers::pi / 180;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double dot = k.x * point.x + k.y * point.y + k.z * point.z;
    // Rodrigues' formula. Turning (1, 0, 0) by 90 degrees about z has c = 0, s = 1 and dot = 0,
    // which leaves the cross product, (0, 1, 0).
    return point * c + CrossProduct(k, point) * s + k * (dot * (1 - c));
}

/// The turns about the mesh's own axes, applied to a point first: roll about x, pitch about y, heading about z.
/// The heading runs counter-clockwise seen from above, as the model turns a reference's points.
struct AxisTurn {
    Point3d axis;
    double degrees;
};

// `Place` walks these forwards and `ApplyPose` backwards, for the same result.
std::array<AxisTurn, 3> OwnTurns(const Placement& pose) {
    return {AxisTurn{{1, 0, 0}, OrZero(pose.roll)}, AxisTurn{{0, 1, 0}, OrZero(pose.pitch)},
            AxisTurn{{0, 0, 1}, OrZero(pose.heading)}};
}

/// The same steps as `ApplyPose`, in the same order, for one point.
Point3d Place(const Point3d& point, const Placement& pose) {
    // The scale comes after the turns and so runs along the model's axes. With heading 90, scale
    // (2, 1, 1) and position (10, 0, 0), the point (1, 0, 0) turns to (0, 1, 0), is not stretched,
    // and ends at (10, 1, 0). Scaled first, it would end at (10, 2, 0).
    Point3d placed = point;
    for (const AxisTurn& turn : OwnTurns(pose))
        if (std::fabs(turn.degrees) >= kSmallAngle)
            placed = Rotated(placed, turn.axis, turn.degrees);
    const Point3d scale = OrOne(pose.scale);
    placed = {placed.x * scale.x, placed.y * scale.y, placed.z * scale.z};
    const double tilt = OrZero(pose.tiltAngle);
    if (std::fabs(tilt) >= kSmallAngle) {
        // The pivot is moved to the origin for the turn and back again, so a point on the pivot
        // stays where it is.
        const Point3d pivot = OrZero(pose.tiltPivot);
        placed = pivot + Rotated(placed - pivot, OrZero(pose.tiltAxis), tilt);
    }
    return placed + OrZero(pose.position);
}

// GL applies the matrix issued last to a vertex first, so the steps of `Place` stand here in
// reverse: position, tilt, scale, turns. A step added to one function needs its mirror in the
// other.
void ApplyPose(const Placement& pose) {
    GLTranslate(OrZero(pose.position));
    const double tilt = OrZero(pose.tiltAngle);
    if (std::fabs(tilt) >= kSmallAngle) {
        const Point3d pivot = OrZero(pose.tiltPivot);
        const Point3d axis = OrZero(pose.tiltAxis);
        GLTranslate(pivot);
        glRotated(tilt, axis.x, axis.y, axis.z);
        GLTranslate(-pivot);
    }
    if (const Point3d scale = OrOne(pose.scale); !IsUnitScale(scale))
        glScaled(scale.x, scale.y, scale.z);
    const std::array<AxisTurn, 3> turns = OwnTurns(pose);
    for (auto turn = turns.rbegin(); turn != turns.rend(); ++turn)
        if (std::fabs(turn->degrees) >= kSmallAngle)
            glRotated(turn->degrees, turn->axis.x, turn->axis.y, turn->axis.z);
}

/// A baked mesh already stands where it belongs.
Placement OwnPlacement(const SCMesh& mesh) {
    Placement placement;
    // Copies just the `MeshPose` part; the rest of the placement keeps its defaults.
    if (!(mesh.flags & MeshFlag::Baked))
        static_cast<MeshPose&>(placement) = mesh;
    return placement;
}

// A triangle's own material wins over the mesh's.
int32_t TriangleMaterial(const SCMesh& mesh, const MeshTriangle& triangle) {
    return triangle.material != kNoMaterial ? triangle.material : mesh.material;
}

// The sorter keeps points already placed in the model, so a moving mesh leaves its transparent
// triangles in its own list, where the pose is applied at each drawing. With the sorter inactive,
// or in the shadow receiving pass, they stay in the list too.
bool IsTransparent(const View& view, const SCMesh& mesh, const SCMaterial& material) {
    return material.UsesAlpha() && !view.shadowReceivingPass && view.transparency->IsActive() &&
           !(mesh.flags & MeshFlag::Moving);
}

/// The triangles' corners; a triangle that names a point the mesh lacks has no area and is left out of the drawing.
std::vector<std::array<Point3d, 3>> MeshCorners(const SCMesh& mesh) {
    // One entry per triangle, even for a broken one, so that the index `t` fits the mesh's
    // triangles and the smoothed normals alike.
    std::vector<std::array<Point3d, 3>> corners(mesh.triangles.size());
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
        for (int k = 0; k < 3; ++k) {
            const uint32_t index = mesh.triangles[t].PointIndex(k);
            if (index >= mesh.points.size()) {
                // Clears the corners already filled in as well: three equal points have no area,
                // and `GatherTriangles` skips the triangle.
                corners[t] = {};
                break;
            }
            corners[t][k] = mesh.points[index];
        }
    }
    return corners;
}

/// Makes the corner normals anew only when the smoothing settings or the number of triangles changed. Gives them,
/// or none while smoothing is off.
const std::vector<Point3d>& SmoothMeshNormals(SCMesh& mesh, const std::vector<std::array<Point3d, 3>>& corners) {
    MeshSmoothing& smoothing = ListCache::Of(mesh).smoothing;
    const bool on = Settings().GetText("optimization.autosmooth_meshes") == "yes";
    const double angle = ToRadians(Settings().GetDouble("optimization.autosmooth_mesh_angle"));
    // Three normals per triangle, so 12 triangles want 36. With smoothing off none are wanted, and
    // an empty vector passes the size test below.
    const std::size_t wanted = on ? corners.size() * 3 : 0;
    if (smoothing.made && smoothing.on == on && smoothing.angle == angle && smoothing.cornerNormals.size() == wanted)
        return smoothing.cornerNormals;
    smoothing.made = true;
    smoothing.on = on;
    smoothing.angle = angle;
    smoothing.cornerNormals = on ? SmoothCornerNormals(corners, angle) : std::vector<Point3d>();
    return smoothing.cornerNormals;
}

/// A triangle of a mesh as it is drawn, in the mesh's own frame.
struct DrawnTriangle {
    // The material is borrowed from the model and compared by address when runs are formed, so it
    // must stay in place until the list is recorded.
    std::array<MeshVertex, 3> corners;
    const SCMaterial* material = nullptr;
};

MeshVertex ToVertex(const Point3d& position, const Point3d& normal, const std::array<float, 2>& texCoord) {
    return {{float(position.x), float(position.y), float(position.z)},
            {float(normal.x), float(normal.y), float(normal.z)},
            texCoord};
}

/// The triangles to draw, in order. Transparent ones go to the sorter instead, placed as the mesh stands.
std::vector<DrawnTriangle> GatherTriangles(View& view, SCMesh& mesh, SCFile& model) {
    TransparencySorter& sorter = *view.transparency;
    const Placement pose = OwnPlacement(mesh);
    const std::vector<std::array<Point3d, 3>> allCorners = MeshCorners(mesh);
    const std::vector<Point3d>& smoothed = SmoothMeshNormals(mesh, allCorners);
    std::vector<DrawnTriangle> drawn;
    drawn.reserve(mesh.triangles.size());
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
        const MeshTriangle& triangle = mesh.triangles[t];
        const std::array<Point3d, 3>& corners = allCorners[t];
        const Point3d face = MeshFaceNormal(corners);
        if (face.SquaredLength() == 0)
            continue;
        std::array<Point3d, 3> normals = {face, face, face};
        // Counted over all triangles of the mesh, including those skipped, not over the ones drawn
        // so far.
        if (!smoothed.empty())
            normals = {smoothed[3 * t], smoothed[3 * t + 1], smoothed[3 * t + 2]};
        const int32_t materialIndex = TriangleMaterial(mesh, triangle);
        const SCMaterial& material = model.GetModelMaterial(materialIndex);
        std::array<std::array<float, 2>, 3> texCoords;
        for (int k = 0; k < 3; ++k) {
            const TexturePoint uv = mesh.GetTexCoord(uint32_t(t), k, corners[0], corners[1], corners[2],
                                                     material.RepeatWidth(), material.RepeatHeight(), model);
            texCoords[k] = {uv.u, uv.v};
        }

        if (IsTransparent(view, mesh, material)) {
            // Outside a collecting frame the triangle goes neither to the sorter nor into the
            // list. Marking the sorter stale makes `View::DrawModel` empty it and have all
            // transparent triangles handed over again.
            if (!sorter.IsCollecting()) {
                sorter.MarkStale();
                continue;
            }
            std::array<Point3d, 3> placed;
            for (int k = 0; k < 3; ++k)
                placed[k] = Place(corners[k], pose);
            std::array<Point3d, 3> placedNormals;
            for (int k = 0; k < 3; ++k) {
                // Subtracting the placed origin cancels position and pivot and leaves turn and
                // scale. With heading 90 and position (10, 0, 0), the normal (1, 0, 0) gives (10,
                // 1, 0) - (10, 0, 0) = (0, 1, 0).
                const Point3d turned = Place(normals[k], pose) - Place(Point3d(), pose);
                const double length = turned.Length();
                // The scale can change the length, so it is made 1 again. A scale of 0 can leave
                // no length at all; the unplaced normal then stands in.
                placedNormals[k] = length > 0 ? turned / length : normals[k];
            }
            sorter.AddTriangle(placed, placedNormals, texCoords, materialIndex, mesh.groupId, SortLayer::Blocks);
            continue;
        }
        DrawnTriangle& out = drawn.emplace_back();
        out.material = &material;
        for (int k = 0; k < 3; ++k)
            out.corners[k] = ToVertex(corners[k], normals[k], texCoords[k]);
    }
    return drawn;
}

/// Into the mesh's room in the shared buffers, drawn with one call for each run of triangles of one material.
void CompileMeshBuffers(View& view, SCMesh& mesh, ListCache& cache, const std::vector<DrawnTriangle>& drawn) {
    MeshBufferPools& pools = view.modelPass->meshBuffers;
    // Room is taken for all the mesh's triangles, not just the drawn ones, so a later compile that
    // sends fewer to the sorter still fits. A mesh of 100 triangles takes 300 vertices and 300
    // indices.
    pools.Reserve(cache.bufferSlot, uint32_t(3 * mesh.triangles.size()));
    std::vector<MeshVertex> vertices;
    vertices.reserve(3 * drawn.size());
    for (const DrawnTriangle& triangle : drawn)
        vertices.insert(vertices.end(), triangle.corners.begin(), triangle.corners.end());
    // Corners are not shared between triangles, so the indices simply count 0, 1, 2 and so on from
    // the mesh's first vertex, where `Bind` points the arrays.
    std::vector<std::uint32_t> indices(vertices.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = std::uint32_t(i);
    // Must come before the list is recorded: GL reads the arrays at the moment `glDrawElements` is
    // compiled into a list.
    pools.Upload(cache.bufferSlot, vertices, indices);

    const MeshBufferSlot& slot = cache.bufferSlot;
    glNewList(cache.list, GL_COMPILE);
    pools.Bind(slot);
    view.shadowProjector->DrawReceiver([&] {
        view.ApplyMaterial(nullptr);
        for (std::size_t start = 0; start < drawn.size();) {
            // Only neighbours are joined, and the order is kept: materials A, A, B give two calls,
            // of 6 and 3 indices, while A, B, A gives three.
            std::size_t end = start + 1;
            while (end < drawn.size() && drawn[end].material == drawn[start].material)
                ++end;
            view.ApplyMaterial(drawn[start].material);
            // With an index buffer bound, GL takes this pointer as a byte offset into it. For
            // `firstIndex` 300 and `start` 2 it is (300 + 6) * 4 = 1224.
            const auto* first =
                reinterpret_cast<const char*>((std::size_t(slot.firstIndex) + 3 * start) * sizeof(std::uint32_t));
            glDrawElements(GL_TRIANGLES, GLsizei(3 * (end - start)), GL_UNSIGNED_INT, first);
            start = end;
        }
    });
    MeshBufferPools::Unbind();
    view.ApplyMaterial(nullptr);
    glEndList();
}

// The way without buffer objects. Few GL calls are allowed between `glBegin` and `glEnd`, so the
// material is applied ahead of each triangle's own pair.
void CompileMeshImmediate(View& view, ListCache& cache, const std::vector<DrawnTriangle>& drawn) {
    glNewList(cache.list, GL_COMPILE);
    view.ApplyMaterial(nullptr);
    view.shadowProjector->DrawReceiver([&] {
        for (const DrawnTriangle& triangle : drawn) {
            view.ApplyMaterial(triangle.material);
            glBegin(GL_TRIANGLES);
            for (const MeshVertex& corner : triangle.corners) {
                glNormal3fv(corner.normal.data());
                glTexCoord2fv(corner.texCoord.data());
                // The vertex call comes last, as it takes up the normal and texture coordinate
                // that are current at that moment.
                glVertex3fv(corner.position.data());
            }
            glEnd();
        }
    });
    view.ApplyMaterial(nullptr);
    glEndList();
}

void CompileMesh(View& view, SCMesh& mesh, SCFile& model) {
    // A mesh that stays put has its pose in its points from now on; one that moves is posed as it is drawn.
    if (!(mesh.flags & MeshFlag::Moving))
        mesh.UpdateTransformedPoints();
    ListCache& cache = ListCache::Of(mesh);
    // The name is kept when the mesh is compiled again. A combined list calls this one by name, so
    // it shows the new content without being recorded anew.
    if (cache.list == 0)
        cache.list = glGenLists(1);
    // Comes after the points are updated, as it reads them. If nothing is left to draw, an empty
    // list is still recorded, so that `HasMeshList` holds and the mesh is not compiled on each
    // draw.
    const std::vector<DrawnTriangle> drawn = GatherTriangles(view, mesh, model);
    if (view.VertexBufferMode() == 2)
        CompileMeshBuffers(view, mesh, cache, drawn);
    else
        CompileMeshImmediate(view, cache, drawn);
}

uint32_t DrawMeshPlaced(View& view, const SCMesh& mesh, const Placement& pose, const SCMesh* referencing,
                        uint16_t group) {
    const ListCache* cache = ListCache::Find(mesh);
    if (mesh.triangles.empty() || !cache || cache->list == 0)
        return 0;
    // A mesh drawn through a reference is highlighted as the reference, not as the mesh that owns
    // the list.
    const SCMesh& highlighted = referencing ? *referencing : mesh;
    GLObjectRenderer& renderer = *view.objectRenderer;
    SCMesh& marked = const_cast<SCMesh&>(highlighted);
    const uint16_t ownGroup = marked.groupId;
    // The group is lent to the mesh for the highlight calls and given back below. A return added
    // in between would leave the mesh in the wrong group.
    marked.groupId = group;
    marked.BeginHighlight(renderer);
    glPushMatrix();
    ApplyPose(pose);
    glCallList(cache->list);
    glPopMatrix();
    marked.EndHighlight(renderer);
    marked.groupId = ownGroup;
    // Counts the whole mesh, including triangles that went to the sorter or have no area.
    return uint32_t(mesh.triangles.size());
}

} // namespace

Point3d PlaceMeshPoint(const Point3d& point, const Placement& pose) {
    return Place(point, pose);
}

// Places the eight corners of the mesh's own box rather than all its points. The result encloses
// the placed mesh, but a turned mesh may get a looser box than its points need.
BoundingBox PlacedMeshBox(const SCMesh& mesh, const Placement& pose) {
    BoundingBox own;
    for (const Point3d& point : mesh.points)
        own.Include(point);
    if (!own.IsSet())
        return own;
    BoundingBox placed;
    // The bits of `corner` choose between the ends of x, y and z: 5 is binary 101 and gives maxX,
    // minY, maxZ.
    for (int corner = 0; corner < 8; ++corner)
        placed.Include(Place(
            {corner & 1 ? own.maxX : own.minX, corner & 2 ? own.maxY : own.minY, corner & 4 ? own.maxZ : own.minZ},
            pose));
    return placed;
}

SCMesh* ReferencedMesh(const SCMesh& mesh, SCFile& model) {
    return const_cast<SCMesh*>(mesh.ReferencedMesh(model));
}

bool HasMeshList(const SCMesh& mesh) {
    const ListCache* cache = ListCache::Find(mesh);
    return cache && cache->list != 0;
}

void EnsureMeshList(View& view, SCMesh& mesh, SCFile& model) {
    SCMesh* source = mesh.IsReference() ? ReferencedMesh(mesh, model) : &mesh;
    // A mesh without triangles is passed over, here as in drawing, and never gets a list.
    if (source && !source->triangles.empty() && !HasMeshList(*source))
        CompileMesh(view, *source, model);
}

uint32_t BuildMeshDisplayList(View& view, SCMesh& mesh, SCFile& model, const Placement* placement,
                              const SCMesh* referencing) {
    if (mesh.hidden)
        return 0;
    const bool rebuild = view.geometryChanged;
    const bool transparentRefresh = view.allChanged || view.groundChanged;
    // A compiling pass goes on even for a mesh that is not visible, so that its list is ready
    // later. A given placement skips the test too.
    if (!placement && !rebuild && !mesh.IsVisible(model))
        return 0;

    const Placement pose = placement ? *placement : OwnPlacement(mesh);
    // A negative group in the pose means that it names none.
    const uint16_t group = pose.groupId >= 0 ? uint16_t(pose.groupId) : mesh.groupId;
    // A pose can shorten the view's cut-off but not lengthen it: against 1000, a pose's 200 gives
    // 200 and 5000 gives 1000. Values up to 0.1 count as not set.
    const double cutoff = pose.cutoffDistance > 0.1 ? std::min(double(view.blockCutoffDistance), pose.cutoffDistance)
                                                    : double(view.blockCutoffDistance);
    SCMesh* referred = mesh.IsReference() ? ReferencedMesh(mesh, model) : nullptr;
    if (mesh.IsReference() && !referred)
        return 0;
    // `GetBounds` knows nothing of a placement given from outside, so the box is then worked out
    // from the points and that pose.
    const BoundingBox box = placement ? PlacedMeshBox(referred ? *referred : mesh, pose) : mesh.GetBounds(model);
    const bool visible = view.IsBoxVisible(box, cutoff);

    if (referred) {
        // A reference has no list of its own, so a compiling pass has nothing to do for it.
        if (rebuild || !visible)
            return 0;
        // The compiling pass may have left the source out, for instance because it is hidden. GL
        // cannot open a list inside another, so `EnsureMeshList` must have run first if a combined
        // list is being recorded.
        if (!HasMeshList(*referred))
            CompileMesh(view, *referred, model);
        return DrawMeshPlaced(view, *referred, pose, referencing ? referencing : &mesh, group);
    }
    if (HasMeshList(mesh) && !rebuild && !visible && !transparentRefresh)
        return 0;
    if (mesh.triangles.empty())
        return 0;
    if (rebuild || !HasMeshList(mesh))
        CompileMesh(view, mesh, model);
    if (rebuild)
        return uint32_t(mesh.triangles.size());
    // Tested after compiling, so a mesh out of view has its list when the camera turns to it.
    if (!visible)
        return 0;
    return DrawMeshPlaced(view, mesh, pose, referencing, group);
}

} // namespace ZanLib
