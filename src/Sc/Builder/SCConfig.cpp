#include "Sc/Builder/SCConfig.h"

#include "Sc/Builder/ObjectBase.h"
#include "Sc/Builder/PluginSection.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCMaterial.h"

#include <cstdlib>

namespace ZanLib {

SCConfig::SCConfig() {
    CreateSections();
}

SCConfig::~SCConfig() {
    // The blocks that the plug-ins hold came from this store's records.
    if (s_pluginList)
        for (PluginSettingsPort* plugin : s_pluginList()) {
            for (SCFileLib_Config* block : plugin->Configurations())
                FreeHostConfigBlock(block);
            plugin->Configurations().clear();
        }
}

void SCConfig::CreateSections() {
    DeleteAll();
    ClearSchema();
    std::span<const BuilderKind> kinds = GetBuilderKinds();
    // The order of the sections in the file: the object kinds, then materials, animations and groups.
    for (const BuilderKind& kind : kinds.first(kinds.size() - 1))
        AddSection(CreateBuilderRecord(kind));
    AddSection(std::make_unique<SCMaterial>());
    AddSection(CreateBuilderRecord(kinds.back()));
    AddSection(std::make_unique<SCGroup>());
    AddPluginSections();
}

void SCConfig::AddPluginSections() {
    if (!s_pluginList)
        return;
    for (PluginSettingsPort* plugin : s_pluginList()) {
        bool single = plugin->IsSingleConfig();
        int section = AddSection(std::make_unique<Plugin>(*plugin));
        if (single)
            AddRecord(section, std::make_unique<Plugin>(*plugin));
    }
}

void SCConfig::ListMaterialNames(Array<String>& names) const {
    int section = FindSectionByHeader("[materials]");
    if (section < 0)
        return;
    for (int i = 0; i < RecordCount(section); ++i)
        names.Append(static_cast<const SCMaterial&>(Record(section, i)).name);
}

void SCConfig::PassSettingsToPlugins() {
    for (int section = 0; section < SectionCount(); ++section) {
        auto* prototype = dynamic_cast<Plugin*>(&Prototype(section));
        if (!prototype || !prototype->plugin)
            continue;
        std::vector<SCFileLib_Config*>& blocks = prototype->plugin->Configurations();
        for (SCFileLib_Config* block : blocks)
            FreeHostConfigBlock(block);
        blocks.clear();
        for (int i = 0; i < RecordCount(section); ++i)
            blocks.push_back(static_cast<const Plugin&>(Record(section, i)).MakeConfigBlock());
    }
}

bool IsFileKey(std::string_view key) {
    for (const char* fileKey : kConfigFileKeys)
        if (key == fileKey)
            return true;
    return false;
}

void FreeHostConfigBlock(SCFileLib_Config* block) {
    if (!block)
        return;
    for (int32_t i = 0; i < block->count; ++i) {
        if (block->keys)
            std::free(block->keys[i]);
        if (block->values)
            std::free(block->values[i]);
    }
    std::free(block->keys);
    std::free(block->values);
    std::free(block);
}

} // namespace ZanLib
