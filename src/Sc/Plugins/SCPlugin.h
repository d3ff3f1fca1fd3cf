#pragma once

#include "Platform/SharedLibrary.h"
#include "Sc/Builder/SCConfig.h"
#include "Sc/Plugins/IdMap.h"
#include "Sc/Plugins/PluginApi.h"

#include <functional>
#include <string>
#include <vector>

namespace ZanLib {

class PluginManager;

/// The record kinds that a plug-in generates and frees, as (kind, generate, free): one list for the declarations and
/// the definitions of their calls.
#define SC_PLUGIN_RECORD_KINDS(X)                                                                                      \
    X(TriangleMesh, GenerateMesh, FreeTriangleMesh)                                                                    \
    X(Pipe, GeneratePipe, FreePipe)                                                                                    \
    X(Building, GenerateBuilding, FreeBuilding)                                                                        \
    X(Fence, GenerateFence, FreeFence)                                                                                 \
    X(TexBoard, GenerateTexBoard, FreeTexBoard)                                                                        \
    X(Text, GenerateText, FreeText)                                                                                    \
    X(Material, GenerateMaterial, FreeMaterial)                                                                        \
    X(Info, GenerateInfo, FreeInfo)                                                                                    \
    X(Attribute, GenerateAttribute, FreeAttribute)                                                                     \
    X(AttributeType, GenerateAttributeType, FreeAttributeType)                                                         \
    X(Group, GenerateGroup, FreeGroup)

/// One plug-in library: its functions, what it has told about itself and the id tables of a model build. Every
/// call into the plug-in but four goes through a wrapper of the same name, which catches a fault or an exception
/// of the plug-in, reports it by the plug-in's name and gives a fixed default. Main thread only.
class SCPlugin final : public PluginSettingsPort {
public:
    explicit SCPlugin(std::string path) : m_path(std::move(path)) {}
    ~SCPlugin() override { Unload(); }
    SCPlugin(const SCPlugin&) = delete;
    SCPlugin& operator=(const SCPlugin&) = delete;

    /// Loads the library, finds its functions and hands it the host table with `context`, the model that it may
    /// work on. False, with the library unloaded and the reason reported, when it does not load, is no plug-in or
    /// has the name of one that `manager` already holds.
    bool Load(void* context, const PluginManager* manager);

    /// Looks every name up; true when at least one that makes a plug-in was found.
    bool ResolveApi();
    /// Sets the host table's model and the insert target to `context` and calls ReceiveFunctionAddresses.
    void HandOverHostFunctions(void* context);
    void Unload();

    [[nodiscard]] bool IsLoaded() const override { return m_library.IsLoaded(); }
    [[nodiscard]] const std::string& GetPath() const { return m_path; }
    [[nodiscard]] const PluginFunctions& Functions() const { return m_functions; }

    /// The libraries of its own folder carry no version, so this is the empty text.
    [[nodiscard]] std::string GetVersionText() const { return {}; }

    /// Whether the plug-in has an error message pending; and that message, which it may then drop.
    [[nodiscard]] bool HasLastErrorMessage() const;
    [[nodiscard]] std::u16string TakeLastErrorMessage();

    /// Starts or ends the plug-in's part in a model build, unless it is already in that state.
    void SetModelBuild(bool on);
    void ClearBuildFlag() { m_buildStarted = false; }
    [[nodiscard]] bool IsBuildStarted() const { return m_buildStarted; }

    // The guarded wrappers.
    bool InitializePlugin();
    void UnInitializePlugin();
    void StartModelBuild();
    void EndModelBuild();
    std::string GetPluginName() override;
    int GetPluginApiVersion();
    bool IsMultiThreadAware();
    bool IsSingleConfig() override;
    SCFileLib_Config* ConfigDialog() override;
    SCFileLib_Config* GetConfigKeys();
    void SetConfigValues(SCFileLib_Config* config) override;
#define SC_GENERATE_FREE(Kind, Generate, Free)                                                                         \
    SCFileLib_##Kind* Generate();                                                                                      \
    void Free(SCFileLib_##Kind* record);
    SC_PLUGIN_RECORD_KINDS(SC_GENERATE_FREE)
#undef SC_GENERATE_FREE
    SCFileLib_TriangleMesh* GenerateSurface(); ///< Its pieces go back through `FreeTriangleMesh`.
    void FreeConfig(SCFileLib_Config* config) override;

    // For the model builder's settings.
    /// The keys of `GetConfigKeys` and their defaults; the plug-in keeps its block.
    [[nodiscard]] std::optional<std::vector<std::pair<std::string, std::string>>> DeclaredKeys() override;
    std::optional<std::u16string> TakeLastError() override;
    std::vector<SCFileLib_Config*>& Configurations() override {
        return configurations;
    }

    /// The configurations of the next model build; the model builder's settings own them.
    std::vector<SCFileLib_Config*> configurations;
    /// Byte signatures of its files, filled on first need.
    std::vector<std::string> probeSignatures;

    IdMap materialIds;
    IdMap infoIds;
    IdMap attributeIds;
    IdMap attributeTypeIds;
    IdMap groupIds; ///< Lives as long as the plug-in.

private:
    /// Runs `function` under a guard. On a failure it shows "Call %s -> Plugin %s failed." and gives `fallback`.
    template <class Result, class... Arguments>
    Result Call(const char* wrapper, Result (*function)(Arguments...), Result fallback, Arguments... arguments);
    template <class... Arguments>
    void Call(const char* wrapper, void (*function)(Arguments...), Arguments... arguments);
    bool RunGuardedCall(const char* wrapper, const std::function<void()>& work);

    std::string m_path;
    SharedLibrary m_library;
    PluginFunctions m_functions;
    int m_apiVersion = 0;
    std::string m_name;
    bool m_buildStarted = false;
    bool m_multiThreadAware = false;
};

} // namespace ZanLib
