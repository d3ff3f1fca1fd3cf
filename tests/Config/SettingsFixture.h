/*
 * Gives tests a working folder of their own, settings that start from the defaults, and a list
 * that collects message texts in place of boxes. The working folder, the prompt handler and the
 * extensions switch belong to the whole process, so the destructor resets them for the next test.
 * The free helpers turn string arrays into vectors and back, which the tests compare with one
 * expression.
 */
#pragma once

#include "Config/ConfigBase.h"
#include "Config/Extensions.h"
#include "Config/ZanSCConfiguration.h"
#include "General/Prompts.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ZanLib::Testing {

using Texts = std::vector<std::string>;

inline Texts TextsOf(const Array<String>& strings) {
    Texts texts;
    for (const String& text : strings)
        texts.emplace_back(text.View());
    return texts;
}

inline Array<String> StringsOf(const Texts& texts) {
    Array<String> strings;
    for (const std::string& text : texts)
        strings.Append(String(text));
    return strings;
}

/// Default settings, in an empty working folder, with the message boxes collected.
class SettingsFixture : public testing::Test, private Prompts {
protected:
    SettingsFixture() {
        std::filesystem::current_path(folder.Path());
        Prompts::Install(this);
    }
    ~SettingsFixture() override {
        Prompts::Install(nullptr);
        std::filesystem::current_path(m_startFolder);
        SetExtensionsEnabled(false);
    }

    bool Load(std::string_view text, bool append = false) { return settings.LoadFromText(text, append, true, "t.ini"); }

    void MakeFolders(const Texts& names) const {
        for (const std::string& name : names)
            std::filesystem::create_directories(folder / name);
    }

    TempFolder folder;
    ZanSCConfiguration settings{ZanSCConfiguration::DefaultsOnly{}};
    Texts messages;

private:
    BoxResult ShowMessage(const BoxRequest& request) override {
        messages.emplace_back(request.text);
        return BoxResult::Ok;
    }

    // Member initialisers run before the constructor body, so this still sees the folder the
    // process started in.
    std::filesystem::path m_startFolder = std::filesystem::current_path();
};

} // namespace ZanLib::Testing
