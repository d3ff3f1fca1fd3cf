#pragma once

#include "GeomEnts/BoundingBox.h"
#include "Sc/Model/Objects/Placement.h"

#include <cstdint>

namespace ZanLib {

class SCFile;
class SCMesh;
class View;

/// The box of the mesh's own points, as `pose` moves them into the model.
[[nodiscard]] BoundingBox PlacedMeshBox(const SCMesh& mesh, const Placement& pose);

/// The point of the mesh's own frame where `pose` puts it.
[[nodiscard]] Point3d PlaceMeshPoint(const Point3d& point, const Placement& pose);

/// The mesh that a reference shows, or null if it names none, or another reference.
[[nodiscard]] SCMesh* ReferencedMesh(const SCMesh& mesh, SCFile& model);

/// Whether the mesh has been compiled.
[[nodiscard]] bool HasMeshList(const SCMesh& mesh);

/// Compiles the mesh's own list if it has none, so that it never happens while another list is being recorded.
void EnsureMeshList(View& view, SCMesh& mesh, SCFile& model);

/// With the view's `geometryChanged` the mesh is compiled and not drawn; otherwise it is drawn from its list when its
/// box is in view. A reference draws the mesh it shows, in its own pose. `placement`, which may be null, stands in
/// for the mesh's own pose, and may give the group it is highlighted as and a nearer cut-off. Gives the triangles
/// drawn or compiled.
uint32_t BuildMeshDisplayList(View& view, SCMesh& mesh, SCFile& model, const Placement* placement = nullptr,
                              const SCMesh* referencing = nullptr);

} // namespace ZanLib
