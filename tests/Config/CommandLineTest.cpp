/*
 * Tests how a command line changes the settings: which arguments are overrides, which name a
 * configuration file, and which are passed back to the caller in the rest list. Arguments arrive
 * as one string, which is split at blanks, or as a ready-made list. The fixture supplies the
 * settings, a temporary folder and the messages that were shown.
 */
#include "General/Locations.h"
#include "General/Registry.h"
#include "SettingsFixture.h"

namespace ZanLib::Testing {
namespace {

class CommandLine : public SettingsFixture {
protected:
    Array<String> rest;
    bool loaded = false;
};

TEST_F(CommandLine, OverridesGoOnTopOfTheFileWhereverTheyStand) {
    folder.Write("o.ini", "[Lighting]\nheadlight_count:1\tenable_headlights:yes\n");
    // The file is named after the overrides and sets the count to 1, yet the 4 must win. A doubled
    // slash makes no override, so the 5 goes to the rest list.
    settings.GrokCommandLine("/general.hide_control_window=yes -lighting.headlight_count=4 m.sc configfile=o.ini "
                             "//lighting.headlight_count=5",
                             &rest, &loaded);
    EXPECT_TRUE(loaded);
    // Set with underscores and read with spaces: both spell the same key.
    EXPECT_TRUE(settings.GetBool("general.hide control window"));
    EXPECT_TRUE(settings.GetBool("lighting.enable_headlights"));
    EXPECT_EQ(settings.GetInt("lighting.headlight_count"), 4);
    EXPECT_EQ(settings.GetValue("viewport").View(), "0");
    EXPECT_FALSE(settings.IsSaved());
    EXPECT_EQ(TextsOf(rest), (Texts{"m.sc", "configfile=o.ini", "//lighting.headlight_count=5"}));
}

TEST_F(CommandLine, AFileThatFailsToLoadLeavesTheSettings) {
    folder.Write("bad.ini", "hello");
    folder.Write("good.ini", "[Paths]\n");
    settings.SetInt("lighting.headlight_count", 7);
    // The second name holds a format directive, which must appear in the message as it stands.
    for (const std::string name : {"bad.ini", "100%s.ini"}) {
        // Preset to true, so the failure has to clear it. The good file later on the line is not
        // tried in its place, while the override between the two still counts.
        loaded = true;
        settings.GrokCommandLine("configfile=" + name + " /weather.rain_mode=Snow configfile=good.ini", nullptr,
                                 &loaded);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(messages.back(), "Unable to load file \"" + name + "\".");
    }
    EXPECT_EQ(settings.GetInt("lighting.headlight_count"), 7);
    EXPECT_EQ(settings.GetValue("viewport").View(), "1");
    EXPECT_EQ(settings.GetText("weather.rain_mode"), "Snow");
}

TEST_F(CommandLine, SortsArgumentsIntoOverridesAndTheRest) {
    // Arguments without a value or a key, with a second equals sign, or with a path before it are
    // no overrides; they come back in their order.
    const Texts others = {"lighting.specular=", "=1", "lighting.extralight1=enabled=yes", "/home/a=b.sc"};
    Texts arguments = {"/=1", "/onlyExport=x", "-LogFile=y", "paths.styles=a \"b\""};
    arguments.insert(arguments.end(), others.begin(), others.end());
    settings.GrokCommandLine(StringsOf(arguments), &rest);
    EXPECT_EQ(TextsOf(rest), others);
    EXPECT_EQ(settings.GetText("paths.styles"), "a \"b\"");

    // In a single string, quotes hold an argument with blanks together and are removed; in the
    // list above they belong to the value.
    settings.GrokCommandLine("  \"paths.textures=C:\\my textures\"");
    EXPECT_EQ(settings.GetText("paths.textures"), "C:\\my textures");
}

TEST_F(CommandLine, UnknownKeysAreReportedOnlyWithoutARestList) {
    settings.programArguments = StringsOf({"/importConfig=m.ini", "/lighting.headlight_count=4"});
    settings.ReapplyCommandLine();
    EXPECT_EQ(settings.GetInt("lighting.headlight_count"), 4);
    // Without a rest list the unknown key is reported, but not the plain file name. The single
    // message also shows that importConfig passed silently.
    settings.GrokCommandLine("m.sc /no_such=1");
    EXPECT_EQ(messages, Texts{"Unknown command line argument\"no such\"."});
}

TEST_F(CommandLine, OnlyALanguageThatExistsIsRemembered) {
    settings.GrokCommandLine("language.language=English language.language=klingon");
    EXPECT_EQ(WinRegistryReadString("HKCU", GetRegistryBase(), "Language"), "English");
    EXPECT_EQ(messages, Texts{"The catalogue containing the translations into klingon is not available."});
}

} // namespace
} // namespace ZanLib::Testing
