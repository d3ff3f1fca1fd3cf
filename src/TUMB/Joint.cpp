/*
 * Turns the stretch of a spring into opposite pushes on its two bodies. `Measure` must run before
 * `Act`, which reads the length that it stores. The bodies take each push as a change of velocity,
 * not as a force.
 */
#include "TUMB/Joint.h"

namespace {

/// A spring this close to its rest length does nothing.
constexpr double kSlack = 0.001;

void Strike(TUMB_Object& body, const BVector& push, const BVector& anchor) {
    body.ApplyForceToAPoint(push, body.ToWorldCoordinates(anchor), body.GetRestitution(), body.GetFriction());
}

} // namespace

void TUMB_Spring::SpringStep() {
    const BVector span = Measure();
    if (std::abs(m_dLength - m_dRestLength) > kSlack)
        Act(span);
}

void TUMB_Spring::RopeStep() {
    const BVector span = Measure();
    if (m_dLength - m_dRestLength > kSlack)
        Act(span);
}

BVector TUMB_Spring::Measure() {
    const BVector span = m_pBodyA->ToWorldCoordinates(m_vAnchorA) - m_pBodyB->ToWorldCoordinates(m_vAnchorB);
    m_dLength = span.Length();
    return span;
}

void TUMB_Spring::Act(const BVector& span) const {
    const BVector direction = span.Normalized();
    // Positive while the bodies move apart. It compares the mass centres, so the turning of a body
    // does not count.
    const double stretchRate = Dot(m_pBodyA->GetVelocity() - m_pBodyB->GetVelocity(), direction);
    const BVector pull = direction * (m_dStiffness * (m_dLength - m_dRestLength) + m_dDamping * stretchRate);
    Strike(*m_pBodyA, -pull, m_vAnchorA);
    Strike(*m_pBodyB, pull, m_vAnchorB);
}
