/*
 * Declares a solid sphere whose inertia and bounds follow from one radius, which SetRadius changes
 * together with them.
 */
#pragma once

#include "TUMB/Object.h"

class TUMB_Sphere : public TUMB_Object {
public:
    /// Radius 1, mass 1.
    TUMB_Sphere();

    [[nodiscard]] double GetRadius() const { return m_dRadius; }
    void SetRadius(double radius);

    void SetupInertiaTensor(TInertiaTensorMode mode) override;
    bool PointInsideObject(const BVector& point, double& depth) const override;

protected:
    double m_dRadius = 1;
};
