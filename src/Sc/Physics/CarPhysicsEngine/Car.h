#pragma once

#include "Sc/Physics/CarPhysicsEngine/CarBody.h"
#include "Sc/Physics/CarPhysicsEngine/CarShapes.h"
#include "Sc/Physics/CarPhysicsEngine/Frames.h"
#include "Sc/Physics/CarPhysicsEngine/Wheel.h"
#include "TUMB/Shapes/Convex.h"
#include "TUMB/Shapes/GroupObject.h"

#include <limits>
#include <string>

namespace ZanLib {

class BCarPhysicsEngine;

/// One vehicle, driven or in traffic: a body of boxes on four sprung wheels, and its controls.
///
/// The car's frame has x to the right, y forward and z up, from the body's mass centre. The car is shaped once, when it
/// is made, and must be taken out of its physics engine before it is destroyed.
class BCar {
public:
    explicit BCar(BodyVariant variant = BodyVariant::Sedan, double massFactor = 1);
    BCar(const BCar&) = delete;
    BCar& operator=(const BCar&) = delete;

    /// The car that `object` is the body of, or null.
    [[nodiscard]] static BCar* Of(const TUMB_Object& object) { return static_cast<BCar*>(object.GetUserData()); }

    [[nodiscard]] BodyVariant GetBodyVariant() const { return m_bodyVariant; }
    [[nodiscard]] DriveType GetDriveType() const { return m_driveType; }
    void SetDriveType(DriveType type) { m_driveType = type; }
    /// The distance of the farthest corner.
    [[nodiscard]] double GetBoundingRadius() const { return m_boundingRadius; }

    /// Degrees to the right, held within the maximum.
    void SetSteering(double degrees);
    [[nodiscard]] double GetSteering() const { return m_steering; }
    void SetMaxSteering(double degrees) { m_maxSteering = degrees; }
    [[nodiscard]] double GetMaxSteering() const { return m_maxSteering; }

    /// Drives the wheels of the drive type; with all four driven each gets half.
    void SetThrottle(double value);
    /// As `SetThrottle`, but strong at rest and weaker with speed, as an engine is.
    void SetThrottleScaled(double value);
    /// What one driven wheel gets.
    [[nodiscard]] double GetThrottle() const;
    void SetBrake(double value);
    [[nodiscard]] double GetBrake() const { return wheels.front().brake; }

    /// What the traffic engine brakes the car with while it idles.
    void SetMotorBraking(double value, bool limited);
    void DisableMotorBraking() { motorBrakingEnabled = false; }
    [[nodiscard]] bool IsMotorBrakingEnabled() const { return motorBrakingEnabled; }
    void SetRemovalTime(double time) { removalTime = time; }

    void ClearMomentum();
    [[nodiscard]] BPose GetPose() { return {body.GetLocation(), body.GetOrientation()}; }
    /// Moves the body, with its boxes.
    void SetPose(const BPose& pose);
    /// Where to draw a wheel, in the world.
    [[nodiscard]] BPose GetWheelPose(size_t index) const;

    BCarBody body;
    std::array<BWheel, 4> wheels; ///< Front left, front right, rear left, rear right.
    std::vector<BVector> corners; ///< What is tested against the ground, in the car's frame.

    double width;
    double length;
    double height;
    double wheelbase;
    double maxSpeed;         ///< Metres per second, in traffic.
    double meshHeightOffset; ///< How far below the body's position its mesh is drawn.

    std::string meshName; ///< The mesh to draw the car with; empty for any of its kind.

    // The tyres.
    double driveFactor;
    double brakeFactor = 1;
    double gripFactor = 3.5;
    double rearGripFactor;
    double slideGripFactor = 0.5;
    double fullGripLength; ///< The length of suspension up to which a tyre has all its grip.

    // Kept by the traffic engine.
    bool active = false; ///< Fully simulated, with its wheels in the world. Otherwise the traffic places its body.
    double removalTime = std::numeric_limits<double>::max(); ///< The traffic time until which it stays active.
    bool motorBrakingEnabled = true;
    double motorBraking = 0.07;
    bool motorBrakingLimited = false;
    bool controlsOverridden = false;
    double savedBrake = 0;
    double savedThrottle = 0;

    // Kept by the physics engine, for each sub-step.
    BCarPhysicsEngine* engine = nullptr;
    BVector linearImpulseSum;
    BVector angularImpulseSum;
    int contactCount = 0;
    BVector groundUp;
    int previousContactCount = 0;
    BVector previousGroundUp;

private:
    void BuildBody(const CarShape& shape, double massFactor);
    void AddBox(TUMB_Convex& box, const CarShape::Box& shape, double mass);
    void SetupWheels(const CarShape::Suspension& suspension);

    BodyVariant m_bodyVariant;
    DriveType m_driveType;
    TUMB_Convex m_plate;
    TUMB_Convex m_lowerBody;
    TUMB_Convex m_cabin;
    double m_boundingRadius = 0;
    double m_steering = 0;
    double m_maxSteering = 30;
};

} // namespace ZanLib
