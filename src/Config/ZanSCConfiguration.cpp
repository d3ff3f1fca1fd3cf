/*
 * Builds the settings from a fixed list of section tables, then lays ini files over them.
 * Construction runs `Setup`, which describes the schema and creates the sections; only then does
 * the default constructor read a file. Loading goes through `LoadFile`, which works inside the
 * file's folder until the search folders and the language are settled too. Describing, applying
 * and storing are passed to one set of hooks shared by all objects, so `describeSettings` must be
 * set before an object is constructed if its schema is to be filled then.
 */
#include "Config/ZanSCConfiguration.h"

#include "Config/Extensions.h"
#include "Config/Language.h"
#include "Config/TableRecord.h"
#include "General/Files/Files.h"
#include "General/Files/PathText.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/PathResolver.h"

#include <algorithm>
#include <filesystem>

namespace ZanLib {
namespace {

/// Works in another folder for as long as it lives, or from then on.
class WorkingFolderScope {
public:
    WorkingFolderScope(const std::filesystem::path& folder, bool stay) {
        std::error_code ignored;
        // With `stay`, `m_previous` remains empty, which is how the destructor knows to leave the
        // folder alone.
        if (!stay)
            m_previous = std::filesystem::current_path(ignored);
        std::filesystem::current_path(folder, ignored);
    }
    ~WorkingFolderScope() {
        std::error_code ignored;
        if (!m_previous.empty())
            std::filesystem::current_path(m_previous, ignored);
    }
    // A copy would switch the folder back a second time. The working folder belongs to the whole
    // process, so scopes must end in reverse order.
    WorkingFolderScope(const WorkingFolderScope&) = delete;
    WorkingFolderScope& operator=(const WorkingFolderScope&) = delete;

private:
    std::filesystem::path m_previous;
};

} // namespace

std::span<const SectionTable* const> ZanSCConfiguration::SectionTables() {
    // The order counts twice: sections are created in it, and `OnExtensionsEnabled` looks up its
    // neighbour here.
    static constexpr const SectionTable* kTables[] = {&Lighting,  &Control,      &Language, &Rendering,
                                                      &Weather,   &Optimization, &Physics,  &TrafficSimulation,
                                                      &Dashboard, &Paths,        &General,  &Viewport};
    return kTables;
}

ZanSCConfiguration::Hooks& ZanSCConfiguration::GetHooks() {
    static Hooks hooks;
    return hooks;
}

ZanSCConfiguration::ZanSCConfiguration() : ZanSCConfiguration(DefaultsOnly{}) {
    LoadDefaultFile();
}

ZanSCConfiguration::ZanSCConfiguration(DefaultsOnly) {
    // Named with its class because virtual calls do not reach a further derived class during
    // construction.
    ZanSCConfiguration::Setup();
}

// Only the base part is copied. This class's own members, `programArguments` among them, start
// afresh in a copy and stay as they were in the target of an assignment.
ZanSCConfiguration::ZanSCConfiguration(const ZanSCConfiguration& other) : Config(other) {}

ZanSCConfiguration& ZanSCConfiguration::operator=(const ZanSCConfiguration& other) {
    Config::operator=(other);
    return *this;
}

void ZanSCConfiguration::Clear() {
    Config::Clear();
    MarkChanged();
}

void ZanSCConfiguration::Setup() {
    DescribeSettings();
    CreateSections();
}

void ZanSCConfiguration::CreateSections() {
    DeleteAll();
    for (const SectionTable* table : SectionTables()) {
        if (table == &TrafficSimulation && !ExtensionsEnabled())
            continue;
        // Each table yields two records: one stands for the section itself, the other is its first
        // entry with the defaults.
        const int section = AddSection(std::make_unique<TableRecord>(*table));
        AddRecord(section, std::make_unique<TableRecord>(*table));
    }
}

void ZanSCConfiguration::OnExtensionsEnabled() {
    // Without sections there is nothing to join, and a section that is already there must not be
    // doubled.
    if (SectionCount() == 0 || FindSectionByHeader(TrafficSimulation.header) >= 0)
        return;
    // The sections that follow it in the file are always there; so it goes before the first of them.
    const auto tables = SectionTables();
    // The table is in the list, so the step past it is valid. After a plain `CreateSections`,
    // Dashboard stands at 7; the new section takes 7 and Dashboard moves to 8.
    const auto next = std::ranges::find(tables, &TrafficSimulation) + 1;
    const int found = next == tables.end() ? -1 : FindSectionByHeader((*next)->header);
    const int section = found >= 0 ? found : SectionCount();
    InsertSection(section, std::make_unique<TableRecord>(TrafficSimulation));
    AddRecord(section, std::make_unique<TableRecord>(TrafficSimulation));
}

void ZanSCConfiguration::DescribeSettings() {
    ClearSchema();
    if (GetHooks().describeSettings)
        GetHooks().describeSettings(*this);
}

String ZanSCConfiguration::DefaultFileName() const {
    return GetDefaultViewerIniPath();
}

void ZanSCConfiguration::ApplyToViewer(bool fullRefresh) {
    if (GetHooks().applyToViewer)
        GetHooks().applyToViewer(*this, fullRefresh);
}

void ZanSCConfiguration::StoreViewerState() {
    if (GetHooks().storeViewerState)
        GetHooks().storeViewerState(*this);
}

void ZanSCConfiguration::LoadDefaultFile() {
    const String path = JoinPath(GetExecutableFolder(), "sc-viewer.ini");
    // A missing file passes in silence, but then `LoadFile` does not run either, so no folder
    // lists are derived here.
    if (PathExists(path) && !LoadFile(path))
        ShowError(Tr("Warning"), Tr("Unable to load config file \"%s\"."), path.CStr());
}

bool ZanSCConfiguration::LoadFile(std::string_view path, bool merge, bool warnIfUnreadable, bool stayInFolder) {
    std::error_code ignored;
    // Made absolute before the folder changes, since a relative path would afterwards be looked up
    // in the wrong place.
    const std::filesystem::path file = std::filesystem::absolute(ResolvePath(path), ignored);
    const WorkingFolderScope scope(file.parent_path(), stayInFolder);

    const bool loaded = LoadFromFile(file.native(), merge, warnIfUnreadable);
    DeriveFoldersAfterLoad();
    const std::string_view language = GetText("language.language");
    if (!language.empty() && language != Translator::CurrentDomain())
        SetLanguage(language);
    return loaded;
}

void ZanSCConfiguration::ReapplyCommandLine() {
    Array<String> rest;
    GrokCommandLine(programArguments, &rest, nullptr, /*again*/ true);
}

std::vector<ZanSCConfiguration::ViewportEntry>
ZanSCConfiguration::ListViewports(const std::vector<bool>& enabledInView) const {
    std::vector<ViewportEntry> entries;
    // The number of entries so far is also the number of the next record, so the loop asks for 0,
    // 1, 2 and stops at the first that is null.
    while (const Base* record = GetRecordByHeader(Viewport.header, static_cast<int>(entries.size()))) {
        const size_t index = entries.size();
        const std::string_view name = record->GetText("name");
        entries.push_back({
            .name = name.empty() ? Tr("default") : name,
            .enabled = index < enabledInView.size() ? enabledInView[index] : IsYes(record->GetText("enabled")),
        });
    }
    return entries;
}

} // namespace ZanLib
