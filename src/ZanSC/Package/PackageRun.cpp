/*
 * Takes an export from the chosen options to the finished folder or archive. Run calls Confirm,
 * which checks the options and gets the user's consent, and then Execute, which has RunExport copy
 * the files and MakePackage pack them if an archive is wanted. The steps of RunExport report
 * failure by false or by an exception; either ends the run, and files already copied stay in the
 * target folder. CopyVrmlTextures goes the same way with fixed options for textures alone.
 */
#include "ZanSC/Package/ViewerPackage.h"

#include "General/Files/FolderListing.h"
#include "General/MessageBox.h"
#include "General/Progress.h"
#include "General/Translator.h"
#include "Platform/Deployment.h"
#include "Platform/PathResolver.h"
#include "Zan/Exceptions.h"

#include <exception>

namespace ZanLib {

namespace {

// Upper limit for the width and the height of scaled textures, each taken by itself.
constexpr uint32_t kLargestScale = 10000;

bool WithViewer(PackageMode mode) {
    return mode == PackageMode::TexturesModelViewerSettings32Bit || mode == PackageMode::TexturesModelViewerSettings;
}

// The viewer modes include the model. TexturesOnly and NotSpecified are in neither group, so for
// them RunExport copies textures and nothing else.
bool WithModel(PackageMode mode) {
    return WithViewer(mode) || mode == PackageMode::TexturesModelSettings;
}

bool IsEmptyFolder(std::string_view folder) {
    // Folders are listed too, so a target that holds nothing but a subfolder still counts as not
    // empty.
    return ListFiles(ResolvePath(folder), "*", /*includeFolders=*/true, false).IsEmpty();
}

} // namespace

bool ViewerPackage::RunExport() {
    const PackageMode mode = m_options.mode;
    if (!m_sources.settings)
        return false;
    // A file that was there before is the user's, even when the package writes over it with his leave.
    m_filesBefore.clear();
    // Must run before the first copy, or the package's own files would pass for the user's and
    // stay on disk after packing. The paths are cleaned because MakePackage looks them up in that
    // form.
    for (const String& file : ListFiles(ResolvePath(m_options.targetFolder), "*", false, true))
        m_filesBefore.insert(std::string(CleanPath(file.View()).View()));
    try {
        if (Progress::Main().IsShown()) {
            Progress::Main().SetProgress(0);
            Progress::Main().SetText(Tr("Copying textures..."));
        }
        if (!CopyTextures())
            return false;
        if (WithModel(mode)) {
            if (Progress::Main().IsShown())
                Progress::Main().SetText(Tr("Copying viewer, model and ini.."));
            // The mode is tested first, so the program files are copied for viewer packages only.
            // An empty result means failure.
            if (WithViewer(mode) && CopyProgramFiles().empty())
                return false;
            const std::string model = CopyModel();
            // An empty name tells that the model was not copied, and then the settings are not
            // written either.
            if (model.empty() || !WritePackageSettings())
                return false;
            if (WithViewer(mode) && !CopyHelpFile())
                return false;
            // The chain stops at the first step that returns false, so later ones do not run after
            // an abort.
            if (!CopySounds() || !CopyMovementPath() || !CopyPathFiles() || !CopyAnimations() || !CopyCatalogue())
                return false;
            if (WithViewer(mode) && !CopyAtmosphere())
                return false;
            m_report += String::Formatted(Tr("The SC model%s and model INI succesfully copied.\n"),
                                          WithViewer(mode) ? Tr(", Viewer program") : "")
                            .View();
            if (WithViewer(mode)) {
                // The script gets the name CopyModel returned and not the source's, as the copy
                // may have been renamed: "my model.wrl" is "my_model.wrl" in the package.
                if (!WriteStartScript(model))
                    return false;
                if (mode == PackageMode::TexturesModelViewerSettings32Bit)
                    AddViewer32Bit();
            }
        }
    } catch (const ZanExpBase& exception) {
        // Both handlers turn the exception into false, so Execute treats it like a step that
        // failed.
        exception.ShowMessage();
        return false;
    } catch (const std::exception& exception) {
        ShowError(Tr("Error"), "%s", exception.what());
        return false;
    }
    // The steps have added their lines to the report along the way. It is shown once the copying
    // is done and before any packing starts.
    TitledMessageBox(m_report, {}, BoxStyle::Ok | BoxStyle::IconInformation);
    return true;
}

bool ViewerPackage::Run() {
    // Nothing is copied unless Confirm returns true.
    return Confirm() && Execute();
}

// The first check that fails or question that is declined ends the run before a file is copied. A
// start with TexturesOnly leaves the remembered mode untouched.
bool ViewerPackage::Confirm() {
    // The choice is remembered before the memory question, which may keep the dialog open.
    if (m_options.startMode != PackageMode::TexturesOnly)
        StorePackageMode(m_options.mode);
    if (m_options.mode == PackageMode::TexturesModelViewerSettings32Bit && !CheckMemoryFor32Bit(true))
        return false;
    // The size matters only if textures are both converted and scaled. 1 and 10000 are allowed, 0
    // and 10001 are not.
    if (m_options.convertTextures && m_options.scaleTextures &&
        (m_options.scaleWidth < 1 || m_options.scaleWidth > kLargestScale || m_options.scaleHeight < 1 ||
         m_options.scaleHeight > kLargestScale)) {
        TitledMessageBoxF(Tr("Error"), BoxStyle::Ok | BoxStyle::IconError,
                          Tr("Please enter an integer between %d and %d."), 1, int(kLargestScale));
        return false;
    }
    // Asked for here because MakePackage would otherwise find out after all the copying, with no
    // password to give the archive.
    if (m_options.packaging == Packaging::WebBundle && m_sources.bundlePassword.empty()) {
        TitledMessageBox(HowToSetDeploymentValue(DeploymentValue::BundlePassword), Tr("Error"),
                         BoxStyle::Ok | BoxStyle::IconError);
        return false;
    }
    if (m_options.targetFolder.empty())
        return false;
    if (!IsEmptyFolder(m_options.targetFolder)) {
        const BoxResult answer = TitledMessageBoxF({}, BoxStyle::YesNoCancel | BoxStyle::IconExclamation,
                                                   Tr(" Folder '%s' exists and it's not empty.\n\nIs it ok to "
                                                      "overwrite all files and folders in that folder ?"),
                                                   m_options.targetFolder.c_str());
        // No and Cancel have the same effect; only Yes lets the export write into a folder in use.
        if (answer != BoxResult::Yes)
            return false;
    }
    return true;
}

bool ViewerPackage::Execute() {
    // Lives until the method returns, so it spans the copying as well as the packing.
    const ProgressScope progress;
    if (!RunExport()) {
        TitledMessageBox(Tr("Export wasn't completed succesfully."), {}, BoxStyle::Ok);
        return false;
    }
    switch (m_options.packaging) {
    case Packaging::PlainFiles: return true;
    case Packaging::Zip: return MakePackage(false, m_options.zipName);
    case Packaging::WebBundle:
        // The web page is written only when its bundle exists.
        if (!MakePackage(true, m_options.bundleName))
            return false;
        WriteWebPage();
        return true;
    }
    // Reached only by a value outside the three kinds of packaging, which counts as failure.
    return false;
}

bool CopyVrmlTextures(PackageSources sources, std::string_view folder, bool prune, std::string_view format) {
    PackageOptions options;
    // Both modes are needed: mode makes RunExport stop after the textures, startMode puts them
    // straight into the folder and keeps Confirm from storing the choice.
    options.mode = PackageMode::TexturesOnly;
    options.startMode = PackageMode::TexturesOnly;
    options.targetFolder = std::string(folder);
    options.pruneFolders = prune;
    // An empty format means that textures are copied without conversion; otherwise it is the
    // extension to convert to.
    options.convertTextures = !format.empty();
    options.convertExtension = std::string(format);
    options.keepStoredTextureNames = true;
    // A document shows only the model.
    options.viewerImages = false;
    ViewerPackage package(std::move(options), std::move(sources));
    // Goes through Confirm too, so a folder in use is asked about here as well.
    return package.Run();
}

} // namespace ZanLib
