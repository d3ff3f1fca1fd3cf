/*
 * Checks the registry functions, which here work on a per-user store, and the folder and settings
 * lookups that rest on them. Values are written through one function and read back through another
 * or straight from UserStore, so both sides must agree on names, types and case. The location
 * tests also depend on RunMode and on files beside the executable. For the latter the program
 * copies itself into a temporary folder and runs one test again there.
 */
#include "General/Registry.h"

#include "General/Files/Files.h"
#include "General/Locations.h"
#include "Platform/Folders.h"
#include "Platform/Process.h"
#include "Platform/UserStore.h"
#include "Support/ChildProcess.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include <sys/stat.h>

namespace ZanLib {
namespace {

using testing::ElementsAre;

TEST(Registry, FormatReadsAndWritesSeveralTypedValues) {
    // Name and type pairs follow each other without a separator: the next name starts right after
    // the type letter.
    ASSERT_TRUE(WinRegistrySet(nullptr, 0, "Typed", "Count=%dName=%s", 42, "road"));
    std::uint32_t count = 0;
    std::string name;
    std::string countAsText;
    // The root written in the path wins over the LocalMachine flag. Names match in any case, and a
    // number can be read as text, so Count also gives "42".
    EXPECT_TRUE(WinRegistryGet(nullptr, RegistryFlag::LocalMachine, "HKCU64\\typed", "count=%dNAME=%sCount=%s", &count,
                               &name, &countAsText));
    EXPECT_EQ(std::tie(count, name, countAsText), std::tuple(42U, "road", "42"));

    const std::tuple<const char*, const char*, const char*> failures[] = {
        {"Typed", "Name=%d", "Registry path 'HKEY_CURRENT_USER\\Typed' , key 'Name' has different type than expected"},
        {"Typed", "X=%d",
         "Registry path 'HKEY_CURRENT_USER\\Typed' , key 'X' reading failed - No such file or directory (2)"},
        {"HKLM\\Typed", "Count=%d",
         "Failed to open registry key 'HKEY_LOCAL_MACHINE\\Typed': No such file or directory (Error code 2)"},
        {"Typed", "Count=%f", "Unknown format specifier 'f'"},
    };
    for (const auto& [path, format, expected] : failures) {
        std::string error;
        EXPECT_FALSE(WinRegistryGet(&error, 0, path, format, &count));
        EXPECT_EQ(error, expected);
        // A failed read leaves the caller's variable as it was.
        EXPECT_EQ(count, 42U);
    }
    EXPECT_FALSE(WinRegistryWriteString("HKLM", "Typed", "Name", "x"));
    // The short root name must be in upper case here, unlike the key names.
    EXPECT_FALSE(WinRegistryWriteString("hkcu", "Typed", "Name", "x"));
}

TEST(Registry, ClearingSparesSubkeysThatHaveTheirOwn) {
    for (const char* path : {"Tree", "Tree\\Leaf", "Tree\\Deep\\Leaf", "Tree 2"})
        WinRegistryWriteString("HKCU", path, "v", "x");
    // Leaf is removed, but Deep has a subkey of its own, so it stays and the call reports false.
    // "Tree 2" shares only the start of its name and must not be listed as a child.
    EXPECT_FALSE(WinClearRegistryKey("HKCU", "Tree"));
    std::vector<std::string> names;
    EXPECT_TRUE(WinEnumRegistryValues("HKCU", "Tree", names));
    EXPECT_TRUE(WinEnumRegistryKeys("HKCU", "tree", names));
    EXPECT_THAT(names, ElementsAre("Deep"));
    EXPECT_TRUE(WinRegistryDeleteValue("HKCU", "Tree\\Deep\\Leaf", "V"));
    EXPECT_TRUE(WinDeleteRegistryKey("HKCU", "Tree\\Deep\\Leaf"));
    // With Leaf deleted, Deep has no subkey any more, so now the clearing succeeds and takes Deep
    // along.
    EXPECT_TRUE(WinClearRegistryKey("HKCU", "Tree"));
    EXPECT_FALSE(WinEnumRegistryKeys("HKCU", "Tree\\Deep", names));
}

TEST(Registry, ImportReplacesTheTargetKey) {
    WinRegistryWriteString("HKCU", "T", "old", "x");
    // The subkey comes before its parent in the text and must survive when the parent's section is
    // read. The last line has no line end and is dropped.
    EXPECT_TRUE(WinImportRegistryTree("HKEY_CURRENT_USER", "T",
                                      "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\T\\Sub]\r\n\"Tools\"=hex:00,fe\r\n"
                                      "\"IsVisible\"=dword:0000001A\r\n[HKEY_CURRENT_USER\\T]\r\n\"a=b\"=\"c:\\d\"\r\n"
                                      "\"unfinished\"=\"x\""));
    KeyTree tree = UserStore().Read();
    // The old value is gone. The name a=b is split after its closing quote, not at the first
    // equals sign, and the backslash in c:\d stays single.
    EXPECT_EQ(tree.Create("T"), (KeyTree::Values{{"a=b", "c:\\d"}}));
    EXPECT_EQ(tree.Create("T\\Sub"), (KeyTree::Values{{"Tools", KeyTree::Bytes{0, 0xFE}}, {"IsVisible", 26U}}));
}

using Locations = Testing::PromptsTest;

TEST_F(Locations, UserFolderIsMadeAndRememberedWithoutACopier) {
    // Set in advance by both location tests that call PrepareUserFolder, which must work here
    // without opening a box.
    RunMode::Current().languageChosen = true;
    const std::string folder = PrepareUserFolder();
    EXPECT_EQ(folder, getenv("XDG_DATA_HOME") + std::string("/sc-viewer"));
    EXPECT_TRUE(IsDirectory(folder));
    EXPECT_EQ(WinRegistryReadString("HKCU", "Software\\Quelder\\Kestrubal\\Scapelor\\6.0", "UserDir"), folder);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Locations, SettingsAreLookedForBesideModelThenSettingsThenHere) {
    const Testing::TempFolder folder;
    EXPECT_EQ(FindViewerIniPath(), GetCurrentFolder() + "/sc-viewer.ini");
    RunMode::Current().settingsPath = folder.Write("mine.ini", "");
    // The settings file lends its folder here; once a model path is set as well, the settings file
    // itself is the result.
    EXPECT_EQ(FindViewerIniPath(), folder / "sc-viewer.ini");
    RunMode::Current().modelPath = "/models/a.sc";
    EXPECT_EQ(FindViewerIniPath(), folder / "mine.ini");
    WinRegistryWriteString("HKCU", std::string(GetRegistryBase()) + "\\DefaultModelerIni", "99", "other.ini");
    // The stored name is relative and is joined to the folder of the model.
    EXPECT_EQ(FindModelerIniPath(), "/models/other.ini");
    EXPECT_EQ(ApplicationTitleOf("sc-viewer"), "Scapelor Viewer");
}

// Runs inside the copied program, where regbase.config and usertemplate.config lie beside it.
void ExpectInstalledLocations(const Testing::ScriptedPrompts& user) {
    RunMode::Current().languageChosen = true;
    EXPECT_STREQ(GetRegistryBase(), "Other\\1.0");
    EXPECT_EQ(NormalizeRegistryKey(), "SOFTWARE\\Other\\1.0");
    EXPECT_TRUE(IsApplication("Viewer"));

    WinRegistryWriteString("HKCU", GetRegistryBase(), "UserDir", "/stored");
    // The first call runs the copier, whose exit code 6 becomes the error number in the box, and
    // returns nothing. The second returns the stored folder without another box, so the order of
    // the two lines matters.
    EXPECT_EQ(PrepareUserFolder(), "");
    EXPECT_EQ(PrepareUserFolder(), "/stored");
    ASSERT_EQ(user.boxes.size(), 1U);
    EXPECT_THAT(user.boxes[0].text, testing::EndsWith("\n(Error #6 \"UserTemplateNotFound\".)"));
}

/// Installs a copy of this program and runs itself again there.
TEST_F(Locations, FilesBesideTheProgramNameTheBaseAndTheCopier) {
    // The same test plays both parts, and the program's name tells them apart. This also ends the
    // chain, since the copy does not copy itself again.
    if (GetExecutablePath().ends_with("/sc-viewer"))
        return ExpectInstalledLocations(*this);

    const Testing::TempFolder folder;
    ASSERT_EQ(CopyFileContents(GetExecutablePath(), folder / "sc-viewer"), 0);
    // The copied file must be made executable before it can be started.
    chmod((folder / "sc-viewer").c_str(), S_IRWXU);
    folder.Write("regbase.config", "Other\\1.0\r\n");
    // The path is relative to the program and uses backslashes and a Windows line end, all of
    // which the reader has to cope with.
    folder.Write("usertemplate.config", ".\\tools\\copier\r\n");
    chmod(folder.Write("tools/copier", "#!/bin/sh\nexit 6\n").c_str(), S_IRWXU);
    Testing::ChildProcess copy({folder / "sc-viewer", "--gtest_filter=*.FilesBesideTheProgram*"});
    copy.Wait();
    // Failures in the copy count only through its output. The filter picks this one test, hence
    // the number 1.
    EXPECT_THAT(copy.Output(), testing::HasSubstr("[  PASSED  ] 1 test."));
}

} // namespace
} // namespace ZanLib
