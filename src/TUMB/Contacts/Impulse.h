#pragma once

#include "TUMB/Base3D/Vector.h"

namespace TUMB_Base3D {

/// The direction in which a contact slides.
struct BSliding {
    BVector tangent; ///< A unit vector if `slides`, else next to nothing.
    bool slides;
};

inline BSliding FindSliding(const BVector& relativeVelocity, const BVector& normal) {
    constexpr double kSlowestSlide = 1e-6;
    const BVector across = relativeVelocity - normal * Dot(normal, relativeVelocity);
    const bool slides = across.Length() > kSlowestSlide;
    return {slides ? across.Normalized() : across, slides};
}

/// The impulse along the unit `direction` that takes `share` of the relative velocity along it away.
/// `compliance` is the velocity that a unit impulse gives; without any, nothing can be done.
inline BVector ImpulseAlong(const BVector& direction, const BVector& relativeVelocity, double share,
                            double compliance) {
    return compliance == 0 ? BVector() : direction * (-share * Dot(direction, relativeVelocity) / compliance);
}

} // namespace TUMB_Base3D
