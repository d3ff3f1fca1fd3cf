#pragma once

#include "DataStruct/StringBase.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

class SCFile;
class ZanSCConfiguration;

/// What a viewer package holds. The value is also the entry of the mode selector.
enum class PackageMode : uint32_t {
    TexturesModelViewerSettings32Bit = 0, ///< Everything of mode 1, with the 32-bit viewer over the program.
    TexturesModelViewerSettings = 1,      ///< Everything of mode 2, the program, the help, the atmosphere, "Start.sh".
    TexturesModelSettings = 2,            ///< Textures, model, settings, sounds, paths, animations, catalogue.
    TexturesOnly = 3,
    NotSpecified = 4, ///< Start mode of the interactive dialog.
};

/// The names under which the mode is remembered; `PackageMode` from a stored name, or nothing.
[[nodiscard]] const char* PackageModeName(PackageMode mode);
[[nodiscard]] std::optional<PackageMode> PackageModeFromName(std::string_view name);
/// The remembered mode of the per-user store, and storing one.
[[nodiscard]] std::optional<PackageMode> LoadPackageMode();
void StorePackageMode(PackageMode mode);
/// The selector's labels of modes 0 to 3, translated.
[[nodiscard]] std::vector<std::string> PackageModeLabels();

enum class Packaging { PlainFiles, Zip, WebBundle };

/// The conversion formats: label and bare extension (jpg, bmp, png, rgb, tga, tif, pcx).
struct TextureFormat {
    std::string label;
    std::string extension;
};
[[nodiscard]] const std::vector<TextureFormat>& TextureFormats();

/// What the user chose, as the dialog gathers it or a caller presets it.
struct PackageOptions {
    PackageMode mode = PackageMode::TexturesModelViewerSettings;
    PackageMode startMode = PackageMode::NotSpecified; ///< `TexturesOnly` for the texture run of the VRML export.
    std::string targetFolder;
    bool pruneFolders = false;
    bool convertTextures = false;
    std::string convertExtension = "png"; ///< One of `TextureFormats`.
    bool scaleTextures = false;
    uint32_t scaleWidth = 256; ///< 1 to 10000.
    uint32_t scaleHeight = 256;
    Packaging packaging = Packaging::PlainFiles;
    std::string zipName = "modelexport.zip";
    std::string bundleName = "webbundle.scz";
    /// Names files of the settings by their stored name, for a VRML document whose addresses name them so.
    bool keepStoredTextureNames = false;
    /// Also the images that the packaged viewer shows over the model: the dashboard and the windscreen's rain.
    bool viewerImages = true;
};

/// What the package takes of the running program. Everything is given, so the export needs no window.
struct PackageSources {
    SCFile* model = nullptr; ///< Its materials name the textures.
    std::string modelPath;   ///< The model file as loaded.
    std::vector<String> textureFolders;
    const ZanSCConfiguration* settings = nullptr; ///< The program's current settings; a run needs them.
    /// Completes a copy of the settings with the view's live state; may be empty.
    std::function<void(ZanSCConfiguration&)> storeViewerState;
    /// The sound files that the view's sound system has loaded; nothing when it has none.
    std::optional<std::vector<String>> soundFiles;
    std::string executablePath;           ///< The running program.
    std::string programFolder;            ///< Where its resources lie.
    std::string userFolder;               ///< The per-user folder; may be empty.
    std::string language = "en";          ///< The message catalogue's domain.
    std::string helpLanguage = "English"; ///< The help folder's name.
    std::string bundlePassword;           ///< For the web bundle.
    std::string viewerIniName = "sc-viewer.ini";
    std::string soundsIniName = "sc-sounds.ini";
    std::string webTemplateName = "WebTemplate";
    uint64_t peakMemoryBytes = 0;  ///< For the check of a 32-bit package.
    bool memoryTestSwitch = false; ///< The command line holds "/test.2gbwarning".
};

/// One export of a viewer package into `options.targetFolder`. The steps report through the message boxes of
/// `General` and ask there, so in an unattended run a question is answered Cancel. Main thread only.
class ViewerPackage {
public:
    ViewerPackage(PackageOptions options, PackageSources sources);

    /// The whole run after the dialog's OK: the question about a folder that is not empty, the export steps, and the
    /// archive with its web page. False when the user stopped it or a step failed.
    bool Run();
    /// The checks and questions before anything is copied: the memory of a 32-bit package, the scale, the bundle
    /// password and a folder that is not empty. False keeps the dialog open.
    bool Confirm();
    /// The export steps and the packaging, after `Confirm`.
    bool Execute();

    /// Whether a 32-bit viewer can be expected to hold the model; with `ask` the user may say yes anyway.
    [[nodiscard]] bool CheckMemoryFor32Bit(bool ask) const;

    // The steps, for the run and for tests.
    bool RunExport();
    bool MakePackage(bool webBundle, std::string_view name);
    bool WriteWebPage();

    bool CopyTextures();
    [[nodiscard]] std::string CopyProgramFiles();
    [[nodiscard]] std::string CopyModel();
    bool WritePackageSettings();
    /// The help and the message catalogue are optional: false only when the user cancelled or a folder could not
    /// be made (which has been said).
    bool CopyHelpFile();
    bool CopySounds();
    bool CopyMovementPath();
    bool CopyPathFiles();
    bool CopyAnimations();
    bool CopyCatalogue();
    /// False when a folder could not be made (which has been said) or the user cancelled.
    bool CopyAtmosphere();
    bool WriteStartScript(std::string_view modelName);
    bool AddViewer32Bit();

    /// The target folder with one "/" at its end.
    [[nodiscard]] String GetTargetFolder() const;
    /// The file name of the running program.
    [[nodiscard]] String GetExecutableName() const;
    /// T/Files/, or T/ in the flat layout.
    [[nodiscard]] String GetProgramLocation() const;
    [[nodiscard]] bool IsFlatLayout() const;
    [[nodiscard]] const std::string& Report() const { return m_report; }
    [[nodiscard]] const std::vector<String>& CopiedFiles() const { return m_copiedFiles; }
    [[nodiscard]] const PackageOptions& Options() const { return m_options; }

    /// "\" become "/", and from the third character on a "/" after another goes.
    [[nodiscard]] static String CleanPath(std::string_view path);
    /// Makes every missing folder of `path` and records those it made. False, after a message, when one fails.
    bool CreateFolders(std::string_view path);

private:
    enum class Copy { Done, Failed, Aborted };

    /// Copies a file into the package and records it; a failure is asked about until the user suppresses them.
    Copy CopyFileChecked(std::string_view source, std::string_view destination);
    /// Makes a fixed folder of the layout exist and records it, whether it was made now or not.
    void EnsureFolder(std::string_view folder);
    void Record(std::string_view path) { m_copiedFiles.push_back(String(path)); }

    /// The reason that the copy error messages give for a code of `CopyFileContents`.
    [[nodiscard]] static const char* CopyFailureReason(int code);

    Copy CopyTexture(std::string_view source, bool& suppress, int& count, uint64_t& bytes);
    [[nodiscard]] String GetTextureDestination(std::string_view source);
    int CopyOrConvertTexture(std::string_view source, std::string_view destination, int64_t& size) const;

    [[nodiscard]] std::string ExecutableFolder() const;
    [[nodiscard]] bool IsModelEntry(std::string_view path) const;

    PackageOptions m_options;
    PackageSources m_sources;
    std::string m_report;
    std::vector<String> m_copiedFiles;
    std::vector<String> m_createdFolders;
    std::set<std::string> m_filesBefore; ///< What the target folder held before the run; never deleted.
    std::string m_modelDestination;
    bool m_suppressCopyErrors = false;
};

/// The texture run of the VRML export: textures only, as plain files, into `folder`, pruned and converted as the
/// document's addresses expect. Nothing is remembered of it.
bool CopyVrmlTextures(PackageSources sources, std::string_view folder, bool prune, std::string_view format);

} // namespace ZanLib
