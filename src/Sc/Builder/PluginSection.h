#pragma once

#include "Sc/Builder/SCConfig.h"

#include <deque>

namespace ZanLib {

/// A record of a plug-in's section: the keys that the plug-in declares, with its values. Its header is
/// "[plugin NAMEplugin]", without a blank before "plugin]".
struct SCConfig::Plugin : Config::Base {
    /// `plugin` must outlive the record.
    explicit Plugin(PluginSettingsPort& plugin);
    Plugin(const Plugin& source);
    /// A key that the record line lacks is empty, not the plug-in's default.
    Plugin(const Array<String>& fields, PluginSettingsPort& plugin);

    [[nodiscard]] std::unique_ptr<Base> CreateFromFields(const Array<String>& fields) const override;
    [[nodiscard]] std::unique_ptr<Base> Clone() const override;
    [[nodiscard]] const char* GetName() const override { return sectionName.CStr(); }
    [[nodiscard]] const char* GetDisplayName() const override { return sectionName.CStr(); }
    [[nodiscard]] const char* GetHeader() const override { return header.CStr(); }
    [[nodiscard]] bool IsSingleRecord() const override { return singleConfiguration; }
    [[nodiscard]] String GetSummary() const override;

    /// A block of the keys and values in 16-bit characters, which `FreeHostConfigBlock` frees.
    [[nodiscard]] SCFileLib_Config* MakeConfigBlock() const;

    /// Lets the plug-in edit the record in its own dialog. False when it cannot, the user cancelled or the plug-in
    /// failed; then `error` receives the plug-in's message, if it gave one.
    bool RunConfigDialog(std::u16string& error);

    /// Adds a key that the plug-in's dialog is to see.
    void AddKey(std::string_view key, std::string_view value);

    PluginSettingsPort* plugin;
    String pluginName;
    bool singleConfiguration;
    Array<String> pluginKeys = Array<String>(10);
    std::deque<String> pluginValues; ///< The base's values point at these, so they never move.
    String sectionName;
    String header;

private:
    void SetUpKeys();
};

} // namespace ZanLib
