#include "Sc/Plugins/PluginManager.h"

#include "General/Files/FolderListing.h"
#include "General/Locations.h"
#include "General/Translator.h"
#include "Sc/Model/SCFile.h"
#include "Zan/CodePage.h"
#include "Zan/FormatText.h"

#include <algorithm>

namespace ZanLib {
namespace {

std::string FileNameOf(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

/// Asks for the plug-in's filter fragment until its buffer is large enough. Empty when it refuses a buffer of the
/// size that it asked for.
std::u16string AskFileFormats(bool (*query)(int*, PluginChar*)) {
    std::vector<PluginChar> buffer(1, PluginChar(' '));
    int length = 1;
    for (;;) {
        int asked = length;
        if (query(&length, buffer.data())) {
            buffer.back() = 0;
            return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()));
        }
        if (length <= asked || length > (1 << 24))
            return {};
        buffer.assign(size_t(length) + 1, 0);
    }
}

} // namespace

PluginManager& PluginManager::Default() {
    static PluginManager manager;
    static const bool listed = [] {
        SCConfig::SetPluginList([] {
            std::vector<PluginSettingsPort*> ports;
            for (const auto& plugin : Default().Plugins())
                ports.push_back(plugin.get());
            return ports;
        });
        return true;
    }();
    (void)listed;
    return manager;
}

bool PluginManager::LoadPlugins() {
    if (!m_plugins.empty())
        return true;
    if (LoadPluginsFromFolder(GetExecutableFolder() + "/plugins"))
        InitializeAll();
    return !m_plugins.empty();
}

bool PluginManager::LoadPluginsFromFolder(const std::string& folder) {
    Array<String> files = ListFiles(folder, "*.so");
    std::vector<std::string> paths;
    for (const String& file : files)
        paths.emplace_back(std::string_view(file));
    std::ranges::sort(paths);
    for (const std::string& path : paths) {
        std::string name = FileNameOf(path);
        if (std::ranges::any_of(m_plugins, [&](const auto& p) { return FileNameOf(p->GetPath()) == name; }))
            continue;
        auto plugin = std::make_unique<SCPlugin>(path);
        void* context = targetModel ? targetModel : SCFile::Current();
        if (plugin->Load(context, this))
            m_plugins.push_back(std::move(plugin));
    }
    return !m_plugins.empty();
}

void PluginManager::InitializeAll() {
    // Backwards, so that dropping one skips none.
    for (size_t i = m_plugins.size(); i-- > 0;) {
        if (!m_plugins[i]->InitializePlugin()) {
            m_plugins[i]->UnInitializePlugin();
            m_plugins[i]->Unload();
            m_plugins.erase(m_plugins.begin() + ptrdiff_t(i));
        }
    }
}

void PluginManager::UnloadAll() {
    for (auto& plugin : m_plugins) {
        plugin->UnInitializePlugin();
        plugin->Unload();
    }
    m_plugins.clear();
}

SCPlugin* PluginManager::FindByName(const std::string& name) const {
    for (const auto& plugin : m_plugins)
        if (plugin->GetPluginName() == name)
            return plugin.get();
    return nullptr;
}

std::string PluginManager::GetListText() const {
    if (m_plugins.empty())
        return "No plugins installed.\n";
    std::string text = Tr("Scapelor Modeler Plugins:\n\n");
    for (const auto& plugin : m_plugins)
        text += FormatText("%s version %s\n", plugin->GetPluginName().c_str(), plugin->GetVersionText().c_str());
    return text;
}

std::string PluginManager::GetFileFilter() const {
    std::u16string filter;
    for (const auto& plugin : m_plugins)
        if (plugin->IsLoaded() && plugin->Functions().GetSupportedFileFormats)
            filter += AskFileFormats(plugin->Functions().GetSupportedFileFormats);
    return Utf16ToWindows1252(filter);
}

void PluginManager::CollectProbeHeaders() {
    for (const auto& plugin : m_plugins) {
        if (!plugin->probeSignatures.empty())
            continue;
        auto probe = plugin->Functions().GetProbeFileHeader;
        if (probe && plugin->IsLoaded()) {
            unsigned char buffer[112];
            int length = 1;
            for (int index = 0; probe(buffer, &length, index); ++index)
                plugin->probeSignatures.emplace_back(reinterpret_cast<const char*>(buffer),
                                                     size_t(std::clamp(length, 0, int(sizeof buffer))));
        } else if (plugin->GetPluginName() == "LandXML") {
            plugin->probeSignatures.emplace_back("<LandXML");
        }
    }
}

bool PluginManager::BeginBuild(SCConfig* settings) {
    m_errorText.clear();
    if (settings)
        settings->PassSettingsToPlugins();
    return SetBuildState(true);
}

bool PluginManager::SetBuildState(bool start) {
    for (auto& plugin : m_plugins)
        plugin->ClearBuildFlag();
    for (auto& plugin : m_plugins) {
        if (plugin->configurations.empty())
            continue;
        plugin->SetModelBuild(start);
        if (start && AppendLastError(*plugin)) {
            EndBuildAll();
            return false;
        }
    }
    return true;
}

bool PluginManager::ApplyConfiguration(size_t plugin, size_t configuration) {
    SCPlugin& p = *m_plugins[plugin];
    p.SetConfigValues(p.configurations[configuration]);
    return !AppendLastError(p);
}

bool PluginManager::AppendLastError(SCPlugin& plugin) {
    if (!plugin.HasLastErrorMessage())
        return false;
    if (!m_errorText.empty())
        m_errorText += "\n";
    m_errorText += Utf16ToWindows1252(plugin.TakeLastErrorMessage());
    return true;
}

void PluginManager::EndBuildAll() {
    for (auto& plugin : m_plugins)
        plugin->SetModelBuild(false);
}

std::string GetPluginFileFilter() {
    PluginManager& manager = PluginManager::Default();
    manager.LoadPlugins();
    return manager.GetFileFilter();
}

} // namespace ZanLib
