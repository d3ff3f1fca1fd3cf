#pragma once

#include "GeomEnts/Contact.h"
#include "GeomEnts/Point3d.h"

namespace ZanLib {

/// A circle in plan.
struct Circle2D {
    Point3d centre;
    double radius = 0;

    /// With `rim`, a point just outside (its squared distance within `kTolerance`) is `OnBoundary`.
    [[nodiscard]] Containment Contains(const Point3d& point, bool rim = false) const {
        const double excess = SquaredDistance2D(centre, point) - radius * radius;
        if (excess < 0)
            return Containment::Inside;
        return rim && excess < kTolerance ? Containment::OnBoundary : Containment::Outside;
    }
};

} // namespace ZanLib
