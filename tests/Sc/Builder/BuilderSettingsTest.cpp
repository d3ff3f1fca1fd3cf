/*
 * Checks the builder settings at three levels: the fixed list of sections with their keys and
 * defaults, single records parsed from and written back to tab-separated lines, and records
 * changed through their values as an editor would do it. Each section has a prototype record, and
 * tests obtain their own records from it by CreateFromFields or Clone. After an edit, Validate
 * carries the changed values into the record's fields and, for some sections, into the shared
 * group registry.
 */
#include "Sc/Builder/ObjectBase.h"
#include "Sc/Builder/SCConfig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace ZanLib {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

Array<String> Fields(std::initializer_list<const char*> texts) {
    Array<String> fields;
    for (const char* text : texts)
        fields.Append(String(text));
    return fields;
}

/// The first `count` keys.
std::vector<std::string> Keys(const Config::Base& record, size_t count) {
    std::vector<std::string> keys;
    for (const String& key : record.GetKeys())
        if (keys.size() < count)
            keys.emplace_back(key.View());
    return keys;
}

struct BuilderSettings : ::testing::Test {
    SCConfig settings;
    // Returns a reference into `settings`, so tests clone the record before editing it.
    Config::Base& Prototype(const char* header) { return settings.Prototype(settings.FindSectionByHeader(header)); }
};

TEST_F(BuilderSettings, HoldsItsSectionsInFileOrder) {
    std::vector<std::string> headers;
    for (int i = 0; i < settings.SectionCount(); ++i)
        headers.emplace_back(settings.Prototype(i).GetHeader());
    EXPECT_THAT(headers,
                ElementsAre("[surface models]", "[road models]", "[material areas]", "[forests]", "[buildings]",
                            "[road lines]", "[fences]", "[drains]", "[pipes]", "[elements]", "[element chains]",
                            "[element areas]", "[meshes]", "[texts]", "[materials]", "[animations]", "[groups]"));
    EXPECT_EQ(std::string_view(settings.DefaultFileName()), "SC model builder.INI");

    Config::Base& area = Prototype("[material areas]");
    EXPECT_EQ(area.GetKeys().Amount(), 21u);
    EXPECT_THAT(Keys(area, 7), ElementsAre("layer", "materials", "description", "info text", "info URL",
                                           "object data tables", "origin"));
    EXPECT_EQ(area.GetText("scale"), "1.0,1.0");
    Config::Base& animation = Prototype("[animations]");
    EXPECT_EQ(animation.GetKeys().Amount(), 16u);
    EXPECT_THAT(Keys(animation, 3), ElementsAre("layer", "description", "object"));
    EXPECT_EQ(Prototype("[pipes]").GetText("tesselletion_granuality"), "6");
}

TEST_F(BuilderSettings, ReadsAndWritesRecordLines) {
    // The first field has no key and becomes the layer. "mat" and "Material" name the same key,
    // and a material without a ratio gets 1.0.
    auto record =
        Prototype("[road lines]")
            .CreateFromFields(Fields({"Road?", "mat:asphalt:0.7", "Material:gravel", "description:Main roads"}));
    // The cast is unchecked and relies on this section's records deriving from ObjectBase.
    auto& line = static_cast<SCConfig::ObjectBase&>(*record);
    EXPECT_EQ(std::string_view(line.layer), "Road?");
    // The question mark in "Road?" is what marks the layer as a wildcard.
    EXPECT_TRUE(line.wildcardLayer);
    ASSERT_EQ(line.materials.Amount(), 2u);
    EXPECT_EQ(line.materialRatios[0], 0.7);
    EXPECT_EQ(line.materialRatios[1], 1.0);
    EXPECT_EQ(line.GetText("materials"), "material0=asphalt;0.70,material1=gravel;1.00 ");
    EXPECT_EQ(line.GetText("description"), "Main roads");
    // A key that the line does not carry is empty, not its default.
    EXPECT_EQ(line.GetText("width"), "");

    std::ostringstream out;
    line.Write(out);
    // Both materials are written with the short key "mat", and the ratio of 1 is spelled out
    // although the input left it away. Only the start is compared, since more fields follow.
    EXPECT_THAT(out.str(), StartsWith("Road?\tmat:asphalt:0.7\tmat:gravel:1\tdescription:Main roads\t"));
    EXPECT_EQ(line.GetSummary(), "Main roads");

    // A first field that carries a known key is read as that key.
    auto road = Prototype("[road models]").CreateFromFields(Fields({"model file:a.dat"}));
    EXPECT_EQ(road->GetText("model file"), "a.dat");
    EXPECT_EQ(road->GetText("cut_mode"), "");
    auto copy = record->Clone();
    EXPECT_EQ(static_cast<SCConfig::ObjectBase&>(*copy).materials.Amount(), 2u);
}

TEST_F(BuilderSettings, MaterialTextsEditsAndGroups) {
    Array<String> names;
    Array<double> ratios;
    // Entries are split at commas; in "material0=asphalt;0.70" the name stands between the equals
    // sign and the semicolon, and the ratio follows.
    SCConfig::ObjectBase::ParseMaterialsText("material0=asphalt;0.70,asphalt,asphalt;0.5", names, ratios, true);
    ASSERT_EQ(names.Amount(), 3u);
    EXPECT_EQ(std::string_view(names[0]), "asphalt");
    EXPECT_EQ(ratios[0], 0.7);
    EXPECT_EQ(std::string_view(names[2]), "0.5");
    String one;
    // The range from 0 to 0 holds one entry. A lone material is written as its bare name, without
    // a number and without its ratio of 0.7.
    SCConfig::ObjectBase::BuildMaterialsText(names.GetRange(0, 0), ratios.GetRange(0, 0), one);
    EXPECT_EQ(std::string_view(one), "asphalt");

    auto record = Prototype("[material areas]").Clone();
    auto& area = static_cast<SCConfig::ObjectBase&>(*record);
    // As the editor leaves it: the values were read, then changed.
    *area.GetValueByKey("group") = String("Bridges");
    *area.GetValueByKey("description") = String("a\tb");
    *area.GetValueByKey("materials") = String("grass");
    // Validate rebuilds the material list from the edited text, so `materials` is not current
    // before this call.
    EXPECT_TRUE(area.Validate(settings));
    ASSERT_EQ(area.materials.Amount(), 1u);
    EXPECT_EQ(std::string_view(area.materials[0]), "grass");
    // A tab separates fields in a written line, so one inside a value is replaced by two spaces.
    EXPECT_EQ(area.GetText("description"), "a  b");
    EXPECT_TRUE(settings.groupRegistry.Exists(String("Bridges")));

    auto road = Prototype("[road models]").Clone();
    *road->GetValueByKey("group") = String("Ramps");
    road->Validate(settings);
    // Road models keep their group to themselves: validating one adds nothing to the registry,
    // unlike the material area above.
    EXPECT_FALSE(settings.groupRegistry.Exists(String("Ramps")));
    *road->GetValueByKey("description") = String("North ramp\r\nphase 2");
    // The summary stops at the first line break of the description.
    EXPECT_EQ(road->GetSummary(), "North ramp");
}

} // namespace
} // namespace ZanLib
