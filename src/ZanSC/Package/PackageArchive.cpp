/*
 * Packs the files of a finished export into one archive and then removes the loose copies.
 * MakePackage works from what the copy steps left behind: the copied files, the created folders,
 * the files that were there before and the model's destination, so it has to run after RunExport.
 * It cleans, sorts and thins the list, leaves out what the kind of package does not take, and adds
 * the rest under names relative to the target folder. Loose files are deleted after the archive
 * has been committed, so a failure before that leaves them in place.
 */
#include "ZanSC/Package/ViewerPackage.h"

#include "General/Files/Files.h"
#include "General/Files/PathText.h"
#include "General/MessageBox.h"
#include "General/Progress.h"
#include "General/Translator.h"
#include "Platform/PathResolver.h"
#include "Zan/CaseFolding.h"
#include "ZanSC/Package/ZipWriter.h"

#include <algorithm>
#include <unistd.h>

namespace ZanLib {

namespace {

constexpr int kDeflateLevel = 9;

bool IsArchive(std::string_view name) {
    return EndsWithAsciiNoCase(name, ".zip") || EndsWithAsciiNoCase(name, ".scz");
}

/// Shared objects: a file name that ends in ".so", or in ".so." and version numbers ("x.so.1.2"). A texture named
/// "road.so.v2.png" is none.
bool IsSharedObject(std::string_view path) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is taken
    // as the name.
    const std::string name = AsciiLowered(path.substr(path.find_last_of('/') + 1));
    if (name.ends_with(".so"))
        return true;
    // Tries each ".so." in turn: in "a.so.b.so.1" the first is followed by "b.so.1", which is no
    // version, the second by "1", which is one.
    for (size_t at = name.find(".so."); at != std::string::npos; at = name.find(".so.", at + 1)) {
        const std::string_view version = std::string_view(name).substr(at + 4);
        if (!version.empty() &&
            std::all_of(version.begin(), version.end(), [](char c) { return IsAsciiDigit(c) || c == '.'; }))
            return true;
    }
    return false;
}

/// The listing order of the archive: without regard to case, then by the bytes, so that names differing only in
/// case stay two entries.
bool ListedBefore(const String& a, const String& b) {
    const std::string_view x = a.View();
    const std::string_view y = b.View();
    for (size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
        // Compared as unsigned, so that bytes from 0x80 up sort after the ASCII characters
        // whatever the sign of char.
        const auto cx = static_cast<unsigned char>(AsciiLower(x[i]));
        const auto cy = static_cast<unsigned char>(AsciiLower(y[i]));
        if (cx != cy)
            return cx < cy;
    }
    if (x.size() != y.size())
        return x.size() < y.size();
    // Reached when the names differ in case at most. "A.png" comes before "a.png", and only
    // identical names count as equal, which the later removal of duplicates relies on.
    return x < y;
}

} // namespace

// The destination is empty until CopyModel has succeeded. The comparison is by text, so the path
// must have gone through CleanPath as the destination did.
bool ViewerPackage::IsModelEntry(std::string_view path) const {
    return !m_modelDestination.empty() && path == m_modelDestination;
}

bool ViewerPackage::MakePackage(bool webBundle, std::string_view name) {
    const String target = CleanPath(GetTargetFolder().View());
    const String archivePath = CleanPath((target + String(name)).View());
    const String cannotOpen = String::Formatted(Tr("Unable to open \"%s\" for writing."), archivePath.CStr());

    std::vector<String> files;
    for (const String& file : m_copiedFiles)
        files.push_back(CleanPath(file.View()));
    // std::unique drops equal neighbours only, so the sort has to come first. A file copied twice
    // would otherwise become two entries.
    std::sort(files.begin(), files.end(), ListedBefore);
    files.erase(std::unique(files.begin(), files.end()), files.end());
    // An archive named like a file of the package would take that file's place and then be deleted with it.
    if (std::find(files.begin(), files.end(), archivePath) != files.end() || name.empty()) {
        TitledMessageBox(cannotOpen.View(), {}, BoxStyle::Ok | BoxStyle::IconError);
        return false;
    }
    if (webBundle) {
        // The viewer takes the first entry of a web bundle as its settings.
        const String settings = CleanPath((GetProgramLocation() + String(m_sources.viewerIniName)).View());
        // The rotation moves the settings to the front and keeps the order of the rest: a, b,
        // settings, z becomes settings, a, b, z.
        if (const auto it = std::find(files.begin(), files.end(), settings); it != files.end())
            std::rotate(files.begin(), it, it + 1);
    }

    if (Progress::Main().IsShown())
        Progress::Main().SetText(Tr("Compressing the package..."));
    ZipWriter archive(ResolvePathForWriting(archivePath.View()), webBundle ? m_sources.bundlePassword : std::string());
    if (!archive.IsOpen()) {
        TitledMessageBox(cannotOpen.View(), {}, BoxStyle::Ok | BoxStyle::IconError);
        return false;
    }

    const String program = CleanPath((GetProgramLocation() + GetExecutableName()).View());
    const String help = CleanPath((GetProgramLocation() + "help/").View());
    bool failed = false;
    for (size_t i = 0; i < files.size() && !failed; ++i) {
        if (Progress::Main().IsShown())
            Progress::Main().SetProgress(double(i * 100 / files.size()));
        const String& file = files[i];
        const std::string_view path = file.View();
        const bool model = IsModelEntry(path);
        // Archives among the copied files are left out, except the model itself, which may be one.
        if (!model && IsArchive(path))
            continue;
        // The help path ends in a slash, so this prefix matches what lies in that folder and not a
        // neighbour such as "help.txt".
        if (webBundle && (file == program || IsSharedObject(path) || path.starts_with(help.View())))
            continue;
        // Guards the cut below: a path outside the target has no relative name, and the target
        // itself would give an empty one.
        if (!path.starts_with(target.View()) || file.View().size() <= target.View().size())
            continue;
        // With the target "/out/" the file "/out/Files/a.wrl" becomes the entry "Files/a.wrl".
        const std::string_view entry = path.substr(target.View().size());
        std::string reason;
        // A web bundle is opened by its model's own reader, which takes no archive in an archive.
        if ((webBundle && model && IsArchive(path)) ||
            !archive.AddFile(path, entry, entry.ends_with('/') ? 0 : kDeflateLevel, reason)) {
            TitledMessageBoxF({}, BoxStyle::Ok | BoxStyle::IconError, Tr("Unable to add \"%s\" to archive \"%s\"."),
                              file.CStr(), archivePath.CStr());
            failed = true;
        }
    }
    if (failed)
        return false;
    if (!archive.Commit()) {
        TitledMessageBox(Tr("Error closing archive"), {}, BoxStyle::Ok | BoxStyle::IconError);
        return false;
    }

    // Files noted before the export stay on disk even if the package wrote over them. The lookup
    // needs the cleaned form, as the set was filled with it.
    for (auto it = m_copiedFiles.rbegin(); it != m_copiedFiles.rend(); ++it) {
        const String path = CleanPath(it->View());
        if (!m_filesBefore.contains(std::string(path.View())))
            ::unlink(ResolvePath(path.View()).c_str());
    }
    // Goes backwards because parents are recorded before their children. rmdir refuses a folder
    // that still holds something, so the one with the new archive stays.
    for (auto it = m_createdFolders.rbegin(); it != m_createdFolders.rend(); ++it)
        ::rmdir(ResolvePath(it->View()).c_str());

    TitledMessageBoxF(Tr("Ok"), BoxStyle::Ok, Tr("Succesfully wrote \"%s\" (%i bytes)."), archivePath.CStr(),
                      int(GetFileSize(ResolvePath(archivePath.View()))));
    return true;
}

} // namespace ZanLib
