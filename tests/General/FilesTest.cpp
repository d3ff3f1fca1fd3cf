/*
 * Path text is taken apart and related to folders without touching the disk, while the fixture's
 * tests copy, compress, list and search real files in a temporary folder. Failures are provoked
 * with device files and symbolic links, and the state of the target is checked afterwards.
 * Archives and bitmaps are read back by external programs, so an error made alike in writing and
 * reading could not hide. The current folder, the model name and the folder cache belong to the
 * whole process, so the order of steps around them matters.
 */
#include "General/Files/Files.h"
#include "General/Files/Dib.h"
#include "General/Files/FolderListing.h"
#include "General/Files/PathText.h"
#include "General/Files/TempFiles.h"
#include "General/RunMode.h"
#include "Platform/Folders.h"
#include "Support/ChildProcess.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace ZanLib {
namespace {

class FilesTest : public testing::Test {
protected:
    /// The paths from the test's folder on, each followed by a blank.
    std::string Names(const Array<String>& paths) const {
        std::string names;
        // The separator after the folder is cut off too, hence the 1 added to its length.
        for (const String& path : paths)
            names.append(path.View().substr(m_folder.Path().size() + 1)) += ' ';
        return names;
    }

    static std::string OutputOf(const std::vector<std::string>& command) {
        Testing::ChildProcess program(command);
        program.Wait();
        return program.Output();
    }

    Testing::TempFolder m_folder;
};

// Only the last dot of the file name starts an extension: "a.tar.gz" gives "gz", and the dot in
// "my.dir//file" counts for nothing. Removing an extension also rewrites the last separator as a
// slash, so "C:\dir\a.tar.gz" becomes "C:\dir/a.tar".
TEST(PathText, SplitsAtEitherSeparator) {
    const struct {
        const char *path, *folder, *name, *extension, *title, *withoutExtension;
    } cases[] = {
        {"C:\\dir\\a.tar.gz", "C:\\dir", "a.tar.gz", "gz", "a.tar", "C:\\dir/a.tar"},
        {"C:\\file.txt", "C:", "file.txt", "txt", "file", "C:/file"},
        {"/a.sc", "/", "a.sc", "sc", "a", "/a"},
        {"my.dir//file", "my.dir", "file", "", "file", "my.dir/file"},
        {"file.", "", "file.", "", "file", "file"},
        {"dir/", "dir", "", "", "", "dir/"},
    };
    for (const auto& expected : cases) {
        const PathParts parts = SplitPath(expected.path);
        EXPECT_EQ(parts.folder.View(), expected.folder);
        EXPECT_EQ(parts.name.View(), expected.name);
        EXPECT_EQ(parts.extension.View(), expected.extension);
        EXPECT_EQ(GetFileTitle(expected.path).View(), expected.title);
        EXPECT_EQ(RemoveFileExtension(expected.path).View(), expected.withoutExtension);
    }
    // A bare name yields the current folder here, whereas SplitPath leaves the folder empty.
    EXPECT_EQ(GetFolderOfPath("bare.sc").View(), GetCurrentFolder());
}

TEST(PathText, RelatesAPathToAFolder) {
    // The paths share "/a", so one step up leaves "c" and "b/f.txt" leads down again.
    EXPECT_EQ(MakeRelativePath("/a/b/f.txt", "/a/c").View(), "../b/f.txt");
    EXPECT_EQ(MakeRelativePath("/a/b/f.txt", "/x").View(), "../a/b/f.txt");
    // Drive and folders are compared without regard to case, and either separator or a trailing
    // one makes no difference.
    EXPECT_EQ(MakeRelativePath("C:\\a\\b\\f.txt", "c:/A/").View(), "b/f.txt");
    // No relative path leads from one drive to another, so the full path is returned, with forward
    // slashes.
    EXPECT_EQ(MakeRelativePath("C:\\a\\f.txt", "D:\\x").View(), "C:/a/f.txt");
    // With 0 as the third argument, a path that would need a step up is returned whole.
    EXPECT_EQ(MakeRelativePath("/a/b/f.txt", "/a/c", 0).View(), "/a/b/f.txt");
}

TEST_F(FilesTest, TheOpenedModelIsKeptWithItsFullPathAndOtherNamesAsTheyStand) {
    const std::string saved = GetOriginalModelFileName();
    const std::string model = m_folder.Write("models/a.sc", "SC");
    const std::string before = std::filesystem::current_path().string();
    std::filesystem::current_path(m_folder.Path());
    SetOriginalModelFileName("models/../models/a.sc");
    // Going back before the comparison shows that the relative name was resolved when it was set
    // and not when it is read.
    std::filesystem::current_path(before);
    EXPECT_EQ(GetOriginalModelFileName(), std::filesystem::path(model).lexically_normal().string());
    // None of these names an existing file, so they are stored unchanged instead of being joined
    // to the current folder.
    for (const char* name : {"new", "https://example.org/a.sc", "missing/b.sc"}) {
        SetOriginalModelFileName(name);
        EXPECT_EQ(RunMode::Current().modelPath, name);
    }
    // The name is process-wide, so the former one is put back for the tests that follow.
    SetOriginalModelFileName(saved);
}

TEST_F(FilesTest, CopyTellsEachFailureAndSparesTheTarget) {
    const std::string bytes(100'000, 'x');
    const std::string source = m_folder.Write("source", bytes);
    const std::string target = m_folder.Write("target", "old");
    int64_t count = 0;
    ASSERT_EQ(CopyFileContents(source, target, &count), 0);
    EXPECT_EQ(count, 100'000);
    EXPECT_EQ(IsSameFile(source, target), FileIdentity::Different);

    // The same file under another spelling is recognised before its contents could be overwritten.
    EXPECT_EQ(CopyFileContents(source, m_folder / "./source"), CopyError::kSameFile);
    // The result joins the step that failed with the system's error number, so both can be read
    // from one value.
    EXPECT_EQ(CopyFileContents(m_folder / "missing", target), CopyError::kOpenSource | ENOENT);
    EXPECT_EQ(CopyFileContents(source, m_folder / "no/where"), CopyError::kOpenTarget | ENOENT);
    // Linux lets this file be opened, but reading at offset 0 fails because nothing is mapped
    // there.
    EXPECT_EQ(CopyFileContents("/proc/self/mem", target), CopyError::kRead | EIO);
    // A single byte fits into any write buffer, so this also covers an error that might show only
    // on flushing.
    EXPECT_EQ(CopyFileContents(m_folder.Write("short", "a"), "/dev/full"), CopyError::kWrite | ENOSPC);
    // The failed read had this target as well, and its contents from the first copy are still
    // complete.
    EXPECT_EQ(m_folder.Read("target"), bytes);
}

TEST_F(FilesTest, GzipFailsOnReadAndCloseErrors) {
    const std::string source = m_folder.Write("a.dae", "model");
    ASSERT_TRUE(GzipFile(source, m_folder / "a.gz"));
    // The target is the archive just made, and unpacking it at the end shows that the failed
    // attempt left it intact.
    EXPECT_FALSE(GzipFile("/proc/self/mem", m_folder / "a.gz"));
    EXPECT_FALSE(GzipFile(source, "/dev/full"));
    EXPECT_EQ(OutputOf({"gzip", "-dc", m_folder / "a.gz"}), "model");
}

TEST_F(FilesTest, TemporaryFoldersArePrivateAndGoWithTheirOwner) {
    EXPECT_NE(MakeUniqueTempName("a").View(), MakeUniqueTempName("a").View());
    String path;
    ASSERT_TRUE(MakeUniqueTempFolder(path, "bundle"));
    {
        // The folder is deleted when the owner leaves this block, which the check after it relies
        // on.
        const TempFolder owner(path);
        struct stat status {};
        stat(path.CStr(), &status);
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        EXPECT_TRUE(IsFileWritable(JoinPath(path, "file")));
        String again;
        // Asking again for a folder that exists and is one's own succeeds.
        EXPECT_TRUE(MakeTempFolder(GetFileName(path), again));
    }
    EXPECT_FALSE(PathExists(path));

    const std::string kept = m_folder.Write("kept", "x");
    // A link now stands under the former name and leads to a real folder. Neither creating nor
    // deleting may follow it, or the file "kept" would be lost.
    ASSERT_EQ(symlink(m_folder.Path().c_str(), path.CStr()), 0);
    String planted;
    EXPECT_FALSE(MakeTempFolder(GetFileName(path), planted));
    EXPECT_FALSE(DeleteFolder(path));
    EXPECT_TRUE(FileExists(kept));
    // The link lies outside the fixture's folder, so the test has to remove it itself.
    unlink(path.CStr());
}

TEST_F(FilesTest, ListingsAreSortedIgnoreCaseAndSurviveLinkLoops) {
    for (const char* name : {"B.PNG", "a.png", "plain", "x/c.png", "y/[d].png"}) {
        // Only x/c.png gets the time 2000. It is listed last below, although its path would sort
        // before y/[d].png, and it supplies the newest time.
        const utimbuf times{1000, *name == 'x' ? 2000 : 1000};
        utime(m_folder.Write(name, "").c_str(), &times);
    }
    // The link leads from x back to the test's folder, so a search that followed it would never
    // finish.
    ASSERT_EQ(symlink("..", (m_folder / "x/up").c_str()), 0);

    std::optional<int64_t> newest;
    EXPECT_EQ(Names(ListFiles(m_folder.Path(), "*.png", false, true, &newest)), "a.png B.PNG y/[d].png x/c.png ");
    EXPECT_EQ(newest, 2000);
    // "*.*" also matches names without a dot, such as "plain", and here the folders are listed
    // too.
    EXPECT_EQ(Names(ListFiles(m_folder.Path(), "*.*", true)), "a.png B.PNG plain x y ");
    // The brackets are ordinary characters, not a set as in shell patterns, and the folder "Y" is
    // found as "y".
    EXPECT_EQ(Names(ListFiles(m_folder / "Y", "[D].*")), "y/[d].png ");
}

TEST_F(FilesTest, CachedSearchReadsEachFolderOnce) {
    for (const char* name : {"Wall.PNG", "wall2.png", "sub/wall.jpg", "T\xC3\x9CR.png"})
        m_folder.Write(name, "");
    const auto find = [&](const char* pattern) { return Names(FindFilesCached(m_folder.Path(), pattern)); };
    EXPECT_EQ(find("wall.*"), "Wall.PNG sub/wall.jpg ");
    EXPECT_EQ(find("WALL.png"), "Wall.PNG ");
    // The # stands for a digit, so it finds wall2.png but not Wall.PNG.
    EXPECT_EQ(find("wall#.*"), "wall2.png ");
    // The pattern is in Latin-1 and the name on disk in UTF-8, so the search has to convert as
    // well as ignore the case of the umlaut.
    EXPECT_EQ(find("t\xFCr.*"), "T\xC3\x9CR.png ");

    m_folder.Write("wall.bmp", "");
    unlink((m_folder / "Wall.PNG").c_str());
    // The new wall.bmp is missing because the folder is not read again, yet the deleted Wall.PNG
    // is gone too, so cached hits are checked against the disk. Clearing the cache brings in the
    // new file.
    EXPECT_EQ(find("wall.*"), "sub/wall.jpg ");
    ClearFolderCache();
    EXPECT_EQ(find("wall.*"), "wall.bmp sub/wall.jpg ");
}

TEST_F(FilesTest, BitmapFilesAreReadByAnotherProgram) {
    const auto corners = [&](const Dib& dib) {
        EXPECT_TRUE(SaveDibToFile(m_folder / "a.bmp", dib));
        // The output holds the colours of the pixels at column 0, row 0 and column 2, row 1, which
        // shows swapped rows or channels at once.
        return OutputOf(
            {"convert", m_folder / "a.bmp", "-alpha", "off", "-format", "%[hex:p{0,0}] %[hex:p{2,1}]", "info:"});
    };
    // Bytes run blue, green, red: the first pixel is red and the last one blue. Rows are 9 bytes
    // apart here, while a DIB pads them to a multiple of four, that is 12.
    const uint8_t colours[18] = {0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0};
    const uint8_t indexes[] = {0, 0, 1, 0, 0, 1};
    // The high half of a byte is the left pixel, so the second row, 0x00 0x10, reads 0, 0, 1 and a
    // half byte left over.
    const uint8_t nibbles[] = {0x00, 0x00, 0x00, 0x10};
    const uint32_t palette[] = {0xFF0000, 0x0000FF};
    EXPECT_EQ(corners(BitmapToDib({3, 2, 24, 9, colours})), "FF0000 0000FF");
    EXPECT_EQ(corners(BitmapToDib({3, 2, 8, 3, indexes}, DibCompression::Rle8, palette)), "FF0000 0000FF");
    EXPECT_EQ(corners(BitmapToDib({3, 2, 4, 2, nibbles}, DibCompression::Rle4, palette)), "FF0000 0000FF");
    // Bit fields are refused for 24-bit pixels, and an empty result reports it.
    EXPECT_TRUE(BitmapToDib({3, 2, 24, 9, colours}, DibCompression::BitFields).empty());
    // Three rows of 9 bytes need 27, but only 18 are given, so nothing is read beyond the array.
    EXPECT_TRUE(BitmapToDib({3, 3, 24, 9, colours}).empty());
}

} // namespace
} // namespace ZanLib
