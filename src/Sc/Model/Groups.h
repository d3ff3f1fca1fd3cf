#pragma once

#include "DataStruct/StringHash.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/SCBlock.h"

// Edits a block of groups: a model's own, or a copy that a dialog works on. `names` maps each group's name to its
// index. With `keepTree` the parents and subgroups are left for a later `BuildGroupTree`.

namespace ZanLib {

using GroupNames = StringHash<uint32_t>;

/// Links each group to the first one that is named as the text before its last "/".
void BuildGroupTree(const SCBlock& groups);

/// Fills `names` afresh.
void IndexGroupNames(const SCBlock& groups, GroupNames& names);

/// Deletes the group and all below it. **Later groups move down, and no id changes**, neither theirs nor that of any
/// object: on a model, the caller renumbers them.
void DeleteGroup(SCGroup& group, SCBlock& groups, GroupNames* names, bool keepTree);

/// The subgroups follow.
void RenameGroup(SCGroup& group, std::string_view newName, const SCBlock& groups, GroupNames& names, bool keepTree);

/// Puts the group below `newParent`, or at the top without one. False, changing nothing, when it is there already,
/// when the name is taken, or when it would come to lie below itself.
bool MoveGroup(SCGroup& group, const SCGroup* newParent, const SCBlock& groups, GroupNames& names, bool keepTree);

} // namespace ZanLib
