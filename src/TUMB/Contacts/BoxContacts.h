#pragma once

#include "TUMB/Contacts/Primitives.h"

#include <optional>

namespace TUMB_Base3D {

/// Whether no axis separates the boxes. Boxes that touch overlap.
[[nodiscard]] bool BoxesOverlap(const BOrientedBox& a, const BOrientedBox& b);

/// The contact on the axis of least penetration, with the normal from `b` towards `a`.
/// Boxes whose x axes are parallel get a token contact of depth 0.0001 instead, unless another is shallower still.
[[nodiscard]] std::optional<BContact> BoxBoxContact(const BOrientedBox& a, const BOrientedBox& b);

/// The contact on the box's surface, with the normal from the ball towards the box.
[[nodiscard]] std::optional<BContact> BoxSphereContact(const BOrientedBox& box, const BBall& ball);

} // namespace TUMB_Base3D
