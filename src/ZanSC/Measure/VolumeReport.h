#pragma once

// The volume command without its window: two surfaces chosen by group (or a level plane for the second), measured
// against each other, optionally with the dig area above a depth, and a report made from a template.

#include "GeomEnts/PolyLine.h"
#include "ZanSC/Measure/ResultTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

class SCFile;
class Surface;

struct TinVolumeRequest {
    std::string upperNames; ///< Group names of surface 1, separated by ",".
    std::string lowerNames; ///< Group names of surface 2, unless `levelPlane`.
    bool levelPlane = false;
    double planeHeight = 0; ///< A world height: the model's origin is taken off it.
    bool digArea = false;
    double digDepth = 1.0;
};

struct TinVolumeResult {
    ResultTable table;
    std::string upperName;
    std::string lowerName;
    std::vector<std::string> errors; ///< For "Error" boxes; the figures are computed all the same.
};

/// Measures as `request` says, within `border` (fewer than 3 points: everywhere). Adds the outlines of both surfaces
/// to the measurement lines. Throws `ZanExpActionCancelled` when the user cancels.
[[nodiscard]] TinVolumeResult CalculateTinVolume(const SCFile& model, const TinVolumeRequest& request,
                                                 const PolyLine& border);

/// The plan area where `upper` lies above `lower` by at most `depth`, and in `volume` the volume between them there.
/// `main` is the table of the same surfaces measured without the depth.
double CalculateDigArea(Surface upper, Surface lower, double depth, const ResultTable& main, const PolyLine* border,
                        double& volume);

/// The report of a volume measurement when the user has written no template of his own.
[[nodiscard]] std::string_view DefaultVolumeTemplate();

/// Fills "#KEY#" (eight decimals) and "#KEY%.2f#" with the figures of `table`, and "#TIN_ULNAME#" and "#TIN_LLNAME#"
/// with the names of the two surfaces. Unknown tags stay. An empty template stands for the default one.
[[nodiscard]] std::string ExpandTags(std::string_view text, const ResultTable& table, std::string_view upperName,
                                     std::string_view lowerName);

} // namespace ZanLib
