#pragma once

#include <cstdint>

namespace ZanLib {

class SCBuilding;
class SCFence;
class SCFile;
class SCPipe;
class View;
struct ListCache;

/// Record the shape into its list, and give the list the box of what it draws, once. Never while a list is open.
void CompileFence(View& view, SCFence& fence, SCFile& model, ListCache& cache);
/// Gives the triangles drawn, or handed to the sorter.
uint32_t CompileBuilding(View& view, SCBuilding& building, SCFile& model, ListCache& cache);
void CompilePipe(View& view, SCPipe& pipe, SCFile& model, ListCache& cache);

/// Off in wireframe and while the camera stands in the building's box, so that its walls are seen from inside.
void SetBuildingFaceCulling(const View& view, const ListCache& cache);

/// The triangles that a compiled building draws, for the frame's counts.
[[nodiscard]] uint32_t BuildingTriangleEstimate(const SCBuilding& building);

/// The triangles that a pipe's tube takes, roughly, for the frame's counts.
[[nodiscard]] uint32_t PipeTriangleEstimate(const SCPipe& pipe);

} // namespace ZanLib
