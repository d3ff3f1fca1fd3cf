/*
 * Keeps a settings record as two parallel lists, key names and pointers to their texts, and turns
 * them into file lines, editor text and back. Constructors fill the lists through `DefineKey` or
 * `DefineKeys`. Reading, writing and summarising then walk them with `ForEachValue`, which asks
 * the virtual `GetKeys` and `GetValues`, so a kind that completes its lists late is covered too.
 * Editing goes through one function pointer shared by all records, which has to be installed
 * before `EditDialog` can do anything.
 */
#include "Config/ConfigBase.h"

#include "Config/Escapes.h"
#include "Config/Extensions.h"
#include "Config/Pieces.h"
#include "General/Translator.h"
#include "Zan/Assert.h"
#include "Zan/BoundedText.h"
#include "Zan/CaseFolding.h"

#include <algorithm>
#include <ostream>

namespace ZanLib {
namespace {

constexpr size_t kPromptSize = 100;

Config::Base::ValueEditor g_valueEditor = nullptr;

/// Records that have these two keys write and summarise them in a form of their own.
constexpr std::string_view kLayerKey = "layer";
constexpr std::string_view kMaterialsKey = "materials";

/// Calls `visit(index, key, value)` as far as both lists go.
template <class Visitor>
void ForEachValue(const Config::Base& record, bool forWriting, Visitor visit) {
    // Both lists are fetched before the count is taken, because a kind may extend them when asked.
    // They are held by reference, so a visitor must not add keys.
    const Array<String>& keys = record.GetKeys();
    const Array<String*>& values = record.GetValues(forWriting);
    const int count = static_cast<int>(std::min(keys.Amount(), values.Amount()));
    for (int i = 0; i < count; ++i)
        visit(i, keys[i], *values[i]);
}

// Joins the non-empty pieces again: "12::30:" becomes "12:30", and ":" becomes an empty text.
std::string WithoutEmptyPieces(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const std::string_view piece = TakePiece(text, ":");
        if (!piece.empty())
            result.append(result.empty() ? "" : ":").append(piece);
    }
    return result;
}

} // namespace

Config::Base::Base(std::string_view helpPage) : m_helpPage(helpPage) {}

Config::Base::~Base() = default;

// Stores the address of `value`, not a copy, so the text must stay in place as long as the record
// lives.
void Config::Base::DefineKey(std::string_view name, String& value, KeyKind kind) {
    m_keys.Append(String(name));
    m_values.Append(&value);
    if (kind == KeyKind::Extension)
        m_extensionKeys.Append(String(name));
}

void Config::Base::DefineKeys(std::span<const KeyDefinition> keys) {
    ZAN_ASSERT(m_tableValues.empty());
    // `m_values` points into this vector, so it must never reallocate. The reservation covers
    // exactly one table, which is why a second call is ruled out above.
    m_tableValues.reserve(keys.size());
    for (const KeyDefinition& key : keys) {
        // A translated default is looked up once, while the record is built, and is an ordinary
        // text from then on.
        const char* text = key.kind == KeyKind::TranslatedDefault ? Tr(key.defaultValue) : key.defaultValue;
        DefineKey(key.name, m_tableValues.emplace_back(text), key.kind);
    }
}

// The target must have defined its keys already, since only texts are assigned here and no key is
// added.
Config::Base& Config::Base::DoCopy(Base& target) const {
    const Array<String*>& myValues = GetValues(false);
    const Array<String*>& oValues = target.GetValues(true);
    ZAN_ASSERT(oValues.Amount() == myValues.Amount());
    const int count = static_cast<int>(std::min(oValues.Amount(), myValues.Amount()));
    for (int i = 0; i < count; ++i) {
        // Compares addresses, not texts: two records may point to the same text, which then needs
        // no copying.
        if (oValues[i] != myValues[i])
            *oValues[i] = *myValues[i];
    }
    // Only the record's own item is carried over; the items of its keys are not.
    target.treeItem = treeItem;
    return target;
}

const Array<String*>& Config::Base::GetValues(bool /*forWriting*/) const {
    return m_values;
}

const String& Config::Base::GetKeyAt(int index) const {
    return GetKeys()[index];
}

String* Config::Base::GetValueAt(int index) const {
    return GetValues(false)[index];
}

// Of two equal keys the first wins. The pointer leads into the record itself, so writing through
// it changes the value without marking any store as changed.
String* Config::Base::GetValueByKey(std::string_view key) const {
    String* found = nullptr;
    ForEachValue(*this, false, [&](int, std::string_view name, String& value) {
        if (!found && name == key)
            found = &value;
    });
    return found;
}

std::string_view Config::Base::GetText(std::string_view key) const {
    const String* value = GetValueByKey(key);
    return value ? std::string_view(*value) : "";
}

bool Config::Base::IsKeyHidden(std::string_view key) const {
    return !ExtensionsEnabled() &&
           std::ranges::any_of(GetExtensionKeys(), [key](std::string_view extension) { return extension == key; });
}

void Config::Base::ReadFields(const Array<String>& fields, bool keepDefaults) {
    // `FindField` leaves `value` alone when it fails, so with `keepDefaults` the text from the
    // constructor survives.
    ForEachValue(*this, true, [&](int, const String& key, String& value) {
        if (!FindField(key, value, fields) && !keepDefaults)
            value = String();
    });
}

bool Config::Base::FindField(std::string_view key, String& value, const Array<String>& fields) {
    for (std::string_view field : fields) {
        field = WithoutTrailingSpace(field);
        // `TakePiece` cuts the key off, so `field` holds only the value afterwards: "Width:12"
        // matches the key "width" and leaves "12".
        if (!EqualsAsciiNoCase(TakePiece(field, ":"), key))
            continue;
        // An empty value does not end the search: with the fields "width:" and "width:5" the
        // result is "5".
        if (const std::string text = WithoutEmptyPieces(field); !text.empty()) {
            value = String(text);
            return true;
        }
    }
    return false;
}

bool Config::Base::HasFlag(std::string_view name, const Array<String>& fields) {
    // The size test comes first because `begin() + 1` would be invalid for an empty list. The
    // comparison is by prefix and letter case counts, so "flip" is also found in "flipped".
    return fields.Amount() > 1 && std::any_of(fields.begin() + 1, fields.end(),
                                              [name](std::string_view field) { return field.starts_with(name); });
}

void Config::Base::Write(std::ostream& out) const {
    ForEachValue(*this, false, [&](int, std::string_view key, const String& value) {
        if (key != kLayerKey && key != kMaterialsKey && !IsKeyHidden(key))
            out << key << ':' << EscapeSettingValue(value) << '\t';
    });
}

String Config::Base::Describe() const {
    std::string text;
    ForEachValue(*this, false, [&](int index, std::string_view key, std::string_view value) {
        text.append(index == 0 ? "" : "\t").append(key).append(":").append(value);
    });
    return String(text);
}

void Config::Base::SetFromKeyValueText(std::string_view text) {
    while (!text.empty()) {
        std::string_view item = TakePiece(text, " \t");
        if (item.find(':') == std::string_view::npos)
            continue;
        // What follows the first colon is kept as it stands: "start:1:2" sets "start" to "1:2".
        // Unlike in `FindField`, "start:" empties the value.
        const std::string_view name = TakePiece(item, ":");
        ForEachValue(*this, true, [&](int, const String& key, String& value) {
            if (EqualsAsciiNoCase(key, name))
                value = String(item);
        });
    }
}

String Config::Base::GetSummary() const {
    std::string text;
    ForEachValue(*this, false, [&](int index, const String& key, const String& value) {
        if (!EqualsAsciiNoCase(key, kLayerKey) && !EqualsAsciiNoCase(key, kMaterialsKey))
            text.append(index == 0 ? "" : " ").append(Tr(key.CStr())).append(":").append(Tr(value.CStr()));
    });
    return String(text);
}

String Config::Base::GetKeyValueText(int index) const {
    return String::Formatted("%s=%s", Tr(GetKeyAt(index).CStr()), Tr(GetValueAt(index)->CStr()));
}

String Config::Base::GetValueText(std::string_view key, const Config& store) const {
    const String* value = GetValueByKey(key);
    return value ? store.ShownValue(key, *value) : String();
}

String Config::Base::GetValueTextAt(int index, const Config& store) const {
    return store.ShownValue(GetKeyAt(index), *GetValueAt(index));
}

std::string_view Config::Base::WithoutReadOnlyMark(std::string_view value) {
    if (!IsReadOnly(value))
        return value;
    // Takes off the mark, then the zero bytes before it: "12", a zero byte and the mark give "12".
    value.remove_suffix(1);
    while (!value.empty() && value.back() == '\0')
        value.remove_suffix(1);
    return value;
}

bool Config::Base::Validate(Config& /*store*/) {
    return true;
}

bool Config::Base::AfterEdit(Config& /*store*/, bool* /*flag*/) {
    return true;
}

bool Config::Base::EditDialog(Config& store, void* parent, bool callAfterEdit) {
    // The prompt lives on this stack frame, so an editor must not keep it beyond the call.
    char prompt[kPromptSize];
    SafeSnprintf(prompt, sizeof prompt, Tr("Modify the properties of the %s:"), Tr(GetDisplayName()));
    if (!g_valueEditor || !g_valueEditor(*this, store, prompt, parent))
        return false;
    // Runs before `MarkChanged`, so that whatever it adjusts in the record is covered by the same
    // change. Its result and the flag are not used here.
    if (callAfterEdit) {
        bool flag = false;
        AfterEdit(store, &flag);
    }
    store.MarkChanged();
    return true;
}

void Config::Base::SetValueEditor(ValueEditor editor) {
    g_valueEditor = editor;
}

std::vector<TreeItem>& Config::Base::GetTreeItems() {
    // Sized on first use rather than in the constructor, when derived kinds are still adding keys.
    // New entries are 0, meaning no item.
    if (m_keyTreeItems.empty())
        m_keyTreeItems.resize(GetKeys().Amount());
    return m_keyTreeItems;
}

} // namespace ZanLib
