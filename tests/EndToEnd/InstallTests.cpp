#include "Support/ChildProcess.h"
#include "Support/RemoteClient.h"
#include "Support/TempFolder.h"
#include "Support/VirtualDisplay.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace ZanLib::Testing {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

std::string ReadWhole(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

/// The value of `key` in a desktop entry, as it stands in the file.
std::string EntryValue(const std::string& entry, const std::string& key) {
    const std::string start = "\n" + key + "=";
    const size_t begin = entry.find(start);
    if (begin == std::string::npos)
        return {};
    const size_t valueBegin = begin + start.size();
    return entry.substr(valueBegin, entry.find('\n', valueBegin) - valueBegin);
}

/// Undoes the escapes of a desktop entry's string values.
std::string UnescapeEntryString(const std::string& value) {
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (const char next = value[++i]) {
        case 's': text += ' '; break;
        case 'n': text += '\n'; break;
        case 't': text += '\t'; break;
        case 'r': text += '\r'; break;
        default: text += next;
        }
    }
    return text;
}

/// The words of a desktop entry's command line as a launcher reads them: the string escapes undone, then the quotes,
/// then the doubled percent signs; other field codes stay as they are.
std::vector<std::string> CommandWords(const std::string& value) {
    const std::string line = UnescapeEntryString(value);
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '\\' && i + 1 < line.size() &&
            std::string_view("\"`$\\").find(line[i + 1]) != std::string_view::npos) {
            word += line[++i];
        } else if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && c == ' ') {
            if (inWord)
                words.push_back(std::exchange(word, {}));
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    for (std::string& each : words) {
        for (size_t at = each.find("%%"); at != std::string::npos; at = each.find("%%", at + 1))
            each.erase(at, 1);
    }
    return words;
}

/// What `cmake --install` makes of this build in a prefix of its own, used as a user of the installed tree would.
class InstalledTree : public testing::Test {
protected:
    InstalledTree() {
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
    }
    ~InstalledTree() override { unsetenv("XDG_RUNTIME_DIR"); }

    TempFolder folder;
    // Characters that the desktop entry's command line must escape; a backslash cmake's install turns into a slash.
    const fs::path prefix = folder / "installed \"tree\" $HOME `id` 100%";
};

// Plug-ins and other programs find these by name in the program's dynamic symbol table.
TEST(BuiltProgram, ExportsWhatOtherProgramsCallByName) {
    ChildProcess symbols({"nm", "-D", "--defined-only", SC_BUILT_PROGRAM_FOLDER "/sc-viewer"});
    ASSERT_EQ(symbols.Wait(60), 0) << symbols.Output();
    std::vector<std::string> names{"DebugPrint",
                                   "DebugPrintM",
                                   "DebugPrintSetMode",
                                   "DebugPrintAddMode",
                                   "DebugPrintRemoveMode",
                                   "DebugPrintSetLogFileName",
                                   "ReceiveFunctionAddresses",
                                   "_ZN6ZanLib8GetTimerE",
                                   "_ZN6ZanLib19ViewpointPaletteDLG12SetViewpointE",
                                   "_ZN6ZanLib24PrepareModelServerExportE",
                                   "_ZN6ZanLib19DoModelServerExportE",
                                   "_ZN6ZanLib15objExportSilentE",
                                   "alutLoadWAVFile",
                                   "alutLoadWAVMemory",
                                   "alutUnloadWAV"};
    // The record kinds that plug-ins allocate, free, and flatten and restore through the host.
    const auto add = [&](std::initializer_list<const char*> verbs, std::initializer_list<const char*> kinds) {
        for (const char* verb : verbs)
            for (const char* kind : kinds)
                names.push_back(std::string("SCFileLib_") + verb + kind);
    };
    add({"Alloc", "Free", "Serialize", "Deserialize"},
        {"Building", "Fence", "Info", "Material", "Pipe", "TexBoard", "Text", "TriangleMesh"});
    add({"Free"}, {"Animation", "Config", "Ditch", "ElementArea", "ElementChain", "MaterialArea", "RoadLine"});
    add({"Free", "Serialize", "Deserialize"}, {"Attribute", "AttributeType", "Group"});
    add({"Serialize", "Deserialize"}, {"Point", "Point2D", "Color", "IdxTriangle"});
    ASSERT_EQ(names.size(), 15u + 8 + 18 + 2 * 15);
    for (const std::string& name : names) {
        // Defined in the program itself, as code or data; a C++ name has its parameter types after the "E".
        const std::string line = " [TDB] " + name + (name.ends_with('E') ? "[^\n]*\n" : "\n");
        EXPECT_THAT(symbols.Output(), testing::ContainsRegex(line)) << name;
    }
}

TEST_F(InstalledTree, HoldsTheProgramWithAllItLaysBesideItADesktopEntryAndIcons) {
    ChildProcess install({SC_CMAKE_PROGRAM, "--install", SC_BUILD_TREE, "--prefix", prefix.string()});
    ASSERT_EQ(install.Wait(300), 0) << install.Output();

    // The command on the path leads to the program's own folder, which holds all that the build lays beside it.
    const fs::path command = prefix / "bin/sc-viewer";
    ASSERT_TRUE(fs::is_symlink(command));
    const fs::path programFolder = fs::canonical(command).parent_path();
    EXPECT_TRUE(programFolder.string().starts_with(fs::canonical(prefix).string())) << programFolder;
    const fs::path built(SC_BUILT_PROGRAM_FOLDER);
    for (const auto& entry : fs::recursive_directory_iterator(built)) {
        if (entry.is_regular_file()) {
            EXPECT_TRUE(fs::exists(programFolder / fs::relative(entry.path(), built))) << entry.path();
        }
    }

    const std::string desktop = ReadWhole(prefix / "share/applications/sc-viewer.desktop");
    EXPECT_THAT(desktop, HasSubstr("[Desktop Entry]\nType=Application\n"));
    EXPECT_THAT(CommandWords(EntryValue(desktop, "Exec")), testing::ElementsAre(command.string(), "%f"));
    EXPECT_EQ(UnescapeEntryString(EntryValue(desktop, "TryExec")), command.string());
    EXPECT_THAT(desktop, HasSubstr("\nIcon=sc-viewer\n"));
    for (const char* size : {"16x16", "48x48", "256x256"}) {
        const std::string icon = ReadWhole(prefix / "share/icons/hicolor" / size / "apps/sc-viewer.png");
        EXPECT_TRUE(icon.starts_with("\x89PNG\r\n")) << size;
    }

    // Started from another folder, the installed program shows the sample and answers over its socket.
    VirtualDisplay display;
    std::vector<std::string> words{"env", "-C", "/", command.string(), "/logFile=" + (folder / "debug.log")};
    if (fs::exists(SC_SAMPLE_SCENE))
        words.emplace_back(SC_SAMPLE_SCENE);
    ChildProcess viewer(words);
    std::optional<RemoteClient> client = ConnectWhenReady(folder.Path(), viewer.Id());
    ASSERT_TRUE(client) << viewer.Output();
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(viewer.Id()) + "/exe"), programFolder / "sc-viewer");
    client->Send(108, {});
    EXPECT_EQ(viewer.Wait(30), 0) << viewer.Output();
}

} // namespace
} // namespace ZanLib::Testing
