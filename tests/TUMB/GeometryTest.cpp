/*
 * Checks rotations, closest points and contact routines against answers worked out by hand, and
 * against properties that must hold for random input. The random generators have fixed seeds, so a
 * failure comes back on the next run. Contacts go through one helper that compares normal, point
 * and depth.
 */
#include "Scene.h"

#include "TUMB/Contacts/BoxContacts.h"
#include "TUMB/Contacts/PlaneContacts.h"

#include <random>

using namespace TUMB_Base3D;

namespace {

// Four normally distributed components, scaled to length 1, favour no direction, so rotations are
// spread evenly.
BQuaternion RandomRotation(std::mt19937& random) {
    std::normal_distribution<double> normal;
    BQuaternion rotation({normal(random), normal(random), normal(random)}, normal(random));
    rotation.Normalize();
    return rotation;
}

// The columns of `axes` are the directions of the box's sides. The default half sizes make a unit
// cube.
BOrientedBox Box(const BVector& center, const B3x3Matrix& axes = B3x3Matrix::Identity(), BVector half = {.5, .5, .5}) {
    return {center, {axes.Column(0), axes.Column(1), axes.Column(2)}, half};
}

void ExpectContact(const std::optional<BContact>& contact, const BVector& normal, const BVector& point, double depth) {
    // A failure here leaves only this helper, before the empty contact is read; the calling test
    // goes on.
    ASSERT_TRUE(contact);
    EXPECT_EQ(contact->normal, normal);
    EXPECT_EQ(contact->point, point);
    EXPECT_NEAR(contact->depth, depth, 1e-12);
}

TEST(Rotations, SurviveTheWayThroughAMatrix) {
    std::mt19937 random(1);
    const BVector probe(1, 2, 3);
    for (int i = 0; i < 200; ++i) {
        const B3x3Matrix matrix = RandomRotation(random).ToMatrix();
        EXPECT_EQ(BQuaternion::FromMatrix(matrix).ToMatrix() * probe, matrix * probe);
        // For a pure rotation the inverse is the transpose.
        EXPECT_EQ(matrix.Inverse() * probe, matrix.Transpose() * probe);
    }
    // In a half turn the scalar part is nearly 0: the trace plus 1 is about 2e-16 here. Dividing
    // by that part would ruin the axis, so this input needs another way.
    const BQuaternion halfTurn = BQuaternion::FromMatrix(B3x3Matrix::Diagonal(1, -1, -0.9999999999999998));
    EXPECT_EQ(halfTurn.Vector(), BVector(1, 0, 0));
    // A quaternion and its negative describe the same rotation, so -1 is as valid for the identity
    // as 1.
    EXPECT_EQ(FromMatrixScalarFirst(B3x3Matrix::Identity())[0], -1);
}

TEST(Segments, ClosestPointsAreClampedAndParallelOnesUseTheStarts) {
    const BSegment alongX{{0, 0, 0}, {1, 0, 0}};
    const BSegment beyond{{3, -1, 2}, {0, 2, 0}};
    // The lines come closest at x = 3, but the first segment ends at x = 1, which leaves (3, 0, 2)
    // - (1, 0, 0) = (2, 0, 2).
    EXPECT_EQ(ClosestPoints(alongX, beyond).m_vector, BVector(2, 0, 2));
    EXPECT_EQ(ClosestPointsOfLines(alongX, beyond).m_start, BVector(3, 0, 0));

    const BSegment parallel{{-0.5, 1, 0}, {1, 0, 0}};
    // Between parallel segments the vector joins the two starts and need not be the shortest; for
    // lines it is perpendicular.
    EXPECT_EQ(ClosestPoints(alongX, parallel).m_vector, BVector(-0.5, 1, 0));
    EXPECT_EQ(ClosestPointsOfLines(alongX, parallel).m_vector, BVector(0, 1, 0));
}

TEST(BoxContacts, TurnedAndParallelCubes) {
    const B3x3Matrix quarterTurn(0, -1, 0, 1, 0, 0, 0, 0, 1);
    // The cubes overlap by 0.5 + 0.5 - 0.9 = 0.1 along x. The normal points from the second cube
    // to the first.
    ExpectContact(BoxBoxContact(Box({}), Box({0.9, 0, 0}, quarterTurn)), {-1, 0, 0}, {0.4, 0.5, 0.5}, 0.1);
    ExpectContact(BoxBoxContact(Box({}), Box({0.9, 0, 0})), BVector(0.9, -1, -1).Normalized(), {-0.5, 0.5, 0.5},
                  0.0001);
    EXPECT_TRUE(BoxesOverlap(Box({}), Box({1, 0, 0})));
    // Cubes that just touch count as overlapping; a gap of 1e-12 is enough to part them.
    EXPECT_FALSE(BoxesOverlap(Box({}), Box({1 + 1e-12, 0, 0})));
}

TEST(BoxContacts, MovingByTheDepthAlongTheNormalJustSeparates) {
    std::mt19937 random(2);
    std::uniform_real_distribution<double> offset(-1.2, 1.2);
    int contacts = 0;
    for (int i = 0; i < 500; ++i) {
        BOrientedBox a = Box({}, RandomRotation(random).ToMatrix(), {0.3, 0.5, 0.8});
        const BOrientedBox b = Box({offset(random), offset(random), offset(random)}, RandomRotation(random).ToMatrix());
        const auto contact = BoxBoxContact(a, b);
        ASSERT_EQ(contact.has_value(), BoxesOverlap(a, b));
        if (!contact)
            continue;
        ++contacts;
        // `a` started at the origin, so its new centre is also its shift. Just short of the depth
        // the boxes must still overlap, and just past it they must not.
        a.m_vCenter = contact->normal * (contact->depth - 1e-7);
        EXPECT_TRUE(BoxesOverlap(a, b));
        a.m_vCenter = contact->normal * (contact->depth + 1e-7);
        EXPECT_FALSE(BoxesOverlap(a, b));
    }
    // Keeps the test from passing because hardly any of the random boxes met.
    EXPECT_GT(contacts, 100);
}

TEST(BoxContacts, BallsOutsideAndInside) {
    const BOrientedBox box = Box({}, B3x3Matrix::Identity(), {1, 1, 2});
    ExpectContact(BoxSphereContact(box, {{1.5, 0.2, 0}, 1}), {-1, 0, 0}, {1, 0.2, 0}, 0.5);
    // The ball's centre is 0.25 inside the face y = -1, so the depth is the radius plus that:
    // 1.25.
    ExpectContact(BoxSphereContact(box, {{0, -0.75, 1}, 1}), {0, 1, 0}, {0, -1, 1}, 1.25);
    ExpectContact(BoxSphereContact(box, {{}, 1}), {0, 0, 1}, {0, 0, -2}, 3);
    // The ball is 0.8 from the edge along both x and y, each less than its radius, but about 1.13
    // from it in a straight line.
    EXPECT_FALSE(BoxSphereContact(box, {{1.8, 1.8, 0}, 1}));
}

TEST(PlaneContacts, DiscsAndTriangles) {
    const BDisc disc{{0, 0, 1}, {}, 2};
    ExpectContact(SphereDiscContact({{1, 0, -0.25}, 1}, disc), {0, 0, -1}, {1, 0, 0}, 0.75);
    // The centre is beyond the rim point (2, 0, 0) by (0.3, 0, 0.4), a distance of 0.5. That gives
    // the slanted normal and leaves 1 - 0.5 as depth.
    ExpectContact(SphereDiscContact({{2.3, 0, 0.4}, 1}, disc), {0.6, 0, 0.8}, {2, 0, 0}, 0.5);
    ExpectContact(DiscDeepestPoint(disc, {{1, 0, 0}, -1.5}), {1, 0, 0}, {-2, 0, 0}, 0.5);
    EXPECT_FALSE(DiscDeepestPoint(disc, {{0, 0, -1}, 0}));

    const auto [first, second] = PlaneSpace({0.6, 0, 0.8});
    EXPECT_EQ(Cross(first, second), BVector(0.6, 0, 0.8));

    const BSegment flatEdge{{0, -1, 0}, {0, 2, 0}};
    EXPECT_TRUE(EdgeTrianglesIntersect({2, 0, 0}, flatEdge, {-2, 0, 0}, {{0.5, 0, -1}, {0, 0, 2}}));
    EXPECT_FALSE(EdgeTrianglesIntersect({2, 0, 0}, flatEdge, {3, 0, 0}, {{0.5, 0, -1}, {0, 0, 2}}));
}

} // namespace
