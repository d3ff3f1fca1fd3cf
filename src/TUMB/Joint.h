#pragma once

#include "TUMB/Object.h"

/// Something that acts on bodies in every sub-step, after they have moved and before they collide.
class TUMB_Joint {
public:
    virtual ~TUMB_Joint() = default;

    [[nodiscard]] virtual int32_t GetTag() const { return m_nTag; }
    virtual void SetTag(int32_t tag) { m_nTag = tag; }
    virtual void Step(double /*h*/) {}

protected:
    int32_t m_nTag = 0;
};

/// The force laws of a damped spring between two bodies, for a joint's `Step` to call.
struct TUMB_Spring {
    TUMB_Object* m_pBodyA;
    TUMB_Object* m_pBodyB;
    BVector m_vAnchorA; ///< In the frame of body A.
    BVector m_vAnchorB; ///< In the frame of body B.
    double m_dRestLength;
    double m_dStiffness;
    double m_dDamping;
    double m_dLength = m_dRestLength; ///< At the last step.

    /// Pulls or pushes the anchors towards the rest length.
    void SpringStep();
    /// Only pulls.
    void RopeStep();

private:
    /// The vector from anchor B to anchor A, whose length is noted.
    BVector Measure();
    void Act(const BVector& span) const;
};
