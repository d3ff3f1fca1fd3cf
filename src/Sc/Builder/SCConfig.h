#pragma once

#include "Config/ConfigBase.h"
#include "DataStruct/StringHash.h"
#include "scplugin.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ZanLib {

/// What the model-builder settings need of a loaded plug-in. The plug-in host provides one for each plug-in; calls
/// into the plug-in are guarded there.
class PluginSettingsPort {
public:
    virtual ~PluginSettingsPort() = default;
    [[nodiscard]] virtual std::string GetPluginName() = 0;
    [[nodiscard]] virtual bool IsSingleConfig() = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    /// The plug-in's keys and their defaults (empty without), or nothing when it declares none.
    [[nodiscard]] virtual std::optional<std::vector<std::pair<std::string, std::string>>> DeclaredKeys() = 0;
    virtual void SetConfigValues(SCFileLib_Config* block) = 0;
    /// Null: cancelled; `kConfigDialogFailed`: failed, with the reason pending.
    virtual SCFileLib_Config* ConfigDialog() = 0;
    virtual void FreeConfig(SCFileLib_Config* block) = 0;
    /// The pending error message, which the plug-in may then drop; nothing when there is none.
    virtual std::optional<std::u16string> TakeLastError() = 0;
    /// The configuration blocks of the next model build; the settings own the blocks.
    virtual std::vector<SCFileLib_Config*>& Configurations() = 0;
};

/// The answer of a configuration dialog that failed.
inline SCFileLib_Config* const kConfigDialogFailed = reinterpret_cast<SCFileLib_Config*>(~uintptr_t{0});

/// The model builder's settings: one section for each kind of object that an import builds, the materials, the
/// groups and one section for each loaded plug-in. Main thread only.
class SCConfig final : public Config {
public:
    struct ObjectBase;
    struct Plugin;

    /// The plug-ins whose sections the settings hold, in the host's order; installed by the plug-in host.
    using PluginList = std::vector<PluginSettingsPort*> (*)();
    static void SetPluginList(PluginList list) { s_pluginList = list; }
    [[nodiscard]] static PluginList GetPluginList() { return s_pluginList; }

    SCConfig();
    ~SCConfig() override;

    [[nodiscard]] String DefaultFileName() const override { return "SC model builder.INI"; }
    void Setup() override { CreateSections(); }
    void CreateSections() override;

    /// Appends the names of the records of "[materials]".
    void ListMaterialNames(Array<String>& names) const;

    /// Gives every plug-in its configuration blocks anew, one for each record of its section.
    void PassSettingsToPlugins();

    /// Group name to group id of the groups that records name.
    StringHash<int> groupRegistry;

private:
    void AddPluginSections();
    static inline PluginList s_pluginList = nullptr;
};

/// The keys under which a configuration names its source file, in the order in which they are looked for.
inline constexpr const char* kConfigFileKeys[] = {"LandXML file", "Filename", "Project", "IFC file", "DGN file"};
[[nodiscard]] bool IsFileKey(std::string_view key);

/// Frees a configuration block that the host made: every text, both arrays and the block.
void FreeHostConfigBlock(SCFileLib_Config* block);

} // namespace ZanLib
