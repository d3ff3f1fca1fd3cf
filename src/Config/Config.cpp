// The store's sections, records and schema.

#include "Config/Config.h"

#include "Config/ConfigBase.h"
#include "General/Time/Timer.h"
#include "General/Translator.h"
#include "Zan/CaseFolding.h"

#include <algorithm>

namespace ZanLib {

Config::Config() {
    MarkChanged(false);
}

// The path is copied directly, without the OnFilePathSet call that assignment makes through
// SetFilePath.
Config::Config(const Config& other)
    : schemaKeys(other.schemaKeys), schemaActions(other.schemaActions), m_sections(other.CloneSections()),
      m_filePath(other.m_filePath), m_saved(other.m_saved) {
    MarkChanged(false);
}

Config::~Config() = default;

// Takes over the sections, path and saved flag, but leaves this store's schema as it is.
Config& Config::operator=(const Config& other) {
    if (this != &other) {
        m_sections = other.CloneSections();
        SetFilePath(other.m_filePath);
        m_saved = other.m_saved;
        MarkChanged(false);
    }
    return *this;
}

// Registers a change by a new time stamp and count. With `clearSaved` false the saved flag keeps
// its value.
void Config::MarkChanged(bool clearSaved) {
    m_stamp = GetMilliseconds();
    // Steps over 0 when the count wraps around, so the count is never 0 after this call.
    if (++m_changeCount == 0)
        m_changeCount = 1;
    if (clearSaved)
        m_saved = false;
}

void Config::SetFilePath(std::string_view path) {
    m_filePath = String(path);
    OnFilePathSet();
}

// Owned and borrowed records share one list; the flag travels with each pointer and decides
// whether dropping it deletes the record.
void Config::RecordDeleter::operator()(Base* record) const {
    if (owned)
        delete record;
}

Config::RecordPointer Config::Own(std::unique_ptr<Base> record) {
    return {record.release(), RecordDeleter{.owned = true}};
}

// Clones borrowed records too, so the copy owns all its records and does not depend on the
// lifetime of the lender's.
std::vector<Config::Section> Config::CloneSections() const {
    std::vector<Section> copies;
    for (const Section& section : m_sections) {
        copies.push_back({section.name, Own(section.prototype->Clone()), {}});
        for (const RecordPointer& record : section.records)
            copies.back().records.push_back(Own(record->Clone()));
    }
    return copies;
}

Config::Base& Config::Prototype(int section) const {
    // `at` throws std::out_of_range for a bad number, including -1 from a failed
    // FindSectionByHeader, which turns into a huge index.
    return *m_sections.at(section).prototype;
}

int Config::RecordCount(int section) const {
    return static_cast<int>(m_sections.at(section).records.size());
}

Config::Base& Config::Record(int section, int index) const {
    return *m_sections.at(section).records.at(index);
}

// Ignores ASCII case. The first match wins, and -1 means that there is none.
int Config::FindSectionByHeader(std::string_view header) const {
    for (int section = 0; section < SectionCount(); ++section) {
        if (EqualsAsciiNoCase(Prototype(section).GetHeader(), header))
            return section;
    }
    return -1;
}

Config::Base* Config::GetRecordByHeader(std::string_view header, int index) const {
    const int section = FindSectionByHeader(header);
    // The range is checked first, so a bad index gives null here where Record would throw.
    return section >= 0 && index >= 0 && index < RecordCount(section) ? &Record(section, index) : nullptr;
}

int Config::AddSection(std::unique_ptr<Base> prototype) {
    std::string name = prototype->GetName();
    m_sections.push_back({std::move(name), Own(std::move(prototype)), {}});
    return SectionCount() - 1;
}

// The sections from `index` on move up by one, so section numbers obtained earlier may no longer
// fit.
void Config::InsertSection(int index, std::unique_ptr<Base> prototype) {
    std::string name = prototype->GetName();
    m_sections.insert(m_sections.begin() + index, {std::move(name), Own(std::move(prototype)), {}});
}

Config::Base& Config::AddRecord(int section, std::unique_ptr<Base> record) {
    return InsertRecord(section, RecordCount(section), std::move(record));
}

// `index` may run from 0 to RecordCount, the latter appending, and is not checked. The result
// refers to the record itself and not to its place in the list, so it stays valid when the list
// grows.
Config::Base& Config::InsertRecord(int section, int index, std::unique_ptr<Base> record) {
    std::vector<RecordPointer>& records = m_sections.at(section).records;
    return **records.insert(records.begin() + index, Own(std::move(record)));
}

// The store will not delete `record`, so it must live for as long as it is listed here.
void Config::AddBorrowedRecord(int section, Base& record) {
    m_sections.at(section).records.emplace_back(&record, RecordDeleter{.owned = false});
}

void Config::SwapRecords(int section, int first, int second) {
    std::vector<RecordPointer>& records = m_sections.at(section).records;
    // Only the pointers change places, along with their ownership flags, so references to the two
    // records stay valid.
    records.at(first).swap(records.at(second));
}

void Config::RemoveRecord(int section, int index) {
    std::vector<RecordPointer>& records = m_sections.at(section).records;
    // Deletes the record only if it is owned. `index` must name an existing record, since `erase`
    // does not check it.
    records.erase(records.begin() + index);
}

void Config::RemoveRecords(int section) {
    m_sections.at(section).records.clear();
}

// Empties the sections but keeps them and their prototypes, so section numbers stay valid;
// DeleteAll drops the sections as well.
void Config::Clear() {
    MarkChanged(false);
    for (Section& section : m_sections)
        section.records.clear();
}

void Config::DeleteAll() {
    MarkChanged(false);
    m_sections.clear();
}

void Config::Initialize() {
    CreateSections();
    DescribeSettings();
}

// The two lists run in parallel: a key and its action share an index, so they must grow and be
// cleared together.
void Config::AddSchemaEntry(std::string_view key, Action::Handler handler) {
    schemaKeys.Append(String(key));
    schemaActions.push_back({.handler = handler});
}

void Config::ClearSchema() {
    schemaKeys.Clear();
    schemaActions.clear();
}

// A key counts as translated if it is listed itself or if the handler of its schema action is
// among the translated ones.
bool Config::IsTranslatedKey(std::string_view key) const {
    const auto isKey = [key](std::string_view name) { return EqualsAsciiNoCase(name, key); };
    if (std::ranges::any_of(translatedKeys, isKey))
        return true;

    const auto entry = std::ranges::find_if(schemaKeys, isKey);
    const auto index = static_cast<size_t>(entry - schemaKeys.begin());
    // Covers an unknown key and also a key that has no action at its index.
    if (entry == schemaKeys.end() || index >= schemaActions.size())
        return false;
    return std::ranges::count(translatedActions, schemaActions[index].handler, &Action::handler) > 0;
}

// Translates for display only; the stored value is not touched.
String Config::ShownValue(std::string_view key, const String& value) const {
    return IsTranslatedKey(key) ? String(Tr(value.CStr())) : value;
}

} // namespace ZanLib
