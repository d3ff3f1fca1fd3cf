#pragma once

#include "TUMB/List.h"
#include "TUMB/RigidBody.h"

class TUMB_Object;

/// An object whose bounding box overlaps the holder's.
struct TUMB_OverlapInfo {
    TUMB_Object* m_pOther = nullptr;
    bool m_bCollided = false; ///< When the pair was last tested.

    bool operator==(const TUMB_OverlapInfo& other) const { return m_pOther == other.m_pOther; }
};

/// A body that can collide. Size it, give it its mass, `Prepare` it and add it to a simulator.
/// It belongs to its creator, who takes it out of the simulator before destroying it.
class TUMB_Object : public TUMB_RigidBody {
public:
    void ReAnimate() override;

    /// Derives the body's inertia tensor from its shape and mass.
    virtual void SetupInertiaTensor(TInertiaTensorMode mode);
    /// Derives all that follows from the shape and the mass.
    virtual void Prepare(TInertiaTensorMode mode);

    virtual void GetBoundingSphere(BVector& center, double& radius) const;
    /// Relative to the mass centre. The box does not turn with the body.
    virtual void SetBoundingBox(const BVector& min, const BVector& max);
    /// In the world; without a box of its own, the cube round the bounding sphere.
    virtual void GetBoundingBox(BVector& min, BVector& max) const;
    virtual bool PointInsideObject(const BVector& point, double& depth) const;

    [[nodiscard]] double GetBoundingRadius() const { return m_dBoundingRadius; }
    void SetBoundingRadius(double radius) { m_dBoundingRadius = radius; }
    [[nodiscard]] double GetFriction() const { return m_dFriction; }
    void SetFriction(double friction) { m_dFriction = friction; }
    [[nodiscard]] double GetRestitution() const { return m_dRestitution; }
    void SetRestitution(double restitution) { m_dRestitution = restitution; }
    /// Objects whose tribes share a bit pass through each other; see `TUMB_FEATURE_TRIBES`.
    [[nodiscard]] uint32_t GetTribe() const { return m_nTribe; }
    void SetTribe(uint32_t tribe) { m_nTribe = tribe; }
    [[nodiscard]] void* GetUserData() const { return m_pUserData; }
    void SetUserData(void* data) { m_pUserData = data; }
    [[nodiscard]] bool IsAGroup() const { return m_bIsGroup; }
    /// The object works out its own air drag, so the simulator leaves it alone.
    [[nodiscard]] bool UsesAccurateAerodynamics() const { return m_bAccurateAerodynamics; }

protected:
    friend class TUMB_Simulator;

    /// Whether `point` lies within `radius` of the location, and how far within.
    bool PointWithinRadius(const BVector& point, double radius, double& depth) const;

    void* m_pUserData = nullptr;
    double m_dFriction = 0.5;
    double m_dRestitution = 0.5;
    bool m_bAccurateAerodynamics = false;
    double m_dBoundingRadius = 1;
    BVector m_vBoxMin;
    BVector m_vBoxMax;
    bool m_bHasBoundingBox = false;
    uint32_t m_nTribe = 0;
    bool m_bIsGroup = false;

    // What the simulator remembers of the object.
    bool m_bPoseRecorded = false;
    BVector m_vPreviousLocation;
    BQuaternion m_qPreviousRotation;
    int32_t m_nRestContacts = 0; ///< A score of how well the object was supported in the last sub-step.
    bool m_bResting = false;
    TUMB_List<TUMB_OverlapInfo> m_Overlaps{1, false, 1}; ///< The overlapping objects of higher index.
    TUMB_List<TUMB_Object*> m_OverlappedBy;              ///< Those of lower index.
};
