#pragma once

#include "TUMB/Base3D.h"

#include <cstdint>

/// The shape types. A user's own types follow these and lie below `TUMB_TYPE_LIMIT`.
enum TUMB_ObjectType : int32_t {
    TUMB_TYPE_SPHERE = 1,
    TUMB_TYPE_CYLINDER,
    TUMB_TYPE_HALF_SPACE,
    TUMB_TYPE_CONVEX,
    TUMB_TYPE_GROUP,
    TUMB_TYPE_LIMIT = 16,
};

/// Only dynamic bodies are integrated; any other value is a body that its owner moves.
enum TUMB_KineticType : int32_t { TUMB_DYNAMIC = 0, TUMB_STATIC = 1 };

/// The dynamic state of one body, in metres, kilograms and seconds.
///
/// Momenta are the state and velocities follow from them at each step, so whoever sets one keeps the other in line.
/// "Force" here always means an impulse: a force already multiplied by the time that it acts.
class TUMB_RigidBody {
public:
    /// The mass of an immovable body.
    static constexpr double kInfiniteMass = 99999999999.9;

    TUMB_RigidBody() = default;
    TUMB_RigidBody(const TUMB_RigidBody&) = default;
    TUMB_RigidBody& operator=(const TUMB_RigidBody&) = default;
    virtual ~TUMB_RigidBody() = default;

    /// Resets the body, but for whether it has stopped.
    void Init();

    /// Integrates the body over `h` seconds, unless it has stopped or is not dynamic.
    virtual void SimulateTimeStep(double h);

    [[nodiscard]] virtual bool HasStopped() const { return m_bStopped; }
    virtual void Stop();
    /// Wakes a dynamic body.
    virtual void ReAnimate();

    // Impulses.

    /// Adds to the impulse that the next step takes in.
    virtual void ApplyForce(const BVector& impulse) { m_vForce += impulse; }
    /// Does nothing: angular momentum changes only through impulses at points.
    virtual void ApplyTorque(const BVector&) {}
    /// Strikes the body at `point`, as an immovable partner would that changes the point's velocity by `push`.
    virtual void ApplyForceToAPoint(const BVector& push, const BVector& point, double restitution, double friction);
    /// Takes `impulse` at the end of `arm` into the momenta. The rest describes the contact to derived classes.
    virtual void ApplyCollisionForceToObject(const BVector& impulse, const BVector& point, const BVector& normal,
                                             const BVector& tangent, const BVector& arm, double restitution,
                                             double friction, bool hasTangent, BVector& displacement);
    [[nodiscard]] virtual BVector PointVelocityOnBody(const BVector& point) const;

    /// What turning adds to the inverse mass that an impulse along the unit `direction` at the end of `arm` meets.
    [[nodiscard]] double AngularCompliance(const BVector& arm, const BVector& direction) const {
        return Dot(direction, Cross(m_mInverseInertiaTensor * Cross(arm, direction), arm));
    }
    /// Derives both velocities from the momenta.
    void UpdateVelocities();

    // Pose.

    virtual void Move(const BVector& offset) { m_vMassCenter += offset; }
    [[nodiscard]] BVector GetMassCenter() const { return m_vMassCenter; }
    void SetMassCenter(const BVector& center) { m_vMassCenter = center; }
    void SetMassCenter(double x, double y, double z) { m_vMassCenter = {x, y, z}; }
    [[nodiscard]] BVector GetLocation() const { return ToWorldCoordinates(m_vLocationOffset); }
    void SetLocation(const BVector& location) { m_vMassCenter = location - m_mRotation * m_vLocationOffset; }
    void SetLocation(double x, double y, double z) { SetLocation({x, y, z}); }

    /// Brings the rotation matrix and the axes in line with the quaternion.
    void UpdateOrientation();
    BOrientation GetOrientation();
    void SetOrientation(const BOrientation& orientation);
    /// The two axes must be perpendicular.
    void SetOrientation(const BVector& yAxis, const BVector& xAxis);

    [[nodiscard]] BVector ToWorldCoordinates(const BVector& point) const { return m_mRotation * point + m_vMassCenter; }
    [[nodiscard]] BVector ToWorldOrientation(const BVector& direction) const { return m_mRotation * direction; }
    [[nodiscard]] BVector ToObjectCoord(const BVector& point) const {
        return m_mRotation.Transpose() * (point - m_vMassCenter);
    }

    // Motion. The rotation axis is the angular velocity.

    [[nodiscard]] BVector GetVelocity() const { return m_vVelocity; }
    void SetVelocity(const BVector& velocity) { m_vVelocity = velocity; }
    void SetVelocity(double x, double y, double z) { m_vVelocity = {x, y, z}; }
    [[nodiscard]] BVector GetRotationAxis() const { return m_vRotationAxis; }
    void SetRotationAxis(const BVector& axis) { m_vRotationAxis = axis; }
    void SetRotationAxis(double x, double y, double z) { m_vRotationAxis = {x, y, z}; }
    [[nodiscard]] BVector GetLinearMomentum() const { return m_vLinearMomentum; }
    void SetLinearMomentum(const BVector& momentum) { m_vLinearMomentum = momentum; }
    void SetLinearMomentum(double x, double y, double z) { m_vLinearMomentum = {x, y, z}; }
    [[nodiscard]] BVector GetAngularMomentum() const { return m_vAngularMomentum; }
    void SetAngularMomentum(const BVector& momentum) { m_vAngularMomentum = momentum; }
    void SetAngularMomentum(double x, double y, double z) { m_vAngularMomentum = {x, y, z}; }
    [[nodiscard]] BVector GetForce() const { return m_vForce; }
    void SetForce(const BVector& impulse) { m_vForce = impulse; }
    void SetForce(double x, double y, double z) { m_vForce = {x, y, z}; }
    [[nodiscard]] BVector GetTorque() const { return m_vTorque; }
    void SetTorque(const BVector& torque) { m_vTorque = torque; }
    void SetTorque(double x, double y, double z) { m_vTorque = {x, y, z}; }

    // Mass. A body without mass or without inertia takes no impulse of that kind.

    [[nodiscard]] double GetMass() const { return m_dMass; }
    [[nodiscard]] double GetInvMass() const { return m_dInvMass; }
    void SetMass(double mass);
    [[nodiscard]] B3x3Matrix GetInertiaTensor() const { return m_mInertiaTensor; }
    [[nodiscard]] B3x3Matrix GetInverseInertiaTensor() const { return m_mInverseInertiaTensor; }
    [[nodiscard]] B3x3Matrix GetInertiaTensorBody() const { return m_mInertiaTensorBody; }
    [[nodiscard]] B3x3Matrix GetInverseInertiaTensorBody() const { return m_mInverseInertiaTensorBody; }
    /// Only stored.
    void SetInertiaTensor(const B3x3Matrix& tensor) { m_mInertiaTensor = tensor; }
    /// The inverse tensor in the world follows at the next step.
    void SetInertiaTensorBody(const B3x3Matrix& tensor);

    // Kind.

    [[nodiscard]] int32_t GetType() const { return m_nType; }
    void SetType(int32_t type) { m_nType = type; }
    [[nodiscard]] int32_t GetKineticType() const { return m_nKineticType; }
    /// `TUMB_STATIC` also stops the body and makes its mass infinite.
    void SetKineticType(int32_t type);
    [[nodiscard]] bool IsDynamic() const { return m_nKineticType == TUMB_DYNAMIC; }
    [[nodiscard]] bool IsStatic() const { return m_nKineticType == TUMB_STATIC; }
    /// The area-like factor of air drag.
    [[nodiscard]] double GetRoughSize() const { return m_dRoughSize; }
    void SetRoughSize(double size) { m_dRoughSize = size; }
    /// The squared angular speed below which the body counts as no longer turning.
    [[nodiscard]] double GetRotationAxisMin() const { return m_dRotationAxisMin; }
    void SetRotationAxisMin(double limit) { m_dRotationAxisMin = limit; }
    /// Only stored.
    [[nodiscard]] double GetRotationAxisMax() const { return m_dRotationAxisMax; }
    void SetRotationAxisMax(double limit) { m_dRotationAxisMax = limit; }

protected:
    friend class TUMB_Simulator;

    /// The tensor of a solid box of the body's mass with these edge lengths.
    [[nodiscard]] B3x3Matrix BoxInertia(const BVector& size) const;

    BVector m_vLocationOffset; ///< The point of the body that `GetLocation` reports.
    BVector m_vMassCenter;
    B3x3Matrix m_mRotation = B3x3Matrix::Identity();
    BQuaternion m_qRotation{{}, 1};
    BVector m_vLinearMomentum;
    BVector m_vAngularMomentum;
    BVector m_vVelocity;
    BVector m_vRotationAxis;
    B3x3Matrix m_mInertiaTensor;
    B3x3Matrix m_mInverseInertiaTensor;
    B3x3Matrix m_mInertiaTensorBody;
    B3x3Matrix m_mInverseInertiaTensorBody;
    BVector m_vForce;
    BVector m_vTorque;
    double m_dMass = 1;
    double m_dInvMass = 1;
    double m_dStackMass = 1; ///< The mass with all that rests on the body.
    BOrientation m_Orientation;
    double m_dRoughSize = 2;
    bool m_bStopped = false;
    double m_dRotationAxisMin = 0.03;
    double m_dVelocityMin = 0.00625; ///< The squared speed below which the body counts as no longer moving.
    double m_dRotationAxisMax = 40;
    int32_t m_nType = TUMB_TYPE_SPHERE;
    int32_t m_nKineticType = TUMB_DYNAMIC;

private:
    void TurnFrom(BQuaternion start, double seconds);
};
