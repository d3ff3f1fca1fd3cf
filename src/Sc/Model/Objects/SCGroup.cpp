/*
 * Keeps a group's display flags and colour, walks the tree of groups below it, and reads and
 * writes the same data as a settings record. The tree methods follow subgroup indices into the
 * block they are given, so those indices must be valid and free of cycles, or the recursion does
 * not end. In a settings store the records form a flat list, where a group's id is its position.
 */
#include "Sc/Model/Objects/SCGroup.h"

#include "Config/Escapes.h"
#include "Sc/Model/SCBlock.h"
#include "Sc/Model/Seams/SceneContext.h"

#include <algorithm>
#include <ostream>

namespace ZanLib {
namespace {

// In the order of the texts that GetValues fills; the constructor pairs them by index.
constexpr const char* kKeys[] = {"name", "visible", "hilighted", "hilight_color"};

SCGroup& GroupRecord(const Config& store, int section, int index) {
    return static_cast<SCGroup&>(store.Record(section, index));
}

} // namespace

String GetLastPathPart(std::string_view path) {
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole text is returned.
    return String(path.substr(path.rfind('/') + 1));
}

SCGroup::SCGroup() : Base("Groups.htm") {
    for (size_t i = 0; i < m_texts.size(); ++i)
        DefineKey(kKeys[i], m_texts[i]);
}

SCGroup::SCGroup(std::string_view name, uint16_t id) : SCGroup() {
    SetName(name);
    groupId = id;
}

SCGroup::SCGroup(const Array<String>& fields) : SCGroup() {
    FindField("name", name, fields);
    SetVisible(HasFlag("visible", fields));
    SetHighlighted(HasFlag("hilighted", fields));
    if (String color; FindField("hilight_color", color, fields))
        highlightColor = ColorFromString(color);
}

// Starts from the default constructor so that the keys are bound to this object's own texts, not
// to those of the source.
SCGroup::SCGroup(const SCGroup& source) : SCGroup() {
    SCObject::operator=(source);
    flags = source.flags;
    name = source.name;
    nameStoredWithZero = source.nameStoredWithZero;
    highlightColor = source.highlightColor;
    parent = source.parent;
}

String SCGroup::GetParentPath(std::string_view name) {
    // "Roads/Lines/Centre" gives "Roads/Lines/"; a name without a slash gives an empty path.
    return String(name.substr(0, name.rfind('/') + 1));
}

void SCGroup::SetFlag(uint32_t flag, bool on, const SCBlock* groups) {
    flags = on ? flags | flag : flags & ~flag;
    if (groups)
        for (uint32_t index : subgroups)
            ObjectRange<SCGroup>(*groups)[index].SetFlag(flag, on, groups);
}

bool SCGroup::IsShown() const {
    const SceneContext& scene = SceneContext::Current();
    if (groupId == 0 || !scene.hasView)
        return true;
    const std::vector<bool>* enabled = scene.enabledGroups;
    // A group beyond the end of the viewport's list counts as enabled, but its own visible flag
    // must still be set.
    return IsVisible() && (!enabled || groupId >= enabled->size() || (*enabled)[groupId]);
}

bool SCGroup::IsAncestorOf(const SCGroup& group, const SCBlock& groups) const {
    return std::ranges::any_of(subgroups, [&](uint32_t index) {
        const SCGroup& subgroup = ObjectRange<SCGroup>(groups)[index];
        return &subgroup == &group || subgroup.IsAncestorOf(group, groups);
    });
}

void SCGroup::CollectSubgroups(std::vector<uint32_t>& indices, const SCBlock& groups) const {
    for (uint32_t index : subgroups) {
        indices.push_back(index);
        ObjectRange<SCGroup>(groups)[index].CollectSubgroups(indices, groups);
    }
}

int SCGroup::GetGroupsSection(const Config& store) {
    return store.FindSectionByHeader("[groups]");
}

SCGroup* SCGroup::FindGroupRecord(const Config& store, std::string_view name) {
    const int section = GetGroupsSection(store);
    // The exact pass covers all records before case is ignored, so "roads" finds its own record
    // even when "Roads" comes earlier.
    for (Case letterCase : {Case::Sensitive, Case::Ignore})
        for (int i = 0; section >= 0 && i < store.RecordCount(section); ++i)
            if (SCGroup& group = GroupRecord(store, section, i); group.name.Equals(name, letterCase))
                return &group;
    return nullptr;
}

uint16_t SCGroup::GetGroupRecordId(Config& store, std::string_view name) {
    const int section = GetGroupsSection(store);
    if (section < 0)
        return 0;
    // Inserting the default group at 0 shifts the records after it, which is why the ids are all
    // renumbered below, before one is returned.
    if (!FindGroupRecord(store, ""))
        store.InsertRecord(section, 0, std::make_unique<SCGroup>());
    if (!FindGroupRecord(store, name))
        store.AddRecord(section, std::make_unique<SCGroup>(name, 0));

    // A record that was read from a file has no id yet.
    for (int i = 0; i < store.RecordCount(section); ++i)
        GroupRecord(store, section, i).groupId = uint16_t(i);
    return name.empty() ? 0 : FindGroupRecord(store, name)->groupId;
}

std::unique_ptr<Config::Base> SCGroup::CreateFromFields(const Array<String>& fields) const {
    return std::make_unique<SCGroup>(fields);
}

std::unique_ptr<Config::Base> SCGroup::Clone() const {
    auto copy = std::make_unique<SCGroup>(*this);
    DoCopy(*copy);
    return copy;
}

const Array<String*>& SCGroup::GetValues(bool forWriting) const {
    // The values point at these strings, so they are assigned in place and the pointers stay
    // valid. For writing, the texts are left as they are.
    if (!forWriting)
        m_texts = {name, IsVisible() ? "yes" : "no", IsHighlighted() ? "yes" : "no",
                   ColorRGBAToString(highlightColor, ',')};
    return m_values;
}

void SCGroup::Write(std::ostream& out) const {
    // The two flags are written as bare keys, and only when set; reading takes a missing key as
    // off.
    out << "name:" << EscapeSettingValue(name) << '\t' << (IsVisible() ? "visible\t" : "")
        << (IsHighlighted() ? "hilighted\t" : "") << "\thilight_color:";
    WriteColor(highlightColor, out);
    out << '\t';
}

} // namespace ZanLib
