#pragma once

#include "TUMB/Object.h"

/// All that lies behind a plane through the object's location. It is static.
///
/// Its bounding box is given in world coordinates, and other objects meet it only inside that box, so set one.
class TUMB_HalfSpace : public TUMB_Object {
public:
    TUMB_HalfSpace();

    /// The unit vector that points out of the half-space; (0, 0, 1) at first.
    [[nodiscard]] BVector GetNormal() const { return m_vNormal; }
    void SetNormal(const BVector& normal) { m_vNormal = normal.Normalized(); }

    /// Negative inside the half-space.
    [[nodiscard]] double HeightOf(const BVector& point) const { return Dot(m_vNormal, point - m_vMassCenter); }

    void SetupInertiaTensor(TInertiaTensorMode mode) override;
    void GetBoundingBox(BVector& min, BVector& max) const override;

protected:
    BVector m_vNormal{0, 0, 1};
};
