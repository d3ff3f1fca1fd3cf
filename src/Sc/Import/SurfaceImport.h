#pragma once

#include "GeomEnts/Point3d.h"

namespace ZanLib {

class SCFile;
class Surface;

/// Adds the active triangles of `surface` to the model's ground, with one model point for each distinct place that
/// they use (within 2e-8 m), after the points that the model has. Points are moved by `offset` first when given.
/// A triangle that names a point outside the surface is left out. The trees, bounds, point lists and normals are
/// the caller's business.
void AddSurfaceToModel(SCFile& model, const Surface& surface, const Point3d* offset);

/// The order in which duplicates are found: x, then y, then z, each with the tolerance.
[[nodiscard]] int ComparePointsByCoordinates(const Point3d& a, const Point3d& b);

} // namespace ZanLib
