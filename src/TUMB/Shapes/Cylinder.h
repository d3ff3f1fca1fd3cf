#pragma once

#include "TUMB/Object.h"

/// A cylinder along the body's z axis. It meets only half-spaces and, as a capsule, other cylinders.
class TUMB_Cylinder : public TUMB_Object {
public:
    /// Radius 1, length 2, mass 1.
    TUMB_Cylinder();

    [[nodiscard]] double GetRadius() const { return m_dRadius; }
    void SetRadius(double radius);
    [[nodiscard]] double GetLength() const { return m_dLength; }
    void SetLength(double length);

    void SetupInertiaTensor(TInertiaTensorMode mode) override;
    /// Tests against the sphere of the cylinder's radius.
    bool PointInsideObject(const BVector& point, double& depth) const override;

protected:
    double m_dRadius = 1;
    double m_dLength = 2;

private:
    void FollowSize();
};
