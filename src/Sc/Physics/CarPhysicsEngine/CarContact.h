#pragma once

#include "TUMB/Base3D.h"

namespace ZanLib {

class BWheel;

/// A point of a car that is tested against the ground.
struct CarContact {
    /// The grip of a ground whose friction is 1.
    static constexpr double kFullGrip = 0.018;

    BVector point;           ///< In the world.
    BWheel* wheel = nullptr; ///< Null for a corner of the body.
    double probeSpeed = 0;   ///< How fast the body moves there.

    // The ground's answer.
    bool inContact = false;
    BVector normal; ///< Out of the ground.
    double depth = 0;
    double grip = 0;
    double surfaceFriction = 0; ///< As the material has it. The body bounces by it.

    [[nodiscard]] bool IsWheel() const { return wheel != nullptr; }
};

} // namespace ZanLib
