#pragma once

#include "GeomEnts/Point3d.h"

#include <cstdint>

namespace ZanLib {

class SCFile;
class SCObject;

/// Whether the segment from `start` to `end` meets the model, and where first. The shapes near the segment are asked
/// first; with `includeSurface` the ground triangles follow, and failing all of them the level plane at the view's
/// ground height. `mode` holds bits of `CollisionMode`. `object` receives null for the plane; `object`, `normal` and
/// `material` may be null. Allocates nothing once the trees stand. Main thread only, and not reentrant.
bool DetectCollision(SCFile& model, const Point3d& start, const Point3d& end, Point3d& hit, bool includeSurface,
                     uint32_t mode, SCObject** object = nullptr, Point3d* normal = nullptr,
                     int32_t* material = nullptr);

} // namespace ZanLib
