/*
 * Puts slow bodies to rest and wakes them when their support goes. A collision calls
 * StopSlowlyMovingObjects, which settles or wakes the two bodies and adds to m_nRestContacts;
 * CoolDown reads that count in the next sub-step and clears it, so it has to run before new
 * collisions are counted. WakeUpObjects works on a timer instead, and wakes stopped bodies that
 * nothing holds, together with stopped ones it finds on top of them.
 */
#include "TUMB/Simulator.h"

// The limits of slow motion hold at the default time step and grow with it.

bool TUMB_Simulator::RotatesSlowly(TUMB_Object* object, double factor) const {
    // The limit applies to the square of the speed, so a time step four times the default doubles
    // the speed allowed.
    return object->GetRotationAxis().Length2() < object->m_dRotationAxisMin * factor * (m_dTimeStep / kDefaultTimeStep);
}

bool TUMB_Simulator::MovesSlowly(TUMB_Object* object, double factor) const {
    return object->GetVelocity().Length2() < object->m_dVelocityMin * factor * (m_dTimeStep / kDefaultTimeStep);
}

bool TUMB_Simulator::HasVerticalAxis(TUMB_Object* object) const {
    // Allows a tilt of about 0.8 degrees. The sign does not matter, so a body on its head counts
    // as upright.
    const auto isVertical = [this](const BVector& axis) { return std::abs(Dot(m_vUp, axis)) > 0.9999; };
    const BOrientation axes = object->GetOrientation();
    return isVertical(axes.m_xAxis) || isVertical(axes.m_yAxis) || isVertical(axes.m_zAxis);
}

bool TUMB_Simulator::IsAllowedToStopRotating(TUMB_Object* object, TUMB_Object* partner) const {
    const bool onFirmGround =
        partner->IsStatic() || (partner->HasStopped() && object->GetLocation().z > partner->GetLocation().z);
    return onFirmGround && HasVerticalAxis(object);
}

/// Ends a slow rotation, and then a slow motion. Gives false if the object may not settle against this partner.
bool TUMB_Simulator::SettleAgainst(TUMB_Object* object, TUMB_Object* partner) {
    if (!RotatesSlowly(object, 1) ||
        (object->GetType() != TUMB_TYPE_SPHERE && !IsAllowedToStopRotating(object, partner)))
        return false;
    object->SetAngularMomentum({});
    // Losing its spin while still moving counts as settled, so the caller does not reanimate the
    // object.
    if (!MovesSlowly(object, 1))
        return true;
    if (!IsAllowedToStopMoving(object, partner))
        return false;
    object->Stop();
    return true;
}

void TUMB_Simulator::StopSlowlyMovingObjects(TUMB_Object* a, TUMB_Object* b) {
    // The factor applies to squared limits, so a stopped body wakes at a tenth of the settling
    // speed.
    constexpr double kWakingFactor = 0.01;
    constexpr int kScoreFlatOnStatic = 2;

    const bool settledA = SettleAgainst(a, b);
    // b comes second, so it can already settle on an a that has stopped just now.
    const bool settledB = SettleAgainst(b, a);
    for (const auto& [object, settled] : {std::pair(a, settledA), {b, settledB}}) {
        if (!settled && object->HasStopped() &&
            !(MovesSlowly(object, kWakingFactor) && RotatesSlowly(object, kWakingFactor)))
            object->ReAnimate();
    }

    // Lying upright on something static is enough by itself for the count above 1 that CoolDown
    // asks for, while being the upper body in a single contact scores only 1.
    for (const auto& [object, partner] : {std::pair(b, a), {a, b}}) {
        if (partner->IsStatic() && HasVerticalAxis(object))
            object->m_nRestContacts += kScoreFlatOnStatic;
    }
    TUMB_Object* const upper = b->GetLocation().z > a->GetLocation().z ? b : a;
    ++upper->m_nRestContacts;
}

void TUMB_Simulator::CoolDown(TUMB_Object* object, double h) {
    if (object->GetType() == TUMB_TYPE_CONVEX && object->IsDynamic() && !object->HasStopped()) {
        // This limit is a square too: at the default step, a shift below about 0.000245 since the
        // last recorded pose passes as still.
        const double limit = 6e-8 * (h / kDefaultTimeStep);
        BQuaternion turn = object->m_qRotation;
        turn -= object->m_qPreviousRotation;
        const bool still =
            (object->GetLocation() - object->m_vPreviousLocation).Length2() < limit && turn.Norm2() < limit;
        if (object->m_bPoseRecorded && still && object->m_nRestContacts > 1)
            object->Stop();

        object->m_bPoseRecorded = true;
        object->m_vPreviousLocation = object->GetLocation();
        object->m_qPreviousRotation = object->m_qRotation;
    }
    object->m_nRestContacts = 0;
}

void TUMB_Simulator::WakeUpObjects() {
    const double now = m_clock();
    if (!m_lastWakeUp)
        m_lastWakeUp = now;
    if ((now - *m_lastWakeUp) * 1000 <= m_nWakeUpInterval)
        return;
    m_lastWakeUp = now;

    for (TUMB_Object* object : m_Objects) {
        if (object->HasStopped() && object->IsDynamic() && !IsSupported(object)) {
            object->ReAnimate();
            WakeUpObjectsOnTopOfThisObject(object);
        }
    }
}

/// Whether the object would meet something if it fell a little.
bool TUMB_Simulator::IsSupported(TUMB_Object* object) {
    const auto touches = [&](TUMB_Object* other) { return Route(Pass::Test, object, other); };
    // A pair has only one owner, so both lists are needed to find all neighbours.
    const auto& later = object->m_Overlaps;
    const auto& earlier = object->m_OverlappedBy;

    const BVector center = object->GetMassCenter();
    object->Move(m_vGravity.Normalized() * m_dWakeUpProbe);
    const bool supported =
        std::any_of(later.begin(), later.end(), [&](const TUMB_OverlapInfo& pair) { return touches(pair.m_pOther); }) ||
        std::any_of(earlier.begin(), earlier.end(), touches);
    // Sets the stored centre back instead of undoing the move, so no rounding error builds up.
    object->SetMassCenter(center);
    return supported;
}

void TUMB_Simulator::WakeUpObjectsOnTopOfThisObject(TUMB_Object* object) {
    TUMB_List<TUMB_Object*> woken;
    woken.Add(object);
    // The list grows while it is walked, so a stack wakes level by level; a reanimated body no
    // longer counts as stopped and is not taken twice.
    for (int i = 0; i < woken.GetSize(); ++i) {
        const TUMB_Object* const carrier = woken[i];
        for (const TUMB_OverlapInfo& pair : carrier->m_Overlaps) {
            TUMB_Object* const other = pair.m_pOther;
            if (other->HasStopped() && other->GetMassCenter().z > carrier->GetMassCenter().z) {
                other->ReAnimate();
                woken.AddUnique(other);
            }
        }
    }
}
