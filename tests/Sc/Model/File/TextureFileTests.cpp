/*
 * Checks how a texture name is matched with an image file on disk. The wanted extension is dropped
 * and a file with the same base name is taken, from the folder itself or, if asked for, from the
 * folders below it.
 */
#include "Support/TempFolder.h"

#include "General/Files/FolderListing.h"
#include "Sc/Model/File/TextureFiles.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

TEST(TextureFiles, NamesAreFoundByTheirBaseWithAnyImageExtension) {
    Testing::TempFolder folder;
    folder.Write("brick.tga", "x");
    folder.Write("old.d.tga", "x");
    folder.Write("sub/deep/stone.jpg", "x");
    // Has the right base but is no image, so the search must pass it over.
    folder.Write("sub/stone.txt", "x");
    folder.Write("wall.jpeg", "x");
    // Listings are cached, and one made earlier might lack the files just written.
    ClearFolderCache();
    const std::string f = folder.Path();

    EXPECT_EQ(FindTextureFile("brick.jpg", f, false).View(), f + "/brick.tga");
    EXPECT_EQ(FindTextureFile("stone.png", f, false).View(), f + "/stone.png") << "what was looked for";
    EXPECT_EQ(FindTextureFile("stone.png", f, true).View(), f + "/sub/deep/stone.jpg");
    EXPECT_EQ(FindTextureInFolder("C:\\textures\\stone.bmp", f).View(), f + "/sub/deep/stone.jpg");
    EXPECT_EQ(FindTextureInFolder("textures/wall.jpeg", f).View(), f + "/wall.jpeg")
        << "a dot five characters from the end is no extension, and the name is taken as it stands";
    EXPECT_EQ(FindTextureFile(f + "/brick.png", "/elsewhere", false).View(), f + "/brick.tga");
    EXPECT_EQ(FindTextureFile("old.d/x", f, false).View(), f + "/old.d.tga") << "cut at the separator after the dot";

    // The missing first folder must not end the search before the second one is tried.
    const String folders[] = {String("/no/such/folder"), String(std::string_view(f))};
    EXPECT_EQ(FindTextureInPaths("brick", folders).View(), f + "/brick.tga");
    EXPECT_EQ(FindTextureInPaths("brick", {}).View(), "");
}

} // namespace
} // namespace ZanLib
