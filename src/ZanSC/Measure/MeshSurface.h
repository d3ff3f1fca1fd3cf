#pragma once

// Surfaces made from a model's ground triangles, and the choice of groups by name.

#include <atomic>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

class SCFile;
class SCTriangle;
class Surface;

/// Group ids; empty takes every group.
using GroupIdSet = std::set<uint16_t>;

/// Set by the Stop button of a clash run, which clears it when it starts and when it ends; surface builders stop early
/// while it is set.
std::atomic<bool>& ClashStopFlag();

/// The names split at ",", with blanks round each name dropped and empty names left out.
[[nodiscard]] std::vector<std::string> SplitNames(std::string_view text);

/// The ids of the groups that a name selects: the group of that name in any letter case, and every group below it.
/// Names that match nothing select every group (an empty set).
[[nodiscard]] GroupIdSet GroupIdsByNames(const SCFile& model, const std::vector<std::string>& names);

/// As `GroupIdsByNames`, but for choosing a surface: "<Default>", or the group choice's entry for it in the current
/// language, names the objects without a group, and names that match nothing select nothing, which `matched` tells.
[[nodiscard]] GroupIdSet SurfaceGroupsByNames(const SCFile& model, const std::vector<std::string>& names,
                                              bool& matched);

/// The text that stands for the objects without a group.
inline constexpr std::string_view kDefaultGroupName = "<Default>";

/// The group choice's entry for the objects without a group: "Default" in the current language, in angle brackets.
[[nodiscard]] std::string DefaultGroupEntry();

/// Fills the empty `surface` from the ground triangles that are not hidden and lie in `groups`, with their material
/// index as the attribute. `lastTriangle` receives the last triangle taken; `seedIndex`, the index in the surface of
/// `seed`'s triangle (-1 when it is not taken).
void MakeSurfaceFromMesh(const SCFile& model, Surface& surface, const GroupIdSet& groups,
                         const SCTriangle** lastTriangle = nullptr, const SCTriangle* seed = nullptr,
                         int* seedIndex = nullptr);

/// Adds the geometry that the objects in `groups` (all when empty) generate, for the types in `types` (all when empty)
/// but for points, materials, textures, information, metadata and groups, type by type. Hidden objects count too.
void AddSelectionGeometryToSurface(const SCFile& model, const GroupIdSet& groups, const std::set<int>& types,
                                   Surface& surface);

} // namespace ZanLib
