/*
 * Shows the sections, records and keys of the configuration as items of a tree view, and leads
 * from an item back to its record and key. BuildTree stores each new item's handle in its
 * prototype, record or key slot and notes records and keys in m_treePlaces. The finders look there
 * through FindTreePlace, which checks a hit against the stored handles and re-indexes when they
 * disagree. The stored handles are thus the truth and m_treePlaces is a cache of them. A handle of
 * 0 means that there is no item.
 */
#include "Config/ConfigBase.h"
#include "Config/SettingsTree.h"
#include "General/Translator.h"

#include <algorithm>
#include <unordered_set>

namespace ZanLib {
namespace {

/// Item texts are cut to this many characters.
constexpr size_t kItemTextLength = 512;

String Cut(std::string_view text) {
    return String(text.substr(0, kItemTextLength));
}

using Style = SettingsTreeView::ItemStyle;

/// What the tree showed before a rebuild.
struct TreeState {
    // May be a prototype too, when a section's item was selected.
    const Config::Base* selected = nullptr;
    std::unordered_set<const Config::Base*> expanded;
    SettingsTreeView::ScrollPlace scroll;
};

} // namespace

// Gives "key=value", with the key in angle brackets if the stored value has the read-only mark:
// key "size" shown as "80" becomes "<size>=80". The mark is looked for in the stored value but
// taken off the shown one.
String Config::KeyItemText(const Base& record, int index) const {
    const std::string_view value = record.GetValueAt(index)->View();
    const bool readOnly = Base::IsReadOnly(value);
    const char* key = Tr(record.GetKeyAt(index).CStr());
    const String shown = record.GetValueTextAt(index, *this);
    const std::string text = (readOnly ? "<" + std::string(key) + ">" : std::string(key)) + "=" +
                             std::string(Base::WithoutReadOnlyMark(shown.View()));
    // Cut before the lookup, so Tr gets at most 512 characters of the whole pair.
    return String(Tr(Cut(text).CStr()));
}

// BuildTree leaves out some sections and keys. Without this reset those would keep handles of
// items that are gone.
void Config::ForgetTreeItems() {
    for (Section& section : m_sections) {
        section.prototype->treeItem = 0;
        for (RecordPointer& record : section.records) {
            record->treeItem = 0;
            // The slots are zeroed but not removed, as BuildTree takes their number as a limit.
            std::ranges::fill(record->GetTreeItems(), TreeItem{0});
        }
    }
    m_treePlaces.clear();
}

// The order matters: the old state is read while the old handles are valid, then the handles are
// cleared, the items made anew, and the state put back through the new handles.
void Config::BuildTree(SettingsTreeView& tree) {
    tree.SetUpdatesEnabled(false);

    TreeState state;
    // A selected key gives its record, so after the rebuild the record's item is selected, not the
    // key's.
    state.selected = FindRecordByTreeItem(tree.SelectedItem(), true, nullptr, nullptr, true);
    for (const Section& section : m_sections) {
        if (section.prototype->treeItem && tree.IsExpanded(section.prototype->treeItem))
            state.expanded.insert(section.prototype.get());
        for (const RecordPointer& record : section.records) {
            if (record->treeItem && tree.IsExpanded(record->treeItem))
                state.expanded.insert(record.get());
        }
    }
    state.scroll = tree.GetScrollPlace();

    ForgetTreeItems();
    tree.RemoveAllItems();

    for (int sectionIndex = 0; sectionIndex < SectionCount(); ++sectionIndex) {
        Section& section = m_sections[sectionIndex];
        Base& prototype = *section.prototype;
        // A section of many records is shown even when empty; one of a single record needs that
        // record. Skipped sections keep handle 0.
        if (prototype.IsHiddenInEditor() || (prototype.IsSingleRecord() && section.records.empty()))
            continue;
        prototype.treeItem = tree.AddItem(0, String(Tr(prototype.GetName())), prototype.GetImageIndex(), Style::Bold);

        for (int recordIndex = 0; recordIndex < static_cast<int>(section.records.size()); ++recordIndex) {
            Base& record = *section.records[recordIndex];
            if (prototype.IsSingleRecord()) {
                // The keys hang directly below the section's item, which the record shares. That
                // item gets no entry in m_treePlaces; FindRecordByTreeItem looks for it
                // separately.
                record.treeItem = prototype.treeItem;
            } else {
                record.treeItem =
                    tree.AddItem(prototype.treeItem, Cut(record.GetSummary().View()), record.GetImageIndex(),
                                 record.IsDimmed() ? Style::Greyed : Style::Plain);
                // Key -1 marks the item of the record itself.
                m_treePlaces[record.treeItem] = {sectionIndex, recordIndex, -1};
            }
            std::vector<TreeItem>& keyItems = record.GetTreeItems();
            const Array<String>& keys = record.GetKeys();
            const Array<String*>& values = record.GetValues(false);
            // A key needs a value and a slot for its handle: 5 keys, 4 values and 5 slots give 4
            // items at most.
            const int count =
                static_cast<int>(std::min({size_t(keys.Amount()), size_t(values.Amount()), keyItems.size()}));
            for (int key = 0; key < count; ++key) {
                // The slot of a hidden key stays 0, so slots and keys keep the same numbering.
                if (record.IsKeyHidden(keys[key].View()))
                    continue;
                const Style style = Base::IsReadOnly(values[key]->View()) ? Style::Greyed : Style::Plain;
                keyItems[key] = tree.AddItem(record.treeItem, KeyItemText(record, key), 0, style);
                m_treePlaces[keyItems[key]] = {sectionIndex, recordIndex, key};
            }
        }
    }

    // The records are the same objects as before, so the selection and the expanded items follow them.
    if (state.selected && state.selected->treeItem)
        tree.SelectItem(state.selected->treeItem);
    for (const Section& section : m_sections) {
        if (section.prototype->treeItem)
            tree.SetExpanded(section.prototype->treeItem, state.expanded.contains(section.prototype.get()));
        // The shared item of a single record was already set through its prototype.
        for (const RecordPointer& record : section.records) {
            if (record->treeItem && record->treeItem != section.prototype->treeItem)
                tree.SetExpanded(record->treeItem, state.expanded.contains(record.get()));
        }
    }
    // Comes after selecting and expanding, which can move the view.
    tree.SetScrollPlace(state.scroll);
    tree.SetUpdatesEnabled(true);
}

// The result points into m_treePlaces, so use it before the next rebuild or re-index. Though
// const, the method may refill that index.
const Config::TreePlace* Config::FindTreePlace(TreeItem item) const {
    if (!item)
        return nullptr;
    // A place may be out of date, so its numbers are checked before they are used: {2, 5, -1}
    // fails if section 2 now has 4 records.
    const auto isCurrent = [this, item](const TreePlace& place) {
        if (place.section >= SectionCount() || place.record >= RecordCount(place.section))
            return false;
        Base& record = Record(place.section, place.record);
        if (place.key < 0)
            return record.treeItem == item;
        const std::vector<TreeItem>& keyItems = record.GetTreeItems();
        return place.key < static_cast<int>(keyItems.size()) && keyItems[place.key] == item;
    };
    auto found = m_treePlaces.find(item);
    if (found != m_treePlaces.end() && isCurrent(found->second))
        return &found->second;
    // Records were moved since the tree was built: index them where they are now.
    IndexTreeItems();
    // An item that belongs to no record, such as the header of a section with many records, also
    // gets here and gives null.
    found = m_treePlaces.find(item);
    return found != m_treePlaces.end() && isCurrent(found->second) ? &found->second : nullptr;
}

// Works from the handles in the records alone, without asking the tree. If two slots hold the same
// handle, the first one found keeps it.
void Config::IndexTreeItems() const {
    m_treePlaces.clear();
    for (int section = 0; section < SectionCount(); ++section) {
        const bool single = Prototype(section).IsSingleRecord();
        for (int index = 0; index < RecordCount(section); ++index) {
            Base& record = Record(section, index);
            if (record.treeItem && !single)
                m_treePlaces.try_emplace(record.treeItem, TreePlace{section, index, -1});
            const std::vector<TreeItem>& keyItems = record.GetTreeItems();
            for (int key = 0; key < static_cast<int>(keyItems.size()); ++key) {
                if (keyItems[key])
                    m_treePlaces.try_emplace(keyItems[key], TreePlace{section, index, key});
            }
        }
    }
}

// Looks at single-record sections first, then records and keys, then prototypes. For a prototype
// the section index is set while the record index stays -1, which tells the two apart.
Config::Base* Config::FindRecordByTreeItem(TreeItem item, bool alsoPrototypes, int* recordIndex, int* sectionIndex,
                                           bool alsoKeyItems) const {
    int unusedRecord = -1;
    int unusedSection = -1;
    int& recordOut = recordIndex ? *recordIndex : unusedRecord;
    int& sectionOut = sectionIndex ? *sectionIndex : unusedSection;
    recordOut = sectionOut = -1;
    if (!item)
        return nullptr;

    // The item of a section of one record is that record's too.
    for (int section = 0; section < SectionCount(); ++section) {
        if (Prototype(section).IsSingleRecord() && RecordCount(section) > 0 && Record(section, 0).treeItem == item) {
            recordOut = 0;
            sectionOut = section;
            return &Record(section, 0);
        }
    }
    // A key's item that the caller did not ask for falls through and ends as null.
    if (const TreePlace* place = FindTreePlace(item); place && (place->key < 0 || alsoKeyItems)) {
        recordOut = place->record;
        sectionOut = place->section;
        return &Record(place->section, place->record);
    }
    if (alsoPrototypes) {
        for (int section = 0; section < SectionCount(); ++section) {
            if (Prototype(section).treeItem == item) {
                sectionOut = section;
                return &Prototype(section);
            }
        }
    }
    return nullptr;
}

// `searchedPrototypes` goes both ways. True on entry skips the search among records; on return it
// is still false if the item was a record's, which includes the shared item of a single record.
Config::Base* Config::FindPrototypeByTreeItem(TreeItem item, bool* searchedPrototypes) const {
    if (!*searchedPrototypes) {
        int section = -1;
        if (FindRecordByTreeItem(item, false, nullptr, &section, false))
            return &Prototype(section);
    }
    *searchedPrototypes = true;
    for (int section = 0; section < SectionCount(); ++section) {
        // Without the test of `item`, 0 would match a section that has no item.
        if (item && Prototype(section).treeItem == item)
            return &Prototype(section);
    }
    return nullptr;
}

Config::Base* Config::FindRecordByKeyItem(TreeItem item, int* keyIndex) const {
    *keyIndex = -1;
    const TreePlace* place = FindTreePlace(item);
    if (!place || place->key < 0)
        return nullptr;
    *keyIndex = place->key;
    return &Record(place->section, place->record);
}

} // namespace ZanLib
