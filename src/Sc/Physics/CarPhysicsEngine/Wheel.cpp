/*
 * Turns a wheel's ground contacts into impulses for the car's body. In a sub-step `Extend` comes
 * first and places the unloaded wheel by the body's current pose; each contact then shortens the
 * suspension, works out spring, damper and traction, and adds to the car's impulse sums. The
 * body's velocity is only read here, so the sums take effect only once they are applied to it.
 */
#include "Sc/Physics/CarPhysicsEngine/Wheel.h"

#include "Sc/Physics/CarPhysicsEngine/Car.h"
#include "Sc/Physics/CarPhysicsEngine/CarContact.h"
#include "Sc/Physics/CarPhysicsEngine/CarPhysicsEngine.h"
#include "TUMB/Contacts/Impulse.h"

#include <cmath>

namespace ZanLib {
namespace {

constexpr double kKilometresPerHour = 3.6;

/// The share of drive and brake that a tyre with a firm hold passes on.
constexpr double kRollingShare = 2.0 / 7;

BVector AlongPlane(const BVector& vector, const BVector& normal) {
    return vector - normal * Dot(normal, vector);
}

} // namespace

BWheel::BWheel() {
    SetRadius(0.001);
    SetMass(50);
    Prepare(TIM_SHAPE);
    SetFriction(0.15);
    SetRestitution(0.5);
    SetRotationAxisMin(0);
}

void BWheel::Extend() {
    constexpr double kSmallestAngle = 0.01;

    suspensionLength = restLength;
    SetLinearMomentum({});
    SetAngularMomentum({});
    const BVector down = car->body.ToWorldOrientation(suspensionDirection);
    // The sphere's far side, not its centre, lies at tyre radius plus rest length from the mount:
    // with 0.3, 0.65 and a radius of 0.001 the centre is 0.949 along the suspension.
    SetLocation(car->body.ToWorldCoordinates(mountPoint) + down * (tyreRadius + restLength - GetRadius()));

    if (std::abs(steeringAngle) <= kSmallestAngle)
        steeringAngle = 0;
    // Worked out as the tuning was, to the last bit.
    const double radians = std::atan(1.0) * steeringAngle / 45;
    // At 0 degrees the wheel rolls along the car's y axis; 90 would give rolling (1, 0, 0) and
    // axle (0, -1, 0).
    rollingDirection = {std::sin(radians), std::cos(radians), 0};
    axleDirection = {std::cos(radians), -std::sin(radians), 0};
}

void BWheel::ApplyCollisionForceToObject(const BVector&, const BVector& point, const BVector& normal, const BVector&,
                                         const BVector&, double, double friction, bool, BVector& displacement) {
    OnGroundContact(point - displacement, normal.Normalized(), friction);
}

void BWheel::OnGroundContact(const BVector& point, const BVector& normal, double grip) {
    constexpr double kBumpStop = 0.75;

    const BVector down = car->body.ToWorldOrientation(suspensionDirection);
    const double squareness = std::abs(Dot(normal, down));
    // Starts from the length that earlier contacts of the sub-step left, so several contacts add
    // up, down to 0.
    suspensionLength = std::max(suspensionLength - std::abs(Dot(normal, GetLocation() - point)) * squareness, 0.0);

    const double sprungLength =
        std::max(restLength - (restLength - suspensionLength) * springShape, kBumpStop * car->fullGripLength);
    const double compression = (restLength - sprungLength) / restLength * squareness;
    // The cube makes the spring soft at first and stiff near its end: with rest length 0.65,
    // sprung length 0.325, squareness 1 and stiffness 8, compression is 0.5 and the spring 0.125 *
    // 8 = 1.
    const BVector spring = normal * (compression * compression * compression * stiffness);

    CountContact(normal, grip);
    ApplyTyreImpulse(spring, normal, grip, point - down * forcePointLift);
}

/// A wheel on ground that is flat enough for its grip helps to keep the car from sliding sideways down a slope.
void BWheel::CountContact(const BVector& normal, double grip) const {
    constexpr double kSteepestNormalZ = 0.6;
    // The required z rises from 0.6 at full grip through 0.8 at half grip to 1 at none, which a
    // unit normal can't exceed.
    if (!(normal.z >
          kSteepestNormalZ + (CarContact::kFullGrip - grip) * (1 - kSteepestNormalZ) / CarContact::kFullGrip))
        return;

    const BVector roll = car->body.ToWorldOrientation(rollingDirection);
    const BVector axle = car->body.ToWorldOrientation(axleDirection);
    const BVector up = -car->engine->gravityDirection;
    const bool level = std::abs(Dot(normal, roll)) + std::abs(Dot(normal, axle)) < BVector::kTolerance;
    ++car->contactCount;
    // Each counted contact overwrites this, so the last one decides.
    car->groundUp = level ? up : AlongPlane(up, axle);
}

void BWheel::ApplyTyreImpulse(const BVector& spring, const BVector& normal, double grip, const BVector& point) {
    // Grip fades as the tyre unloads.
    if (suspensionLength > car->fullGripLength)
        grip *= 1 - (suspensionLength - car->fullGripLength) / (restLength - car->fullGripLength);

    const BVector velocity = car->body.PointVelocityOnBody(point);
    const BVector groundVelocity = AlongPlane(velocity, normal);
    const BVector heading = AlongPlane(car->body.ToWorldOrientation(rollingDirection), normal).Normalized();
    // Negative when the wheel rolls backwards: the sign keeps the wanted rolling speed in that
    // direction, while the traction needs only the angle.
    const double cosine = Dot(groundVelocity.Normalized(), heading);
    const Traction traction = FindTraction(grip, velocity, std::abs(cosine));

    const BVector springDirection = spring.Normalized();
    const double speed = velocity.Length();
    const double keptByBrake = speed > 0 && Dot(springDirection, normal) > 0 ? 1 - 5 / speed * traction.brake * 0.7 : 1;

    // The tyre wants the spring and damper along the normal, and on the ground to roll without any sideways motion.
    const BVector damper = springDirection * (-Dot(springDirection, velocity) * damping);
    // The present speed along the normal is included so that it cancels in `velocity - wanted`,
    // leaving only spring and damper there. Sideways motion is left out and so counts wholly as
    // error.
    const BVector wanted = damper + normal * Dot(velocity, normal) + spring +
                           heading * (cosine * keptByBrake * groundVelocity.Length()) + heading * (15 * traction.drive);
    AddWheelImpulse(point, velocity - wanted, springDirection, 0.25 * traction.lateral, normal);
}

/// `alignment` is the cosine between the wheel's heading and its motion. The figures here are tuning, not physics.
BWheel::Traction BWheel::FindTraction(double grip, const BVector& velocity, double alignment) {
    constexpr double kStraightAlignment = 0.996;
    constexpr double kCreepingLimit = 0.18;

    const double carSpeed = car->body.GetVelocity().Length() * kKilometresPerHour;
    // Drive weakens with speed: the factor is 0.2 at 10 km/h and 0.11 at 100, and the fixed 0.5
    // avoids dividing by a speed near 0.
    const double fullDrive = ((carSpeed > 1 ? 1 / carSpeed : 0.5) + 0.1) * drive * car->driveFactor;
    const double fullBrake = car->brakeFactor * brake;
    const double speed = velocity.Length();
    if (alignment >= kStraightAlignment)
        return {7 * grip, fullDrive * kRollingShare, fullBrake * kRollingShare};
    // A standing wheel leaves here at the latest, so the division by `speed` further down doesn't
    // meet 0.
    if (speed * kKilometresPerHour * grip <= kCreepingLimit)
        return {7 * grip, fullDrive, fullBrake};

    const double sideways = std::abs(Dot(car->body.ToWorldOrientation(axleDirection), velocity));
    const double hold = car->gripFactor * (isFrontWheel ? 1 : car->rearGripFactor);
    const double load = sideways * grip;
    const double limit = hold * CarContact::kFullGrip;
    const double reserve = load < limit ? 1 - load / hold * CarContact::kFullGrip : 0;
    const double holding = (3 * reserve + 5) * grip * 1.4;
    if (load <= limit)
        return {holding, fullDrive * kRollingShare, fullBrake * kRollingShare};

    // `Extend` doesn't clear this, so it adds up over the sub-steps.
    skid += sideways;
    // Between the limit and one and a half times it the tyre passes from holding to sliding: a
    // load of 1.25 times the limit gives 0.5.
    const double slide = std::min((load - limit) / (0.5 * limit), 1.0);
    const double sliding = 50 / speed * grip * car->slideGripFactor * (alignment + 1);
    return {std::lerp(holding, sliding, slide), std::lerp(fullDrive, fullDrive * kRollingShare, slide), fullBrake};
}

/// Removes all of `velocityError` along the spring, and `lateralShare` of the rest.
void BWheel::AddWheelImpulse(const BVector& point, const BVector& velocityError, const BVector& springDirection,
                             double lateralShare, const BVector& normal) const {
    TUMB_GroupObject& body = car->body;
    const BVector arm = point - body.GetMassCenter();
    const auto impulseAlong = [&](const BVector& direction, double share) {
        return ImpulseAlong(direction, velocityError, share,
                            body.AngularCompliance(arm, direction) + body.GetInvMass());
    };

    BVector impulse = impulseAlong(springDirection, 1);
    if (const auto [tangent, slides] = FindSliding(velocityError, springDirection); slides)
        impulse += impulseAlong(tangent, lateralShare);

    // Against a wall, or with the car on its side, a wheel pushes less.
    const double uprightness = std::abs(Dot(normal, body.GetOrientation().m_zAxis));
    // The factor is 1 on level ground, even with the car upside down, and 0 for a vertical wall
    // beside an upright car.
    car->linearImpulseSum += impulse * uprightness;
    car->angularImpulseSum += Cross(arm, impulse) * uprightness;
}

} // namespace ZanLib
