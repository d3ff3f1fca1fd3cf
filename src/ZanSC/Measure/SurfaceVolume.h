#pragma once

// Cut and fill between two triangulated surfaces.
//
// Both surfaces are split along the lines where they cross, along each other's outline and along the border, so that
// every piece lies wholly above, below or level with the other surface. Each piece is then classified at its centroid,
// and prism volumes (down to z = 0 of the shifted coordinates) and plan areas are summed per class. Results go into a
// `ResultTable` under the keys "TIN1..." (surface 1, the existing terrain) and "TIN2..." (surface 2, the new one), with
// "DIG", "FILL" and "VOL_DIF" derived from them. Main thread only; the progress window may cancel.

#include "GeomEnts/LineArray.h"
#include "GeomEnts/PolyLine.h"
#include "ZanSC/Measure/ResultTable.h"

#include <string_view>

namespace ZanLib {

class Surface;

/// Splits `surface` along `lines`; replaced triangles stay in the array, inactive. A cancel in the progress window ends
/// the splitting early, keeping the splits made.
void DivideTrianglesOnLines(Surface& surface, const LineArray& lines);

/// The same, with the point index that keeps the new points from being searched for among all points.
void Triangulate(Surface& surface, const LineArray& lines);

/// Sums the volume and areas of `surface`, and those of its triangles inside `border` (if given) and over `other` by
/// class, under `prefix`. False, writing nothing, when the user cancels.
bool VolumeBetweenOne(const Surface& surface, ResultTable& table, std::string_view prefix, Surface& other,
                      const PolyLine* border);

/// `a` / `b`; 1 when both are under 0.0001 in size, the largest double when only `b` is.
double AreaRatio(const ResultTable& table, std::string_view a, std::string_view b);

/// Averages the volumes of class `kind` ("INB", "LAL", "LBL", "LSL") over the areas of both surfaces, unless `ratio`
/// lies outside 0.95 to 1.05, which it reports as a mismatch. Writes its lines to standard output.
void AdjustVolumeByAreaRatio(ResultTable& table, std::string_view kind, double ratio, std::string_view label);

/// Measures `surface1` against `surface2` within `border` (none: everywhere). Both surfaces are shifted and split, and
/// the border closed and shifted: pass copies where the originals are needed again. Throws `ZanExpActionCancelled`
/// when the user cancels.
bool VolumeBetween(Surface& surface1, ResultTable& table, Surface& surface2, PolyLine* border);

} // namespace ZanLib
