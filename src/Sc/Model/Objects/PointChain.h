#pragma once

#include <cstdint>
#include <span>

namespace ZanLib {

class PolyLine;
class SCFile;

/// The positions of the model's points that `indices` name, in order. An index that names no point is left out.
[[nodiscard]] PolyLine PointChain(std::span<const uint32_t> indices, const SCFile& model);

} // namespace ZanLib
