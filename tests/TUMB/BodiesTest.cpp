/*
 * Checks lists, rigid bodies, shapes and springs on their own, without adding them to a scene. The
 * expected numbers follow by hand from default bodies or from round sizes and masses. The byte
 * counter is shared by the whole program, so only its change within a test is compared.
 */
#include "Scene.h"

namespace {

TEST(List, GrowsByItsStepAndCountsItsBytes) {
    const int32_t before = TUMB_Simulator::GetBytesUsed();
    {
        // The third value finds both slots taken, and the list grows by 50: 52 slots of 4 bytes
        // make 208.
        TUMB_List<int> list(2, false, 50);
        for (const int value : {10, 20, 30})
            list.Add(value);
        EXPECT_EQ(TUMB_Simulator::GetBytesUsed() - before, 52 * 4);

        const TUMB_List<int> copy = list;
        // The last value fills the gap, so {10, 20, 30} becomes {30, 20}. Index 5 is past the end
        // and removes nothing, and reading index 7 gives the same 30 as the first place.
        list.Remove(10);
        list.RemoveAt(5);
        EXPECT_EQ(std::vector(list.begin(), list.end()), std::vector({30, 20}));
        EXPECT_EQ(list[7], 30);
        EXPECT_EQ(copy[0], 10);
    }
    EXPECT_EQ(TUMB_Simulator::GetBytesUsed(), before);
}

TEST(List, CopesWithNoStorageNoStepAndSelfAssignment) {
    TUMB_List<BVector> list(0, false, 0);
    EXPECT_EQ(list[0], BVector());
    // What is written past the end of a list without storage is not read back, by this list or another.
    list[3] = {1, 1, 1};
    const TUMB_List<BVector> other;
    EXPECT_EQ(other[0], BVector());
    EXPECT_EQ(list[3], BVector());
    list.Add({1, 2, 3});
    list = *&list;
    // A difference of 1e-10 counts as equal, so the index of the vector already there comes back.
    // This also shows that the self-assignment kept it.
    EXPECT_EQ(list.AddUnique({1, 2, 3 + 1e-10}), 0);
    EXPECT_EQ(list.GetSize(), 1);
}

TEST(RigidBody, APushMeetsAPartnerOfAHundredTimesItsMass) {
    TUMB_RigidBody body;
    // For a body of mass 1 the factor is 1 / (1 + 1/100), which turns the push of 10 into about
    // 9.9.
    body.ApplyForceToAPoint({0, 0, 10}, {}, 0, 0);
    EXPECT_EQ(body.GetVelocity(), BVector(0, 0, 10 / 1.01));
}

TEST(RigidBody, SpinsAtItsAngularVelocity) {
    TUMB_Sphere sphere;
    // Momentum is inertia times spin. A quarter turn a second over 250 steps of 0.004 s brings the
    // x axis onto y.
    sphere.SetAngularMomentum(sphere.GetInertiaTensorBody() * BVector(0, 0, M_PI / 2));
    for (int i = 0; i < 250; ++i)
        sphere.SimulateTimeStep(0.004);
    EXPECT_NEAR(sphere.GetOrientation().m_xAxis.y, 1, 1e-9);
    EXPECT_EQ(sphere.ToObjectCoord(sphere.ToWorldCoordinates({1, 2, 3})), BVector(1, 2, 3));
}

TEST(Shapes, ABoxFollowsFromItsSizeAndDensity) {
    TUMB_Convex box;
    box.CreateBox(2, 1, 0.5, 1);
    EXPECT_EQ(box.GetVertices().GetSize(), 8);
    // Density is relative to water: a volume of 2 * 1 * 0.5 = 1 weighs 1000. The inertia about z
    // is then 1000 * (2² + 1²) / 12 = 5000 / 12.
    EXPECT_DOUBLE_EQ(box.GetMass(), 1000);
    EXPECT_DOUBLE_EQ(box.GetRoughSize(), std::sqrt(8));
    EXPECT_DOUBLE_EQ(box.GetBoundingRadius(), std::sqrt(1.3125));
    EXPECT_DOUBLE_EQ(box.GetInverseInertiaTensorBody()(2, 2), 12 / 5000.0);
}

TEST(Shapes, ACompoundCentresItsPartsRoundItself) {
    TUMB_Sphere light, heavy;
    heavy.SetMass(3);
    TUMB_GroupObject group;
    group.AddSubObject(&light, {}, {});
    group.AddSubObject(&heavy, {4, 0, 0}, {});
    // The common centre lies at (1 * 0 + 3 * 4) / 4 = 3, so both parts shift by -3 along x.
    group.Prepare(TIM_SHAPE);

    EXPECT_EQ(group.GetMass(), 4);
    EXPECT_EQ(group.GetMassCenter(), BVector());
    EXPECT_EQ(light.GetMassCenter(), BVector(-3, 0, 0));
    EXPECT_EQ(heavy.GetMassCenter(), BVector(1, 0, 0));

    double depth = 0;
    EXPECT_TRUE(group.PointInsideObject({1.5, 0, 0}, depth));
    group.RemoveSubObject(&heavy);
    EXPECT_FALSE(group.PointInsideObject({1.5, 0, 0}, depth));
}

TEST(Springs, ASpringPushesAndPullsButARopeOnlyPulls) {
    TUMB_Sphere a = SphereAt({1, 0, 0}), b;
    TUMB_Spring spring{&a, &b, {}, {}, /*rest*/ 2, /*stiffness*/ 1, /*damping*/ 0};
    // The bodies are 1 apart with a rest length of 2, so the link is slack: a rope does nothing,
    // while a spring pushes.
    spring.RopeStep();
    EXPECT_EQ(a.GetVelocity(), BVector());
    spring.SpringStep();
    EXPECT_GT(a.GetVelocity().x, 1);
    EXPECT_EQ(a.GetVelocity(), -b.GetVelocity());
}

} // namespace
