#pragma once

// The quantities of the objects inside a border: pieces, lengths, areas, floor areas and volumes by object type and
// material, as a text to read and a table to open in a spreadsheet.

#include "GeomEnts/PolyLine.h"
#include "ZanSC/Measure/MeshSurface.h"

#include <set>
#include <string>

namespace ZanLib {

class SCFile;

struct QuantityReport {
    std::string display;
    std::string table; ///< Fields separated by ";".
};

/// Counts the shown objects that lie at least partly inside `border`, closed (fewer than 3 points: the model's
/// bounding rectangle) whose group and type the sets take (empty: every one). Objects of unknown material count under
/// the first.
[[nodiscard]] QuantityReport CalculateQuantities(SCFile& model, const PolyLine& border, const GroupIdSet& groups,
                                                 const std::set<int>& types);

/// The plural label of a type's objects, as the report lists them: "Buildings", "Meshes", "Surfaces".
[[nodiscard]] std::string QuantityLabel(std::string_view className);

} // namespace ZanLib
