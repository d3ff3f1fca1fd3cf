#pragma once

#include "Config/ValueTexts.h"
#include "DataStruct/Array.h"
#include "DataStruct/StringBase.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ZanLib {

class SettingsTreeView;

/// Stands for an item of the editor's tree; 0 for none.
using TreeItem = std::uintptr_t;

/// The store behind every settings file: a list of sections, each with a prototype and records whose values are text.
///
/// A value is named by a dotted path, in any letter case: "lighting.specular" in a section of one record,
/// "viewport.0.window" in a section of many. Values are bytes and pass through no code page. Main thread only: hand a
/// worker the values that it needs.
class Config {
public:
    struct Base; ///< A record; see Config/ConfigBase.h.

    /// How the editor changes the value of a key.
    struct Action {
        /// Gives the new value, or nothing for no change. `parent` is the editor's window; it and `record` may be null.
        using Handler = std::optional<String> (*)(const String& value, void* parent, Config& store, Base* record);

        Handler handler = nullptr;
        Array<String> arguments = Array<String>(0);
    };

    virtual ~Config();

    /// Takes copies of the other's sections, and its path and saved flag, but not its schema. Counts as a change.
    Config& operator=(const Config& other);

    // Reading. Nothing here allocates. A path that names no value reads as empty, false or 0.

    [[nodiscard]] bool GetBool(std::string_view path) const { return IsYes(GetText(path)); }
    [[nodiscard]] int GetInt(std::string_view path) const { return ParseSettingInt(GetText(path)); }
    [[nodiscard]] double GetDouble(std::string_view path) const { return ParseSettingDouble(GetText(path)); }
    [[nodiscard]] float GetFloat(std::string_view path) const { return static_cast<float>(GetDouble(path)); }
    [[nodiscard]] SettingPoint GetPoint(std::string_view path) const { return ParsePoint3d(GetText(path)); }
    [[nodiscard]] std::uint32_t GetColor(std::string_view path) const { return ParseColor(GetText(path)); }
    [[nodiscard]] Float4 GetFloat4(std::string_view path, bool clamp) const {
        return ParseFloatList(GetText(path), clamp);
    }

    /// The text of a value. It lasts until the value is set or a file is loaded.
    [[nodiscard]] std::string_view GetText(std::string_view path) const;

    /// Like `GetText`, and answers two more forms, for which `found` stays false: "viewport" gives the number of
    /// records, "viewport.0" a record as "key:value" fields. Those two last only until the next call on any store.
    [[nodiscard]] const String& GetValue(std::string_view path, bool* found = nullptr) const;

    /// Like `GetBool`, but "control.enable_NAME" is also on when a file NAME.ini lies beside the program. That costs a
    /// look at the disk, so keep such paths out of code that runs for every frame.
    [[nodiscard]] bool IsFeatureEnabled(std::string_view path, bool* found = nullptr) const;

    /// False if nothing has changed since `*stamp`, which starts at 0. Otherwise renews `*stamp` and, if `found` is
    /// given, reads the switch into `*value`; an empty text is only read with `force`.
    bool GetBoolIfChanged(std::string_view path, bool* value, std::uint32_t* stamp, bool force, bool* found) const;

    // Writing. False if the path names no value. Storing the text that is there already is no change.

    bool SetValue(std::string_view path, std::string_view text, bool clearSaved = true);
    bool SetString(std::string_view path, const char* text, bool clearSaved = true);
    bool SetBool(std::string_view path, bool value, bool clearSaved = true);
    bool SetInt(std::string_view path, std::int32_t value, bool clearSaved = true);
    bool SetDouble(std::string_view path, double value, bool clearSaved = true); ///< With six decimals.

    // Changes.

    /// Rises with every change and is never 0. Whatever is derived from settings is stale once this differs.
    [[nodiscard]] std::uint32_t ChangeCount() const { return m_changeCount; }

    /// The millisecond clock at the last change.
    [[nodiscard]] std::uint32_t ModificationStamp() const { return m_stamp; }

    /// Whether the content equals what was last read or written.
    [[nodiscard]] bool IsSaved() const { return m_saved; }

    /// For those who change records directly.
    void MarkChanged(bool clearSaved = true);

    // Files. The format is described in docs/settings.md.

    /// The file last loaded or saved.
    [[nodiscard]] const String& FilePath() const { return m_filePath; }

    /// Names this kind of file in messages.
    [[nodiscard]] virtual String DefaultFileName() const = 0;

    /// Replaces the records of the sections that the file has; with `append`, sections of many records keep theirs.
    /// False, with no value changed, if the file is missing, unreadable or without a known section; `report` shows a
    /// message for the last.
    bool LoadFromFile(std::string_view path, bool append = false, bool report = true);
    bool LoadFromText(std::string_view text, bool append, bool report, std::string_view name);

    /// Makes the file the store's only content, as `Clear` and `LoadFromFile` would, but a file that fails to load
    /// leaves the store as it was.
    bool ReplaceFromFile(std::string_view path);

    /// The number of record lines under the section's header, or -1 if the header is not in the text.
    int ReadSection(std::string_view text, int section, bool append);

    /// False if the file cannot be written; an older file then stays whole, and `SaveError` tells why.
    bool Save(std::string_view path);
    /// The `errno` of the last `Save` that failed, or 0.
    [[nodiscard]] int SaveError() const { return m_saveError; }
    bool WriteSections(std::ostream& out) const;
    bool WriteSection(std::ostream& out, int section) const;

    // The command line.

    /// Applies every "path=value" argument, which may start with "/" or "-", on top of the file that a
    /// "configfile=" argument names. `rest` is set to the other arguments; without it, unknown paths are reported.
    /// `loaded` tells whether a file was loaded. A file that does not load is reported unless `again`: a caller that
    /// applies the same arguments once more, after a file of its own, has had the message already.
    void GrokCommandLine(const Array<String>& arguments, Array<String>* rest = nullptr, bool* loaded = nullptr,
                         bool again = false);

    /// The same for one text, in which blanks separate arguments and double quotes group them.
    void GrokCommandLine(std::string_view commandLine, Array<String>* rest = nullptr, bool* loaded = nullptr);

    // Sections and records. Indices must be in range unless it says otherwise. Only `Clear` and `DeleteAll` count as
    // changes: call `MarkChanged` after the others.

    [[nodiscard]] int SectionCount() const { return static_cast<int>(m_sections.size()); }
    [[nodiscard]] Base& Prototype(int section) const;
    [[nodiscard]] int RecordCount(int section) const;
    [[nodiscard]] Base& Record(int section, int index) const;

    /// The section with this header, such as "[viewport]", in any letter case; -1 if there is none.
    [[nodiscard]] int FindSectionByHeader(std::string_view header) const;

    /// Null if there is no such section or record.
    [[nodiscard]] Base* GetRecordByHeader(std::string_view header, int index) const;

    /// Appends a section without records and gives its index.
    int AddSection(std::unique_ptr<Base> prototype);

    /// Puts a section without records before the one at `index`, or last when `index` is the number of sections.
    void InsertSection(int index, std::unique_ptr<Base> prototype);

    Base& AddRecord(int section, std::unique_ptr<Base> record);
    Base& InsertRecord(int section, int index, std::unique_ptr<Base> record);

    /// Appends a record that someone else owns and keeps alive; the store never deletes it.
    void AddBorrowedRecord(int section, Base& record);

    void SwapRecords(int section, int first, int second);
    void RemoveRecord(int section, int index);
    void RemoveRecords(int section);

    /// Removes all records. The sections stay.
    virtual void Clear();

    /// Removes the sections too.
    void DeleteAll();

    /// Rebuilds the sections, and the schema if there is one, as they are in a new store.
    virtual void Setup() = 0;
    virtual void CreateSections() = 0;
    virtual void DescribeSettings() {}

    /// `CreateSections`, then `DescribeSettings`.
    void Initialize();

    // The editor's schema.

    /// Key names without their section; "RCLICK:" before a name stands for a right click. The first match wins.
    Array<String> schemaKeys;
    std::vector<Action> schemaActions; ///< Parallel to `schemaKeys`.

    /// Values are shown translated for these keys, and for keys that are edited by one of these handlers.
    Array<String> translatedKeys;
    std::vector<Action> translatedActions;

    void AddSchemaEntry(std::string_view key, Action::Handler handler);
    void ClearSchema(); ///< Leaves the translated lists.
    [[nodiscard]] bool IsTranslatedKey(std::string_view key) const;

    /// The value as the user sees it.
    [[nodiscard]] String ShownValue(std::string_view key, const String& value) const;

    // The editor's tree. Every prototype, record and key keeps the handle of the item that shows it, 0 for none.

    /// Shows the store in `tree` anew, keeping the selected record, the expanded items and the scroll place.
    void BuildTree(SettingsTreeView& tree);

    /// Sets every handle to 0.
    void ForgetTreeItems();

    /// The text of a key's item: "key=value", or "<key>=value" for a value that cannot be edited.
    [[nodiscard]] String KeyItemText(const Base& record, int index) const;

    /// The record whose item, or with `alsoKeyItems` one of whose key items, is `item`. Failing that and with
    /// `alsoPrototypes`, the prototype whose item it is; its record index is then -1. Either index may be null.
    Base* FindRecordByTreeItem(TreeItem item, bool alsoPrototypes, int* recordIndex, int* sectionIndex,
                               bool alsoKeyItems) const;

    /// The prototype of the section whose record has `item`, unless `*searchedPrototypes` is true on entry. Failing
    /// that, it sets `*searchedPrototypes` and gives the prototype whose own item is `item`.
    Base* FindPrototypeByTreeItem(TreeItem item, bool* searchedPrototypes) const;

    /// The record one of whose key items is `item`, with that key's index.
    Base* FindRecordByKeyItem(TreeItem item, int* keyIndex) const;

protected:
    Config();

    /// Copies the sections, the path, the saved flag, `schemaKeys` and `schemaActions`.
    Config(const Config& other);

    /// Called when a load, a save or an assignment has set `FilePath`.
    virtual void OnFilePathSet() {}

    /// Called when a file that is being read has switched the extensions on, before its sections are read, so that
    /// sections which exist only with the extensions can take their part of the file.
    virtual void OnExtensionsEnabled() {}

private:
    struct RecordDeleter {
        bool owned;
        void operator()(Base* record) const;
    };
    using RecordPointer = std::unique_ptr<Base, RecordDeleter>;

    struct Section {
        std::string name; ///< The prototype's, kept here because every look-up compares it.
        RecordPointer prototype;
        std::vector<RecordPointer> records;
    };

    static RecordPointer Own(std::unique_ptr<Base> record);
    [[nodiscard]] std::vector<Section> CloneSections() const;
    [[nodiscard]] String* FindValue(std::string_view path) const;
    void DescribePath(std::string_view path, String& text) const;
    [[nodiscard]] bool HasKnownSection(std::string_view text) const;
    bool ReadLines(std::string_view text, bool append, bool report, std::string_view fileName);
    void SetFilePath(std::string_view path);
    void ReportNoKnownSection(std::string_view fileName) const;

    /// Where a record's item or key item lies. A cache that `BuildTree` fills; each answer is checked.
    struct TreePlace {
        int section;
        int record;
        int key; ///< -1 for the record's own item.
    };
    [[nodiscard]] const TreePlace* FindTreePlace(TreeItem item) const;
    void IndexTreeItems() const;

    std::vector<Section> m_sections;
    mutable std::unordered_map<TreeItem, TreePlace> m_treePlaces;
    String m_filePath;
    bool m_saved = true;
    int m_saveError = 0;
    std::uint32_t m_stamp = 0;
    std::uint32_t m_changeCount = 0;
};

} // namespace ZanLib
