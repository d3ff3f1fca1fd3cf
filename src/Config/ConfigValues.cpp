// Reading and writing values by dotted path.

#include "Config/Config.h"

#include "Config/ConfigBase.h"
#include "Config/Pieces.h"
#include "General/Files/PathText.h"
#include "General/Locations.h"
#include "General/Time/Timer.h"
#include "Platform/File.h"
#include "Zan/CaseFolding.h"

#include <algorithm>
#include <charconv>

namespace ZanLib {
namespace {

constexpr std::string_view kFeaturePrefix = "control.enable_";

/// A reader's stamp is set back by this much, so that a change in the very millisecond of its reading is not missed.
constexpr std::uint32_t kStampSlackMilliseconds = 100;

/// Equal but for letter case. Few names share their length and last letter, and most that match are spelt alike.
inline bool SameName(std::string_view first, std::string_view second) {
    // An empty name matches nothing, not even another empty one. The test also has to precede
    // back(), which needs a character.
    if (first.size() != second.size() || first.empty() || AsciiLower(first.back()) != AsciiLower(second.back()))
        return false;
    return first == second || EqualsAsciiNoCase(first, second);
}

// Points at the record's own value, so SetValue can write through it. Of equal keys the first
// counts.
String* FindKey(const Config::Base& record, std::string_view key) {
    const Array<String>& keys = record.GetKeys();
    const auto match = std::ranges::find_if(keys, [key](std::string_view name) { return SameName(name, key); });
    return match == keys.end() ? nullptr : record.GetValueAt(static_cast<int>(match - keys.begin()));
}

// "control.enable_foo" asks for "foo.ini" beside the executable. Unlike section and key names, the
// prefix must match in letter case.
bool HasMarkerFile(std::string_view path) {
    if (!path.starts_with(kFeaturePrefix))
        return false;
    const std::string name = std::string(path.substr(kFeaturePrefix.size())) + ".ini";
    return FileExists(JoinPath(GetExecutableFolder(), name));
}

} // namespace

// A path is "section.key" for a section of one record and "section.index.key" for others, counting
// from 0, so index 2 is the third record. Anything after the key is ignored.
String* Config::FindValue(std::string_view path) const {
    const std::string_view sectionName = TakePiece(path, ".");
    const std::string_view keyOrIndex = TakePiece(path, ".");
    for (const Section& section : m_sections) {
        if (!SameName(section.name, sectionName) || section.records.empty())
            continue;
        String* value = nullptr;
        if (section.prototype->IsSingleRecord()) {
            value = FindKey(*section.records.front(), keyOrIndex);
        } else {
            // A negative number turns into a huge one here, so the one comparison below rejects it
            // as well.
            const auto index = static_cast<size_t>(ParseSettingInt(keyOrIndex));
            // A bad index ends the search, while a missing key lets it go on to a later section of
            // the same name.
            if (index >= section.records.size())
                return nullptr;
            value = FindKey(*section.records[index], path.substr(0, path.find('.')));
        }
        if (value)
            return value;
    }
    return nullptr;
}

// Appends the number of records for "section", or the pairs "key:value", each followed by a TAB,
// for "section.index" in a section of many records. Other paths add nothing.
void Config::DescribePath(std::string_view path, String& text) const {
    // Counted first, because TakePiece shortens the path.
    const auto dots = std::ranges::count(path, '.');
    const std::string_view sectionName = TakePiece(path, ".");
    const auto section =
        std::ranges::find_if(m_sections, [&](const Section& each) { return SameName(each.name, sectionName); });
    if (section == m_sections.end())
        return;

    if (dots == 0) {
        // Room for the 20 digits of the largest 64-bit number. to_chars writes no terminator, so
        // its end pointer sets the length.
        char digits[24];
        text += std::string_view(digits, std::to_chars(digits, std::end(digits), section->records.size()).ptr);
        return;
    }
    const auto index = static_cast<size_t>(ParseSettingInt(path));
    if (dots > 1 || section->prototype->IsSingleRecord() || index >= section->records.size())
        return;
    const Base& record = *section->records[index];
    for (int i = 0; i < static_cast<int>(record.GetKeys().Amount()); ++i) {
        text += record.GetKeyAt(i);
        text += ':';
        text += *record.GetValueAt(i);
        text += '\t';
    }
}

// A missing value and an empty one look the same here. The view refers to the stored value, so it
// must not outlive a change to it.
std::string_view Config::GetText(std::string_view path) const {
    const String* value = FindValue(path);
    return value ? std::string_view(*value) : "";
}

// `found` tells of a real value; a description comes with false. Descriptions share one static
// text, so copy the result before the next call.
const String& Config::GetValue(std::string_view path, bool* found) const {
    const String* value = FindValue(path);
    if (found)
        *found = value != nullptr;
    if (value)
        return *value;

    static String sharedResult;
    sharedResult.SetLogicalLength(0); // Keeps the storage.
    DescribePath(path, sharedResult);
    return sharedResult;
}

// The marker file wins over a value of "no". `found` speaks of the value alone and can be false
// for an enabled feature.
bool Config::IsFeatureEnabled(std::string_view path, bool* found) const {
    return IsYes(GetValue(path, found)) || HasMarkerFile(path);
}

// True means that the settings changed since `stamp`, not that this value did. With a clock of
// 5000 the new stamp is 4900; below 100 the maximum makes it 0 instead of letting it wrap round.
bool Config::GetBoolIfChanged(std::string_view path, bool* value, std::uint32_t* stamp, bool force, bool* found) const {
    if (*stamp >= m_stamp)
        return false;
    *stamp = std::max(GetMilliseconds(), kStampSlackMilliseconds) - kStampSlackMilliseconds;
    const String* text = FindValue(path);
    const std::string_view view = text ? std::string_view(*text) : "";
    // Without `found`, or for empty text that is not forced, both outputs keep what they held.
    if (found && (force || !view.empty())) {
        *value = IsYes(view);
        *found = text != nullptr;
    }
    return true;
}

// Returns whether the path exists, changed or not. A missing key is not created, and equal text
// does not mark the settings as changed.
bool Config::SetValue(std::string_view path, std::string_view text, bool clearSaved) {
    String* value = FindValue(path);
    if (value && std::string_view(*value) != text) {
        *value = String(text); // A copy first, as `text` may lie inside the value.
        MarkChanged(clearSaved);
    }
    return value != nullptr;
}

bool Config::SetString(std::string_view path, const char* text, bool clearSaved) {
    return SetValue(path, text ? text : "", clearSaved);
}

bool Config::SetBool(std::string_view path, bool value, bool clearSaved) {
    return SetValue(path, value ? "yes" : "no", clearSaved);
}

bool Config::SetInt(std::string_view path, std::int32_t value, bool clearSaved) {
    return SetValue(path, std::to_string(value), clearSaved);
}

// "%f" writes six decimals, so 0.25 is stored as "0.250000".
bool Config::SetDouble(std::string_view path, double value, bool clearSaved) {
    return SetValue(path, String::Formatted("%f", value), clearSaved);
}

} // namespace ZanLib
