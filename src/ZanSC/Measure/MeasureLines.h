#pragma once

// The lines that the measuring commands leave over the view, which its overlays draw in every frame. Plain data,
// main thread only.

#include "GeomEnts/LineArray.h"

#include <cstdint>
#include <vector>

namespace ZanLib {

namespace MeasureColour {
inline constexpr uint32_t kRed = 0x0000FF;    ///< 0xBBGGRR: the outline of the first surface.
inline constexpr uint32_t kGreen = 0x00FF00;  ///< The outline of the second surface, and borders.
inline constexpr uint32_t kYellow = 0x00FFFF; ///< The edges of a measured region.
} // namespace MeasureColour

struct MeasureLineList {
    LineArray lines;
    std::vector<uint32_t> colours; ///< One for each line.
};

/// The program's one list.
[[nodiscard]] MeasureLineList& MeasureLines();
void ClearMeasureLines();
void AddMeasureLine(const Line& line, uint32_t colour);
void AddMeasureLines(const Array<Line>& lines, uint32_t colour, bool clearFirst);

} // namespace ZanLib
