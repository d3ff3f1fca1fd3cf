/*
 * Maintains the tree of groups, whose names are paths separated by slashes, and the index from
 * name to position. Parent and subgroup links are positions in the group block and can be derived
 * again from the names, so adding, deleting, renaming and moving must keep names, links and index
 * in step. `SCFile::GetGroupIdByPath` creates what a path lacks, while `MoveGroup` and
 * `RenameGroup` call each other to carry a new name down a subtree. Deleting does not touch the
 * group ids; `SCFile::RebuildGroupIndex` makes them equal the positions again.
 */
#include "Sc/Model/Groups.h"

#include "Sc/Model/SCFile.h"
#include "Sc/Model/SourceFiles.h"

#include <algorithm>
#include <unordered_map>

namespace ZanLib {
namespace {

// As many groups as a 16-bit id can tell apart.
constexpr uint32_t kMaxGroupCount = 0x10000;

void DestroyGroup(SCGroup* group) {
    // The source files keep plain pointers to the groups, which would dangle after the delete.
    for (const auto& file : SCSourceFileList::Default().files)
        if (const int place = file->groups.FindEqual(group); place >= 0)
            file->groups.RemoveAt(place);
    delete group;
}

/// Makes the links of the tree follow a removal of the groups at the ascending indices `gone`.
void CloseGaps(const SCBlock& groups, const std::vector<uint32_t>& gone) {
    // Each index drops by the number of removed ones below it: with 2 and 5 gone, 6 becomes 4, 3
    // becomes 2 and 1 stays.
    const auto moveDown = [&](uint32_t& index) { index -= std::ranges::lower_bound(gone, index) - gone.begin(); };
    for (SCGroup& group : ObjectRange<SCGroup>(groups)) {
        std::erase_if(group.subgroups, [&](uint32_t index) { return std::ranges::binary_search(gone, index); });
        std::ranges::for_each(group.subgroups, moveDown);
        moveDown(group.parent);
    }
}

SCGroup& AddGroup(SCFile& model, std::string_view name, SCGroup* parent) {
    SCGroup& group = model.Add<SCGroup>(name, uint16_t(model.Count<SCGroup>()));
    model.groupIndexByName.Set(group.name, group.groupId);
    if (parent) {
        group.parent = parent->groupId;
        parent->subgroups.push_back(group.groupId);
    }
    return group;
}

/// A group that two files use belongs to neither.
void NoteUseByCurrentFile(SCGroup& group) {
    CModelInfo* file = SCObject::GetCurrentSourceFile();
    if (!file)
        return;
    file->groups.AddUnique(&group);
    if (group.sourceFile != file)
        group.sourceFile = nullptr;
}

} // namespace

void BuildGroupTree(const SCBlock& block) {
    const ObjectRange<SCGroup> groups(block);
    // The keys are views into the groups' names, so no name may change while the map is in use. Of
    // groups with equal names, the first is the one found as a parent.
    std::unordered_map<std::string_view, uint32_t> firstNamed;
    for (uint32_t i = 0; i < groups.size(); ++i) {
        groups[i].parent = 0;
        groups[i].subgroups.clear();
        firstNamed.emplace(groups[i].name.View(), i);
    }
    // Group 0 is skipped because parent 0 also stands for having none. "a/b/c" looks for "a/b"; if
    // that is absent, the group keeps parent 0 and is listed nowhere as a subgroup.
    for (uint32_t i = 1; i < groups.size(); ++i) {
        const std::string_view name = groups[i].name;
        const size_t slash = name.rfind('/');
        if (slash == std::string_view::npos)
            continue;
        if (const auto parent = firstNamed.find(name.substr(0, slash)); parent != firstNamed.end()) {
            groups[i].parent = parent->second;
            groups[parent->second].subgroups.push_back(i);
        }
    }
}

void IndexGroupNames(const SCBlock& groups, GroupNames& names) {
    names = {};
    uint32_t index = 0;
    for (const SCGroup& group : ObjectRange<SCGroup>(groups))
        names.Set(group.name, index++);
}

void DeleteGroup(SCGroup& group, SCBlock& groups, GroupNames* names, bool keepTree) {
    const int place = groups.FindEqual(&group);
    if (place < 0)
        return;
    std::vector<uint32_t> gone = {uint32_t(place)};
    group.CollectSubgroups(gone, groups);
    std::ranges::sort(gone);
    // From the back, so that each removal leaves the indices still to come valid. `group` itself
    // is destroyed here and must not be used afterwards.
    for (auto index = gone.rbegin(); index != gone.rend(); ++index) {
        DestroyGroup(static_cast<SCGroup*>(groups[*index]));
        groups.RemoveAt(int(*index));
    }
    CloseGaps(groups, gone);
    if (names)
        IndexGroupNames(groups, *names);
    if (!keepTree)
        BuildGroupTree(groups);
}

void RenameGroup(SCGroup& group, std::string_view newName, const SCBlock& groups, GroupNames& names, bool keepTree) {
    const String oldName = std::exchange(group.name, String(newName));
    if (uint32_t index = 0; names.Lookup(oldName, index)) {
        names.Remove(oldName);
        names.Set(group.name, index);
    }
    // Renaming "a" to "x" turns "a/b" into "x/b", and so on downwards. The nested calls must keep
    // the tree, since rebuilding it would clear the subgroup list being walked; the outermost call
    // rebuilds it once at the end.
    for (uint32_t index : group.subgroups)
        MoveGroup(ObjectRange<SCGroup>(groups)[index], &group, groups, names, true);
    if (!keepTree)
        BuildGroupTree(groups);
}

bool MoveGroup(SCGroup& group, const SCGroup* newParent, const SCBlock& groups, GroupNames& names, bool keepTree) {
    // A group cannot go below itself or one of its descendants, which would close a loop in the
    // tree.
    if (newParent && (newParent->name == group.name || group.IsAncestorOf(*newParent, groups)))
        return false;
    const String newName = newParent ? newParent->name + '/' + group.GetLeafName() : group.GetLeafName();
    if (newName == group.name || names.Exists(newName))
        return false;
    RenameGroup(group, newName, groups, names, keepTree);
    return true;
}

SCGroup* SCFile::FindGroup(std::string_view name) {
    const String key(name);
    if (const uint32_t* index = groupIndexByName.Find(key)) {
        // The index entry may be out of date, so it counts only if the group there still has this
        // name. Otherwise it is removed, and the scan below enters the right position.
        if (SCGroup* group = Find<SCGroup>(*index); group && group->name == name)
            return group;
        groupIndexByName.Remove(key);
    }
    SCGroup* similar = nullptr;
    for (uint32_t i = 0; i < Count<SCGroup>(); ++i) {
        SCGroup& group = At<SCGroup>(i);
        if (group.name == name) {
            groupIndexByName.Set(key, i);
            return &group;
        }
        // A match that differs only in case is a fallback: the scan goes on, as an exact match
        // further along wins.
        if (!similar && group.name.Equals(name, Case::Ignore))
            similar = &group;
    }
    return similar;
}

uint16_t SCFile::GetGroupIdByPath(std::string_view path) {
    EnsureDefaultGroup();
    String normalised(path);
    normalised.Replace("\\", "/");

    SCGroup* group = nullptr;
    String prefix;
    for (const String& part : normalised.Split("/")) {
        // The path "a\b" looks up or creates "a", then "a/b". At the group limit the result is 0,
        // though parents made on the way remain.
        prefix = group ? prefix + '/' + part : part;
        SCGroup* found = FindGroup(prefix);
        if (!found && Count<SCGroup>() >= kMaxGroupCount)
            return 0;
        group = found ? found : &AddGroup(*this, prefix, group);
        NoteUseByCurrentFile(*group);
    }
    return group ? group->groupId : 0;
}

void SCFile::EnsureDefaultGroup() {
    if (Count<SCGroup>() == 0)
        AddGroup(*this, "", nullptr);
}

void SCFile::BuildGroupTree() {
    // The qualifier is needed because the member's own name hides the free function.
    ZanLib::BuildGroupTree(blocks[TypeId::Group]);
}

void SCFile::RebuildGroupIndex() {
    IndexGroupNames(blocks[TypeId::Group], groupIndexByName);
    uint16_t id = 0;
    for (SCGroup& group : Objects<SCGroup>())
        group.groupId = id++;
}

const String& SCFile::GetGroupName(uint16_t groupId) const {
    // Gives the returned reference something lasting to refer to when the id is 0 or unknown.
    static const String kNoName;
    const SCGroup* group = groupId != 0 ? Find<SCGroup>(groupId) : nullptr;
    return group ? group->name : kNoName;
}

} // namespace ZanLib
