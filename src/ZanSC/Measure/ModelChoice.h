#pragma once

// The choice of groups and object types that the measuring commands work on, and the questions that ask for it. The
// questions go through the installed prompts, so this needs no window. Main thread only.

#include "ZanSC/Measure/Clash.h"

#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

class SCFile;

/// The text split at ","; empty parts are dropped unless `keepEmpty`, and nothing is trimmed.
[[nodiscard]] std::vector<std::string> SplitAtCommas(std::string_view text, bool keepEmpty);

/// The ids of the types, in ascending order, that typed names choose: a name is a class name without its "SC", in any
/// letter case. "surface", "triangle" and the translation of "Surface" all name the ground triangles. Only types of
/// which the model holds objects are chosen; names that match nothing are left out.
[[nodiscard]] std::vector<int> TypeIdsByNames(const SCFile& model, const std::vector<std::string>& names);

/// The entries of the type list: one for each type of which the model holds objects, but for points, materials,
/// textures, information, metadata and groups. Each is the class name without "SC", the ground triangles as the
/// translation of "Surface", in lower case.
[[nodiscard]] std::vector<std::string> ObjectTypeEntries(const SCFile& model);

/// Lets the user choose groups from the list, with the entry for the objects without a group first when
/// `withDefault`. Gives the chosen names joined by ","; Cancel gives `current`.
[[nodiscard]] std::string SelectGroupsDialog(const SCFile& model, std::string_view current, bool withDefault);

/// As `SelectGroupsDialog`, for the entries of `ObjectTypeEntries`.
[[nodiscard]] std::string SelectObjectTypesDialog(const SCFile& model, std::string_view current);

/// What a clash run was asked to do.
struct ClashRequest {
    ClashSelection first;
    ClashSelection second;
    double clearance = 0;
    bool onlySelectedGroups = false;
};

/// Asks for the two selections and the clearance in the "Clash Detection" dialog. Without `show` both selections take
/// everything and the clearance is 0. False after Cancel.
bool AskClashRequest(const SCFile& model, bool show, ClashRequest& request);

/// Hides every group, then shows the groups that the two selections name, with the groups below them.
void ShowOnlySelectedGroups(SCFile& model, const ClashRequest& request);

} // namespace ZanLib
