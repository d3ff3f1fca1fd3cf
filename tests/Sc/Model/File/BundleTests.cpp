/*
 * Packs zip archives into a temporary folder and opens them as model bundles, to check which
 * member serves as model, texture, viewpoint, settings, sound or help file. The model keeps the
 * opened bundle, so the later calls for textures, sounds or help files depend on a successful
 * OpenModelBundle before them. Refusals are recognised by the text of the message boxes that the
 * scripted prompts collect, or by the error string when a ModelBundle is built straight from
 * bytes. Settings() outlives a single test, so the tests that change it set its values again
 * before they end.
 */
#include "Sc/Model/File/ModelFileFixture.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include "Config/Settings.h"
#include "Platform/File.h"
#include "Sc/Model/File/ModelBundle.h"
#include "Sc/Model/File/ModelStream.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"

#include <gmock/gmock.h>
#include <zip.h>

#include <filesystem>

namespace ZanLib {
namespace {

using Testing::Gzip;

/// Writes a zip archive of the members, as another program would.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& members) {
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // A failed ASSERT leaves this function but not the test that called it, which then goes on
    // with whatever archive is there.
    ASSERT_NE(zip, nullptr);
    std::vector<std::string> kept;
    // libzip does not copy the buffers and reads them as late as zip_close, so the bytes must stay
    // where they are until then. Without the reserve, a growing vector would move its strings, and
    // the data of short ones, which lies inside the string object, would move with them.
    kept.reserve(members.size());
    for (const auto& [name, bytes] : members) {
        kept.push_back(bytes);
        // The final 0 tells libzip not to free the buffer, which belongs to kept.
        zip_source_t* source = zip_source_buffer(zip, kept.back().data(), kept.back().size(), 0);
        ASSERT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_RAW), 0);
    }
    // The archive is written here; until then the members are merely registered.
    ASSERT_EQ(zip_close(zip), 0);
}

struct BundleTest : testing::Test {
    Testing::ScriptedPrompts prompts;
    Testing::TempFolder folder;
    // Being declared last, the model is destroyed first, while the folder and the prompts still
    // exist.
    SCFile model;
};

TEST_F(BundleTest, AModelInAFolderOfTheArchiveLoadsWithItsTextures) {
    Testing::SmallModelFile file;
    // The member is gzipped below, and the header has to say so for its blocks to be read.
    file.compressed = true;
    const std::string path = folder / "town.zip";
    WriteZip(path, {{"readme.txt", "hello"},
                    {"dir/Town.SC", Gzip(file.Bytes())},
                    {"textures/Brick.PNG", "png bytes"},
                    {"../escape.pth", "view\n"}});
    ASSERT_TRUE(model.OpenModelBundle("file://" + path)) << (prompts.boxes.empty() ? "" : prompts.boxes[0].text);
    EXPECT_EQ(model.Count<SCTriangle>(), 1u);
    EXPECT_TRUE(model.fromBundle);

    std::string member;
    // The pattern names neither the folder nor the letter case of the member, and the full name in
    // the archive comes back through the second argument.
    EXPECT_EQ(model.LoadTextureFromBundle("brick.*", &member), "png bytes");
    EXPECT_EQ(member, "textures/Brick.PNG");
    EXPECT_FALSE(model.LoadTextureFromBundle("stone.*"));

    std::string viewpoints;
    ASSERT_TRUE(model.ExtractViewpointPalette(viewpoints));
    // The member's name starts with "../", yet the file must land directly in the extraction
    // folder and not, as the next check confirms, in that folder's parent.
    EXPECT_EQ(ReadBinaryFile(viewpoints + "/escape.pth"), "view\n") << "written byte for byte, inside its folder";
    EXPECT_FALSE(FileExists(std::filesystem::path(viewpoints).parent_path().string() + "/escape.pth"));
    EXPECT_TRUE(model.CloseModelBundle());
    EXPECT_FALSE(model.LoadTextureFromBundle("brick.*"));
}

TEST_F(BundleTest, ABundleWithoutAGoodModelFails) {
    const std::string empty = folder / "empty.zip";
    WriteZip(empty, {{"readme.txt", "hello"}});
    EXPECT_FALSE(model.OpenModelBundle(empty));
    EXPECT_THAT(prompts.boxes.back().text, testing::HasSubstr("Unable find a SC model"));

    const std::string broken = folder / "broken.zip";
    WriteZip(broken, {{"a.sc", "not a model"}});
    EXPECT_FALSE(model.OpenModelBundle(broken));
    EXPECT_THAT(prompts.boxes.back().text, testing::HasSubstr("is invalid"));
    // A bundle whose model cannot be read must not stay attached to the model.
    EXPECT_FALSE(model.bundle);

    // The first two letters are those of a zip file, but no archive follows, so the failure comes
    // at opening and not at the search for a model.
    EXPECT_FALSE(model.OpenModelBundle(folder.Write("fake.scz", "PK not really")));
    EXPECT_THAT(prompts.boxes.back().text, testing::HasSubstr("Unable to open model bundle"));
}

TEST_F(BundleTest, TheBundlesSettingsYieldToTheCommandLine) {
    Testing::SmallModelFile file;
    const std::string path = folder / "lit.zip";
    // headlight_count now has three sources: 5 in sounds.ini, 3 in viewer.INI and 4 on the command
    // line added below.
    WriteZip(path,
             {{"a.sc", file.Bytes()},
              {"sounds.ini", "[Lighting]\nheadlight_count:5\n"},
              {"viewer.INI", "[Lighting]\nheadlight_count:3\n[Weather]\nrain_mode:Snow\n[Paths]\ntextures:/x\n"}});
    Settings().programArguments.Append("/lighting.headlight_count=4");
    // The key is in capitals and the value in quotes; the setting is still found under its
    // lower-case name, and the quotes are dropped.
    Settings().programArguments.Append("/PATHS.TEXTURES=\"/my#20own#20textures\"");
    ASSERT_TRUE(model.OpenModelBundle(path));
    EXPECT_EQ(Settings().GetInt("lighting.headlight_count"), 4) << "the command line keeps the last word";
    EXPECT_EQ(Settings().GetText("paths.textures"), "/my own textures") << "with a blank for each #20";
    EXPECT_EQ(Settings().GetText("weather.rain_mode"), "Snow") << "the rest comes from the member without 'sound'";
    // The arguments are emptied first, so that they no longer overrule the values set after them
    // or reach the tests that follow.
    Settings().programArguments.SetLogicalLength(0);
    Settings().SetValue("lighting.headlight_count", "2");
    Settings().SetValue("weather.rain_mode", "Rain");
    Settings().SetValue("paths.textures", "");
}

TEST_F(BundleTest, TheSoundsOfABundleAreFoundThroughTheSettingsAndABundleWithoutThemChangesNothing) {
    Testing::SmallModelFile file;
    const std::string silent = folder / "silent.zip";
    WriteZip(silent, {{"a.sc", file.Bytes()}, {"sc-viewer.ini", "[Lighting]\n"}});
    const String before = Settings().GetValue("paths.sounds");
    // This archive has settings but no sounds, so UseBundleSounds must report false and leave the
    // path as it was.
    ASSERT_TRUE(model.OpenModelBundle(silent));
    EXPECT_FALSE(model.UseBundleSounds());
    EXPECT_EQ(Settings().GetValue("paths.sounds"), before);

    const std::string loud = folder / "loud.zip";
    WriteZip(loud, {{"a.sc", file.Bytes()}, {"sounds/Horn.WAV", "wave"}, {"sounds/sc-sounds.ini", "horn"}});
    // The second archive is opened on the same model without closing the first one, and takes its
    // place.
    ASSERT_TRUE(model.OpenModelBundle(loud));
    ASSERT_TRUE(model.UseBundleSounds());
    // The setting now names the folder into which the sounds were extracted, so both files can be
    // read from there.
    const String sounds = Settings().GetValue("paths.sounds");
    EXPECT_EQ(ReadBinaryFile(std::string(sounds.View()) + "/Horn.WAV"), "wave");
    EXPECT_EQ(ReadBinaryFile(std::string(sounds.View()) + "/sc-sounds.ini"), "horn");
    const Array<String> folders = Settings().GetSoundFolders();
    EXPECT_TRUE(std::any_of(folders.begin(), folders.end(), [&](const String& f) { return f == sounds; }));
    // The old path goes back before the search paths are rebuilt, as the rebuild has to start from
    // the restored value.
    Settings().SetValue("paths.sounds", before);
    Settings().RebuildSearchPaths();
}

TEST_F(BundleTest, AMemberEncryptedByAMethodThatCannotBeReadIsRefusedWithAMessage) {
    const std::string path = folder / "strong.zip";
    WriteZip(path, {{"a.sc", "model bytes"}});
    // The flags of the member's headers claim strong encryption, which no reader here can undo.
    std::string bytes = *ReadBinaryFile(path);
    // In the zip format the flags stand 6 bytes into a member's local header and 8 bytes into its
    // entry in the central directory. Both are changed, so that the two places agree; with a
    // single member the first match of each signature is the right one.
    for (const auto& [signature, offset] : {std::pair{std::string("PK\3\4"), 6}, {std::string("PK\1\2"), 8}}) {
        const size_t at = bytes.find(signature);
        ASSERT_NE(at, std::string::npos);
        bytes[at + offset] = 0x41;
    }
    std::string error;
    const auto bundle = ModelBundle::FromBytes(bytes, "password", error);
    // Opening succeeds because the directory is still readable; the refusal comes when the member
    // itself is read.
    ASSERT_TRUE(bundle) << error;
    EXPECT_FALSE(bundle->Read(0, error));
    EXPECT_THAT(error, testing::HasSubstr("cannot be read"));
}

// The language's file counts in a folder of the archive; one at the root only as the last file seen.
TEST_F(BundleTest, TheHelpFileOfTheLanguageIsExtractedOncePerLanguage) {
    Testing::SmallModelFile file;
    const std::string path = folder / "help.zip";
    // English.chm exists at the root and in a folder, and the one in the folder must win.
    // Spanish.chm exists at the root alone, as the last member.
    WriteZip(path, {{"a.sc", file.Bytes()},
                    {"English.chm", "root"},
                    {"help/English.chm", "english"},
                    {"help/German.chm", "german"},
                    {"Spanish.chm", "spanish at the root"}});
    ASSERT_TRUE(model.OpenModelBundle(path));
    std::string english, again, spanish;
    ASSERT_TRUE(model.LoadHelpFileFromBundle("english", english));
    EXPECT_EQ(ReadBinaryFile(english), "english");
    // With the extracted file deleted, an equal path from the next call can come from memory
    // alone, since that call would otherwise have to write a file again.
    std::filesystem::remove(english);
    ASSERT_TRUE(model.LoadHelpFileFromBundle("english", again));
    EXPECT_EQ(again, english) << "remembered, not extracted again";

    ASSERT_TRUE(model.LoadHelpFileFromBundle("Spanish", spanish));
    EXPECT_EQ(ReadBinaryFile(spanish), "spanish at the root") << "none in a folder: the last one";
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(english).parent_path())) << "the old language's";
    EXPECT_TRUE(model.LoadHelpFileFromBundle("German", spanish));
    EXPECT_EQ(ReadBinaryFile(spanish), "german");
}

TEST(Wildcards, MatchWithoutLetterCase) {
    EXPECT_TRUE(MatchesNoCase("Textures/BRICK.png", "*/brick.*"));
    EXPECT_TRUE(MatchesNoCase("a.ini", "*.INI"));
    // The pattern has to cover the whole name, so a further ending after ".ini" prevents the
    // match.
    EXPECT_FALSE(MatchesNoCase("a.ini.bak", "*.ini"));
    EXPECT_TRUE(MatchesNoCase("x", "?"));
    // A question mark stands for exactly one character and so cannot match an empty name.
    EXPECT_FALSE(MatchesNoCase("", "?"));
}

} // namespace
} // namespace ZanLib
