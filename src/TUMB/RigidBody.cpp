/*
 * Integrates a body's motion from its momenta and turns strikes at points into impulses. A strike
 * changes the momenta at once and refreshes the velocities, while `ApplyForce` only gathers an
 * impulse for the next step. Each step of a moving body derives its velocities anew, so one set
 * without its momentum does not last.
 */
#include "TUMB/RigidBody.h"

#include "TUMB/Contacts/Impulse.h"

void TUMB_RigidBody::Init() {
    // In a derived object the assignment below replaces only this class's members.
    TUMB_RigidBody fresh;
    fresh.m_bStopped = m_bStopped;
    fresh.m_Orientation = m_Orientation;
    *this = fresh;
}

void TUMB_RigidBody::SimulateTimeStep(double h) {
    if (m_bStopped || !IsDynamic())
        return;

    // No factor `h`: the force is already an impulse, and clearing it makes it act once.
    m_vLinearMomentum += m_vForce;
    m_vForce = {};
    m_vVelocity = m_dMass == 0 ? BVector() : m_vLinearMomentum / m_dMass;
    m_vMassCenter += m_vVelocity * h;

    // The midpoint rule: half a step finds the angular velocity with which the whole step is then taken.
    const BQuaternion start = m_qRotation;
    // Both calls start from the same rotation; the first matters only for the rotation axis it
    // leaves, which the second reads.
    TurnFrom(start, h / 2);
    TurnFrom(start, h);
}

void TUMB_RigidBody::TurnFrom(BQuaternion start, double seconds) {
    m_qRotation = start;
    // A rotation changes at half the product of angular velocity and itself. From identity, 2
    // rad/s about z over 0.1 s adds 0.1 to the z part, a turn of about 0.2 rad. The sum is longer
    // than a unit, hence the normalizing.
    m_qRotation += BQuaternion(m_vRotationAxis, 0) * start * (seconds / 2);
    m_qRotation.Normalize();
    m_mRotation = m_qRotation.ToMatrix();
    m_mInverseInertiaTensor = m_mRotation * m_mInverseInertiaTensorBody * m_mRotation.Transpose();
    m_vRotationAxis = m_mInverseInertiaTensor * m_vAngularMomentum;
}

void TUMB_RigidBody::Stop() {
    m_bStopped = true;
    // The momenta must go too, or the first step after waking would bring the velocities back.
    m_vVelocity = m_vRotationAxis = m_vLinearMomentum = m_vAngularMomentum = m_vForce = {};
}

void TUMB_RigidBody::ReAnimate() {
    if (IsDynamic())
        m_bStopped = false;
}

void TUMB_RigidBody::ApplyForceToAPoint(const BVector& push, const BVector& point, double restitution,
                                        double friction) {
    constexpr double kPartnerMassRatio = 100;

    const BVector normal = push.Normalized();
    const BVector velocity = PointVelocityOnBody(point);
    // Along the normal this leaves minus the push's length, whatever the point's speed, so a push
    // of 2 with restitution 0.5 gives an impulse worth a velocity of 3. Across it, the point's own
    // sliding remains for friction to brake.
    const BVector relative = velocity - normal * (Dot(normal, velocity) + push.Length());
    const auto [tangent, slides] = FindSliding(relative, normal);

    const BVector arm = point - m_vMassCenter;
    const double linear = m_dInvMass + 1 / (kPartnerMassRatio * m_dMass);
    BVector impulse = ImpulseAlong(normal, relative, 1 + restitution, linear + AngularCompliance(arm, normal));
    if (slides)
        impulse += ImpulseAlong(tangent, relative, friction, linear + AngularCompliance(arm, tangent));

    BVector displacement;
    ApplyCollisionForceToObject(impulse, point, normal, tangent, arm, restitution, friction, true, displacement);
    UpdateVelocities();
}

void TUMB_RigidBody::ApplyCollisionForceToObject(const BVector& impulse, const BVector&, const BVector&, const BVector&,
                                                 const BVector& arm, double, double, bool, BVector&) {
    m_vLinearMomentum += impulse;
    m_vAngularMomentum += Cross(arm, impulse);
}

BVector TUMB_RigidBody::PointVelocityOnBody(const BVector& point) const {
    return m_vVelocity + Cross(m_vRotationAxis, point - m_vMassCenter);
}

void TUMB_RigidBody::UpdateVelocities() {
    m_vVelocity = m_vLinearMomentum * m_dInvMass;
    m_vRotationAxis = m_mInverseInertiaTensor * m_vAngularMomentum;
}

void TUMB_RigidBody::UpdateOrientation() {
    m_mRotation = m_qRotation.ToMatrix();
    m_Orientation.m_xAxis = m_mRotation.Column(0).Normalized();
    m_Orientation.m_yAxis = m_mRotation.Column(1).Normalized();
    m_Orientation.m_zAxis = m_mRotation.Column(2).Normalized();
}

BOrientation TUMB_RigidBody::GetOrientation() {
    UpdateOrientation();
    return m_Orientation;
}

void TUMB_RigidBody::SetOrientation(const BOrientation& orientation) {
    m_Orientation = orientation;
    m_mRotation = B3x3Matrix::FromColumns(orientation.m_xAxis, orientation.m_yAxis, orientation.m_zAxis);
    // The next step rebuilds the matrix from the quaternion, so both must agree.
    m_qRotation = BQuaternion::FromMatrix(m_mRotation);
}

void TUMB_RigidBody::SetOrientation(const BVector& yAxis, const BVector& xAxis) {
    const BVector y = yAxis.Normalized();
    const BVector x = xAxis.Normalized();
    SetOrientation({.m_yAxis = y, .m_xAxis = x, .m_zAxis = Cross(x, y)});
}

void TUMB_RigidBody::SetMass(double mass) {
    m_dMass = mass;
    // The kinetic type counts at the time of the call: a body turned from static to dynamic keeps
    // an inverse of 0 until its mass is set again.
    m_dInvMass = !IsDynamic() || mass == 0 || mass == kInfiniteMass ? 0 : 1 / mass;
}

void TUMB_RigidBody::SetInertiaTensorBody(const B3x3Matrix& tensor) {
    m_mInertiaTensorBody = tensor;
    m_mInverseInertiaTensorBody = tensor.Determinant() == 0 ? B3x3Matrix() : tensor.Inverse();
}

void TUMB_RigidBody::SetKineticType(int32_t type) {
    m_nKineticType = type;
    if (IsStatic()) {
        Stop();
        SetMass(kInfiniteMass);
    }
}

B3x3Matrix TUMB_RigidBody::BoxInertia(const BVector& size) const {
    const double x2 = size.x * size.x;
    const double y2 = size.y * size.y;
    const double z2 = size.z * size.z;
    // Uses the current mass, so set that first: mass 12 and edges 1, 2 and 3 give 13, 10 and 5.
    const double factor = m_dMass / 12;
    return B3x3Matrix::Diagonal(factor * (y2 + z2), factor * (x2 + z2), factor * (x2 + y2));
}
