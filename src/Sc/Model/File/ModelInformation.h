#pragma once

#include "DataStruct/StringBase.h"
#include "GeomEnts/Point3d.h"

#include <cstdint>

namespace ZanLib {

class SCFile;
class SCInfo;
class SCObject;

/// What the view counts of the model it draws, for the model information.
struct DrawnFigures {
    uint32_t groundAreas = 0; ///< Level-of-detail areas of the ground.
    uint32_t buildingPolygons = 0;
    uint32_t fenceQuads = 0;
    uint32_t meshTriangles = 0;
    uint32_t pipePolygons = 0;
    uint32_t textPolygons = 0;
    uint32_t totalPolygons = 0;
};

/// A summary of the whole model: its file, metadata, version, extents, and for each kind of object the counts and
/// the use of materials.
[[nodiscard]] String GetModelInformation(SCFile& model, const DrawnFigures& drawn);

/// The text about one picked object. A negative `material` stands for the object's own; `camera` and `picked` are
/// model coordinates.
[[nodiscard]] String GetObjectInformation(const SCFile& model, const SCInfo* info, const SCObject& object,
                                          int32_t material, const Point3d& camera, const Point3d& picked);

} // namespace ZanLib
