/*
 * Checks the car physics by driving simulated cars on a plane and measuring where they end up.
 * Track is both the engine's owner and the holder of the driven car: the engine asks it for the
 * takeover rules and reports wrecks to it. Its constructor lets the car drop and settle, so the
 * measurements start from rest. Most limits are tolerances on the outcome of many steps, so a
 * change to the step length or the tyre forces can move them.
 */
#include "Sc/Physics/CarPhysicsEngine/Car.h"
#include "Sc/Physics/CarPhysicsEngine/CarPhysicsEngine.h"

#include <gtest/gtest.h>

namespace ZanLib {
namespace {

/// A car that has settled on the plane, heading along y.
struct Track : BCarPhysicsOwner {
    explicit Track(BodyVariant variant = BodyVariant::Sedan) : car(variant) {
        engine.Init(this);
        // The car starts above its resting height and drops onto its wheels during the four
        // seconds without throttle.
        car.SetPose({{0, 0, 1.2}});
        car.active = true;
        engine.AddCar(car, true);
        Drive(4, 0);
    }

    // Steps at 50 frames a second, so 4 seconds are 200 steps. Only the throttle is set here;
    // steering and brake keep their last values.
    void Drive(double seconds, double throttle) {
        for (int frame = 0; frame < seconds * 50; ++frame) {
            car.SetThrottleScaled(throttle);
            engine.Step(0.02);
        }
    }
    [[nodiscard]] double Speed() const { return car.body.GetVelocity().Length(); }

    int GetTakeoverMode() const override { return kTakeOverOnImpact; }
    double GetTakeoverImpulse() const override { return 2000; }
    double GetWreckLingerTime() const override { return 10; }
    double GetTime() const override { return 5; }
    void OnTakeover(BCar& wreck) override { wrecks.push_back(&wreck); }

    BCarPhysicsEngine engine;
    BCar car;
    std::vector<BCar*> wrecks;
};

TEST(Car, ASedanHasItsMassCornersAndControls) {
    BCar sedan;
    EXPECT_NEAR(sedan.body.GetMass(), 1600, 1e-9);
    EXPECT_EQ(sedan.body.GetRoughSize(), 15);
    EXPECT_EQ(sedan.corners.size(), 12u);
    EXPECT_NEAR(sedan.GetBoundingRadius(), 2.631, 0.001);
    EXPECT_NEAR(sedan.wheelbase, 2.928, 1e-9);

    sedan.SetSteering(45);
    sedan.SetThrottleScaled(1);
    // The 45 degrees asked for are cut to 30. Wheel 1 steers and drives, while wheel 2 does
    // neither.
    EXPECT_EQ(sedan.wheels[1].steeringAngle, 30);
    EXPECT_DOUBLE_EQ(sedan.wheels[1].drive, 1.7);
    EXPECT_EQ(sedan.wheels[2].steeringAngle + sedan.wheels[2].drive, 0);
}

TEST(Car, EveryKindSettlesAcceleratesTurnsAndBrakes) {
    using enum BodyVariant;
    for (const BodyVariant variant : {Sedan, StationWagon, Van, Bus, Truck}) {
        SCOPED_TRACE(static_cast<int>(variant));
        Track track(variant);
        BCar& car = track.car;
        EXPECT_NEAR(track.Speed(), 9.81 * BCarSimulator::kSubStep, 0.01); // What the next gravity takes back.
        EXPECT_EQ(car.contactCount, 4);
        EXPECT_NEAR(car.GetPose().position.z, car.meshHeightOffset, 0.06);
        EXPECT_NEAR(car.GetWheelPose(0).position.z, car.wheels[0].tyreRadius, 0.02);

        track.Drive(6, 1);
        const double speed = track.Speed();
        EXPECT_GT(speed, 5);
        EXPECT_NEAR(car.GetPose().position.x, 0, 0.1);

        car.SetSteering(5);
        track.Drive(2, 0);
        // A heading with a positive x part means a turn to the right of the y axis, and the
        // upright z axis shows that the car didn't tip over.
        EXPECT_GT(car.GetPose().orientation.m_yAxis.x, 0.05);
        EXPECT_GT(car.GetPose().orientation.m_zAxis.z, 0.95);

        car.SetSteering(0);
        car.SetBrake(1);
        track.Drive(8, 0);
        EXPECT_LT(track.Speed(), 0.5);
    }
}

TEST(Car, ACarOnItsRoofRestsOnItsCorners) {
    Track track;
    // Turning over both x and z is half a roll about the heading. The wheels are then in the air,
    // so full throttle must not move the car.
    track.car.SetPose({{0, 0, 2}, {.m_xAxis = {-1, 0, 0}, .m_zAxis = {0, 0, -1}}});
    track.Drive(4, 1);
    EXPECT_NEAR(track.car.GetPose().position.z, track.car.height - 0.05, 0.02);
    EXPECT_LT(track.Speed(), 0.3);
}

TEST(Car, OnlyAHardBlowWrecksATrafficCar) {
    for (const bool hard : {false, true}) {
        Track track;
        BCar parked;
        // The hard case leaves 40 units to gather speed, the soft one 5 at a crawl. The parked car
        // stands across the track and slightly off its middle.
        parked.SetPose({{0.3, hard ? 40.0 : 5.0, parked.meshHeightOffset}, {{0.1, 0.995, 0}, {0.995, -0.1, 0}}});
        track.engine.AddCar(parked, false);
        int crashes = 0;
        track.engine.collisionCallback = [&](BCar&, BCar&, const BVector&, const BVector&) { ++crashes; };
        track.Drive(hard ? 8 : 3, hard ? 1 : 0.02);

        EXPECT_EQ(parked.active, hard);
        EXPECT_EQ(crashes > 0, hard);
        EXPECT_EQ(track.wrecks.size(), hard ? 1u : 0u);
        if (hard) {
            // The owner's time of 5 plus the linger time of 10.
            EXPECT_EQ(parked.removalTime, 15);
            EXPECT_GT(parked.GetPose().position.y, 41);
            EXPECT_EQ(parked.contactCount, 4);
        }
        // The parked car is destroyed before the track, so the engine has to let go of it first.
        // The count is the same whether or not it was wrecked.
        track.engine.RemoveCar(parked);
        EXPECT_EQ(track.engine.simulator.GetNumberOfObjects(), 5);
    }
}

} // namespace
} // namespace ZanLib
