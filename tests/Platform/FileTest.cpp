/*
 * Exercises path lookup, reading and safe replacement of files on the real file system, inside
 * temporary folders. Paths come in a Windows spelling and are compared with the names on disk, and
 * text is read both whole and as a stream, which must agree. The writer tests follow a save from
 * writing through Commit, then look at the folder for old content, permissions and stray temporary
 * files. Failures are provoked with Linux special files, file size limits and forked processes.
 */
#include "Platform/File.h"
#include "Platform/PathResolver.h"
#include "Platform/SafeFileWriter.h"
#include "Platform/TextInputFile.h"
#include "Platform/TextMode.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ZanLib {
namespace {

namespace fs = std::filesystem;
using Testing::TempFolder;

/// Opens well and fails at the first read.
constexpr const char* kUnreadableFile = "/proc/self/mem";

ptrdiff_t EntryCount(const TempFolder& folder) {
    return std::distance(fs::directory_iterator(folder.Path()), {});
}

TEST(PathResolver, FindsFilesNamedTheWindowsWay) {
    const TempFolder folder;
    const std::string grass = folder.Write("Textures/Gräs.JPG", "");
    folder.Write("twin", "");
    folder.Write("Twin", "");
    // A backslash is an ordinary character in a Linux name, so this makes one file in the folder,
    // and an exact match must win over reading it as a separator.
    folder.Write("back\\slash", "");

    EXPECT_EQ(ResolvePath(folder / "textures\\gräs.jpg"), grass);
    // Byte C4 is the capital letter in Windows-1252, while the name on disk is UTF-8, so the match
    // has to bridge encoding as well as case.
    EXPECT_EQ(ResolvePath(folder / "TEXTURES\\GR\xC4S.JPG"), grass);
    EXPECT_EQ(ResolvePath(folder / "twin"), folder / "twin");
    EXPECT_EQ(ResolvePath(folder / "TWIN"), folder / "Twin");
    EXPECT_EQ(ResolvePath(folder / "back\\slash"), folder / "back\\slash");
    // The part that exists takes its spelling from disk; from the first missing name on, the given
    // spelling stays.
    EXPECT_EQ(ResolvePath(folder / "textures\\none\\a.png"), folder / "Textures/none/a.png");
    EXPECT_EQ(ResolvePathForWriting(folder / "textures\\gräs.jpg"), folder / "Textures/gräs.jpg");
    // C calls would stop at the null byte and find the picture, so such a path has to be refused
    // as a whole.
    EXPECT_FALSE(FileExists(grass + '\0' + ".txt"));
}

TEST(File, TellsFilesFromFoldersAndFailures) {
    const TempFolder folder;
    folder.Write("Data.bin", "a\r\n\x1A");

    EXPECT_TRUE(FileExists(folder / "data.bin"));
    EXPECT_EQ(GetFileSize(folder / "data.bin"), 4);
    EXPECT_EQ(ReadBinaryFile(folder / "data.bin"), "a\r\n\x1A");
    EXPECT_EQ(GetFileSize(folder / "none"), -1);
    EXPECT_FALSE(FileExists(folder.Path()));
    EXPECT_FALSE(OpenForReading(folder.Path()));
    EXPECT_FALSE(ReadBinaryFile(kUnreadableFile));
    EXPECT_FALSE(AppendTextFile("/dev/full", "x"));
}

TEST(TextMode, ReadsTheSameWholeAndStreamed) {
    // Three bytes a line put a line end across every kind of block boundary.
    std::string bytes = "lone\rcr\nlf\r\r\n";
    // Only the CR right before an LF goes: the last CR CR LF becomes CR LF.
    std::string text = "lone\rcr\nlf\r\n";
    for (int i = 0; i < 100'000; ++i) {
        bytes += "x\r\n";
        text += "x\n";
    }
    const TempFolder folder;
    // Byte 1A ends the text as in Windows text mode, so the second copy must not be read.
    const std::string path = folder.Write("long.txt", bytes + '\x1A' + bytes);

    EXPECT_TRUE(ReadTextFile(path) == text);
    TextInputFile stream(path);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(stream), {}) == text);
    // The position counts translated characters, 12 + 200,000 here, and not bytes on disk.
    EXPECT_EQ(static_cast<size_t>(stream.tellg()), text.size());

    EXPECT_TRUE(TextInputFile(folder / "none").fail());
    TextInputFile unreadable(kUnreadableFile);
    unreadable.get();
    EXPECT_TRUE(unreadable.bad());
}

TEST(SafeFileWriter, ReplacesTheTargetOnlyOnCommit) {
    const TempFolder folder;
    const std::string path = folder.Write("report.txt", "old");
    fs::permissions(path, fs::perms(0640));
    fs::create_symlink(path, folder / "link.txt");

    SafeFileWriter(path).Write("abandoned");
    SafeFileWriter writer(folder / "link.txt", FileMode::Text);
    writer.Write("a\n");
    writer.Stream() << 12 << '\n';
    writer.Print("%600s\n", "b");
    // Overwrites the first character; Commit must still keep what lies behind the new position.
    writer.Stream().seekp(0) << 'A';
    EXPECT_EQ(folder.Read("report.txt"), "old");

    EXPECT_TRUE(writer.Commit());
    EXPECT_EQ(folder.Read("report.txt"), "A\r\n12\r\n" + std::string(599, ' ') + "b\r\n");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
    EXPECT_EQ(EntryCount(folder), 2);

    EXPECT_TRUE(SafeFileWriter(path, FileMode::Binary, FileAccess::OwnerOnly).Commit());
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0600));
}

TEST(SafeFileWriter, KeepsTheOldFileWhenWritingFails) {
    const TempFolder folder;
    const std::string path = folder.Write("model.bin", "old");

    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tiny{8, usual.rlim_max};
    const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    SafeFileWriter writer(path);
    writer.Write("short enough to fail only at the end");
    const bool saved = writer.Commit();
    // The limit and the signal setting hold for the whole process, so they are put back before a
    // check can print.
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, usualHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(writer.Error(), EFBIG);
    EXPECT_EQ(folder.Read("model.bin"), "old");
    EXPECT_EQ(EntryCount(folder), 1);
    for (const std::string& impossible : {folder.Path(), folder / "none/a.txt", std::string()})
        EXPECT_FALSE(WriteTextFile(impossible, "x")) << impossible;
}

/// The number of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    // Until it is waited for, an ended child keeps its number and would still look alive.
    waitpid(child, nullptr, 0);
    return child;
}

TEST(SafeFileWriter, RemovesTheTemporaryFilesOfSavesWhoseProcessDied) {
    const TempFolder folder;
    const std::string dead = ".saving-" + std::to_string(EndedProcess()) + "-3.sc";
    const std::string ours = ".saving-" + std::to_string(getpid()) + "-900.sc";
    // Process 1 is always running and x is no number, so neither name proves that its writer died.
    for (const std::string& name : {dead, ours, std::string(".saving-1-0.sc"), std::string(".saving-x.sc")})
        folder.Write(name, "part");
    SafeFileWriter writer(folder / "model.sc");
    writer.Write("new");
    ASSERT_TRUE(writer.Commit());
    EXPECT_FALSE(fs::exists(folder / dead));
    for (const std::string& kept : {ours, std::string(".saving-1-0.sc"), std::string(".saving-x.sc")})
        EXPECT_TRUE(fs::exists(folder / kept)) << kept;
}

TEST(SafeFileWriter, PastTheFileSizeLimitASaveFailsAndTheProcessGoesOn) {
    const TempFolder folder;
    const std::string path = folder.Write("model.bin", "old");
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit tiny{8, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &tiny);
        SafeFileWriter writer(path);
        writer.Write("longer than the eight bytes allowed");
        // The child reports through its exit code, as a failed expectation there would not reach
        // the parent's results.
        _exit(!writer.Commit() && writer.Error() == EFBIG ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(folder.Read("model.bin"), "old");
}

} // namespace
} // namespace ZanLib
