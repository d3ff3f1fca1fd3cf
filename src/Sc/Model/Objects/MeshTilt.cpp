// A mesh that rests on three of its points, tilted to the ground under them.

#include "GeomEnts/Plane.h"
#include "GeomEnts/Point3dArray.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/SCFile.h"

#include <cmath>
#include <numbers>

namespace ZanLib {
namespace {

constexpr int kSettlingRounds = 15;
constexpr double kSettled = 0.1;

/// The height of the ground at `point`, as near to its height as the ground search finds it.
double GroundAt(SCFile& model, const Point3d& point) {
    return model.InterpolateZ(point, nullptr, nullptr, true);
}

/// Lowers `point` to the ground while it keeps its distance from `pivot`.
void Settle(SCFile& model, const Point3d& pivot, Point3d& point) {
    const double distance = Distance(point, pivot);
    for (int round = 0; round < kSettlingRounds; ++round) {
        const double z = GroundAt(model, point);
        const double change = std::abs(z - point.z);
        point.z = z;
        if (change < kSettled)
            return;
        const double now = Distance(point, pivot);
        if (std::abs(now - distance) < kSettled || now == 0)
            return;
        // Pulls the point back along the line to the pivot, which can take it off the ground, so
        // the next round measures anew. With the pivot at 0, 0, 0 and the point dropped to 10, 0,
        // -5, the distance 11.18 shrinks to 10 and gives about 8.94, 0, -4.47.
        point = pivot + (point - pivot) * (distance / now);
    }
}

} // namespace

// Works on the stored points before any pose, so the result outlives a change of placement.
// Without a source all three points are zero.
void SCMesh::CalculateFulcrum(const SCFile& model) {
    if (m_fulcrum)
        return;
    std::array<Point3d, 3> fulcrum{};
    if (const SCMesh* source = Source(model)) {
        Point3dArray points(static_cast<uint32_t>(std::max<size_t>(source->points.size(), 1)));
        for (const Point3d& point : source->points)
            points.Append(point);
        points.SortUnique();
        Point3d found[3];
        points.FindFulcrumPoints(found);
        fulcrum = {found[0], found[1], found[2]};
    }
    m_fulcrum = fulcrum;
}

void SCMesh::InterpolateTilt(Placement& placement, SCFile& model) {
    CalculateFulcrum(model);
    const double turn = placement.heading * std::numbers::pi / 180;
    std::array<Point3d, 3> world;
    for (int i = 0; i < 3; ++i) {
        const Point3d& f = (*m_fulcrum)[i];
        world[i] = {f.x * placement.scale.x, f.y * placement.scale.y, f.z * placement.scale.z};
        Point3d::RotateAround(world[i], {}, turn);
        world[i] += placement.position;
    }
    // Kept so that `position` has the same height above the first fulcrum point after the drop.
    const double offset = placement.position.z - world[0].z;

    // The mesh must not stand on itself.
    const uint32_t keptFlags = flags;
    flags &= ~MeshFlag::Placed;
    std::array<Point3d, 3> dropped = world;
    // The first point goes straight down or up to the ground and takes the others along; those
    // then swing about it, which keeps their distances from it.
    const double drop = dropped[0].z - GroundAt(model, dropped[0]);
    for (Point3d& point : dropped)
        point.z -= drop;
    Settle(model, dropped[0], dropped[1]);
    Settle(model, dropped[0], dropped[2]);
    flags = keptFlags;

    placement.position.z = dropped[0].z + offset;
    // Both planes pass through zero, so only their slopes are compared, not their heights.
    const Plane onGround = Plane::FromThreePoints({}, dropped[1] - dropped[0], dropped[2] - dropped[0]);
    const Plane asStored = Plane::FromThreePoints({}, world[1] - world[0], world[2] - world[0]);
    Point3d axis;
    const double angle = onGround.AngleBetween(asStored, axis);
    double tilt = -angle;
    // Tests the sign of the angle on the third point: if the turn puts it above the first while
    // the ground wants it below, or the reverse, the tilt is flipped. Differences under 0.0001 are
    // left alone.
    Point3d turned = world[2] - world[0];
    Point3d::RotateAroundAxis(turned, axis, -angle);
    const double wanted = (dropped[2] - dropped[0]).z;
    if (std::abs(turned.z - wanted) >= 0.0001 && (turned.z < 0) != (wanted < 0))
        tilt = -tilt;
    placement.tiltAngle = tilt * 180 / std::numbers::pi;
    placement.tiltAxis = axis;
    // Needs the height set above, since the pivot is measured from the new position.
    placement.tiltPivot = dropped[0] - placement.position;
    placement.tilted = true;
}

void SCMesh::SetPlacement(Placement placement, SCFile& model) {
    InterpolateTilt(placement, model);
    position = placement.position;
    tiltAngle = placement.tiltAngle;
    tiltAxis = placement.tiltAxis;
    tiltPivot = placement.tiltPivot;
    flags &= ~MeshFlag::NotGround;
    flags |= MeshFlag::Tilted;
    // Both belong to the old pose and are rebuilt on demand; `m_fulcrum` stays, as it does not
    // depend on the pose.
    m_rectangle.reset();
    m_box.reset();
}

} // namespace ZanLib
