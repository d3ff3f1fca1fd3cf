/*
 * Builds a car from the numbers of its body variant and passes control values on to its wheels.
 * The constructor copies the dimensions, joins the boxes into one rigid body and places the
 * wheels, in that order. Steering, throttle and brake are then stored in the wheels themselves, so
 * the getters read them back from there or from the clamped steering angle. The body keeps
 * pointers to the car and its boxes, so a car must stay at one address.
 */
#include "Sc/Physics/CarPhysicsEngine/Car.h"

namespace ZanLib {
namespace {

constexpr size_t kFirstRearWheel = 2;

/// Sheet metal hardly bounces and hardly grips.
void MakeBodywork(TUMB_Object& object, double rotationAxisMin) {
    object.SetRestitution(0.1);
    object.SetFriction(0.01);
    object.SetRotationAxisMin(rotationAxisMin);
}

bool IsLeftWheel(size_t index) {
    return index % 2 == 0;
}

} // namespace

BCar::BCar(BodyVariant variant, double massFactor) : m_bodyVariant(variant) {
    const CarShape shape = ShapeOf(variant);
    m_driveType = shape.driveType;
    width = shape.size.x;
    length = shape.size.y;
    height = shape.size.z;
    maxSpeed = shape.maxSpeed;
    meshHeightOffset = shape.meshHeightOffset;
    driveFactor = shape.driveFactor;
    rearGripFactor = shape.rearGripFactor;
    fullGripLength = shape.fullGripLength;

    corners = shape.corners;
    for (const BVector& corner : corners)
        m_boundingRadius = std::max(m_boundingRadius, corner.Length());

    BuildBody(shape, massFactor);
    SetupWheels(shape.suspension);
}

// The plate alone carries the mass, which keeps the weight low; the other boxes have none and only
// give the car its outline. The body also takes the plate's inertia tensor, set after the boxes
// are joined.
void BCar::BuildBody(const CarShape& shape, double massFactor) {
    AddBox(m_plate, shape.plate, massFactor * shape.mass);
    AddBox(m_lowerBody, shape.lowerBody, 0);
    if (shape.cabin)
        AddBox(m_cabin, *shape.cabin, 0);

    MakeBodywork(body, shape.rotationAxisMin);
    // `BCar::Of` finds the car through this pointer.
    body.SetUserData(this);
    body.SetRoughSize(body.GetRoughSize() * shape.dragFactor);
    body.Prepare(TIM_SHAPE);
    body.SetInertiaTensorBody(m_plate.GetInertiaTensorBody());
}

void BCar::AddBox(TUMB_Convex& box, const CarShape::Box& shape, double mass) {
    constexpr double kWaterDensity = 1000;
    const auto [x, y, z] = shape.size;
    // The density is relative to water. The sedan's plate has 0.851 cubic metres for 1600 kg, so
    // it gets 1600 / 851 = 1.88.
    box.CreateBox(x, y, z, mass / (x * y * z * kWaterDensity));
    MakeBodywork(box, 0);
    body.AddSubObject(&box, shape.position, {});
}

void BCar::SetupWheels(const CarShape::Suspension& suspension) {
    for (size_t index = 0; index < wheels.size(); ++index) {
        BWheel& wheel = wheels[index];
        wheel.car = this;
        wheel.isFrontWheel = index < kFirstRearWheel;
        wheel.mountPoint = {IsLeftWheel(index) ? -suspension.halfTrack : suspension.halfTrack,
                            wheel.isFrontWheel ? suspension.frontY : suspension.rearY, suspension.mountHeight};
        wheel.springShape = suspension.springShape;
        wheel.damping = suspension.damping;
        wheel.tyreRadius = suspension.tyreRadius;
    }
    wheelbase = suspension.frontY - suspension.rearY;
}

void BCar::SetSteering(double degrees) {
    m_steering = std::max(-m_maxSteering, std::min(degrees, m_maxSteering));
    for (BWheel& wheel : wheels) {
        if (wheel.isFrontWheel)
            wheel.steeringAngle = m_steering;
    }
}

// The comparison selects the front wheels for front drive and the rear wheels for rear drive.
// Wheels that are not driven keep the value they have.
void BCar::SetThrottle(double value) {
    for (BWheel& wheel : wheels) {
        if (m_driveType == DriveType::All)
            wheel.drive = value * 0.5;
        else if (wheel.isFrontWheel == (m_driveType == DriveType::Front))
            wheel.drive = value;
    }
}

// The factor is 1.7 at rest, about 1.42 at 10 m/s and 1.14 at 20 m/s, and falls below 1 from
// roughly 26 m/s.
void BCar::SetThrottleScaled(double value) {
    SetThrottle(value * 0.17 / (0.001 * std::pow(body.GetVelocity().Length(), 1.3) + 0.1));
}

// With all wheels driven this is half of what `SetThrottle` was given.
double BCar::GetThrottle() const {
    return wheels[m_driveType == DriveType::Rear ? kFirstRearWheel : 0].drive;
}

void BCar::SetBrake(double value) {
    for (BWheel& wheel : wheels)
        wheel.brake = value;
}

void BCar::SetMotorBraking(double value, bool limited) {
    motorBraking = value;
    motorBrakingEnabled = true;
    motorBrakingLimited = limited;
}

void BCar::ClearMomentum() {
    body.SetLinearMomentum({});
    body.SetAngularMomentum({});
}

void BCar::SetPose(const BPose& pose) {
    body.SetMassCenter(pose.position);
    body.SetOrientation(pose.orientation);
    // Comes last, because the boxes are placed from the body's new centre and orientation.
    // Momentum is left alone; see `ClearMomentum`.
    body.PositionSubObjects();
}

// The hub is moved by half a tyre width towards the middle of the car, hence the opposite signs
// for left and right. An index above 3 throws.
BPose BCar::GetWheelPose(size_t index) const {
    const BWheel& wheel = wheels.at(index);
    const BVector inwards = wheel.axleDirection * (IsLeftWheel(index) ? 0.5 : -0.5) * wheel.tyreWidth;
    const BVector hub = wheel.mountPoint + wheel.suspensionDirection * wheel.suspensionLength + inwards;

    BOrientation axes{.m_yAxis = body.ToWorldOrientation(wheel.rollingDirection),
                      .m_xAxis = body.ToWorldOrientation(wheel.axleDirection)};
    OrthonormalizeFrame(axes);
    return {body.ToWorldCoordinates(hub), axes};
}

} // namespace ZanLib
