/*
 * Checks how the viewer's settings meet their surroundings: the file beside the program, texture,
 * sound and style folders, the registry, and the file that remembers the last session. The tests
 * build small folder trees in the fixture's temporary folder and compare the resulting lists in
 * order, because the order decides which folder is searched first. The tests at the end need no
 * settings; they pin down how colours, numbers and folder names are parsed and written.
 */
#include "Config/FolderLists.h"
#include "General/Locations.h"
#include "General/Registry.h"
#include "SettingsFixture.h"

#include <fstream>

namespace ZanLib::Testing {
namespace {

using ViewerSettings = SettingsFixture;

TEST_F(ViewerSettings, TheFileBesideTheProgramGoesOverTheDefaults) {
    const std::filesystem::path path = std::filesystem::path(GetExecutableFolder()) / "sc-viewer.ini";
    // Cleans up even when an ASSERT leaves the test early. A leftover file would change the
    // settings that later tests build with the default constructor.
    const struct Remove {
        std::filesystem::path path;
        ~Remove() { std::filesystem::remove_all(path); }
    } remove{path};

    std::ofstream(path) << "[Lighting]\nheadlight_count:3\n";
    EXPECT_EQ(ZanSCConfiguration().GetText("lighting.headlight_count"), "3");
    EXPECT_EQ(ZanSCConfiguration().GetText("control.navigation_mode"), "drag");
    EXPECT_TRUE(messages.empty());

    const std::string warning = "Unable to load config file \"" + path.string() + "\".";
    // Text without any section gives two messages, one about the sections and one about the file,
    // and the defaults stay.
    std::ofstream(path) << "hello";
    EXPECT_EQ(ZanSCConfiguration().GetText("lighting.headlight_count"), "2");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].starts_with("Unable to read any of these sections:"));
    EXPECT_EQ(messages[1], warning);

    // One that cannot be read at all only warns.
    std::filesystem::remove(path);
    // A folder under that name exists but cannot be read as a file. Only one message is added, so
    // the total goes from two to three.
    std::filesystem::create_directory(path);
    EXPECT_EQ(ZanSCConfiguration().GetText("lighting.headlight_count"), "2");
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages.back(), warning);
}

TEST_F(ViewerSettings, FoldersAreTakenRelativeToTheLoadedFile) {
    // Both lists mix good and bad entries: the empty and the missing folder are dropped, and
    // "tex2/" loses its slash. The names only exist below conf, so the check must be made from
    // there.
    folder.Write("conf/v.ini", "[Paths]\ntextures:tex;;missing;tex2/\tsounds:tex;missing\n");
    MakeFolders({"conf/tex", "conf/tex2"});
    EXPECT_TRUE(settings.LoadFile("conf/v.ini"));
    EXPECT_EQ(TextsOf(settings.ownTextureFolders), (Texts{"tex", "tex2"}));
    EXPECT_EQ(TextsOf(settings.GetSoundFolders()), Texts{"tex"});
    EXPECT_TRUE(std::filesystem::equivalent(".", folder.Path()));

    // The name differs from the file on disk in case and separator and must still be found. With
    // these flags the load also leaves the process in the file's folder.
    EXPECT_TRUE(settings.LoadFile("conf\\V.INI", false, true, true));
    EXPECT_TRUE(std::filesystem::equivalent(".", folder / "conf"));
}

TEST_F(ViewerSettings, RegisteredAndAddedFoldersFollowTheOwnOnes) {
    const std::string key = std::string(GetRegistryBase()) + "\\TexturePath";
    WinRegistryWriteString("HKCU", key, "1", "tex");
    WinRegistryWriteString("HKCU", key, "2", "Tex\\");
    WinRegistryWriteString("HKCU", key, "Ignore1", "hidden");
    MakeFolders({"tex"});
    settings.addedTextureFolders.Append("added");

    settings.LoadFile(folder.Write("v.ini", "[Paths]\ntextures:tex\tsounds:missing\n"));
    // The registered "tex" repeats the own one and is dropped, while "Tex" differs in case and
    // stays. The value named Ignore1 is left out.
    EXPECT_EQ(TextsOf(settings.textureSearchFolders), (Texts{"tex", "Tex", "added"}));
    settings.RebuildSearchPaths();
    Texts rebuilt = TextsOf(settings.textureSearchFolders);
    // The program's own texture folder depends on where the test runs, so it is taken out before
    // the comparison. The rebuilt list keeps the repeated "tex".
    std::erase(rebuilt, GetExecutableFolder() + "/Textures");
    EXPECT_EQ(rebuilt, (Texts{"tex", "tex", "Tex", "added"}));
    EXPECT_EQ(TextsOf(settings.soundSearchFolders), Texts{"missing"});
    WinClearRegistryKey("HKCU", key);

    int reloads = 0;
    ZanSCConfiguration imported{ZanSCConfiguration::DefaultsOnly{}};
    // The imported list grows with each pass, so the passes offer one, two and three folders. Only
    // two of them may cause a reload.
    for (const char* importedFolder : {"tex", "added", "new"}) {
        imported.ownTextureFolders.Append(importedFolder);
        settings.MergeTextureFolders(imported);
        settings.ApplyTextureFolders([&] { ++reloads; });
    }
    EXPECT_EQ(reloads, 2);
}

TEST_F(ViewerSettings, AStyleNeedsItsFolderAndIsSearchedFirst) {
    MakeFolders({"styles/Winter", "styles/autumn", "a/tex", "b"});
    folder.Write("styles/readme.txt", "");
    settings.SetValue("paths.styles", folder / "styles/");
    // Default leads, plain files are skipped, and the rest is ordered without regard to case; by
    // bytes, "Winter" would come before "autumn".
    EXPECT_EQ(TextsOf(settings.ListStyles()), (Texts{"Default", "autumn", "Winter"}));

    EXPECT_TRUE(settings.SetStyle("Winter"));
    EXPECT_FALSE(settings.SetStyle("Summer"));
    EXPECT_EQ(messages, Texts{"Style directory for style \"Summer\" not found."});

    // Search folders are also tried below the folder of each given file. Only a/tex exists that
    // way, and it follows the style's folder and the files' own folders.
    settings.textureSearchFolders = StringsOf({".", "tex", "/missing"});
    EXPECT_EQ(TextsOf(settings.GetTextureFolders(false, StringsOf({"", "a/m.sc", "b/n.sc"}))),
              (Texts{folder / "styles/Winter", "a", "b", "a/tex"}));
    EXPECT_EQ(TextsOf(settings.GetStyleFolders(true)), Texts{});

    EXPECT_TRUE(settings.SetStyle("default"));
    EXPECT_EQ(TextsOf(settings.GetStyleFolders(false)), (Texts{".", "tex", "/missing"}));
    // The path names a file and not a folder, so the folder called Styles is used instead.
    settings.SetValue("paths.styles", "styles/readme.txt");
    EXPECT_TRUE(settings.GetStylesFolder().EndsWith("/Styles"));
}

TEST_F(ViewerSettings, TheViewKnowsBestWhichViewportsAreOn) {
    Load("[Viewport]\nenabled:yes\nname:mirror\tenabled:YES\n");
    // The one flag passed in covers the first viewport and overrules its "enabled:yes". The second
    // has no flag and falls back to its own text, in which "YES" counts in any case.
    const auto entries = settings.ListViewports({false});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].name == "default" && !entries[0].enabled);
    EXPECT_TRUE(entries[1].name == "mirror" && entries[1].enabled);
}

TEST_F(ViewerSettings, RestoresWhereTheUserLeftTheModel) {
    const auto restore = [&](std::string_view text) {
        return settings.RestoreLastSession(folder.Write("m.last.location", text), [](std::string_view) {
            return ZanSCConfiguration::LastCamera{{1, 2, 3}, {0, 1, 0}};
        });
    };
    const std::string window = "; window position = -5 20 640 480\r\n";
    const std::string switches = "; showTextures 0\n; showHorizon 1\n; followGround 2\n; navigationMode 10\n";
    // Nothing is restored until the option to remember the session is on.
    EXPECT_FALSE(restore(window));

    settings.SetBool("control.remember_last_session_viewpoint", true, false);
    // Starts away from "drag", so that the last check proves that the mode was restored.
    settings.SetValue("control.navigation_mode", "fly", false);
    // Two numbers do not make a window position, but the viewpoint is still restored, and the
    // settings stay saved.
    EXPECT_TRUE(restore("; window position = 1 2\n; wireframe 1\n" + switches));
    EXPECT_EQ(settings.GetText("control.viewpoint"), "rel:1.000000,2.000000,3.000000");
    EXPECT_TRUE(settings.IsSaved());

    // The window line is complete but there is no wireframe line, so the switches are ignored and
    // textures stay on. The next call has both, and the switches take effect.
    restore(window + switches);
    EXPECT_EQ(settings.GetInt("general.win_x"), -5);
    EXPECT_EQ(settings.GetText("general.win_height"), "480");
    EXPECT_TRUE(settings.GetBool("rendering.show_textures"));

    restore(window + "; wireframe 1\n" + switches);
    EXPECT_FALSE(settings.GetBool("rendering.show_textures"));
    EXPECT_EQ(settings.GetText("control.followground"), "razor");
    EXPECT_EQ(settings.GetText("control.navigation_mode"), "drag");
}

TEST(ValueTexts, Colors) {
    // Red sits in the lowest byte and alpha in the highest. 0.5 becomes 128, or 0x80; values are
    // held between 0 and 1; parts that are missing or not numbers give 0, and a fifth part is
    // ignored.
    const std::pair<const char*, std::uint32_t> cases[] = {{"1,0.5,0", 0x000080FF},
                                                           {"2,-1,0.5,1,9", 0xFF8000FF},
                                                           {"inf,nan,-inf,1e30", 0xFF0000FF},
                                                           {",x, 1", 0x00FF0000}};
    for (const auto& [text, color] : cases)
        EXPECT_EQ(ParseColor(text), color) << text;
    EXPECT_EQ(FormatColor(0xFF0080FF).View(), "1.000,0.502,0.000,1.000");
}

TEST(ValueTexts, Numbers) {
    struct Point {
        double x, y, z;
    };
    // The last coordinate needs a double: near 6.7 million a float moves in steps of 0.5 and would
    // lose the .125.
    const Point point = ParsePoint3d("1,,6700000.125");
    EXPECT_EQ(FormatPoint3d(point).View(), "1.000000,0.000000,6700000.125000");
    // The flag limits the parts to the range from -1 to 1; the missing fourth part is 0 either
    // way.
    EXPECT_EQ(ParseFloatList("1.5,-2,0.25", true), (Float4{1, -1, 0.25f, 0}));
    EXPECT_EQ(ParseFloatList("1.5,-2,0.25", false), (Float4{1.5f, -2, 0.25f, 0}));
    EXPECT_EQ(FormatFloat4({0.5f, -3, 0.6f, 2}, true).View(), "0.500,-1.000,0.600,1.000");
    EXPECT_EQ(ParseSettingInt("99999999999"), INT32_MAX);
}

TEST(FolderLists, NormalisesAndDropsEmptyFolders) {
    // Two leading separators survive only before a server name. A path of nothing but separators
    // ends as a single slash and not as an empty text, so only the truly empty entry is removed.
    Array<String> folders = StringsOf({"C:/Data//Styles/", "", "\\\\server\\share\\", "/", "\\\\", "/a\\b"});
    StringArray::RemoveEmpty(folders);
    EXPECT_EQ(TextsOf(folders), (Texts{"C:/Data/Styles", "//server/share", "/", "/", "/a/b"}));
}

} // namespace
} // namespace ZanLib::Testing
