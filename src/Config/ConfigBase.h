#pragma once

#include "Config/Config.h"
#include "Config/SectionTable.h"

namespace ZanLib {

/// One record of a section: an ordered list of keys, each with a text.
///
/// A kind of record names its keys in its constructors, with `DefineKeys` for a table or with `DefineKey` for texts of
/// its own. Its copy constructor then calls `source.DoCopy(*this)`, and its constructor from fields `ReadFields`.
/// A record points into itself, so it must never be moved as bytes.
struct Config::Base {
    /// Shows the value editor for `record` until the user cancels (false) or confirms values that `Validate` accepts.
    using ValueEditor = bool (*)(Base& record, Config& store, std::string_view prompt, void* parent);

    virtual ~Base();
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    /// A new record of this kind from the fields of one line of a file.
    [[nodiscard]] virtual std::unique_ptr<Base> CreateFromFields(const Array<String>& fields) const = 0;
    [[nodiscard]] virtual std::unique_ptr<Base> Clone() const = 0;

    /// Copies the values and the tree item into a record of the same kind, and gives that record.
    virtual Base& DoCopy(Base& target) const;

    // The section's identity.

    [[nodiscard]] virtual const char* GetName() const { return ""; }
    [[nodiscard]] virtual const char* GetDisplayName() const { return ""; }
    [[nodiscard]] virtual const char* GetHeader() const { return ""; }
    [[nodiscard]] virtual bool IsSingleRecord() const { return false; }

    // Keys and values. The lists have the same length and order. A kind may bring them up to date when asked.

    [[nodiscard]] virtual const Array<String>& GetKeys() const { return m_keys; }
    [[nodiscard]] virtual const Array<String>& GetExtensionKeys() const { return m_extensionKeys; }

    /// `forWriting` tells that the caller is about to overwrite the values, so none needs computing.
    [[nodiscard]] virtual const Array<String*>& GetValues(bool forWriting) const;

    [[nodiscard]] const String& GetKeyAt(int index) const;
    [[nodiscard]] String* GetValueAt(int index) const;

    /// Null if there is no such key. Letter case counts.
    [[nodiscard]] String* GetValueByKey(std::string_view key) const;

    /// Like `GetValueByKey`, but empty for an unknown key.
    [[nodiscard]] std::string_view GetText(std::string_view key) const;

    /// True for an extension key while the extensions are off: it is neither saved nor shown.
    [[nodiscard]] bool IsKeyHidden(std::string_view key) const;

    // Record lines.

    /// Sets the values that the fields name. The others are emptied unless `keepDefaults`.
    virtual void ReadFields(const Array<String>& fields, bool keepDefaults);

    /// Writes "key:value" and a TAB for every key but "layer", "materials" and the hidden ones. No line end.
    virtual void Write(std::ostream& out) const;

    /// "key:value" for every key, unescaped and joined by TABs.
    [[nodiscard]] virtual String Describe() const;

    /// Sets the values named by "key:value" items that are separated by blanks or TABs.
    virtual void SetFromKeyValueText(std::string_view text);

    /// Takes `value` from the first field "key:value", the key in any letter case. Trailing white space and empty
    /// pieces between colons are lost, and "key:" counts as absent.
    static bool FindField(std::string_view key, String& value, const Array<String>& fields);

    /// Whether a field other than the first starts with `name`.
    [[nodiscard]] static bool HasFlag(std::string_view name, const Array<String>& fields);

    // In the editor.

    [[nodiscard]] virtual int GetImageIndex() const { return 0; }
    [[nodiscard]] virtual bool IsDimmed() const { return false; }
    [[nodiscard]] virtual bool IsHiddenInEditor() const { return false; }
    [[nodiscard]] virtual bool CanInsert() const { return !IsSingleRecord(); }
    [[nodiscard]] virtual bool CanRemove() const { return !IsSingleRecord(); }
    [[nodiscard]] virtual bool CanMove() const { return !IsSingleRecord(); }

    /// The record in one line, translated.
    [[nodiscard]] virtual String GetSummary() const;

    /// "key=value", both translated.
    [[nodiscard]] virtual String GetKeyValueText(int index) const;

    /// A value as the user sees it: translated if the store's schema says so. Empty for an unknown key.
    [[nodiscard]] String GetValueText(std::string_view key, const Config& store) const;
    [[nodiscard]] String GetValueTextAt(int index, const Config& store) const;

    /// The section's help page. The anchor of a key on it is the key's name.
    [[nodiscard]] const String& GetHelpPage() const { return m_helpPage; }

    /// A value that ends with the byte 1, after at least one other, is shown but cannot be edited.
    [[nodiscard]] static bool IsReadOnly(std::string_view value) { return value.size() > 1 && value.back() == '\1'; }

    /// The value as it is shown: without the mark of a read-only value, nor the zero bytes before the mark.
    [[nodiscard]] static std::string_view WithoutReadOnlyMark(std::string_view value);

    /// Called after an edit. False keeps the editor open; the record has then told the user why.
    virtual bool Validate(Config& store);
    virtual bool AfterEdit(Config& store, bool* flag);

    /// Lets the user edit the record and, if that is confirmed, marks the store as changed and gives true. The caller
    /// renews the record's text in its tree. False while no value editor is installed.
    virtual bool EditDialog(Config& store, void* parent, bool callAfterEdit);
    static void SetValueEditor(ValueEditor editor);

    /// One item for each key, all 0 at first.
    [[nodiscard]] std::vector<TreeItem>& GetTreeItems();

    TreeItem treeItem = 0;
    std::uint64_t type = 0; ///< Bits that tell the family of the record; 0 for a plain one.

protected:
    explicit Base(std::string_view helpPage = {});

    /// Appends a key whose text is a member of the derived record.
    void DefineKey(std::string_view name, String& value, KeyKind kind = KeyKind::Ordinary);

    /// Appends the keys of a table, with their defaults in texts that the base keeps. Only once for a record.
    void DefineKeys(std::span<const KeyDefinition> keys);

    // Mutable for the kinds that complete them in `GetKeys` and `GetValues`.
    mutable Array<String> m_keys;
    mutable Array<String*> m_values;

private:
    Array<String> m_extensionKeys = Array<String>(0);
    std::vector<String> m_tableValues;
    std::vector<TreeItem> m_keyTreeItems;
    String m_helpPage;
};

} // namespace ZanLib
