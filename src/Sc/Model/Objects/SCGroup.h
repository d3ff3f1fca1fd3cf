#pragma once

#include "Config/ConfigBase.h"
#include "Sc/Model/Color.h"
#include "Sc/Model/SCObject.h"

#include <vector>

namespace ZanLib {

class SCBlock;

namespace GroupFlag {
enum : uint32_t {
    Visible = 0x1,
    Highlighted = 0x2,
};
}

/// The text after the last "/".
[[nodiscard]] String GetLastPathPart(std::string_view path);

/// Shows, hides and highlights the objects that name it. Its `groupId` is its own index. The names, such as
/// "Roads/Lines/Centre", arrange the groups in a tree. It is also a record of a settings store's "[groups]".
class SCGroup final : public SCObject, public Config::Base {
public:
    static constexpr int kTypeId = TypeId::Group;

    SCGroup();
    SCGroup(std::string_view name, uint16_t id);
    /// From the fields of a line of settings.
    explicit SCGroup(const Array<String>& fields);
    /// The copy has no subgroups.
    SCGroup(const SCGroup& source);

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }

    /// The name, which a file then stores with its closing zero.
    void SetName(std::string_view newName) {
        name = String(newName);
        nameStoredWithZero = true;
    }
    [[nodiscard]] String GetLeafName() const { return GetLastPathPart(name); }
    /// Up to and with the last "/".
    [[nodiscard]] static String GetParentPath(std::string_view name);

    using SCObject::IsHighlighted;
    using SCObject::IsVisible;
    [[nodiscard]] bool IsVisible() const { return flags & GroupFlag::Visible; }
    [[nodiscard]] bool IsHighlighted() const { return flags & GroupFlag::Highlighted; }

    /// Given the block of groups, these change all groups below this one too.
    void SetVisible(bool on, const SCBlock* groups = nullptr) { SetFlag(GroupFlag::Visible, on, groups); }
    void SetHighlighted(bool on, const SCBlock* groups = nullptr) { SetFlag(GroupFlag::Highlighted, on, groups); }

    /// Whether the current viewport shows the group's objects.
    [[nodiscard]] bool IsShown() const;

    [[nodiscard]] bool IsAncestorOf(const SCGroup& group, const SCBlock& groups) const;

    /// Appends the indices of all groups below this one, each followed by those below it.
    void CollectSubgroups(std::vector<uint32_t>& indices, const SCBlock& groups) const;

    // The groups of a settings store

    /// The index of its "[groups]" section, or -1.
    [[nodiscard]] static int GetGroupsSection(const Config& store);
    /// As `SCFile::FindGroup`.
    [[nodiscard]] static SCGroup* FindGroupRecord(const Config& store, std::string_view name);
    /// Adds the record if it is missing, and before it the default group. 0 for the empty name.
    static uint16_t GetGroupRecordId(Config& store, std::string_view name);

    // As a record

    [[nodiscard]] std::unique_ptr<Base> CreateFromFields(const Array<String>& fields) const override;
    [[nodiscard]] std::unique_ptr<Base> Clone() const override;
    [[nodiscard]] const char* GetName() const override { return "Groups"; }
    [[nodiscard]] const char* GetDisplayName() const override { return GetClassName(); }
    [[nodiscard]] const char* GetHeader() const override { return "[groups]"; }
    [[nodiscard]] bool IsHiddenInEditor() const override { return true; }
    [[nodiscard]] const Array<String*>& GetValues(bool forWriting) const override;
    void Write(std::ostream& out) const override;

    uint32_t flags = GroupFlag::Visible;
    String name;
    /// Whether the file stores the name with a closing zero. A name that was set has one; other writers may store
    /// one without, which reading keeps, so that the record keeps its size.
    bool nameStoredWithZero = true;
    ColorBytes highlightColor = {255, 0, 0, 0};
    uint32_t parent = 0;             ///< 0 at the top.
    std::vector<uint32_t> subgroups; ///< Those directly below. Group 0 lists none.

private:
    void SetFlag(uint32_t flag, bool on, const SCBlock* groups);

    mutable std::array<String, 4> m_texts;
};

} // namespace ZanLib
