/*
 * Checks when the simulator lets a body stop, and what a stopped body still does for its
 * neighbours. `Block` exposes the score and the carried mass, so the tests can set up each
 * condition directly instead of simulating until it arises.
 */
#include "Scene.h"

namespace {

TEST(Resting, ASupportedBoxThatHardlyMovedStops) {
    struct Case {
        double step;
        double moved;
        int score;
        bool stops;
    };
    // Stopping needs a score of 2 and little movement, and the permitted distance grows with the
    // step: 3e-4 is too far in 0.004 s but not in 0.008 s.
    for (const auto& [step, moved, score, stops] : {Case{0.004, 2e-4, 2, true}, Case{0.004, 2e-4, 1, false},
                                                    Case{0.004, 3e-4, 2, false}, Case{0.008, 3e-4, 2, true}}) {
        Scene scene;
        Block box({});
        // The first call notes where the box is, and the second compares. The score is set between
        // them because each call resets it to 0.
        scene.CoolDown(&box, step);
        box.Move({moved, 0, 0});
        box.SetScore(score);
        scene.CoolDown(&box, step);
        EXPECT_EQ(box.HasStopped(), stops) << step << ' ' << moved << ' ' << score;
        EXPECT_EQ(box.Score(), 0);
    }

    Scene scene;
    TUMB_Sphere ball;
    // The ball stays in place but has no support, so it must not stop in mid-air.
    for (int i = 0; i < 3; ++i)
        scene.CoolDown(&ball, 0.004);
    EXPECT_FALSE(ball.HasStopped());
}

TEST(Resting, TheLimitsOfSlowMotionGrowWithTheStep) {
    Scene scene;
    Block box({});
    // A speed of 0.8 lies between the limits for the default step and for 0.008.
    box.SetVelocity({0.8, 0, 0});
    box.SetRotationAxis({0, 0.8, 0});
    EXPECT_FALSE(scene.MovesSlowly(&box, 1));
    EXPECT_FALSE(scene.RotatesSlowly(&box, 1));
    scene.SetTimeStep(0.008);
    EXPECT_TRUE(scene.MovesSlowly(&box, 1));
    EXPECT_TRUE(scene.RotatesSlowly(&box, 1));
}

TEST(Resting, AStoppedBodyCarriesWhatRestsOnIt) {
    for (const bool collided : {false, true}) {
        Scene scene;
        scene.Enable(TUMB_FEATURE_STACK_MASS);
        Block lower({0, 0, 0.5}), upper({0, 0, 1.4});
        scene.AddObject(&lower);
        scene.AddObject(&upper);
        scene.PrepareCollisionDetection();
        ASSERT_EQ(lower.Pairs(), 1);
        lower.Stop();
        upper.Stop();
        upper.SetForce({0, 0, -1});
        if (collided)
            lower.MarkPairsCollided();

        // The call also does the work checked below: it tests no pair of stopped bodies, yet
        // clears the force and passes the mass of 1000 down.
        EXPECT_EQ(scene.TestedPairs(), 0);
        EXPECT_EQ(upper.GetForce(), BVector());
        EXPECT_EQ(upper.StackMass(), 1000);
        // The lower body meets the upper one from both sides of the pair, and counts it twice if they touched.
        EXPECT_EQ(lower.StackMass(), collided ? 3000 : 2000);
    }
}

} // namespace
