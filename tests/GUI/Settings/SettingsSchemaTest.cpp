/*
 * Checks the table that links setting keys to their value editors, then the city table and the
 * help pages that go with the settings. The fixture describes a settings object holding nothing
 * but defaults, and the tests look editors up in it through Find. Some tests describe the same
 * object again, because repeating that step must not pile up entries. The last tests read the
 * shipped resource files and hold them against the default settings and the section tables, so a
 * key or page added on one side alone fails here.
 */
#include "GUI/Settings/SettingsSchema.h"

#include "Config/ZanSCConfiguration.h"
#include "GUI/Kit/HelpPages.h"
#include "GUI/Settings/CityTable.h"
#include "GUI/Settings/ValueEditors.h"
#include "Platform/TextMode.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace ZanLib {
namespace {

/// The first entry that the editor would take for the key, as it searches.
ValueEditor Find(const Config& store, std::string_view key) {
    // Keys and actions are parallel arrays, so one index serves both. An entry without a handler
    // is passed over and the search goes on, which means nullptr stands for a missing key and for
    // a key without an editor alike.
    for (std::size_t i = 0; i < store.schemaKeys.Amount(); ++i)
        if (store.schemaKeys[i].Equals(key, Case::Ignore) && store.schemaActions[i].handler)
            return store.schemaActions[i].handler;
    return nullptr;
}

class SettingsSchemaTest : public testing::Test {
protected:
    // The member below is already built when this body runs, since members are initialized before
    // the constructor body.
    SettingsSchemaTest() { DescribeViewerSettings(settings); }

    ZanSCConfiguration settings{ZanSCConfiguration::DefaultsOnly()};
};

TEST_F(SettingsSchemaTest, EveryKeyFindsItsEditorsInAnyLetterCaseAndInEverySection) {
    // Find uses a key's index on the actions too, so unequal lengths would make it read past the
    // end; hence ASSERT.
    ASSERT_EQ(settings.schemaKeys.Amount(), settings.schemaActions.size());
    EXPECT_EQ(settings.schemaKeys[0], "specular");
    EXPECT_EQ(settings.schemaKeys[5], "fog_mode");
    // A right-click entry is an entry of its own, placed right after its key: 5 is the key, 6 its
    // popup.
    EXPECT_EQ(settings.schemaKeys[6], "RCLICK:fog_mode");
    EXPECT_EQ(settings.schemaKeys.Last(), "hud_watermark_color");
    // 118 keys, 67 of which have a right-click entry.
    EXPECT_EQ(settings.schemaKeys.Amount(), 118u + 67u);

    EXPECT_EQ(Find(settings, "Fog_Mode"), &CycleFogMode);
    EXPECT_EQ(Find(settings, "RCLICK:fog_mode"), &PopupFogMode);
    EXPECT_EQ(Find(settings, "enabled"), &ToggleYesNo);
    EXPECT_EQ(Find(settings, "two_sided_lighting"), &ToggleYesNoRebuild);
    EXPECT_EQ(Find(settings, "RCLICK:specular"), nullptr);
    EXPECT_EQ(Find(settings, "name"), nullptr);
    EXPECT_EQ(Find(settings, "initial_speed"), &EnterSpeedReading);
    EXPECT_EQ(Find(settings, "language"), &ChooseLanguage);
    EXPECT_EQ(Find(settings, "RCLICK:style"), &PopupStyle);
}

TEST_F(SettingsSchemaTest, OnlyTheWordsOfTheVocabularyEditorsAreShownTranslated) {
    EXPECT_EQ(settings.translatedActions.size(), 13u);
    for (const char* key : {"fog_mode", "shadows", "shrink_textures_to", "vehicle_type", "shadows_force_method"})
        EXPECT_TRUE(settings.IsTranslatedKey(key)) << key;
    for (const char* key : {"two_sided_lighting", "enable_stereo", "specular", "language", "sunlight_city"})
        EXPECT_FALSE(settings.IsTranslatedKey(key)) << key;

    // Describing again replaces the entries and adds no translated editor twice.
    DescribeViewerSettings(settings);
    // The fixture has already described this object once, so the call above is the second one.
    EXPECT_EQ(settings.translatedActions.size(), 13u);
    EXPECT_EQ(settings.schemaKeys.Amount(), 185u);
}

TEST_F(SettingsSchemaTest, MaterialChoosersComeOnceAndOutliveALoadThatFails) {
    EXPECT_EQ(Find(settings, "sky_texture"), nullptr);
    AddMaterialChoosers(settings);
    // The second call must add nothing: 185 entries plus 6 make 191, not 197.
    AddMaterialChoosers(settings);
    EXPECT_EQ(settings.schemaKeys.Amount(), 185u + 6u);
    EXPECT_EQ(Find(settings, "sky_texture"), &ChooseMaterial);
    EXPECT_EQ(Find(settings, "RCLICK:ground_texture"), &PopupMaterial);
    EXPECT_EQ(Find(settings, "offroad_roadmats"), &ChooseMaterialList);

    // The text holds no settings, and the chooser entries added before must still be there after
    // the attempt.
    settings.LoadFromText("hello", false, false, "bad.ini");
    EXPECT_EQ(Find(settings, "sky_texture"), &ChooseMaterial);
}

TEST_F(SettingsSchemaTest, TheSchemaHookDescribesANewSettingsObject) {
    // The hook has to be in place before the object is made, because nothing here describes the
    // object afterwards.
    InstallSettingsSchema();
    const ZanSCConfiguration made{ZanSCConfiguration::DefaultsOnly()};
    EXPECT_EQ(Find(made, "speedmeter_font"), &ChooseFont);
    // The hooks are shared by the whole process; left set, this one would also act on objects made
    // by later tests.
    ZanSCConfiguration::GetHooks().describeSettings = nullptr;
}

TEST(CityTable, ReadsItsLinesAndTheShippedTableHasTheDefaultCity) {
    // Of these lines two count as cities. The comment, the blank line and "broken|1|2", with three
    // fields instead of four, are dropped, and both kinds of line ending are accepted.
    const std::vector<City> cities = ParseCityTable("; comment\r\nHelsinki, Finland | 60 10 15 | -24 58 15 | -2\r\n"
                                                    "broken|1|2\n\nNowhere|0 0 0|0 0 0|0");
    ASSERT_EQ(cities.size(), 2u);
    EXPECT_EQ(cities[0].name, "Helsinki, Finland");
    // The second field becomes the latitude and the third the longitude, without the blanks around
    // the bars.
    EXPECT_EQ(cities[0].geolocation, "Latitude: 60 10 15  Longitude: -24 58 15");
    EXPECT_EQ(cities[0].timeZone, "-2");

    const std::optional<std::string> shipped = ReadTextFile(SC_RESOURCES_DIR "/sc-cities.ini");
    ASSERT_TRUE(shipped);
    const ZanSCConfiguration defaults{ZanSCConfiguration::DefaultsOnly()};
    // Without this flag the loop would pass silently if no city had the default name.
    bool found = false;
    for (const City& city : ParseCityTable(*shipped))
        if (city.name == defaults.GetText("lighting.sunlight_city")) {
            found = true;
            EXPECT_EQ(city.geolocation, defaults.GetText("lighting.sunlight_geolocation"));
            EXPECT_EQ(city.timeZone, defaults.GetText("lighting.sunlight_timezone"));
        }
    EXPECT_TRUE(found);
}

} // namespace
} // namespace ZanLib

namespace ZanLib {
namespace {

TEST(HelpPages, EverySectionsPageHasAnAnchorForEachOfItsKeys) {
    for (const SectionTable* table : ZanSCConfiguration::SectionTables()) {
        const std::optional<std::string> page = ReadTextFile(std::string(SC_RESOURCES_DIR "/help/") + table->helpPage);
        ASSERT_TRUE(page) << table->helpPage;
        // The closing quote is part of the text searched for, so an anchor that merely begins with
        // the key's name does not count.
        for (const KeyDefinition& key : table->keys)
            EXPECT_NE(page->find(std::string("id=\"") + key.name + "\""), std::string::npos)
                << table->helpPage << " " << key.name;
    }
    for (const char* page : {"Materials.htm", "Groups.htm"})
        EXPECT_TRUE(ReadTextFile(std::string(SC_RESOURCES_DIR "/help/") + page)) << page;
}

TEST(HelpPages, TheContentsLinkToEveryPageAndOnlyToPagesThatAreThere) {
    const std::filesystem::path folder = SC_RESOURCES_DIR "/help";
    const std::optional<std::string> contents = ReadTextFile((folder / kContentsPage).string());
    ASSERT_TRUE(contents);
    std::set<std::string> linked;
    // The capture stops at a quote or "#": "Fog.htm#top" gives "Fog.htm", and a link within the
    // page such as "#top" does not match.
    const std::regex link("href=\"([^\"#]+)");
    // The iterator refers to both the regex and the text, so both are named variables that outlive
    // the loop.
    for (auto it = std::sregex_iterator(contents->begin(), contents->end(), link); it != std::sregex_iterator(); ++it) {
        linked.insert((*it)[1]);
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / (*it)[1].str())) << (*it)[1];
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The contents page need not link to itself.
        if (entry.path().extension() == ".htm" && name != kContentsPage) {
            EXPECT_TRUE(linked.contains(name)) << name;
        }
    }
}

} // namespace
} // namespace ZanLib
