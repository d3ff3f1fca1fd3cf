#pragma once

#include "DataStruct/StringBase.h"
#include "GeomEnts/BoundingBox.h"

#include <memory>
#include <string>

namespace ZanLib {

class SCConfig;
class SCFile;
struct CModelInfo;

/// Merges a model file of the program's own format into `target`, under a new source-file record, after taking the
/// texture folders of a "sc-viewer.ini" beside it. False, with `error` set, when the file or those settings cannot
/// be read.
bool ImportFile_Sc(SCFile& target, const std::string& path, std::string& error);

/// What an import needs of the view, which lies above this room. The default has no view. Main thread only.
class ImportHost {
public:
    virtual ~ImportHost() = default;

    /// The host that `Install` set, or the default.
    [[nodiscard]] static ImportHost& Current();
    /// Null puts the default back. Gives the one that was installed.
    static ImportHost* Install(ImportHost* host);

    /// The model of the view, or null without a view.
    [[nodiscard]] virtual SCFile* ViewModel() { return nullptr; }
    /// Merges a model file of the program's own format into `model` (`ImportFile_Sc`); the view then loads its
    /// textures. False with `error` set when it cannot.
    virtual bool ImportModelFile(SCFile& model, const std::string& path, std::string& error) {
        return ImportFile_Sc(model, path, error);
    }
    /// The view frames what came in: it jumps to an empty model's content and flies to anything else.
    virtual void RefreshAfterImport(bool /*wasEmpty*/, const BoundingBox& /*imported*/) {}
    /// Runs what remote requests queued for after the import.
    virtual void RunDeferredActions() {}
};

/// Chooses the plug-in for a file: by its extension, else by the signatures in its first 1023 bytes, else the mesh
/// importer when that is loaded. False when the file cannot be read or no plug-in suits.
bool ChooseImporter(const std::string& path, std::string& pluginName);

/// Gives the model the materials of "[materials]" that it lacks, and the settings those of the model that they lack.
/// The number of materials that the model received.
int SyncMaterials(SCConfig& settings, SCFile& model);

/// Clears the targets of an import: the source record of new objects, the manager's model, the host table's model
/// and the insert target.
void ResetImportTargets();

/// Imports a source into the program's model: a model file, a file that a plug-in reads, or "plugin://NAME". It
/// chooses the plug-in and its configuration in the model builder's settings and runs the build. One for each import.
class ModelImporter {
public:
    /// Null: the program's model, or the view's.
    explicit ModelImporter(SCFile* model = nullptr);
    ~ModelImporter();
    ModelImporter(const ModelImporter&) = delete;
    ModelImporter& operator=(const ModelImporter&) = delete;

    /// Empty `modelerIni` unless one was given on the command line. `configuration` may receive the configuration
    /// that the user chose. On failure `error` says why; `cancelled` tells a choice of the user's.
    bool ImportFile(const std::string& path, String& configuration, const std::string& modelerIni, String* error,
                    bool* cancelled);

    /// The settings of this import, made on first use; with `clear` the plug-in sections lose their records.
    SCConfig& GetModelerSettings(bool clear);
    bool SelectConfiguration(const std::string& source, String& configuration, const std::string& modelerIni,
                             String* error, bool& single);
    bool SelectFileConfiguration(const std::string& path, String& configuration, const std::string& modelerIni,
                                 String* error, bool& single);
    /// Lets the user configure the import in the plug-in's own dialog; `configuration` receives the result.
    bool ConfigureImport(const std::string& source, String& configuration, String* error, bool* cancelled);
    bool ApplyIniConfiguration(std::string& source, const std::string& modelerIni, String& configuration,
                               String* error);
    /// Makes sure the model has materials: from "materials.ini" beside the program, else from a file the user picks.
    bool EnsureMaterials(String* error, bool* cancelled);

    [[nodiscard]] const std::string& GetPluginName() const { return m_pluginName; }

private:
    void SetTargets();
    [[nodiscard]] String ConfigurationText() const;
    void AddDefaultRecord(int section);
    bool Build();

    SCFile* m_model = nullptr;
    std::unique_ptr<SCConfig> m_settings;
    std::string m_probedFile;
    std::string m_pluginName;
    int m_section = -1;
    struct Choice;
    std::unique_ptr<Choice> m_choice;
};

} // namespace ZanLib
