#pragma once

#include "TUMB/Shapes/Sphere.h"

namespace ZanLib {

class BCar;

/// A sprung wheel: a tiny sphere at the point where the tyre would touch the ground with the suspension unloaded.
///
/// How far the ground lifts it gives the spring's compression, and from that follows one impulse on the car's body.
/// The model works in changes of velocity for each sub-step, and its constants are tuned to sub-steps of 0.01 s.
class BWheel : public TUMB_Sphere {
public:
    BWheel();

    /// Unloads the suspension and turns the wheel by its steering angle, for a new sub-step.
    void Extend();

    /// The ground at `point`, with the unit `normal`, has lifted the wheel. Adds the wheel's impulse to the car's sums.
    virtual void OnGroundContact(const BVector& point, const BVector& normal, double grip);

    /// Whatever else the wheel meets acts as ground, with its friction for grip.
    void ApplyCollisionForceToObject(const BVector& impulse, const BVector& point, const BVector& normal,
                                     const BVector& tangent, const BVector& arm, double restitution, double friction,
                                     bool hasTangent, BVector& displacement) override;

    BCar* car = nullptr;
    bool isFrontWheel = true;
    double tyreWidth = 0.3;
    double tyreRadius = 0.3;
    double stiffness = 8;
    double springShape = 1; ///< The share of the compression that counts.
    double damping = 0.09;
    double forcePointLift = 0; ///< How far above the ground the impulse acts.
    double restLength = 0.65;

    double steeringAngle = 0; ///< Degrees to the right.
    double brake = 0;
    double drive = 0;

    double suspensionLength = 0.3;
    double skid = 0; ///< The sum of the sideways speeds at which the tyre slid during the last step.

    // In the car's frame.
    BVector mountPoint; ///< The suspension's upper end.
    BVector suspensionDirection{0, 0, -1};
    BVector rollingDirection{0, 1, 0};
    BVector axleDirection{1, 0, 0};

private:
    /// What the tyre passes on to the ground.
    struct Traction {
        double lateral; ///< The strength with which it holds its line.
        double drive;
        double brake;
    };

    void CountContact(const BVector& normal, double grip) const;
    void ApplyTyreImpulse(const BVector& spring, const BVector& normal, double grip, const BVector& point);
    Traction FindTraction(double grip, const BVector& velocity, double alignment);
    void AddWheelImpulse(const BVector& point, const BVector& velocityError, const BVector& springDirection,
                         double lateralShare, const BVector& normal) const;
};

} // namespace ZanLib
