/*
 * Tests and collides convexes with half-spaces, spheres and other convexes. Each pair works from
 * the same geometry in both forms: the Test routine only reports whether the shapes meet, while
 * the Collide routine also separates the bodies and passes the contact to the response. The casts
 * check nothing, so the shapes must arrive in the order that the routine's name gives.
 */
#include "TUMB/Contacts/BoxContacts.h"
#include "TUMB/Shapes/Convex.h"
#include "TUMB/Shapes/HalfSpace.h"
#include "TUMB/Shapes/Sphere.h"
#include "TUMB/Simulator.h"
#include "TUMB/Simulator/Bodies.h"

using namespace TUMB_Base3D;
using namespace TUMB_Detail;

namespace {

BOrientedBox OrientedBoxOf(TUMB_Object* convex) {
    const BOrientation axes = convex->GetOrientation();
    return {convex->GetLocation(),
            {axes.m_xAxis, axes.m_yAxis, axes.m_zAxis},
            static_cast<TUMB_Convex*>(convex)->GetExtent()};
}

std::optional<BContact> SphereContact(TUMB_Object* convex, TUMB_Object* sphere) {
    return BoxSphereContact(OrientedBoxOf(convex),
                            {sphere->GetLocation(), static_cast<TUMB_Sphere*>(sphere)->GetRadius()});
}

/// The contact lies at the mean of the sunken vertices, weighted by their depths, once the convex is lifted clear.
std::optional<BContact> HalfSpaceContact(const TUMB_Object* convex, const TUMB_Object* halfSpace) {
    const auto& ground = static_cast<const TUMB_HalfSpace&>(*halfSpace);
    BVector weighted;
    double total = 0;
    double deepest = 0;
    for (const BVector& local : static_cast<const TUMB_Convex*>(convex)->GetVertices()) {
        const BVector vertex = convex->ToWorldCoordinates(local);
        // Height is negative inside the ground, hence the sign. A vertex exactly on the plane has
        // depth 0 and does not count.
        if (const double depth = -ground.HeightOf(vertex); depth > 0) {
            weighted += vertex * depth;
            total += depth;
            deepest = std::max(deepest, depth);
        }
    }
    // No vertex has sunk in; leaving here also keeps the mean below from dividing by zero.
    if (total == 0)
        return std::nullopt;
    // With the ground at z = 0, vertices sunk by 1 at x = 0 and by 3 at x = 4 average to x = 3, z
    // = -2.5. Raised by the deepest 3, the contact lies at z = 0.5.
    return BContact{ground.GetNormal(), weighted / total + ground.GetNormal() * deepest, deepest};
}

} // namespace

// Needs only an overlap, while the Collide routine can still return false if BoxBoxContact finds
// no contact.
bool TUMB_Simulator::TestConvexWithConvex(TUMB_Object* a, TUMB_Object* b, TUMB_Object*, TUMB_Object*) {
    return BoxesOverlap(OrientedBoxOf(a), OrientedBoxOf(b));
}

bool TUMB_Simulator::TestConvexWithSphere(TUMB_Object* a, TUMB_Object* b, TUMB_Object*, TUMB_Object*) {
    return SphereContact(a, b).has_value();
}

bool TUMB_Simulator::TestConvexWithHalfSpace(TUMB_Object* a, TUMB_Object* b, TUMB_Object*, TUMB_Object*) {
    return HalfSpaceContact(a, b).has_value();
}

bool TUMB_Simulator::CollideConvexWithHalfSpace(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA,
                                                TUMB_Object* groupB) {
    const auto contact = HalfSpaceContact(a, b);
    if (!contact)
        return false;
    // The half-space cannot give way, so the convex or its compound moves the full depth, and the
    // other displacement goes to the scratch vector.
    BVector move = contact->normal * contact->depth;
    BodyOf(a, groupA)->Move(move);
    ApplyCollision(a, b, groupA, groupB, contact->point, contact->normal, move, m_vScratch);
    Pin(b);
    return true;
}

bool TUMB_Simulator::CollideConvexWithSphere(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB) {
    const auto contact = SphereContact(a, b);
    if (contact)
        ApplyCustomCollision(a, b, groupA, groupB, contact->point, contact->normal.Normalized(), contact->depth);
    return contact.has_value();
}

bool TUMB_Simulator::CollideConvexWithConvex(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB) {
    const BOrientedBox boxA = OrientedBoxOf(a);
    const BOrientedBox boxB = OrientedBoxOf(b);
    if (!BoxesOverlap(boxA, boxB))
        return false;
    // Both boxes were copied before this, so the contact below still uses the untwisted pose. The
    // second box is turned unless it is static.
    TwistALittle(static_cast<TUMB_Convex*>(b->IsStatic() ? a : b));

    const auto contact = BoxBoxContact(boxA, boxB);
    if (!contact)
        return false;
    const BVector normal = contact->normal.Normalized();

    BVector moveA, moveB;
    UpdateSupportStatus(a, b, groupA, groupB);
    MoveObjectsToContact(a, b, groupA, groupB, normal, contact->depth, moveA, moveB);
    ApplyCollision(a, b, groupA, groupB, contact->point, normal, moveA, moveB);
    PinStaticSide(a, b);
    // The line above pins the shape itself; for a part of a compound, the impulse went to the
    // compound, which has to be pinned too.
    if (a->IsStatic() || b->IsStatic())
        Pin(a->IsStatic() ? BodyOf(a, groupA) : BodyOf(b, groupB));
    return true;
}

void TUMB_Simulator::TwistALittle(TUMB_Convex* box) {
    constexpr double kSpan = 0.001;

    const BOrientation axes = box->GetOrientation();
    BVector x = axes.m_xAxis;
    for (int axis = 0; axis < 3; ++axis)
        x[axis] += NextRandom() * kSpan - kSpan / 2;
    x.Normalize();
    // The old y axis is no longer exactly square to x, so z is derived from both and y is then
    // rebuilt from z and x, leaving three perpendicular unit axes.
    const BVector z = Cross(x, axes.m_yAxis).Normalized();
    box->SetOrientation(Cross(z, x).Normalized(), x);
}
