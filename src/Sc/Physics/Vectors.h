#pragma once

// Between the physics library's vectors and the program's points.

#include "GeomEnts/Point3d.h"
#include "TUMB/Base3D.h"

namespace ZanLib {

[[nodiscard]] constexpr Point3d ToPoint(const BVector& vector) {
    return {vector.x, vector.y, vector.z};
}

[[nodiscard]] constexpr BVector ToVector(const Point3d& point) {
    return {point.x, point.y, point.z};
}

[[nodiscard]] constexpr BVector InPlan(const BVector& vector) {
    return {vector.x, vector.y, 0};
}

} // namespace ZanLib
