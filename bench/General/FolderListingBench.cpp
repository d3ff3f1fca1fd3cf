/*
 * Makes a folder of empty texture files, then times one cached search for each of them. Four times
 * the files also means four times the searches, so a search that walked the whole folder would
 * take about sixteen times as long and break the limit of six.
 */
#include "General/Files/Files.h"
#include "General/Files/FolderListing.h"
#include "General/Files/PathText.h"
#include "General/Files/TempFiles.h"
#include "Support/Ratio.h"

#include <stdexcept>

namespace ZanLib::Bench {
namespace {

double FindEachOf(int count) {
    String path;
    bool complete = MakeUniqueTempFolder(path, "textures");
    const TempFolder folder(path);
    for (int i = 0; complete && i < count; ++i)
        complete =
            CloseChecked(FileHandle(std::fopen(JoinPath(path, String::Formatted("Texture%d.png", i)).CStr(), "w")));

    const double seconds = CpuSeconds([&] {
        // "Texture7.png" is sought as "texture7.*", so the match has to ignore case. The dot keeps
        // "texture1.*" from also finding "Texture10.png".
        for (int i = 0; complete && i < count; ++i)
            complete = FindFilesCached(path, String::Formatted("texture%d.*", i)).Amount() == 1;
    });
    // Comes before the throw, so that the cache is emptied after a failure too.
    ClearFolderCache();
    if (!complete)
        throw std::runtime_error("A texture was not made or not found");
    return seconds;
}

const Ratio kTextureSearch(
    "Find 10,000 textures / 2,500", 6.0, [] { return FindEachOf(10'000); }, [] { return FindEachOf(2'500); });

} // namespace
} // namespace ZanLib::Bench
