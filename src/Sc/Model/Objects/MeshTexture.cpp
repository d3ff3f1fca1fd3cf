// How a mesh lays its texture on its triangles, and which way they face.

#include "GeomEnts/Angles.h"
#include "GeomEnts/Plane.h"
#include "GeomEnts/PolyLine.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/TextureProjector.h"
#include "Sc/Model/SCFile.h"

#include <cmath>

namespace ZanLib {
namespace {

constexpr double kTiny = 0.0001;

/// A size of the rectangle's frame; one without extent counts as a centimetre.
double FrameSize(double size) {
    return size < kTiny ? 0.01 : size;
}

TexturePoint Scaled(double u, double v, double width, double height) {
    return {float(TextureQuotient(u, width)), float(TextureQuotient(v, height))};
}

} // namespace

// Builds the frame for box mapping and the outward test: the smallest upright box round the stored
// points, kept in `m_rectangle` until SetPlacement clears it. It stays unset without a source,
// without points or when no four-cornered rectangle comes out, and callers must cope with that.
void SCMesh::MakeBoundingRectangle(const SCFile& model) {
    if (m_rectangle)
        return;
    // The box bakes the pose into the points first.
    const BoundingBox bounds = GetBounds(model);
    const SCMesh* source = Source(model);
    if (!source || source->points.empty())
        return;
    Point3dArray points(uint32_t(source->points.size()));
    for (const Point3d& point : source->points)
        points.Append(point);
    const Point3d first = source->points.front();
    PolyLine rectangle = points.MinimumAreaRectangle();
    // Counter-clockwise order makes the second edge run towards +y once the first lies along x, so
    // local coordinates come out positive.
    if (rectangle.IsClockwise())
        rectangle = rectangle.Reversed();
    // Four corners and the first one repeated.
    if (rectangle.Amount() != 5)
        return;

    // The longest edge becomes the frame's x axis. Opposite edges tie, so among the first three
    // the one starting farther from the first stored point wins: with lengths 4, 2, 4 the third
    // replaces the first if its start is at least as far away.
    uint32_t start = 0;
    double longest = -1;
    for (uint32_t k = 0; k < 3; ++k) {
        const double length = Distance(rectangle[k], rectangle[k + 1]);
        const bool same = std::abs(length - longest) < kTiny;
        if ((!same && length > longest) ||
            (same && Distance(rectangle[k], first) >= Distance(rectangle[start], first) - 1e-7)) {
            longest = length;
            start = k;
        }
    }
    // The stored points leave out `position`, so the box's lowest height is brought into their
    // coordinates.
    const double foot = bounds.minZ - position.z;
    Point3d corners[4];
    for (uint32_t k = 0; k < 4; ++k) {
        corners[k] = rectangle[(start + k) % 4];
        corners[k].z = foot;
    }
    RectangleFrame frame;
    frame.origin = corners[0];
    frame.angle = Point3d::DirectionAngle2D(corners[0], corners[1]);
    frame.size = {FrameSize(Distance(corners[0], corners[1])), FrameSize(Distance(corners[1], corners[2])),
                  FrameSize(bounds.SizeZ())};
    m_rectangle = frame;
}

// Moves the origin corner to zero and turns the long edge back onto the x axis. `m_rectangle` must
// be set.
Point3d SCMesh::ToRectangleFrame(const Point3d& point) const {
    Point3d local = point - m_rectangle->origin;
    Point3d::RotateAround(local, {}, -m_rectangle->angle);
    return local;
}

// Compares a step along the normal with one against it: the triangle faces outward when the step
// along it ends no nearer to the box's centre. For a box of 10 by 4 by 2 and a triangle centred at
// 10, 2, 1, the normal 1, 0, 0 ends 6 away against 4, so it is outward. `m_rectangle` must be set.
bool SCMesh::IsOutward(const Point3d& p0, const Point3d& p1, const Point3d& p2) const {
    Point3d n = CrossProduct(p1 - p0, p2 - p0);
    n = n.Length() < 1e-9 ? Point3d(0, 0, 1) : n.Normalized();
    Point3d::RotateAround(n, {}, -m_rectangle->angle);
    const Point3d c = ToRectangleFrame((p0 + p1 + p2) / 3);
    const Point3d centre = m_rectangle->size / 2;
    return Distance(centre, c - n) <= Distance(centre, c + n);
}

bool SCMesh::FacesOutward(const Point3d& p0, const Point3d& p1, const Point3d& p2, const SCFile& model) {
    MakeBoundingRectangle(model);
    return !m_rectangle || IsOutward(p0, p1, p2);
}

// Each triangle has three entries in `texIndices`, and an entry is the place of u in the flat
// `texCoords`, with v right after it: entry 4 reads 4 and 5. Gives nothing when an entry leads
// past the arrays or all three corners are zero, and GetTexCoord then goes on to the mapping
// flags.
std::optional<TexturePoint> SCMesh::TexCoordFromArray(uint32_t triangle, int corner, double width,
                                                      double height) const {
    const size_t first = 3 * size_t(triangle);
    if (first + 2 >= texIndices.size())
        return std::nullopt;
    bool allZero = true;
    for (size_t c = first; c < first + 3; ++c) {
        const size_t at = texIndices[c];
        if (at + 1 >= texCoords.size())
            return std::nullopt;
        allZero = allZero && std::abs(texCoords[at]) < kTiny && std::abs(texCoords[at + 1]) < kTiny;
    }
    if (allZero)
        return std::nullopt;
    const size_t at = texIndices[first + size_t(corner)];
    return Scaled(texCoords[at], texCoords[at + 1], width, height);
}

// Projects the point along the frame axis nearest to the triangle's outward normal; a tie for the
// largest part falls to the view from above. The sign of u follows the normal, so the texture is
// not mirrored when seen from outside: the +x side takes y, the -x side -y.
TexturePoint SCMesh::TexCoordBox(const Point3d& point, const Point3d& p0, const Point3d& p1, const Point3d& p2,
                                 double width, double height) const {
    if (!m_rectangle)
        return Scaled(point.x, point.y, width, height);
    Point3d n = CrossProduct(p1 - p0, p2 - p0);
    n = n.Length() < 1e-9 ? Point3d(0, 0, 1) : n.Normalized();
    Point3d::RotateAround(n, {}, -m_rectangle->angle);
    // The winding may face inward, and the signs below need the outward side.
    if (!IsOutward(p0, p1, p2))
        n = -n;
    const Point3d local = ToRectangleFrame(point);
    const double ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
    if (ax > ay && ax > az)
        return Scaled(n.x < 0 ? -local.y : local.y, local.z, width, height);
    if (ay > ax && ay > az)
        return Scaled(n.y > 0 ? -local.x : local.x, local.z, width, height);
    return Scaled(n.z < 0 ? -local.x : local.x, local.y, width, height);
}

TexturePoint SCMesh::TexCoordPlanarInPlane(const Point3d& point, const Point3d& p0, const Point3d& p1,
                                           const Point3d& p2, double width, double height) const {
    const Plane plane = Plane::FromThreePoints(p0, p1, p2);
    const Point3d n(plane.a, plane.b, plane.c);
    Point3d foot = point;
    if (n.Length() >= kTiny) {
        double factor = -(DotProduct(n, position) + plane.d) / n.SquaredLength();
        if (std::isnan(factor))
            factor = 1;
        foot = position + n * factor;
    }
    // The direction of u is a point of the plane at the foot's own height, so u stays level: one
    // step in x with y solved from the plane, or one in y with x solved when the plane runs
    // parallel to y.
    Point3d reference = foot + Point3d(1, 0, 0);
    if (std::abs(n.y) < kTiny) {
        if (std::abs(n.x) >= kTiny) {
            reference = foot + Point3d(0, 1, 0);
            reference.x = -(plane.b * reference.y + plane.c * reference.z + plane.d) / plane.a;
        }
    } else {
        reference.y = -(plane.a * reference.x + plane.c * reference.z + plane.d) / plane.b;
    }
    const double theta = SignedAngle(point - foot, reference - foot);
    const double r = Distance(point, foot);
    return Scaled(r * std::cos(theta), r * std::sin(theta), width, height);
}

TexturePoint SCMesh::TexCoordProjected(const Point3d& point, const Point3d& p0, const Point3d& p1, const Point3d& p2,
                                       double width, double height, const SCFile& model, bool spherical) {
    const BoundingBox bounds = GetBounds(model);
    const Point3d centre = bounds.Center();
    TextureProjector projector;
    projector.mode = spherical ? TextureProjector::Mode::Spherical : TextureProjector::Mode::Cylindrical;
    projector.origin = spherical ? centre : Point3d(centre.x, centre.y, bounds.minZ);
    projector.axisPoint = {centre.x, centre.y, bounds.maxZ};
    projector.referencePoint = {1, 0, 0};
    projector.Setup();
    const Point3d shift = spherical ? Point3d() : position;
    projector.SetTriangle({p0 + shift, p1 + shift, p2 + shift});
    const Point3d local = projector.ToLocal(point + shift);
    const TextureProjector::Coordinates uv =
        spherical ? projector.Spherical(local, true) : projector.Cylindrical(local, true);
    return Scaled(uv.u, uv.v, width, height);
}

// The source supplies flags, materials and arrays, while pose and rectangle are this mesh's own.
// Supplied coordinates come first; box mapping wins over the other flags and is also what remains
// when none is set.
TexturePoint SCMesh::GetTexCoord(uint32_t triangle, int corner, const Point3d& p0, const Point3d& p1, const Point3d& p2,
                                 double width, double height, const SCFile& model) {
    const SCMesh* source = Source(model);
    if (!source)
        return {};
    // A triangle number past the source's list takes the mesh-wide material.
    const int32_t materialIndex =
        triangle < source->triangles.size() ? source->triangles[triangle].material : source->material;
    if (model.GetMaterial(materialIndex).texture.state == TextureState::None)
        return {};
    const Point3d& point = corner == 0 ? p0 : corner == 1 ? p1 : p2;
    const uint32_t mapping = source->flags;
    if (mapping & MeshFlag::TexCoordsSupplied)
        if (const auto supplied = source->TexCoordFromArray(triangle, corner, width, height))
            return *supplied;
    if (!(mapping & MeshFlag::BoxMapping)) {
        if (mapping & MeshFlag::PlanarMapping)
            return Scaled(float(point.x), float(point.y), width, height);
        if (mapping & MeshFlag::InPlaneMapping)
            return TexCoordPlanarInPlane(point, p0, p1, p2, width, height);
        if (mapping & MeshFlag::CylindricalMapping)
            return TexCoordProjected(point, p0, p1, p2, width, height, model, false);
        if (mapping & MeshFlag::SphericalMapping)
            return TexCoordProjected(point, p0, p1, p2, width, height, model, true);
    }
    MakeBoundingRectangle(model);
    return TexCoordBox(point, p0, p1, p2, width, height);
}

} // namespace ZanLib
