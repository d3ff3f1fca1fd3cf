/*
 * Exercises the settings store from the outside: look-ups by dotted path, typed reads and writes,
 * change tracking, and the records beneath them. Most tests edit the fixture's own object and then
 * check both the text and the bookkeeping, that is the change count, the stamp and the saved
 * state. The Record tests work on a small table defined here, without any settings. Tests that
 * touch the shared Settings() or the static value editor put them back at the end.
 */
#include "Config/Settings.h"
#include "Config/TableRecord.h"
#include "General/RunMode.h"
#include "SettingsFixture.h"

#include <sstream>

namespace ZanLib::Testing {
namespace {

using Store = SettingsFixture;

// Names match in any case and parts after the key are ignored. A section alone gives its record
// count, 2 after this load, but reports it as not found.
TEST_F(Store, AnswersEveryFormOfPath) {
    Load("[Viewport]\nname:front\nname:rear\twindow:1,2,3,4\n");
    const struct {
        const char* path;
        const char* text;
        bool found;
    } cases[] = {
        {"LIGHTING.Headlight_Count", "2", true},
        {"lighting.headlight_count.more.parts", "2", true},
        {"general.hide control window", "no", true},
        {"control.enable_las_reader", "no", true},
        {"viewport.1.window", "1,2,3,4", true},
        {"viewport.first.name.more", "front", true},
        {"lighting", "1", false},
        {"viewport", "2", false},
        {"viewport.2.window", "", false},
        {"viewport.-1.window", "", false},
        {"viewport.1.nothing", "", false},
        {"trafficsimulation.traffic_enabled", "", false},
        {"lighting.", "", false},
        {"", "", false},
    };
    for (const auto& each : cases) {
        // Starts as the opposite of the expected answer, so a look-up that leaves the flag alone
        // fails.
        bool found = !each.found;
        EXPECT_EQ(settings.GetValue(each.path, &found).View(), each.text) << each.path;
        EXPECT_EQ(found, each.found) << each.path;
    }
    // A path that ends at the record gives the whole record. The loaded line has no enabled field,
    // so that text comes from the defaults.
    EXPECT_TRUE(settings.GetValue("viewport.1").StartsWith("name:rear\tenabled:yes\t"));
    EXPECT_TRUE(settings.GetValue("viewport.window").EndsWith("\tglobal_ambient:\t"));
}

TEST_F(Store, ReadsTypedValues) {
    EXPECT_TRUE(settings.GetBool("rendering.gouraud"));
    EXPECT_EQ(settings.GetInt("lighting.sunlight_timezone"), -2);
    EXPECT_EQ(settings.GetDouble("control.followgroundz"), 1.2);
    EXPECT_EQ(settings.GetPoint("control.viewpoint").z, 200);
    EXPECT_EQ(settings.GetColor("dashboard.hud_watermark_color"), 0x00FFCF9Cu);
    // The text of this path is the count "1", but a section is not a value, so the typed read
    // gives 0.
    EXPECT_EQ(settings.GetInt("viewport"), 0);
}

TEST_F(Store, OnlyADifferentTextIsAChange) {
    const std::uint32_t count = settings.ChangeCount();
    // Writing the 2 that is already there succeeds without counting as a change.
    EXPECT_TRUE(settings.SetInt("lighting.headlight_count", 2));
    EXPECT_FALSE(settings.SetBool("rendering.show_horizon", true));
    EXPECT_EQ(settings.ChangeCount(), count);

    // The last argument keeps the saved state: the change is counted, yet the settings still pass
    // as saved.
    EXPECT_TRUE(settings.SetDouble("control.attenuation", 0.5, false));
    EXPECT_EQ(settings.GetText("control.attenuation"), "0.500000");
    EXPECT_GT(settings.ChangeCount(), count);
    EXPECT_TRUE(settings.IsSaved());

    settings.SetValue("paths.sounds", settings.GetValue("viewport"));
    // The new text is cut from the current text of the same key, so the source must stay readable
    // until it has been stored.
    settings.SetValue("lighting.specular", settings.GetText("lighting.specular").substr(4));
    EXPECT_EQ(settings.GetText("paths.sounds"), "1");
    EXPECT_EQ(settings.GetText("lighting.specular"), "1.0,0.8");
    EXPECT_FALSE(settings.IsSaved());
}

TEST_F(Store, AStampedReaderSeesAChangeInTheSameMillisecond) {
    std::uint32_t stamp = 0;
    bool value = false, found = false;
    EXPECT_TRUE(settings.GetBoolIfChanged("rendering.gouraud", &value, &stamp, false, &found));
    EXPECT_TRUE(value && found);
    // The edit follows the read at once, so a stamp made of the clock alone could be equal before
    // and after it.
    settings.SetBool("rendering.gouraud", false);
    EXPECT_TRUE(settings.GetBoolIfChanged("rendering.gouraud", &value, &stamp, false, &found));
    EXPECT_FALSE(value);
    stamp = settings.ModificationStamp();
    EXPECT_FALSE(settings.GetBoolIfChanged("rendering.gouraud", &value, &stamp, false, &found));
}

TEST_F(Store, AssigningABackupUndoesEditsAndTellsTheReaders) {
    const ZanSCConfiguration original = Settings();
    ASSERT_TRUE(Settings().Save("v.ini"));
    Settings().SetInt("lighting.headlight_count", 7);
    const ZanSCConfiguration backup = Settings();
    Settings().SetInt("lighting.headlight_count", 9);
    // Another object is saved under another name in between; after the assignment the run mode
    // must still name v.ini.
    ASSERT_TRUE(settings.Save("other.ini"));

    SettingsWatch watch;
    EXPECT_TRUE(watch.Changed());
    EXPECT_FALSE(watch.Changed());
    Settings() = backup;
    EXPECT_TRUE(watch.Changed());
    EXPECT_EQ(Settings().GetInt("lighting.headlight_count"), 7);
    EXPECT_FALSE(Settings().IsSaved());
    EXPECT_EQ(Settings().FilePath().View(), "v.ini");
    EXPECT_EQ(RunMode::Current().settingsPath, "v.ini");
    // Settings() is shared by the whole program, so later tests need the first state back.
    Settings() = original;
}

TEST_F(Store, ABorrowedRecordIsEditedInPlaceAndOutlivesItsRemoval) {
    TableRecord mine(ZanSCConfiguration::Viewport);
    const int section = settings.FindSectionByHeader("[viewport]");
    EXPECT_EQ(settings.FindSectionByHeader("viewport"), -1);
    settings.AddBorrowedRecord(section, mine);
    // The default viewport is record 0 and the borrowed one is added as 1. After the swap, path
    // index 0 reaches the local object, and Clear must let go of it without destroying it.
    settings.SwapRecords(section, 0, 1);
    settings.SetValue("viewport.0.name", "mine");
    settings.Clear();
    EXPECT_EQ(mine.GetText("name"), "mine");
}

constexpr KeyDefinition kKeys[] = {{"layer", "L"}, {"a", "1"}, {"b", "2"}};
constexpr SectionTable kTable = {"Test", "test", "[Test]", "Test.htm", 0, false, kKeys};

TEST(Record, ReadsFieldsAndFreeText) {
    // Only "A:x::y" counts: "ab" is another key, "a" has no colon and "a:late" comes second. The
    // double colon shrinks to one, the blank and carriage return at the end go, and the empty "b:"
    // leaves the default 2.
    TableRecord record(kTable);
    record.ReadFields(StringsOf({"ab:no", "a", "A:x::y \r", "a:late", "b:"}), true);
    EXPECT_EQ(record.Describe().View(), "layer:L\ta:x:y\tb:2");
    // Without defaults, keys that are not given become empty. The value is split off at the first
    // colon only, so the drive letter survives.
    record.ReadFields(StringsOf({"b:C:\\data"}), false);
    EXPECT_EQ(record.Describe().View(), "layer:\ta:\tb:C:\\data");
    // Here blanks and tabs separate the fields, double colons stay as they are, and the unknown
    // key c is dropped.
    record.SetFromKeyValueText("A:x::y  layer\tb: c:3");
    EXPECT_EQ(record.Describe().View(), "layer:\ta:x::y\tb:");
    EXPECT_EQ(record.GetValueByKey("A"), nullptr);

    EXPECT_TRUE(TableRecord::HasFlag("visible", StringsOf({"name:x", "visible too"})));
    EXPECT_FALSE(TableRecord::HasFlag("visible", StringsOf({"visible", "vis"})));
}

TEST(Record, LeavesTheLayerToItsKind) {
    const TableRecord record(kTable);
    std::ostringstream line;
    record.Write(line);
    EXPECT_EQ(line.str(), "a:1\tb:2\t");
    EXPECT_EQ(record.GetSummary().View(), " a:1 b:2");
}

std::optional<String> Toggle(const String&, void*, Config&, Config::Base*) {
    return "yes";
}

// The null handler comes first for gouraud, so the later Toggle entry does not make it translated.
// The other two match in any case, one through its handler and one through the key list.
TEST_F(Store, TheFirstSchemaEntryOfAKeyDecidesOnTranslation) {
    settings.AddSchemaEntry("wireframe", Toggle);
    settings.AddSchemaEntry("gouraud", nullptr);
    settings.AddSchemaEntry("gouraud", Toggle);
    settings.translatedActions.push_back({.handler = Toggle});
    settings.translatedKeys.Append("Style");
    EXPECT_TRUE(settings.IsTranslatedKey("WireFrame"));
    EXPECT_TRUE(settings.IsTranslatedKey("style"));
    EXPECT_FALSE(settings.IsTranslatedKey("gouraud"));
    EXPECT_FALSE(settings.IsTranslatedKey("shadows"));
}

TEST_F(Store, OnlyAConfirmedEditMarksItChanged) {
    Config::Base::SetValueEditor([](Config::Base&, Config&, std::string_view prompt, void* parent) {
        EXPECT_EQ(prompt, "Modify the properties of the lighting:");
        // The parent pointer serves as the user's answer: null cancels, anything else confirms.
        return parent != nullptr;
    });
    EXPECT_FALSE(settings.Record(0, 0).EditDialog(settings, nullptr, true));
    EXPECT_TRUE(settings.IsSaved());
    EXPECT_TRUE(settings.Record(0, 0).EditDialog(settings, this, true));
    EXPECT_FALSE(settings.IsSaved());
    Config::Base::SetValueEditor(nullptr);
}

} // namespace
} // namespace ZanLib::Testing
