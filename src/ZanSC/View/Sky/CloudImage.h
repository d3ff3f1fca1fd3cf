#pragma once

#include <cstdint>
#include <vector>

namespace ZanLib {

/// A square picture of clouds that tiles seamlessly: luminance and alpha bytes, row after row. `coverage` is the share
/// of the sky that is cloud (0 to 1); `stretch` above 1 draws the streaks of high cloud along x.
[[nodiscard]] std::vector<std::uint8_t> MakeCloudImage(int size, std::uint32_t seed, double coverage, double stretch);

} // namespace ZanLib
