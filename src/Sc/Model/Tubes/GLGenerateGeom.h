#pragma once

#include "GeomEnts/BoundingBox.h"
#include "Sc/Model/Tubes/GLEntryTable.h"

namespace ZanLib {

class Surface;

/// Records OpenGL calls as data, without OpenGL. Its tables keep the matrix stacks and turn vertices into a box or a
/// surface. One recording at a time, on the main thread.
namespace GLGenerateGeom {

/// Ends any recording and empties the box.
void ResetBounds();

/// Makes `table` grow the box by every vertex.
void InitBoundsTable(GLEntryTable& table);

[[nodiscard]] const BoundingBox& GetBounds();

/// Makes `table` append triangle strips and line strips to `surface`, until `EndSurface`. Other primitives are dropped.
/// If the surface keeps texture coordinates, each point gets the latest one.
void InitSurfaceTable(GLEntryTable& table, Surface& surface);

void EndSurface();

/// Logs what the recording left undone and empties the stacks.
void End();

} // namespace GLGenerateGeom
} // namespace ZanLib
