/*
 * Checks the simulator as a whole: how it divides time, how pairs collide, when bodies rest, who
 * may meet, and which pairs the broad phase finds. Some tests call one collision routine on bodies
 * outside the scene, which isolates a single contact; others add the bodies and let time run.
 * `Recorder` listens to the simulator's callbacks, so sub-steps and contacts can be checked from
 * outside.
 */
#include "Scene.h"

#include <cstring>
#include <memory>
#include <numeric>
#include <random>

namespace {

// Keeps every sub-step but only the latest contact. The simulator makes these calls when their
// features are on, hence the constructor.
struct Recorder : Scene {
    Recorder() {
        Enable(TUMB_FEATURE_SUBSTEP_CALLBACKS);
        Enable(TUMB_FEATURE_COLLISION_CALLBACK);
    }

    using Scene::cbCollision;
    void cbBeforeSimulationSubStep(double h) override { steps.push_back(h); }
    void cbCollision(TUMB_Object* a, TUMB_Object*, BVector where, BVector) override {
        struck = a;
        point = where;
    }

    std::vector<double> steps;
    TUMB_Object* struck = nullptr;
    BVector point;
};

// Of the 250 sub-steps of 0.004 s the first moves the sphere without speed, so gravity acts for
// 249 of them: 249 * 0.004 * 9.81 = 9.77076. The fall is half of that, as the speed grows evenly
// from 0.
TEST(Simulator, FreeFallFeelsGravityOneSubStepLate) {
    Recorder scene;
    TUMB_Sphere sphere;
    scene.AddObject(&sphere);
    scene.SimulateTimeStep(1);
    EXPECT_EQ(scene.steps.size(), 250u);
    EXPECT_NEAR(sphere.GetVelocity().z, -9.77076, 1e-9);
    EXPECT_NEAR(sphere.GetLocation().z, -4.88538, 1e-9);
}

TEST(Simulator, SplitsEachCallIntoSubSteps) {
    struct Case {
        double seconds;
        double timeControl;
        std::vector<double> steps;
    };
    // The last sub-step takes what is left: 0.01 = 0.004 + 0.004 + 0.002. Time control scales the
    // time first, so 0.004 at 2 becomes two full steps, and a factor of 0 stops the clock.
    for (const auto& [seconds, timeControl, expected] :
         std::vector<Case>{{0.01, 1, {0.004, 0.004, 0.002}}, {0.004, 2, {0.004, 0.004}}, {0, 1, {}}, {1, 0, {}}}) {
        Recorder scene;
        scene.TimeControl(timeControl);
        scene.SimulateTimeStep(seconds);
        ASSERT_EQ(scene.steps.size(), expected.size()) << seconds;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(scene.steps[i], expected[i], 1e-15);
    }

    Scene scene;
    scene.SetGravitationDirectionAndForce({0, -9.81, 0});
    // Up is the unit vector against gravity, whatever its strength.
    EXPECT_EQ(scene.Up(), BVector(0, 1, 0));
    // Switching adaptive stepping off with limits of 0 must leave the normal step alone.
    scene.SetAdaptiveTimeStepping(false, 0, 0, 0);
    EXPECT_EQ(scene.GetTimeStep(), 0.004);
}

TEST(Simulator, AdaptiveStepsAddUpToTheTimeAskedFor) {
    for (const double tick : {0.0, 1e-5, 0.001, 1.0}) {
        Recorder scene;
        // Replaces the scene's clock by one that moves on at each reading, as if the work took
        // that long: from no time at all to a second. The step may adapt, but the sum must not
        // change.
        scene.SetClock([&] { return scene.time += tick; });
        scene.SetAdaptiveTimeStepping(true, 25, 0.0001, 0.02);
        scene.SimulateTimeStep(0.05);
        EXPECT_NEAR(std::accumulate(scene.steps.begin(), scene.steps.end(), 0.0), 0.05, 1e-12) << tick;
    }
    Recorder scene;
    // A step of 0 could never use up the second asked for, so the call must do nothing rather than
    // loop forever.
    scene.SetTimeStep(0);
    scene.SimulateTimeStep(1);
    EXPECT_TRUE(scene.steps.empty());
}

TEST(Simulator, ElasticSpheresExchangeTheirVelocities) {
    TUMB_Sphere a = SphereAt({}, {1, 0, 0}), b = SphereAt({1.5, 0, 0});
    a.SetRestitution(1);
    b.SetRestitution(1);
    Scene scene;
    scene.Enable(TUMB_FEATURE_STACK_MASS);
    // The spheres overlap by 2 - 1.5 = 0.5, and with equal masses each gives way by 0.25. Full
    // restitution then swaps their velocities.
    ASSERT_TRUE(scene.CollideSphereWithSphere(&a, &b, nullptr, nullptr));
    EXPECT_EQ(a.GetLocation(), BVector(-0.25, 0, 0));
    EXPECT_EQ(b.GetLocation(), BVector(1.75, 0, 0));
    EXPECT_EQ(a.GetVelocity(), BVector());
    EXPECT_EQ(b.GetVelocity(), BVector(1, 0, 0));
}

TEST(Simulator, ABallThatStrikesACompoundKeepsTheMomentum) {
    // Each cube weighs 1, like the ball, so the blow visibly moves and turns the dumbbell.
    TUMB_Convex left = CubeAt({}, 0.001), right = CubeAt({}, 0.001);
    TUMB_GroupObject dumbbell;
    dumbbell.AddSubObject(&left, {0, -1, 0}, {});
    dumbbell.AddSubObject(&right, {0, 1, 0}, {});
    dumbbell.Prepare(TIM_SHAPE);
    TUMB_Sphere ball = SphereAt({-5, 1.2, 0}, {8, 0, 0});

    Recorder scene;
    // Without gravity, and with air drag already off, nothing outside the bodies can change the
    // sum of their momenta.
    scene.Disable(TUMB_FEATURE_GRAVITY);
    scene.AddObject(&ball);
    scene.AddObject(&dumbbell);
    scene.Run(1);

    // The ball hits one cube, but the contact is reported for the compound that owns it. Struck
    // above its centre and along x, the compound turns the negative way about z.
    EXPECT_EQ(scene.struck, &dumbbell);
    EXPECT_LT(dumbbell.GetRotationAxis().z, -0.1);
    EXPECT_EQ(ball.GetLinearMomentum() + dumbbell.GetLinearMomentum(), BVector(8, 0, 0));
}

TEST(Simulator, ABounceReachesTheSquareOfTheRestitution) {
    Scene scene;
    TUMB_Sphere ball = SphereAt({0, 0, 6});
    ball.SetRestitution(0.8);
    scene.floor.SetRestitution(1);
    scene.AddObject(&scene.floor);
    scene.AddObject(&ball);
    // The ball falls 5 in about 1.01 s, so after 1.1 s it is on its way up.
    scene.Run(1.1);
    // The loop ends in the first frame without upward speed, within a frame of the top. With 0.8
    // of its speed left the ball regains 0.8² of its height: 3.2 out of 5.
    while (ball.GetVelocity().z > 0)
        scene.Run(0.02);
    EXPECT_NEAR(ball.GetLocation().z - 1, 5 * 0.8 * 0.8, 0.05);
}

TEST(Simulator, AStackComesToRestAndWakesWhenItsSupportGoes) {
    Scene scene;
    TUMB_Convex box = CubeAt({0, 0, 1});
    TUMB_Sphere ball = SphereAt({0, 0, 3});
    for (TUMB_Object* object : std::initializer_list<TUMB_Object*>{&box, &ball, &scene.floor})
        scene.AddObject(object);
    scene.PrepareCollisionDetection();
    // Both bodies start 0.5 above their support. They have to land and settle before the checks,
    // and once all have stopped no pair is tested any more.
    scene.Run(4);
    EXPECT_TRUE(box.HasStopped() && ball.HasStopped());
    EXPECT_NEAR(box.GetLocation().z, 0.5, 0.01);
    EXPECT_NEAR(ball.GetLocation().z, 2, 0.01);
    EXPECT_EQ(scene.TestedPairs(), 0);

    // Taking the floor away must wake both bodies, or they would hang in the air. A second of free
    // fall is about 4.9.
    scene.RemoveObject(&scene.floor);
    scene.Run(1);
    EXPECT_LT(box.GetLocation().z, -2);
    EXPECT_LT(ball.GetLocation().z, 0);
}

TEST(Simulator, ASunkenBoxRisesOutOfTheFloor) {
    Recorder scene;
    TUMB_Convex sunk = CubeAt({0.2, 0, 0.49});
    // The bottom of the cube is at -0.01. The floor cannot give way, so the cube rises by the
    // whole 0.01 and the floor gains no momentum.
    ASSERT_TRUE(scene.CollideConvexWithHalfSpace(&sunk, &scene.floor, nullptr, nullptr));
    EXPECT_EQ(sunk.GetLocation(), BVector(0.2, 0, 0.5));
    EXPECT_EQ(scene.point, BVector(0.2, 0, 0));
    EXPECT_EQ(scene.floor.GetLinearMomentum(), BVector());

    // Here the bottom is exactly at 0: touching without depth is no collision.
    TUMB_Convex touching = CubeAt({0, 0, 0.5});
    EXPECT_FALSE(scene.CollideConvexWithHalfSpace(&touching, &scene.floor, nullptr, nullptr));
    EXPECT_FALSE(scene.TestConvexWithHalfSpace(&touching, &scene.floor, nullptr, nullptr));
}

TEST(Simulator, CylindersMeetEachOtherAndAWall) {
    Recorder scene;
    TUMB_Cylinder upright, lying;
    lying.SetOrientation({0, 1, 0}, {0, 0, -1});
    lying.SetMassCenter(0, 1.9, 0);
    ASSERT_TRUE(scene.CollideCylinderWithCylinder(&upright, &lying, nullptr, nullptr));
    // The cylinders were 1.9 apart and must end 2 apart. Only the difference is checked, since
    // both may move.
    EXPECT_EQ(lying.GetLocation() - upright.GetLocation(), BVector(0, 2, 0));

    TUMB_HalfSpace wall;
    wall.SetNormal({1, 0, 0});
    // The cylinder reaches 1 to either side along x, so at 0.9 it is 0.1 inside the wall. The
    // reported point is that deepest place, from before the push.
    lying.SetMassCenter(0.9, 0, 0);
    ASSERT_TRUE(scene.CollideCylinderWithHalfSpace(&lying, &wall, nullptr, nullptr));
    EXPECT_EQ(lying.GetLocation(), BVector(1, 0, 0));
    EXPECT_NEAR(scene.point.x, -0.1, 1e-9);
}

TEST(Simulator, TribesAndUserTypesDecideWhoMeets) {
    Recorder scene;
    TUMB_Sphere sphere;
    TUMB_Object custom;
    custom.SetType(6);
    custom.SetMassCenter(1, 0, 0);
    // Tribes are sets of bits. These two share 0b010, and members of a common tribe pass through
    // each other while the feature is on.
    sphere.SetTribe(0b011);
    custom.SetTribe(0b110);
    scene.AddObject(&sphere);
    scene.AddObject(&custom);
    scene.RegisterUserDefinedObjectType(6, &TUMB_Simulator::CollideObjectsAsBoundingSpheres);

    scene.Enable(TUMB_FEATURE_TRIBES);
    EXPECT_EQ(scene.TestedPairs(), 0);
    scene.Disable(TUMB_FEATURE_TRIBES);
    EXPECT_EQ(scene.TestedPairs(), 1);
    // The custom object was added second but has the higher type, so it comes first in the call.
    EXPECT_EQ(scene.struck, &custom);

    // A later type meets the earlier ones, and always comes first to its routine.
    const TUMB_Simulator::PairRoutine later = &TUMB_Simulator::CollideSphereWithSphere;
    scene.RegisterUserDefinedObjectType(7, later);
    EXPECT_EQ(scene.ObjectTypes(), 8);
    EXPECT_TRUE(scene.CollideEntry(7, 6).m_pRoutine == later && !scene.CollideEntry(7, 6).m_bSwap);
    // The entry for the reverse order holds the same routine, and the swap flag tells that the two
    // objects must change places.
    EXPECT_TRUE(scene.CollideEntry(6, 7).m_pRoutine == later && scene.CollideEntry(6, 7).m_bSwap);
    EXPECT_TRUE(scene.CollideEntry(1, 6).m_pRoutine == &TUMB_Simulator::CollideObjectsAsBoundingSpheres);
    EXPECT_TRUE(scene.CollideEntry(1, 6).m_bSwap);
}

TEST(BroadPhase, FindsThePairsThatAPlainScanFinds) {
    std::mt19937 random(3);
    // Distances are multiples of 0.3, so none comes near the limit of 2: the closest are 1.8 and
    // 2.1, and rounding cannot change the count.
    const auto coordinate = [&] { return static_cast<double>(random() % 40) * 0.3; };
    // The vector has its full size from the start; growing it later would move objects whose
    // addresses the scene holds.
    std::vector<TUMB_Object> objects(80);
    Scene scene;
    for (TUMB_Object& object : objects) {
        object.SetType(6);
        scene.AddObject(&object);
    }
    for (int round = 0; round < 6; ++round) {
        int expected = 0;
        for (size_t i = 0; i < objects.size(); ++i) {
            objects[i].SetMassCenter({coordinate(), coordinate(), coordinate()});
            for (size_t j = 0; j < i; ++j) {
                const BVector apart = objects[i].GetMassCenter() - objects[j].GetMassCenter();
                // The boxes round two objects overlap if the centres are less than 2 apart on all
                // three axes.
                expected += std::max({std::abs(apart.x), std::abs(apart.y), std::abs(apart.z)}) < 2;
            }
        }
        // Rounds 2 and 5 rebuild the lists from scratch; the others must cope with lists sorted
        // for the previous places.
        if (round % 3 == 2)
            scene.ReconstructSweepLists();
        EXPECT_EQ(scene.TestedPairs(), expected) << round;
    }
}

TEST(BroadPhase, AnObjectAddedAgainBringsNoOldPairs) {
    Scene scene;
    TUMB_Sphere a;
    auto b = std::make_unique<TUMB_Sphere>(SphereAt({1, 0, 0}));
    scene.AddObject(&a);
    scene.AddObject(b.get());
    scene.PrepareCollisionDetection();
    scene.RemoveObject(&a);
    scene.RemoveObject(b.get());
    // `b` is destroyed here. Had `a` kept its old pair, the next pass would reach freed memory.
    b.reset();
    scene.AddObject(&a);
    EXPECT_EQ(scene.TestedPairs(), 0);
}

/// Drops a heap of coinciding cubes, some without mass, in a gusty wind, and gives where they end.
std::vector<BVector> DropHeap(uint32_t seed) {
    Scene scene;
    scene.SetRandomSeed(seed);
    scene.Enable(TUMB_FEATURE_AIR_DRAG);
    scene.Enable(TUMB_FEATURE_STACK_MASS);
    scene.SetMaxWindGust(1, {1, 1, 0});
    // Equal centres give no direction in which to push apart, and a mass of 0 cannot be divided
    // by: both could produce values that are not finite.
    std::vector<TUMB_Convex> cubes{CubeAt({0, 0, 2}), CubeAt({0, 0, 2}), CubeAt({0, 0, 2}, 0), CubeAt({0, 0, 2}, 0)};
    scene.AddObject(&scene.floor);
    for (TUMB_Convex& cube : cubes)
        scene.AddObject(&cube);
    scene.Run(2);

    std::vector<BVector> places;
    for (const TUMB_Convex& cube : cubes)
        places.push_back(cube.GetLocation());
    return places;
}

TEST(Simulator, AnAwkwardHeapStaysFiniteAndRepeatsExactly) {
    const std::vector<BVector> first = DropHeap(1);
    for (const BVector& place : first)
        EXPECT_TRUE(std::isfinite(place.Length()));
    // Comparing bytes demands that each coordinate repeats to the last bit. Another seed changes
    // the gusts, so the cubes must end elsewhere.
    EXPECT_EQ(std::memcmp(first.data(), DropHeap(1).data(), first.size() * sizeof(BVector)), 0);
    EXPECT_NE(first, DropHeap(2));
}

} // namespace
