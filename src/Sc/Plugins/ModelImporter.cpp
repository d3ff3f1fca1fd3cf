/*
 * Brings a model file, a file some plug-in can read, or the output of a named plug-in into the
 * current model. ImportFile drives the whole run: it sets the global targets, selects one plug-in
 * record in the import's own settings, makes sure there are materials, registers a source record,
 * then builds and refreshes the view. Without a modeler ini or a single given configuration, it
 * goes through ConfigureImport and the plug-in's dialog first. The plug-in manager, host table and
 * insert target hold plain pointers to the model, so each way out of ImportFile and
 * ConfigureImport resets them. The chosen record lives inside the settings, so changes to a
 * plug-in section must come before pointers into it are taken.
 */
#include "Sc/Plugins/ModelImporter.h"

#include "Config/Settings.h"
#include "Config/ZanSCConfiguration.h"
#include "General/Files/PathText.h"
#include "General/InputBox.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/Prompts.h"
#include "General/RunMode.h"
#include "General/Translator.h"
#include "Platform/File.h"
#include "Sc/Builder/PluginSection.h"
#include "Sc/Import/Inserts.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/SourceFiles.h"
#include "Sc/Plugins/HostTable.h"
#include "Sc/Plugins/ModelBuild.h"
#include "Sc/Plugins/PluginManager.h"
#include "Zan/CaseFolding.h"
#include "Zan/CodePage.h"
#include "Zan/FormatText.h"

#include <sstream>

namespace ZanLib {
namespace {

constexpr std::string_view kPluginPrefix = "plugin://";
/// Where files of CAD drawings go, whatever their content.
constexpr const char* kCadImporter = "CadImportPlugin";
// The fallback for files whose content matches no signature.
constexpr const char* kMeshImporter = "MeshImportPlugin";

ImportHost g_defaultHost;
// Not owned. An installed host must stay alive until another one, or null, replaces it.
ImportHost* g_host = nullptr;

// Callers may pass no error string, as ImportFile does for ApplyIniConfiguration, so null drops
// the text.
void SetError(String* error, std::string_view text) {
    if (error)
        *error = String(text);
}

/// Backslashes count as slashes where paths are compared.
std::string Slashed(std::string_view path) {
    std::string text(path);
    for (char& c : text)
        if (c == '\\')
            c = '/';
    return text;
}

bool IsModelFile(const std::string& path) {
    return std::string_view(GetFileExtension(path)) == "sc";
}

/// What the objects filed under `record` cover.
BoundingBox BoundsOfSource(SCFile& model, const CModelInfo& record) {
    // Objects are matched by the address of their record, not by its path, so two imports of the
    // same file stay apart. The box stays unset when no object of the record has bounds.
    BoundingBox box;
    for (SCBlock& block : model.blocks)
        for (SCObject* object : block)
            if (object->sourceFile == &record)
                if (const BoundingBox bounds = object->GetBounds(model); bounds.IsSet())
                    box.Include(bounds);
    return box;
}

// The word "plugin" follows the name without a space: "MeshImportPlugin" gives "[plugin
// MeshImportPluginplugin]". The leading "[plugin " is also what other methods test to recognise
// plug-in sections, so the two must change together.
std::string PluginHeader(std::string_view name) {
    return "[plugin " + std::string(name) + "plugin]";
}

} // namespace

/// The record of the selected section, and the value in it that names the source file.
struct ModelImporter::Choice {
    // Both pointers lead into a record owned by the importer's settings and go stale when that
    // record is removed. The configuration is null until a selection succeeds, and the file value
    // is null when the record has none of the file keys.
    SCConfig::Plugin* configuration = nullptr;
    String* fileValue = nullptr;
};

ImportHost& ImportHost::Current() {
    return g_host ? *g_host : g_defaultHost;
}

// The result is null when the default host was in use, so passing it back to Install restores the
// earlier state in either case.
ImportHost* ImportHost::Install(ImportHost* host) {
    ImportHost* old = g_host;
    g_host = host;
    return old;
}

bool ImportFile_Sc(SCFile& target, const std::string& path, std::string& error) {
    const std::string viewerIni = std::string(GetFolderOfPath(path)) + "/sc-viewer.ini";
    // A missing ini is normal and skipped; only one that exists but cannot be loaded fails the
    // import.
    if (FileExists(viewerIni)) {
        ZanSCConfiguration beside{ZanSCConfiguration::DefaultsOnly{}};
        if (!beside.LoadFile(viewerIni, false, false)) {
            error = FormatText(Tr("Unable to load config file \"%s\"."), viewerIni.c_str());
            return false;
        }
        // This changes the program's global settings, so the added folders remain even if reading
        // the model fails below.
        Settings().MergeTextureFolders(beside);
    }
    Settings().RebuildSearchPaths();
    // Reading into a separate model keeps the target untouched when the file turns out to be
    // unreadable.
    auto loaded = std::make_unique<SCFile>();
    if (!loaded->Read(path)) {
        error = FormatText("Unable to load file \"%s\".", path.c_str());
        return false;
    }
    // Registered only after a successful read, so a failed one leaves no entry in the list.
    // ImportFile later finds the record through currentSourceFile to work out the bounds.
    CModelInfo& record = SCSourceFileList::Default().Add(path);
    target.currentSourceFile = &record;
    target.MergeModel(*loaded, &record);
    target.loaded = true;
    return true;
}

bool ChooseImporter(const std::string& path, std::string& pluginName) {
    const std::string lower = AsciiLowered(Slashed(path));
    // Drawings are decided by name alone, without opening the file: "C:\Plans\SITE.DWG" has become
    // "c:/plans/site.dwg" here and matches.
    if (lower.ends_with(".dgn") || lower.ends_with(".dwg")) {
        pluginName = kCadImporter;
        return true;
    }
    FileHandle file = OpenForReading(path);
    if (!file)
        return false;
    char bytes[1023];
    // A file shorter than the buffer is fine, since only the bytes actually read are searched.
    size_t count = std::fread(bytes, 1, sizeof bytes, file.get());
    std::string_view head(bytes, count);
    PluginManager& manager = PluginManager::Default();
    // Has to come before the loop, which reads the signatures of each plug-in.
    manager.CollectProbeHeaders();
    bool meshImporter = false;
    for (const auto& plugin : manager.Plugins()) {
        // The first plug-in in the manager's order with a matching signature wins. Empty
        // signatures are skipped because an empty text is contained in every file.
        for (const std::string& signature : plugin->probeSignatures)
            if (!signature.empty() && ContainsAsciiNoCase(head, signature)) {
                pluginName = plugin->GetPluginName();
                return true;
            }
        // Only noted here and not returned at once, so that a plug-in later in the list can still
        // claim the file by signature.
        meshImporter = meshImporter || plugin->GetPluginName() == kMeshImporter;
    }
    if (meshImporter) {
        pluginName = kMeshImporter;
        return true;
    }
    return false;
}

// Materials are paired by index, not by name. With 5 in the settings and 3 in the model, the model
// receives numbers 3 and 4 and the result is 2. With 3 and 5 the settings receive two and the
// result is 0, so 0 does not mean that the model has no materials.
int SyncMaterials(SCConfig& settings, SCFile& model) {
    int section = settings.FindSectionByHeader("[materials]");
    if (section < 0)
        return 0;
    int added = 0;
    for (int i = int(model.GetMaterialCount()); i < settings.RecordCount(section); ++i) {
        // The model gets its own copy, as the settings keep theirs. The cast relies on this
        // section holding nothing but materials.
        model.Append(std::make_unique<SCMaterial>(static_cast<const SCMaterial&>(settings.Record(section, i))));
        ++added;
    }
    // The start index is taken once, before AddRecord makes the section longer.
    for (uint32_t i = uint32_t(settings.RecordCount(section)); i < model.GetMaterialCount(); ++i)
        settings.AddRecord(section, std::make_unique<SCMaterial>(model.At<SCMaterial>(i)));
    return added;
}

// Undoes SetTargets and also drops the source record, so that no global pointer to the model or
// record is left after an import.
void ResetImportTargets() {
    SCObject::SetCurrentSourceFile(nullptr);
    PluginManager::Default().targetModel = nullptr;
    PluginManager::Default().sourceRecord = nullptr;
    SetPluginHostModel(nullptr);
    SetInsertTargetModel(nullptr);
}

// The model can still be null here when there is no view. ImportFile and ConfigureImport determine
// it anew when they start, preferring the current model.
ModelImporter::ModelImporter(SCFile* model)
    : m_model(model ? model : ImportHost::Current().ViewModel()), m_choice(std::make_unique<Choice>()) {}

// Defined here because Choice is incomplete in the header and unique_ptr needs the full type to
// delete it. The settings go first, while the host table and insert target are still set.
ModelImporter::~ModelImporter() {
    m_settings.reset();
    SetPluginHostModel(nullptr);
    SetInsertTargetModel(nullptr);
}

SCConfig& ModelImporter::GetModelerSettings(bool clear) {
    if (!m_settings)
        m_settings = std::make_unique<SCConfig>();
    // Sections and their prototypes stay, and so do the records of other sections such as
    // "[materials]". Clearing makes earlier pointers in the choice stale, so a new selection has
    // to follow.
    if (clear)
        for (int i = 0; i < m_settings->SectionCount(); ++i)
            if (StartsWithAsciiNoCase(m_settings->Prototype(i).GetHeader(), "[plugin "))
                m_settings->RemoveRecords(i);
    return *m_settings;
}

// Needs existing settings and the index of a plug-in section, as neither is checked. The new
// record is made from the prototype's plug-in and goes to the end of the section.
void ModelImporter::AddDefaultRecord(int section) {
    auto& prototype = static_cast<SCConfig::Plugin&>(m_settings->Prototype(section));
    m_settings->AddRecord(section, std::make_unique<SCConfig::Plugin>(*prototype.plugin));
}

// On success the choice points at record 0 of the plug-in's section. `single` becomes true only
// when the given text or ini yielded exactly one record; ImportFile uses it to decide whether the
// user must be asked.
bool ModelImporter::SelectConfiguration(const std::string& source, String& configuration, const std::string& modelerIni,
                                        String* error, bool& single) {
    single = false;
    SCConfig& settings = GetModelerSettings(true);
    if (!StartsWithAsciiNoCase(source, kPluginPrefix))
        return SelectFileConfiguration(source, configuration, modelerIni, error, single);
    const std::string name = source.substr(kPluginPrefix.size());
    m_pluginName = name;
    // The previous selection is dropped first, so an unknown name cannot leave an old section or
    // record in use.
    m_section = -1;
    *m_choice = {};
    for (int i = 0; i < settings.SectionCount(); ++i) {
        if (StartsWithAsciiNoCase(settings.Prototype(i).GetHeader(), "[plugin "))
            settings.RemoveRecords(i);
        auto* prototype = dynamic_cast<SCConfig::Plugin*>(&settings.Prototype(i));
        if (prototype && std::string_view(prototype->pluginName) == name) {
            m_section = i;
            // With no configuration text the record comes from the defaults and `single` stays
            // false, which leads ImportFile to open the dialog.
            if (configuration.IsEmpty()) {
                AddDefaultRecord(i);
                m_choice->configuration = &static_cast<SCConfig::Plugin&>(settings.Record(i, 0));
            }
        }
    }
    if (m_section < 0) {
        SetError(error, FormatText("Plugin '%s' was not found or was not initialized", name.c_str()));
        return false;
    }
    if (!configuration.IsEmpty()) {
        settings.ReadSection(configuration, m_section, false);
        single = settings.RecordCount(m_section) == 1;
        // If the text held no record, this one makes sure that record 0 exists. If it held
        // several, this goes behind them and the first is still the one used.
        if (!single)
            AddDefaultRecord(m_section);
        // The dialog works on the first record.
        m_choice->configuration = &static_cast<SCConfig::Plugin&>(settings.Record(m_section, 0));
    }
    return true;
}

bool ModelImporter::SelectFileConfiguration(const std::string& path, String& configuration,
                                            const std::string& modelerIni, String* error, bool& single) {
    if (!m_model)
        m_model = ImportHost::Current().ViewModel();
    if (!m_model) {
        SetError(error, "Model must be initialized before calling Import functions.");
        return false;
    }
    SCConfig& settings = GetModelerSettings(true);
    if (!modelerIni.empty() && !settings.LoadFromFile(modelerIni, false, false)) {
        SetError(error, FormatText("Failed to load modeler ini: %s", modelerIni.c_str()));
        return false;
    }
    // ConfigureImport selects again for the same file during an import; the remembered path saves
    // a second probe and keeps the plug-in name.
    if (path != m_probedFile && !ChooseImporter(path, m_pluginName)) {
        SetError(error, FileExists(path) ? std::string("Format probing failed.")
                                         : FormatText("File not found: %s", path.c_str()));
        return false;
    }
    const int section = settings.FindSectionByHeader(PluginHeader(m_pluginName));
    if (section < 0) {
        SetError(error, FormatText("'%s' %s", m_pluginName.c_str(), "plugin is missing from application folder"));
        return false;
    }
    m_section = section;
    // A modeler ini may have filled the sections of other plug-ins. The build receives the whole
    // settings, so only the chosen plug-in may keep records.
    for (int i = 0; i < settings.SectionCount(); ++i)
        if (i != section && StartsWithAsciiNoCase(settings.Prototype(i).GetHeader(), "[plugin "))
            settings.RemoveRecords(i);

    // Gives the value of the first file key that the record has, in the order of kConfigFileKeys,
    // or null.
    const auto fileValueOf = [&](int record) -> String* {
        for (const char* key : kConfigFileKeys)
            if (String* value = settings.Record(section, record).GetValueByKey(key))
                return value;
        return nullptr;
    };
    if (modelerIni.empty()) {
        if (!configuration.IsEmpty()) {
            settings.RemoveRecords(section);
            // Bare key lines get the section header they lack. The caller's string is changed as
            // well, since it is passed by reference.
            if (!StartsWithAsciiNoCase(configuration, "[plugin"))
                configuration = String(PluginHeader(m_pluginName) + "\r\n" + std::string(configuration));
            settings.ReadSection(configuration, section, false);
            single = settings.RecordCount(section) == 1;
            if (!single) {
                settings.RemoveRecords(section);
                AddDefaultRecord(section);
            }
        }
    } else {
        const std::string base(GetFileTitle(GetFileName(path)));
        const std::string relative = Slashed(MakeRelativePath(path, GetFolderOfPath(modelerIni)));
        // Keeps the records whose file value contains the title of the file. Running backwards
        // keeps the remaining indexes valid while records are removed.
        for (int i = settings.RecordCount(section) - 1; i >= 0; --i) {
            String* value = fileValueOf(i);
            if (!value || Slashed(*value).find(base) == std::string::npos)
                settings.RemoveRecord(section, i);
        }
        int preferred = settings.RecordCount(section) > 0 ? 0 : -1;
        // Among records with the same title, the last one containing the path relative to the ini
        // wins, else the first. For "a/site.obj" and "b/site.obj" with the relative path
        // "b/site.obj", record 1 is preferred and record 0 goes. The value cannot be null, as the
        // loop above removed records without one.
        for (int i = 0; i < settings.RecordCount(section); ++i)
            if (Slashed(*fileValueOf(i)).find(relative) != std::string::npos)
                preferred = i;
        for (int i = settings.RecordCount(section) - 1; i >= 0; --i)
            if (i != preferred)
                settings.RemoveRecord(section, i);
        // Counted once the surplus is gone, so that several records of which one is preferred still count as one.
        single = settings.RecordCount(section) == 1;
    }
    // Covers an empty configuration and an ini without a match. `single` is already settled and
    // stays false, so ImportFile still asks the user or reports the missing configuration.
    if (settings.RecordCount(section) != 1) {
        settings.RemoveRecords(section);
        AddDefaultRecord(section);
    }
    // Taken only now that no more records are added or removed.
    m_choice->configuration = &static_cast<SCConfig::Plugin&>(settings.Record(section, 0));
    m_choice->fileValue = fileValueOf(0);
    // The value may be relative to the ini's folder; the path that was asked for replaces it.
    if (m_choice->fileValue)
        *m_choice->fileValue = String(path);
    m_probedFile = path;
    return true;
}

// Writes the header and then the record, the form that ReadSection is given on a later selection.
// The caller must have checked that a configuration is chosen.
String ModelImporter::ConfigurationText() const {
    std::ostringstream out;
    out << m_choice->configuration->GetHeader() << "\r\n";
    m_choice->configuration->Write(out);
    out << "\r\n";
    return String(out.str());
}

void ModelImporter::SetTargets() {
    PluginManager::Default().targetModel = m_model;
    SetPluginHostModel(m_model);
    SetInsertTargetModel(m_model);
}

bool ModelImporter::ConfigureImport(const std::string& sourceIn, String& configuration, String* error,
                                    bool* cancelled) {
    m_model = SCFile::Current() ? SCFile::Current() : ImportHost::Current().ViewModel();
    // Unlike ImportFile, this falls back to the default model instead of failing, so a
    // configuration can be made without a view.
    if (!m_model)
        m_model = &SCFile::Default();
    SetTargets();
    if (IsModelFile(sourceIn)) {
        ResetImportTargets();
        return true;
    }
    PluginManager::Default().LoadPlugins();
    bool single = false;
    // No ini is passed and `single` is ignored: the dialog opens whatever the given text held.
    if (!SelectConfiguration(sourceIn, configuration, {}, error, single) || !EnsureMaterials(error, cancelled)) {
        ResetImportTargets();
        return false;
    }
    SCConfig::Plugin* record = m_choice->configuration;
    if (record) {
        record->AddKey("CanChangeFilename", "false");
        record->AddKey("SupportsCutMode", "false");
    }
    std::u16string pluginError;
    // A false result with an empty error text means that the user cancelled; with text, the
    // plug-in failed.
    if (record && record->RunConfigDialog(pluginError)) {
        configuration = ConfigurationText();
        ResetImportTargets();
        return true;
    }
    // The choice points into this section, so its pointers are cleared together with the records.
    m_settings->RemoveRecords(m_section);
    m_choice->configuration = nullptr;
    m_choice->fileValue = nullptr;
    if (!pluginError.empty()) {
        SetError(error, Utf16ToWindows1252(pluginError));
    } else {
        SetError(error, "User cancelled import configuration");
        if (cancelled)
            *cancelled = true;
    }
    ResetImportTargets();
    return false;
}

bool ModelImporter::ApplyIniConfiguration(std::string& source, const std::string& /*modelerIni*/, String& configuration,
                                          String* /*error*/) {
    if (IsModelFile(source))
        return true;
    if (!m_model || SyncMaterials(GetModelerSettings(false), *m_model) == 0)
        return false;
    if (m_choice->fileValue)
        source = std::string(*m_choice->fileValue);
    if (m_choice->configuration)
        configuration = ConfigurationText();
    return true;
}

bool ModelImporter::EnsureMaterials(String* error, bool* cancelled) {
    if (!m_model)
        return false;
    if (m_model->GetMaterialCount() > 0)
        return true;
    SCConfig& settings = GetModelerSettings(false);
    if (settings.LoadFromFile(GetExecutableFolder() + "/materials.ini", true, false) &&
        SyncMaterials(settings, *m_model) > 0)
        return true;
    // Repeats until a file supplies at least one material or the user cancels one of the two
    // questions.
    for (;;) {
        if (TitledMessageBox("Could not find valid configuration file with materials information, please select one...",
                             "Note", BoxStyle::OkCancel | BoxStyle::IconInformation) != BoxResult::Ok) {
            SetError(error, "No valid material list found (User cancelled material selection)");
            if (cancelled)
                *cancelled = true;
            return false;
        }
        FileQuestion question;
        question.path = "materials.ini";
        question.filter = "Material configuration file (materials.ini)|materials.ini||";
        if (!Prompts::Current().AskFile(question)) {
            SetError(error, "No valid material list found (User cancelled material.ini selection)");
            if (cancelled)
                *cancelled = true;
            return false;
        }
        if (settings.LoadFromFile(question.path, true, false) && SyncMaterials(settings, *m_model) > 0)
            return true;
    }
}

bool ModelImporter::Build() {
    PluginManager& manager = PluginManager::Default();
    // Counted before and after, because a failing build may already have added objects.
    uint32_t objectsBefore = 0;
    for (const SCBlock& block : m_model->blocks)
        objectsBefore += block.Amount();
    if (!RunModelBuild(manager, *m_model, nullptr, m_settings.get())) {
        uint32_t objectsAfter = 0;
        for (const SCBlock& block : m_model->blocks)
            objectsAfter += block.Amount();
        // Objects that came in before the failure name the record, so it stays with them.
        if (objectsAfter == objectsBefore)
            SCSourceFileList::Default().RemoveLast();
        ImportHost::Current().RefreshAfterImport(false, {});
        return false;
    }
    ImportHost::Current().RunDeferredActions();
    return true;
}

bool ModelImporter::ImportFile(const std::string& path, String& configuration, const std::string& modelerIni,
                               String* error, bool* cancelled) {
    m_model = SCFile::Current() ? SCFile::Current() : ImportHost::Current().ViewModel();
    if (cancelled)
        *cancelled = false;
    if (!m_model) {
        SetError(error, "Model must be initialized before calling Import functions.");
        ResetImportTargets();
        return false;
    }
    SetTargets();
    // Must be read before anything is merged, as the view treats a first import differently.
    const bool wasEmpty = ImportHost::Current().ViewModel() && !m_model->HasBounds();
    if (IsModelFile(path)) {
        std::string message;
        bool ok = ImportHost::Current().ImportModelFile(*m_model, path, message);
        if (ok && m_model->currentSourceFile) {
            CModelInfo& record = *m_model->currentSourceFile;
            record.bounds.Include(BoundsOfSource(*m_model, record));
            ImportHost::Current().RefreshAfterImport(wasEmpty, record.bounds);
        } else if (ok) {
            ImportHost::Current().RefreshAfterImport(wasEmpty, {});
        } else
            SetError(error, message);
        ResetImportTargets();
        return ok;
    }

    PluginManager& manager = PluginManager::Default();
    manager.LoadPlugins();
    bool single = false;
    if (!SelectConfiguration(path, configuration, modelerIni, error, single) || !EnsureMaterials(error, cancelled)) {
        ResetImportTargets();
        return false;
    }
    const bool named = StartsWithAsciiNoCase(path, kPluginPrefix);
    CModelInfo& record =
        SCSourceFileList::Default().Add(named ? "Imported from " + path.substr(kPluginPrefix.size()) : path);
    manager.sourceRecord = &record;

    if (modelerIni.empty() && !single) {
        // Batch mode has nobody to answer a dialog, so it counts as cancelled.
        if (IsBatchMode()) {
            if (cancelled)
                *cancelled = true;
            SetError(error, "No modeler ini specified!");
            ResetImportTargets();
            return false;
        }
        String configureError;
        bool configureCancelled = false;
        if (!ConfigureImport(path, configuration, &configureError, &configureCancelled)) {
            if (cancelled)
                *cancelled = configureCancelled;
            SetError(error, configureError);
            SCSourceFileList::Default().RemoveLast();
            ResetImportTargets();
            return false;
        }
        // ConfigureImport has reset all targets, and the current model is looked up again, so
        // model, targets and record are set once more before the build.
        m_model = SCFile::Current() ? SCFile::Current() : m_model;
        SetTargets();
        SCObject::SetCurrentSourceFile(&record);
        manager.sourceRecord = &record;
    } else if (!modelerIni.empty()) {
        if (!single) {
            SetError(error, FormatText("Failed to find plugin-configuration for file: %s, while looking in: %s",
                                       path.c_str(), modelerIni.c_str()));
            ResetImportTargets();
            return false;
        }
        std::string source = path;
        ApplyIniConfiguration(source, modelerIni, configuration, nullptr);
    }

    SCInfo::AddNullInfo(*m_model);
    if (!Build()) {
        SetError(error, manager.GetErrorText());
        ResetImportTargets();
        return false;
    }
    // Works only after the build, when the new objects carry this record.
    record.bounds.Include(BoundsOfSource(*m_model, record));
    ImportHost::Current().RefreshAfterImport(wasEmpty, record.bounds);
    ResetImportTargets();
    return true;
}

} // namespace ZanLib
