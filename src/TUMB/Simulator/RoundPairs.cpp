/*
 * Collides spheres, cylinders and half spaces, and any two bodies taken as their bounding spheres.
 * A collide routine measures the penetration first and gives false, with nothing changed, if there
 * is none; otherwise it separates the bodies and hands a contact point and normal to the response
 * code. Against a half space only the round body is moved, while the other pairs go through
 * MoveObjectsToContact. The sphere tests use the same conditions as the collisions but change
 * nothing.
 */
#include "TUMB/Shapes/Cylinder.h"
#include "TUMB/Shapes/HalfSpace.h"
#include "TUMB/Shapes/Sphere.h"
#include "TUMB/Simulator.h"
#include "TUMB/Simulator/Bodies.h"

using namespace TUMB_Detail;

namespace {

double SphereRadius(const TUMB_Object* sphere) {
    return static_cast<const TUMB_Sphere*>(sphere)->GetRadius();
}

bool CentersCloserThan(const TUMB_Object* a, const TUMB_Object* b, double distance) {
    return (b->GetMassCenter() - a->GetMassCenter()).Length2() < distance * distance;
}

// Positive means penetration: radius 1 with the centre 0.8 above the surface gives 0.2.
double SphereDepthInHalfSpace(const TUMB_Object* sphere, const TUMB_Object* halfSpace) {
    return SphereRadius(sphere) - static_cast<const TUMB_HalfSpace*>(halfSpace)->HeightOf(sphere->GetMassCenter());
}

BSegment AxisOf(TUMB_Cylinder& cylinder) {
    const BVector axis = cylinder.GetOrientation().m_zAxis;
    return {cylinder.GetLocation() - axis * (cylinder.GetLength() / 2), axis * cylinder.GetLength()};
}

/// The direction, across `axis`, in which a rim reaches farthest against `normal`. Any will do for an upright rim.
BVector LowestRimDirection(const BVector& axis, const BVector& normal) {
    const auto isParallel = [&](const BVector& direction) { return Cross(axis, direction).Length2() < 1e-5; };
    // The second cross product, at the end, turns this level direction to face away from the
    // normal: axis (1, 0, 0) and normal (0, 0, 1) give level (0, -1, 0) and result (0, 0, -1).
    BVector level = Cross(axis, normal).Normalized();
    // Near parallel, the cross product is too short to give a reliable direction. The x axis
    // stands in, or y if the cylinder itself points along x.
    if (isParallel(normal))
        level = isParallel({1, 0, 0}) ? BVector(0, 1, 0) : BVector(1, 0, 0);
    return Cross(axis, level).Normalized();
}

} // namespace

bool TUMB_Simulator::TestSphereWithSphere(TUMB_Object* a, TUMB_Object* b, TUMB_Object*, TUMB_Object*) {
    return CentersCloserThan(a, b, SphereRadius(a) + SphereRadius(b));
}

bool TUMB_Simulator::TestSphereWithHalfSpace(TUMB_Object* a, TUMB_Object* b, TUMB_Object*, TUMB_Object*) {
    return SphereDepthInHalfSpace(a, b) > 0;
}

bool TUMB_Simulator::CollideSphereWithSphere(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB) {
    const double reach = SphereRadius(a) + SphereRadius(b);
    if (!CentersCloserThan(a, b, reach))
        return false;
    // The depth is what the distance lacks of the two radii: radii of 1 at a distance of 1.5 give
    // 0.5. Separating along this line leaves its direction as it was.
    const BVector offset = b->GetMassCenter() - a->GetMassCenter();
    const BVector towardsB = offset.Normalized();

    // Unlike the other routines, this one takes its contact point after the separation.
    BVector moveA, moveB;
    UpdateSupportStatus(a, b, groupA, groupB);
    MoveObjectsToContact(a, b, groupA, groupB, -towardsB, reach - offset.Length(), moveA, moveB);
    ApplyCollision(a, b, groupA, groupB, a->GetMassCenter() + towardsB * SphereRadius(a), towardsB, moveA, moveB);
    PinStaticSide(a, b);
    return true;
}

bool TUMB_Simulator::CollideObjectsAsBoundingSpheres(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA,
                                                     TUMB_Object* groupB) {
    const double reach = a->GetBoundingRadius() + b->GetBoundingRadius();
    if (!CentersCloserThan(a, b, reach))
        return false;
    const BVector offset = a->GetMassCenter() - b->GetMassCenter();
    const BVector towardsA = offset.Normalized();
    // Lies on the bounding sphere of a, where it is before the separation.
    const BVector point = a->GetMassCenter() - towardsA * a->GetBoundingRadius();
    ApplyCustomCollision(a, b, groupA, groupB, point, towardsA, reach - offset.Length());
    return true;
}

bool TUMB_Simulator::CollideSphereWithHalfSpace(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA,
                                                TUMB_Object* groupB) {
    const double depth = SphereDepthInHalfSpace(a, b);
    // Written this way round, the check also turns away a depth that is not a number.
    if (!(depth > 0))
        return false;
    const BVector normal = static_cast<TUMB_HalfSpace*>(b)->GetNormal();
    BVector move = normal * depth;
    BodyOf(a, groupA)->Move(move);
    // The half space is not moved, so a scratch vector stands in for its move.
    ApplyCollision(a, b, groupA, groupB, a->GetMassCenter() - normal * SphereRadius(a), normal, move, m_vScratch);
    Pin(b);
    return true;
}

bool TUMB_Simulator::CollideCylinderWithCylinder(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA,
                                                 TUMB_Object* groupB) {
    auto& first = static_cast<TUMB_Cylinder&>(*a);
    auto& second = static_cast<TUMB_Cylinder&>(*b);
    const BSegment link = ClosestPoints(AxisOf(first), AxisOf(second));
    // Only the distance between the axis segments counts, so the ends act as if rounded off with
    // the cylinder's radius.
    const double depth = first.GetRadius() + second.GetRadius() - link.m_vector.Length();
    if (!(depth > 0))
        return false;
    const BVector towardsB = link.m_vector.Normalized();
    ApplyCustomCollision(a, b, groupA, groupB, link.m_start + towardsB * first.GetRadius(), -towardsB, depth);
    return true;
}

bool TUMB_Simulator::CollideCylinderWithHalfSpace(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA,
                                                  TUMB_Object* groupB) {
    auto& cylinder = static_cast<TUMB_Cylinder&>(*a);
    const auto& ground = static_cast<TUMB_HalfSpace&>(*b);
    const BVector normal = ground.GetNormal();
    const BVector axis = cylinder.GetOrientation().m_zAxis;

    const BVector top = cylinder.GetMassCenter() + axis * (cylinder.GetLength() / 2);
    const BVector bottom = cylinder.GetMassCenter() - axis * (cylinder.GetLength() / 2);
    // Only one end is used, so a lying cylinder touches at a single rim point per call; at equal
    // height that is the bottom end.
    const BVector lowerEnd = ground.HeightOf(bottom) > ground.HeightOf(top) ? top : bottom;
    const BVector toRim = LowestRimDirection(axis, normal) * cylinder.GetRadius();
    // This is how far the rim point lies below the surface: lying flat with radius 1 and its axis
    // at height 0.9, the cylinder is 0.1 deep.
    const double depth = -Dot(normal, toRim) - ground.HeightOf(lowerEnd);
    if (!(depth > 0))
        return false;

    BodyOf(a, groupA)->Move(normal * depth);
    ApplyCollision(a, b, groupA, groupB, lowerEnd + toRim, normal, m_vScratch, m_vScratch);
    return true;
}
