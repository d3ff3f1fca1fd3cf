/*
 * Tests how settings are written to and read from their .ini file. A file is a series of section
 * headers, each followed by record lines whose key:value fields are separated by tabs. The tests
 * save to a temporary folder, load hand-written text, and compare values, messages and the saved
 * state. Several save, read back and save again, because equal bytes show that nothing was lost on
 * the way.
 */
#include "General/DebugLog.h"
#include "SettingsFixture.h"

#include <algorithm>
#include <cerrno>
#include <sstream>

namespace ZanLib::Testing {
namespace {

class SettingsFile : public SettingsFixture {
protected:
    std::string Saved() {
        EXPECT_TRUE(settings.Save("saved.ini"));
        return folder.Read("saved.ini");
    }

    /// Each header of the saved file, followed by the number of fields under it.
    std::string SavedOutline() {
        // Takes three lines at a time: header, record and an empty line. getline removes the LF
        // but leaves the CR, which is cut off the header. A tab follows every field, the last one
        // too, so tabs count fields: a record "a:1", tab, "b:2", tab gives 2.
        std::istringstream file(Saved());
        std::string outline, header, record, gap;
        while (std::getline(file, header) && std::getline(file, record) && std::getline(file, gap)) {
            EXPECT_TRUE(record.ends_with("\t\r") && gap == "\r") << header;
            outline += header.substr(0, header.size() - 1) + std::to_string(std::ranges::count(record, '\t'));
        }
        return outline;
    }
};

TEST_F(SettingsFile, TheDefaultsAreSavedInOrderAndReadBackByteForByte) {
    EXPECT_TRUE(Saved().starts_with("[Lighting]\r\nspecular:1.0,1.0,0.8\t"));
    EXPECT_EQ(SavedOutline(), "[Lighting]28[Control]45[Language]1[Rendering]30[Weather]49[Optimization]17[Physics]8"
                              "[Dashboard]14[Paths]4[General]10[Viewport]21");
    // The new keys and the traffic section appear only once Setup has built the sections again.
    SetExtensionsEnabled(true);
    settings.Setup();
    EXPECT_EQ(SavedOutline(), "[Lighting]28[Control]54[Language]1[Rendering]49[Weather]49[Optimization]19[Physics]9"
                              "[TrafficSimulation]11[Dashboard]31[Paths]4[General]11[Viewport]21");

    const std::string first = Saved();
    ASSERT_TRUE(settings.ReplaceFromFile("saved.ini"));
    EXPECT_EQ(Saved(), first);
}

TEST_F(SettingsFile, TheFirstFieldAndTheFirstLineWin) {
    std::ostringstream log;
    // The log points at a local stream, so mode and pointer are put back before the test ends. The
    // checks up to there do not abort the test, which means the restoring lines are reached.
    g_DebugLog.stream = &log;
    const std::uint32_t mode = g_DebugLog.mode.exchange(LogMode::Stream);
    // The header matches despite its capitals and the text after it. Blanks before the tab are not
    // part of the value, an empty field leaves the default, and the second record line is ignored
    // with a warning.
    EXPECT_TRUE(Load("[LIGHTING] x\nSpecular:1,1,1  \tspecular:2,2,2\tambient:\ndiffuse:0,0,0\r\n"));
    g_DebugLog.mode = mode;
    g_DebugLog.stream = nullptr;

    EXPECT_EQ(settings.GetText("lighting.specular"), "1,1,1");
    EXPECT_EQ(settings.GetText("lighting.ambient"), "0.5,0.5,0.6");
    EXPECT_EQ(settings.GetText("lighting.diffuse"), "0.95,0.95,0.95");
    EXPECT_EQ(log.str(), "WARNING: ignoring configuration line: diffuse:0,0,0\n");
}

TEST_F(SettingsFile, CountsTheRecordLinesOfASection) {
    const int viewport = settings.FindSectionByHeader("[Viewport]");
    // The result is -1 when the header is not found and 0 when it is there without records.
    // Comments, blank lines and lines without a colon are not counted. A header must start its
    // line and have its closing bracket, as the last case shows.
    const std::pair<const char*, int> cases[] = {
        {"[Viewport]\n;x:1\n#x:1\nx\r\n   \n\nname:a", 1},
        {"name:a\n[Viewport]\nname:a\n [Lighting]\n[\nname:b\n[Viewport]\nname:c\n", 2},
        {"[Viewport]\n[Lighting]\nname:a\n", 0},
        {"[Viewport]", 0},
        {" [Viewport]\nname:a\n[View\nname:a\n", -1},
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(settings.ReadSection(text, viewport, false), count) << text;
    EXPECT_EQ(settings.RecordCount(viewport), 2);

    // Two records are already there, so the one read now gets index 2 instead of replacing them.
    Load("[Viewport]\nname:c\n[Paths]\nsounds:s\n", true);
    EXPECT_EQ(settings.GetText("viewport.2.name"), "c");
    EXPECT_EQ(settings.GetText("paths.sounds"), "s");
}

TEST_F(SettingsFile, ValuesKeepTheirBytes) {
    // The byte 0xFF before a backslash marks an escape, here for a tab. A backslash by itself
    // stays as it is, and so does a byte such as 0xE4 that is not valid UTF-8 here.
    const std::string field = "name:a\xFF\\tb\\c\xE4";
    Load("[Viewport]\n" + field + "\n");
    EXPECT_EQ(settings.GetText("viewport.0.name"), "a\tb\\c\xE4");
    EXPECT_NE(Saved().find("[Viewport]\r\n" + field + "\tenabled:yes\t"), std::string::npos);

    // The value contains the very characters that give the file its structure, and text that looks
    // like an escape. Written out raw, it would end the field or open a section.
    const std::string awkward = "\xFF\\n\xFF\n[x]\r\xFF\\\xFF\\\t\xFF\\q";
    settings.SetValue("paths.styles", awkward);
    ASSERT_TRUE(Load(Saved()));
    EXPECT_EQ(settings.GetText("paths.styles"), awkward);
}

TEST_F(SettingsFile, ABareHeaderGetsItsDefaultRecordAfterClear) {
    settings.Clear();
    EXPECT_FALSE(settings.IsSaved());
    EXPECT_TRUE(Load("[Lighting]\n[Viewport]\n"));
    EXPECT_EQ(settings.GetText("lighting.headlight_count"), "2");
    EXPECT_EQ(settings.GetText("control.navigation_mode"), "drag");
    EXPECT_EQ(settings.GetValue("viewport").View(), "0");
}

TEST_F(SettingsFile, FailuresChangeNothing) {
    // Gives the settings a file path and a saved state; the change that follows makes them
    // unsaved. The failures below must leave both the path and that change alone.
    Saved();
    settings.SetInt("lighting.headlight_count", 7);
    MakeFolders({"folder.ini"});
    folder.Write("bad.ini", "hello");
    for (const char* path : {"missing.ini", "folder.ini", "bad.ini"})
        EXPECT_FALSE(settings.LoadFromFile(path)) << path;
    EXPECT_FALSE(settings.Save("missing/v.ini"));
    EXPECT_EQ(settings.SaveError(), ENOENT);
    // On Linux this device can be opened, but writing to it fails for lack of space, so the error
    // shows up only after the file is open.
    EXPECT_FALSE(settings.Save("/dev/full"));
    EXPECT_EQ(settings.SaveError(), ENOSPC) << "the reason that the message gives";

    EXPECT_EQ(settings.GetInt("lighting.headlight_count"), 7);
    EXPECT_EQ(settings.FilePath().View(), "saved.ini");
    EXPECT_FALSE(settings.IsSaved());
    // Three loads failed, but only the file that could be read and held no known section gave a
    // message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].starts_with("Unable to read any of these sections:\n  \"[Lighting]\"\n  \"[Control]\"\n"));
    EXPECT_TRUE(messages[0].ends_with("from the .INI \"bad.ini\".\n\nThis is propably not a sc-viewer.ini."));
}

TEST_F(SettingsFile, TwoFeaturesSurviveALoad) {
    settings.SetBool("control.enable_las_reader", true);
    settings.SetBool("control.enable_sound", true);
    // The reader stays on against the file's explicit no, while sound, which the file does not
    // mention, is switched off. As the settings now differ from the file, they count as unsaved.
    Load("[Control]\nenable_las_reader:no\n");
    EXPECT_TRUE(settings.IsFeatureEnabled("control.enable_las_reader"));
    EXPECT_FALSE(settings.IsFeatureEnabled("control.enable_sound"));
    EXPECT_FALSE(settings.IsSaved());
}

TEST_F(SettingsFile, AMarkerBesideTheFileAddsTheTrafficSectionThatTheFileHolds) {
    settings.SetValue("physics.vehicle_type", "bus");
    // The marker's presence is enough, as it is empty. It must exist before the load, which looks
    // for it in the folder of the loaded file.
    folder.Write("conf/sc-extensions.ini", "");
    ASSERT_TRUE(
        settings.LoadFromFile(folder.Write("conf/v.ini", "[Paths]\n[TrafficSimulation]\n"
                                                         "traffic_model_file:lanes.gml\ttraffic_enabled:yes\n")));
    EXPECT_EQ(settings.GetText("trafficsimulation.traffic_model_file"), "lanes.gml");
    EXPECT_TRUE(settings.GetBool("trafficsimulation.traffic_enabled"));
    // A key that the file leaves out takes its default. The vehicle type was set before the load
    // and remains, since the file has no physics section.
    EXPECT_EQ(settings.GetText("trafficsimulation.simulation_preroll_time"), "120");
    EXPECT_EQ(settings.GetText("physics.vehicle_type"), "bus");

    // Saved in its place, with the extension keys, and read back as it was.
    const std::string saved = Saved();
    EXPECT_NE(saved.find("\tclip_plane_1:"), std::string::npos);
    // Fields are saved in the order of the settings, not of the file: traffic_enabled now comes
    // first, although the file named it second.
    EXPECT_LT(saved.find("[Physics]"), saved.find("[TrafficSimulation]\r\ntraffic_enabled:yes\t"));
    EXPECT_LT(saved.find("traffic_model_file:lanes.gml\t"), saved.find("[Dashboard]"));
    ASSERT_TRUE(settings.ReplaceFromFile("saved.ini"));
    EXPECT_EQ(Saved(), saved);
}

} // namespace
} // namespace ZanLib::Testing
