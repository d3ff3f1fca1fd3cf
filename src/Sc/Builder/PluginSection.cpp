#include "Sc/Builder/PluginSection.h"

#include "General/Translator.h"
#include "Zan/CaseFolding.h"
#include "Zan/CodePage.h"

#include <cstdlib>
#include <cstring>

namespace ZanLib {
namespace {

/// A file's name is handed over as the file system has it; other texts are Windows-1252.
SCFileLib_WChar* WideCopy(std::string_view text, bool isPath = false) {
    std::u16string wide = isPath && IsValidUtf8(text) ? Utf8ToUtf16(text) : Windows1252ToUtf16(text);
    auto* copy = static_cast<SCFileLib_WChar*>(std::malloc((wide.size() + 1) * sizeof(SCFileLib_WChar)));
    if (copy) {
        std::memcpy(copy, wide.data(), wide.size() * sizeof(SCFileLib_WChar));
        copy[wide.size()] = 0;
    }
    return copy;
}

std::string Narrow(const SCFileLib_WChar* text) {
    return text ? Utf16ToWindows1252(reinterpret_cast<const char16_t*>(text)) : std::string();
}

} // namespace

SCConfig::Plugin::Plugin(PluginSettingsPort& port)
    : Base("Plugins.htm"), plugin(&port), singleConfiguration(port.IsSingleConfig()) {
    SetUpKeys();
}

SCConfig::Plugin::Plugin(const Plugin& source) : Plugin(*source.plugin) {
    source.DoCopy(*this);
}

SCConfig::Plugin::Plugin(const Array<String>& fields, PluginSettingsPort& port) : Plugin(port) {
    ReadFields(fields, false);
}

std::unique_ptr<Config::Base> SCConfig::Plugin::CreateFromFields(const Array<String>& fields) const {
    return std::make_unique<Plugin>(fields, *plugin);
}

std::unique_ptr<Config::Base> SCConfig::Plugin::Clone() const {
    return std::make_unique<Plugin>(*this);
}

void SCConfig::Plugin::SetUpKeys() {
    pluginName = String(plugin->GetPluginName());
    pluginValues.clear();
    // A plug-in without keys is known by its name all the same, so that its section can be found.
    sectionName = pluginName;
    header = String("[plugin " + std::string(pluginName) + "plugin]");
    auto keys = plugin->DeclaredKeys();
    if (!keys)
        return;
    for (const auto& [key, value] : *keys)
        AddKey(key, value);
}

void SCConfig::Plugin::AddKey(std::string_view key, std::string_view value) {
    pluginKeys.Append(String(key));
    DefineKey(key, pluginValues.emplace_back(value));
}

String SCConfig::Plugin::GetSummary() const {
    std::string text;
    const Array<String>& keys = GetKeys();
    const Array<String*>& values = GetValues(false);
    for (uint32_t i = 0; i < std::min(keys.Amount(), values.Amount()); ++i)
        text.append(i == 0 ? "" : " ").append(Tr(keys[i].CStr())).append(":").append(Tr(values[i]->CStr()));
    return String(text);
}

SCFileLib_Config* SCConfig::Plugin::MakeConfigBlock() const {
    auto* block = static_cast<SCFileLib_Config*>(std::calloc(1, sizeof(SCFileLib_Config)));
    if (!block)
        return nullptr;
    const size_t count = std::min<size_t>(pluginKeys.Amount(), pluginValues.size());
    block->keys = static_cast<SCFileLib_WChar**>(std::calloc(count + 1, sizeof(SCFileLib_WChar*)));
    block->values = static_cast<SCFileLib_WChar**>(std::calloc(count + 1, sizeof(SCFileLib_WChar*)));
    if (!block->keys || !block->values) {
        FreeHostConfigBlock(block);
        return nullptr;
    }
    block->count = int32_t(count);
    for (size_t i = 0; i < count; ++i) {
        block->keys[i] = WideCopy(pluginKeys[uint32_t(i)]);
        block->values[i] = WideCopy(pluginValues[i], IsFileKey(pluginKeys[uint32_t(i)]));
    }
    return block;
}

bool SCConfig::Plugin::RunConfigDialog(std::u16string& error) {
    if (!plugin || !plugin->IsLoaded())
        return false;
    SCFileLib_Config* block = MakeConfigBlock();
    plugin->SetConfigValues(block);
    if (auto message = plugin->TakeLastError()) {
        error = *message;
        FreeHostConfigBlock(block);
        return false;
    }
    SCFileLib_Config* answer = plugin->ConfigDialog();
    FreeHostConfigBlock(block);
    if (answer == kConfigDialogFailed) {
        if (auto message = plugin->TakeLastError())
            error = *message;
        return false;
    }
    if (!answer)
        return false;
    // An answer without values sets nothing.
    for (int32_t i = 0; answer->keys && answer->values && i < answer->count; ++i) {
        std::string key = Narrow(answer->keys[i]);
        for (uint32_t k = 0; k < pluginKeys.Amount() && k < pluginValues.size(); ++k)
            if (EqualsAsciiNoCase(pluginKeys[k], key))
                pluginValues[k] = String(Narrow(answer->values[i]));
    }
    plugin->FreeConfig(answer);
    return true;
}

} // namespace ZanLib
