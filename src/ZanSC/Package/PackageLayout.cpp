/*
 * Settles where the files of a package go and supplies the steps that the copying methods share.
 * GetTargetFolder and GetProgramLocation give the two base folders, and CleanPath brings paths
 * into one form so that they can be compared as text. CreateFolders, EnsureFolder and
 * CopyFileChecked note what they made, and MakePackage later clears it away by those notes. The
 * rest keeps the chosen mode in the registry, lists the labels and texture formats to choose from,
 * and asks about models too big for a 32-bit viewer.
 */
#include "ZanSC/Package/ViewerPackage.h"

#include "General/Files/Files.h"
#include "General/Files/PathText.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/Progress.h"
#include "General/Registry.h"
#include "General/Translator.h"
#include "Platform/PathResolver.h"
#include "Platform/SystemInfo.h"

#include <cerrno>
#include <sys/stat.h>

namespace ZanLib {

namespace {

// The order must match the values of PackageMode, because the functions below turn an index into a
// mode and back. The names are also what the registry stores, so a changed name makes an earlier
// choice unreadable.
constexpr const char* kModeNames[] = {"EMTexturesModelExeIni32bit", "EMTexturesModelExeIni", "EMTexturesModelIni",
                                      "EMTexturesOnly", "EMNotSpecified"};

/// The program's image filter, whose patterns give the conversion formats.
constexpr std::string_view kImageFilter =
    "All Files (*.*)|*.*|Jpeg Files (*.jpe, *.jpg, *.jpeg)|*.jpg;*.jpe;*.jpeg|Microsoft Bitmap Files "
    "(*.bmp)|*.bmp|Portable Network Graphics Files (*.png)|*.png|Sgi Files (*.sgi,*.rgb,*.rgba)|*.rgb;*.rgba;*.bw;"
    "*.sgi|Targa Files (*.tga)|*.tga|Tiff Files (*.tif)|*.tif;*.tiff|ZSoft Pcx Files (*.pcx)|*.pcx|";

std::string ExportKey() {
    return std::string(GetRegistryBase()) + "\\Export";
}

} // namespace

const char* PackageModeName(PackageMode mode) {
    // As an unsigned number a negative value is large too, so one comparison catches everything
    // outside the table and gives the name for NotSpecified.
    const auto index = uint32_t(mode);
    return index < std::size(kModeNames) ? kModeNames[index] : kModeNames[uint32_t(PackageMode::NotSpecified)];
}

std::optional<PackageMode> PackageModeFromName(std::string_view name) {
    // The match is exact, including case. An empty or unknown registry value therefore gives
    // nullopt instead of some default mode.
    for (uint32_t i = 0; i < std::size(kModeNames); ++i)
        if (name == kModeNames[i])
            return PackageMode(i);
    return std::nullopt;
}

std::optional<PackageMode> LoadPackageMode() {
    return PackageModeFromName(WinRegistryReadString("HKCU", ExportKey(), "ExportMode"));
}

void StorePackageMode(PackageMode mode) {
    WinRegistryWriteString("HKCU", ExportKey(), "ExportMode", PackageModeName(mode));
}

std::vector<std::string> PackageModeLabels() {
    std::string full = Tr("Textures, 32-bit sc-viewer, the model and sc-viewer.ini");
    std::string wide = full;
    // The 64-bit label is made from the translated 32-bit one, so both share one translation. Each
    // "32" is replaced, and the search goes on behind it.
    for (size_t at = wide.find("32"); at != std::string::npos; at = wide.find("32", at + 2))
        wide.replace(at, 2, "64");
    return {full, wide, Tr("Textures, the model and sc-viewer.ini"), Tr("Textures only")};
}

const std::vector<TextureFormat>& TextureFormats() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<TextureFormat> formats = [] {
        std::vector<std::string> parts;
        for (size_t start = 0;;) {
            const size_t bar = kImageFilter.find('|', start);
            // At the last part bar is npos, and substr cuts the oversized length to the end of the
            // text. The closing bar of the filter thus yields one empty part.
            parts.emplace_back(kImageFilter.substr(start, bar - start));
            if (bar == std::string_view::npos)
                break;
            start = bar + 1;
        }
        std::vector<TextureFormat> list;
        // Parts come in pairs of label and pattern. Starting at 2 skips "All Files", and the test
        // on i + 1 drops the empty part at the end: 17 parts give 7 formats.
        for (size_t i = 2; i + 1 < parts.size(); i += 2) {
            std::string pattern = parts[i + 1];
            if (pattern.starts_with('*'))
                pattern.erase(0, 1);
            // Only the first pattern counts: "*.jpg;*.jpe;*.jpeg" loses its star, is cut to ".jpg"
            // and ends as "jpg".
            pattern = pattern.substr(0, pattern.find(';'));
            if (pattern.starts_with('.'))
                pattern.erase(0, 1);
            list.push_back({parts[i], pattern});
        }
        return list;
    }();
    return formats;
}

ViewerPackage::ViewerPackage(PackageOptions options, PackageSources sources)
    : m_options(std::move(options)), m_sources(std::move(sources)) {}

// It is startMode, not mode, that decides here. A flat package has no "Files/" folder, so the
// model and settings of a web bundle lie at the top of the archive.
bool ViewerPackage::IsFlatLayout() const {
    return m_options.startMode == PackageMode::TexturesOnly || m_options.packaging == Packaging::WebBundle;
}

String ViewerPackage::GetTargetFolder() const {
    String folder(m_options.targetFolder);
    // An empty folder would turn into "/", the root, which is why Confirm turns an empty target
    // down.
    if (!folder.View().ends_with('/'))
        folder += "/";
    return folder;
}

String ViewerPackage::GetProgramLocation() const {
    // For the target "/out" this is "/out/" in the flat layout and "/out/Files/" otherwise.
    return IsFlatLayout() ? GetTargetFolder() : GetTargetFolder() + "Files/";
}

String ViewerPackage::CleanPath(std::string_view path) {
    std::string clean(path);
    for (char& c : clean)
        if (c == '\\')
            c = '/';
    std::string result;
    // The first two characters are kept as they are, so the double slash that opens a network path
    // survives: "\\srv\a\\b" becomes "//srv/a/b". From index 2 on result holds something, so
    // back() is valid.
    for (size_t i = 0; i < clean.size(); ++i)
        if (!(i >= 2 && clean[i] == '/' && result.back() == '/'))
            result += clean[i];
    return String(result);
}

bool ViewerPackage::CreateFolders(std::string_view path) {
    const std::string clean(CleanPath(path).View());
    std::string sofar = clean.starts_with('/') ? "/" : "";
    // Builds the path up level by level: "/a/b" tries "/a/" and then "/a/b/". Empty pieces, such
    // as the one before a leading slash, are passed over.
    for (size_t start = 0; start < clean.size();) {
        size_t end = clean.find('/', start);
        if (end == std::string::npos)
            end = clean.size();
        if (end > start) {
            sofar += clean.substr(start, end - start) + "/";
            const std::string resolved = ResolvePathForWriting(sofar);
            if (!PathExists(resolved)) {
                if (::mkdir(resolved.c_str(), 0777) == 0) {
                    // Only folders made here are noted, parents first. MakePackage depends on that
                    // order when it removes them backwards.
                    m_createdFolders.push_back(String(sofar));
                } else if (errno != EEXIST) {
                    const std::string reason = GetSystemErrorText(errno);
                    TitledMessageBoxF({}, BoxStyle::Ok | BoxStyle::IconError,
                                      Tr("Error while trying to create directory\n\"%.256s\":\n%.100s\n"),
                                      sofar.c_str(), reason.c_str());
                    return false;
                }
            }
        }
        start = end + 1;
    }
    return true;
}

// Unlike CreateFolders this reports no error. If a folder cannot be made, the copy into it fails
// and tells the user.
void ViewerPackage::EnsureFolder(std::string_view folder) {
    const String clean = CleanPath(folder);
    std::string sofar = clean.View().starts_with('/') ? "/" : "";
    const std::string_view text = clean.View();
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('/', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start) {
            sofar += std::string(text.substr(start, end - start)) + "/";
            const std::string resolved = ResolvePathForWriting(sofar);
            if (!PathExists(resolved))
                ::mkdir(resolved.c_str(), 0777);
        }
        start = end + 1;
    }
    // Noted on each call, so the list can hold the same folder more than once.
    m_createdFolders.push_back(clean);
}

const char* ViewerPackage::CopyFailureReason(int code) {
    // The code is a set of bits, tested in this order; if a read and a write bit are both set, the
    // source is blamed.
    if (code & (CopyError::kOpenSource | CopyError::kRead))
        return Tr("failed to read source file");
    if (code & (CopyError::kOpenTarget | CopyError::kWrite))
        return Tr("failed to write destination file");
    if (code & CopyError::kSameFile)
        return Tr("source and destination are same");
    return Tr("I/O error");
}

// Done means copied and recorded, Failed that this file is missing but the run may go on, and
// Aborted that the user wants to stop. Most callers react to Aborted alone.
ViewerPackage::Copy ViewerPackage::CopyFileChecked(std::string_view source, std::string_view destination) {
    // The progress window's Cancel stops the run as the error box's does.
    if (Progress::Main().IsShown() && Progress::Main().PumpMessages())
        return Copy::Aborted;
    const String target = CleanPath(destination);
    const int code = CopyFileContents(source, target.View());
    if (code == 0) {
        Record(target.View());
        return Copy::Done;
    }
    // Once the user has answered No, later failures return here without a box. Cancel in the
    // progress window still works, as it is looked at first.
    if (m_suppressCopyErrors)
        return Copy::Failed;
    const BoxResult answer = TitledMessageBoxF(
        Tr("Error"), BoxStyle::YesNoCancel | BoxStyle::IconError,
        Tr("Error while copying %.200s to %.200s:\n%s.\n\nPress YES to to show further errors, NO to suppress errors "
           "or CANCEL to abort."),
        std::string(source).c_str(), target.CStr(), CopyFailureReason(code));
    if (answer == BoxResult::Cancel)
        return Copy::Aborted;
    if (answer == BoxResult::No)
        m_suppressCopyErrors = true;
    return Copy::Failed;
}

// With ask false this just tells whether the size is fine, without a dialog. With ask true a
// doubtful size is put to the user, and only OK gives true.
bool ViewerPackage::CheckMemoryFor32Bit(bool ask) const {
    uint64_t peak = m_sources.peakMemoryBytes;
    // The test switch brings up the question for a model of any size; the text then shows 0.00 GB.
    // Otherwise a peak below 2 GiB, 2147483648 bytes, passes without one.
    if (m_sources.memoryTestSwitch) {
        if (!ask)
            return false;
        peak = 0;
    } else if (peak < (uint64_t(1) << 31)) {
        return true;
    } else if (!ask) {
        return false;
    }
    // Whole mebibytes first, then gibibytes: 3221225472 bytes give 3072 and so 3.00.
    const double gigabytes = double(peak >> 20) / 1024.0;
    const String text = String::Formatted(
        Tr("This model might be too big to work with 32-bit viewer.\n\nDo you still want to export 32-bit "
           "package?\n\n(Current highest memory consumption: %.2f GB)\n"),
        gigabytes);
    return MessageBoxWithHelp(Tr("Warning"), text.View(), BoxStyle::OkCancelHelp | BoxStyle::IconExclamation,
                              "help/index.html") == BoxResult::Ok;
}

} // namespace ZanLib
