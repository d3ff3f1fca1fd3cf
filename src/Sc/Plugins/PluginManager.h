#pragma once

#include "Sc/Plugins/SCPlugin.h"

#include <memory>
#include <string>
#include <vector>

namespace ZanLib {

class SCFile;
struct CModelInfo;

/// The loaded plug-ins, in load order, and what concerns them all: the import file filter, the signatures of their
/// files, and the brackets of a model build with its collected error text. Unload all before Qt goes away.
/// Main thread only.
class PluginManager {
public:
    PluginManager() = default;
    ~PluginManager() { UnloadAll(); }
    PluginManager(const PluginManager&) = delete;
    PluginManager& operator=(const PluginManager&) = delete;

    /// The program's one manager.
    [[nodiscard]] static PluginManager& Default();

    /// Loads and initialises the folder "plugins" beside the program, until that has given plug-ins once. True
    /// when there are any.
    bool LoadPlugins();
    /// Loads every "*.so" of `folder`, in name order, whose file name no loaded plug-in has. True when there are
    /// plug-ins.
    bool LoadPluginsFromFolder(const std::string& folder);
    /// Initialises the plug-ins, the last first, and drops those that refuse.
    void InitializeAll();
    void UnloadAll();

    [[nodiscard]] const std::vector<std::unique_ptr<SCPlugin>>& Plugins() const { return m_plugins; }
    [[nodiscard]] SCPlugin* FindByName(const std::string& name) const;

    /// "No plugins installed.\n", or a heading and a line "NAME version VERSION" for each.
    [[nodiscard]] std::string GetListText() const;
    /// The file dialog filter of all plug-ins, in Windows-1252. A plug-in that keeps refusing its buffer without
    /// asking for a larger one is left out.
    [[nodiscard]] std::string GetFileFilter() const;
    /// Asks the plug-ins whose signatures are not known yet.
    void CollectProbeHeaders();

    // A model build. The plug-ins that take part are those with configurations.
    /// Empties the error text, lets `settings` (if given) hand each plug-in the records of its section, and starts
    /// the build in the plug-ins that take part. False, with every build ended, when one of them reports an error.
    bool BeginBuild(SCConfig* settings = nullptr);
    bool SetBuildState(bool start);
    /// Hands configuration `configuration` of plug-in `plugin` over; false when the plug-in then reports an error.
    bool ApplyConfiguration(size_t plugin, size_t configuration);
    /// Appends the plug-in's pending message to the error text, on a line of its own. False when there is none.
    bool AppendLastError(SCPlugin& plugin);
    void EndBuildAll();

    [[nodiscard]] const std::string& GetErrorText() const { return m_errorText; }

    SCFile* targetModel = nullptr;      ///< The model that the running import builds; not owned.
    CModelInfo* sourceRecord = nullptr; ///< That import's source file record; not owned.

private:
    std::string m_errorText;
    std::vector<std::unique_ptr<SCPlugin>> m_plugins;
};

/// Loads the plug-ins, and gives their file filter.
[[nodiscard]] std::string GetPluginFileFilter();

} // namespace ZanLib
