#pragma once

#include <cstdint>

namespace ZanLib {

class SCFence;
class SCFile;
class SCPipe;
class View;
struct ListCache;

/// Record the shape into its list, and give the list the box of what it draws, once. Never while a list is open.
void CompileFence(View& view, SCFence& fence, SCFile& model, ListCache& cache);
void CompilePipe(View& view, SCPipe& pipe, SCFile& model, ListCache& cache);

/// The triangles that a pipe's tube takes, roughly, for the frame's counts.
[[nodiscard]] uint32_t PipeTriangleEstimate(const SCPipe& pipe);

} // namespace ZanLib
