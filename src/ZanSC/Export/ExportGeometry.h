#pragma once

#include "DataStruct/StringBase.h"
#include "GeomEnts/Point3d.h"

#include <string_view>

namespace ZanLib {

class ObjectFilter;
class SCFile;
class Surface;
class Triangle;

/// Gathers what a geometry export writes into one surface: the model's ground triangles and the triangles that the
/// other objects generate, as far as `filter` takes them. Every point carries one texture coordinate, so a point that
/// triangles of different materials share is copied. Ground triangles face upwards and come first, ordered by group,
/// information record and owner; the generated triangles follow in object order. The surface's triangles carry their
/// owner's type << 24 | index in `attribute`.
///
/// The frame: with `ExportOptions::center` the geometry stays model-local and `origin` (which must be given) and the
/// options' `origin` become the model origin. Otherwise the geometry moves to world coordinates less `origin`, or to
/// world coordinates without one. The model-file format ("sc", "SC File") gathers nothing. False with `error` set
/// when gathering throws; `out` is then empty.
bool PrepareGeometry(std::string_view formatKey, Surface& out, const ObjectFilter& filter, Point3d* origin,
                     String* error);

/// The order of the ground triangles: by group, then information record, then owner.
[[nodiscard]] int CompareExportTriangles(const Triangle& a, const Triangle& b);

} // namespace ZanLib
