#include "Sc/Plugins/SCPlugin.h"

#include "General/EntryPoint.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Sc/Import/Inserts.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Plugins/HostTable.h"
#include "Sc/Plugins/PluginManager.h"
#include "Zan/CodePage.h"
#include "Zan/Exceptions.h"
#include "Zan/FormatText.h"

#include <cstdio>

namespace ZanLib {

bool SCPlugin::Load(void* context, const PluginManager* manager) {
    if (m_path.empty())
        return false;
    // A plug-in finds the libraries it needs in a folder of its own name beside it, through its RUNPATH.
    m_library = SharedLibrary(m_path);
    if (!m_library.IsLoaded()) {
        std::printf("%s '%s': %s: %s\n", "Could not load plugin", m_path.c_str(), Tr("Error"),
                    m_library.Error().c_str());
        return false;
    }
    if (!ResolveApi()) {
        Unload();
        std::string message =
            FormatText(Tr("Loading plugin \"%s\" failed: doesn't define any SC Plugin API functions."), m_path.c_str());
        std::printf("%s\n", message.c_str());
        TitledMessageBox(message, {}, BoxStyle::IconError);
        std::printf("%s: Failed on getFunctionPointers\n", Tr("Error"));
        return false;
    }
    std::string name = GetPluginName();
    if (const SCPlugin* existing = manager ? manager->FindByName(name) : nullptr) {
        std::string message =
            FormatText(Tr("Plugin named \"%s\" (%s) already loaded,\ncan't load \"%s\" that has the same name."),
                       name.c_str(), existing->GetPath().c_str(), m_path.c_str());
        Unload();
        std::printf("%s\n", message.c_str());
        TitledMessageBox(message, {}, BoxStyle::IconError);
        std::printf("%s: Failed on GetPluginByName\n", Tr("Error"));
        return false;
    }
    HandOverHostFunctions(context);
    m_multiThreadAware = IsMultiThreadAware();
    return true;
}

bool SCPlugin::ResolveApi() {
    if (!m_library.IsLoaded())
        return false;
    int found = 0;
    int index = 0;
#define SC_RESOLVE(name, type)                                                                                         \
    m_functions.name = m_library.Find<type>(#name);                                                                    \
    if (m_functions.name && index < kPluginDefiningFunctions)                                                          \
        ++found;                                                                                                       \
    ++index;
    SC_PLUGIN_FUNCTIONS(SC_RESOLVE)
#undef SC_RESOLVE
    return found > 0;
}

void SCPlugin::HandOverHostFunctions(void* context) {
    if (!m_library.IsLoaded() || !m_functions.ReceiveFunctionAddresses)
        return;
    SetPluginHostModel(static_cast<SCFile*>(context));
    SetInsertTargetModel(static_cast<SCFile*>(context));
    m_functions.ReceiveFunctionAddresses(&GetPluginHostTable(), context);
}

void SCPlugin::Unload() {
    m_library = SharedLibrary();
    m_functions = {};
    m_apiVersion = 0;
}

std::optional<std::vector<std::pair<std::string, std::string>>> SCPlugin::DeclaredKeys() {
    const SCFileLib_Config* block = GetConfigKeys();
    if (!block || block->count < 0 || (block->count > 0 && !block->keys))
        return std::nullopt;
    const auto narrow = [](const SCFileLib_WChar* text) {
        return text ? Utf16ToWindows1252(reinterpret_cast<const char16_t*>(text)) : std::string();
    };
    std::vector<std::pair<std::string, std::string>> keys;
    for (int32_t i = 0; i < block->count; ++i)
        keys.emplace_back(narrow(block->keys[i]), block->values ? narrow(block->values[i]) : std::string());
    return keys;
}

std::optional<std::u16string> SCPlugin::TakeLastError() {
    if (!HasLastErrorMessage())
        return std::nullopt;
    return TakeLastErrorMessage();
}

bool SCPlugin::HasLastErrorMessage() const {
    return m_library.IsLoaded() && m_functions.GetLastErrorMessage && m_functions.GetLastErrorMessage(false);
}

std::u16string SCPlugin::TakeLastErrorMessage() {
    if (!m_library.IsLoaded() || !m_functions.GetLastErrorMessage)
        return {};
    const PluginChar* message = m_functions.GetLastErrorMessage(false);
    std::u16string copy = message ? std::u16string(reinterpret_cast<const char16_t*>(message)) : std::u16string();
    m_functions.GetLastErrorMessage(true);
    return copy;
}

void SCPlugin::SetModelBuild(bool on) {
    if (on == m_buildStarted)
        return;
    if (on)
        StartModelBuild();
    else
        EndModelBuild();
    m_buildStarted = on;
}

bool SCPlugin::RunGuardedCall(const char* wrapper, const std::function<void()>& work) {
    // A fault or an exception of the plug-in has been reported by the time this returns false.
    if (RunGuarded(work, __LINE__, __FILE__))
        return true;
    TitledMessageBox(FormatText(Tr("Call %s -> Plugin %s failed."), wrapper, m_name.c_str()),
                     Tr("Plugin call failed."));
    return false;
}

template <class Result, class... Arguments>
Result SCPlugin::Call(const char* wrapper, Result (*function)(Arguments...), Result fallback, Arguments... arguments) {
    if (!m_library.IsLoaded() || !function)
        return fallback;
    Result result = fallback;
    if (!RunGuardedCall(wrapper, [&] { result = function(arguments...); }))
        return fallback;
    return result;
}

template <class... Arguments>
void SCPlugin::Call(const char* wrapper, void (*function)(Arguments...), Arguments... arguments) {
    if (m_library.IsLoaded() && function)
        RunGuardedCall(wrapper, [&] { function(arguments...); });
}

bool SCPlugin::InitializePlugin() {
    if (!m_library.IsLoaded())
        return false;
    if (!m_functions.InitializePlugin)
        return true;
    bool ready = Call("ZanLib::SCPlugin::InitializePlugin", m_functions.InitializePlugin, false);
    if (ready)
        GetPluginApiVersion();
    return ready;
}

void SCPlugin::UnInitializePlugin() {
    Call("ZanLib::SCPlugin::UnInitializePlugin", m_functions.UnInitializePlugin);
}

void SCPlugin::StartModelBuild() {
    if (m_library.IsLoaded() && m_functions.StartModelBuild) {
        materialIds.Clear();
        infoIds.Clear();
        attributeIds.Clear();
        attributeTypeIds.Clear();
    }
    Call("ZanLib::SCPlugin::StartModelBuild", m_functions.StartModelBuild);
}

void SCPlugin::EndModelBuild() {
    Call("ZanLib::SCPlugin::EndModelBuild", m_functions.EndModelBuild);
}

std::string SCPlugin::GetPluginName() {
    if (!m_name.empty())
        return m_name;
    const char* name = Call("ZanLib::SCPlugin::GetPluginName", m_functions.GetPluginName, (const char*)nullptr);
    m_name = name ? name : "";
    return m_name;
}

int SCPlugin::GetPluginApiVersion() {
    if (m_apiVersion != 0)
        return m_apiVersion;
    if (!m_library.IsLoaded())
        return kDefaultPluginApiVersion;
    if (!m_functions.GetPluginApiVersion)
        return m_apiVersion = kDefaultPluginApiVersion;
    int version = Call("ZanLib::SCPlugin::GetPluginApiVersion", m_functions.GetPluginApiVersion, 0);
    if (version == 0)
        return kDefaultPluginApiVersion;
    return m_apiVersion = version;
}

bool SCPlugin::IsMultiThreadAware() {
    return Call("ZanLib::SCPlugin::IsMultiThreadAware", m_functions.IsMultiThreadAware, false);
}

bool SCPlugin::IsSingleConfig() {
    return Call("ZanLib::SCPlugin::IsSingleConfig", m_functions.IsSingleConfig, false);
}

SCFileLib_Config* SCPlugin::ConfigDialog() {
    return Call("ZanLib::SCPlugin::ConfigDialog", m_functions.ConfigDialog, (SCFileLib_Config*)nullptr);
}

SCFileLib_Config* SCPlugin::GetConfigKeys() {
    return Call("ZanLib::SCPlugin::GetConfigKeys", m_functions.GetConfigKeys, (SCFileLib_Config*)nullptr);
}

void SCPlugin::SetConfigValues(SCFileLib_Config* config) {
    Call("ZanLib::SCPlugin::SetConfigValues", m_functions.SetConfigValues, config);
}

void SCPlugin::FreeConfig(SCFileLib_Config* config) {
    Call("ZanLib::SCPlugin::FreeConfig", m_functions.FreeConfig, config);
}

SCFileLib_TriangleMesh* SCPlugin::GenerateSurface() {
    return Call("ZanLib::SCPlugin::GenerateSurface", m_functions.GenerateSurface, (SCFileLib_TriangleMesh*)nullptr);
}

#define SC_GENERATE_FREE(Kind, Generate, Free)                                                                         \
    SCFileLib_##Kind* SCPlugin::Generate() {                                                                           \
        return Call("ZanLib::SCPlugin::" #Generate, m_functions.Generate, (SCFileLib_##Kind*)nullptr);                 \
    }                                                                                                                  \
    void SCPlugin::Free(SCFileLib_##Kind* record) {                                                                    \
        Call("ZanLib::SCPlugin::" #Free, m_functions.Free, record);                                                    \
    }
SC_PLUGIN_RECORD_KINDS(SC_GENERATE_FREE)
#undef SC_GENERATE_FREE

} // namespace ZanLib
