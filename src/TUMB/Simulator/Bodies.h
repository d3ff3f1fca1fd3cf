#pragma once

// What the pair routines and the response have in common.

#include "TUMB/Object.h"

namespace TUMB_Detail {

/// The body that moves when `shape` is struck.
inline TUMB_Object* BodyOf(TUMB_Object* shape, TUMB_Object* group) {
    return group ? group : shape;
}

/// Takes from an immovable object what a response has given it.
inline void Pin(TUMB_Object* object) {
    object->SetLinearMomentum({});
    object->SetAngularMomentum({});
    object->SetVelocity({});
    object->SetForce({});
}

/// Pins the first of the two that is static.
inline void PinStaticSide(TUMB_Object* a, TUMB_Object* b) {
    if (a->IsStatic() || b->IsStatic())
        Pin(a->IsStatic() ? a : b);
}

} // namespace TUMB_Detail
