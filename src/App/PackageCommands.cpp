/*
 * Gathers what a viewer package takes from the running program and opens the two dialogs that send
 * a model out. The package command fills one source record and hands it to a dialog that runs
 * until closed. The upload command returns at once and keeps its dialog across calls, since an
 * area pick delivers its points later through a callback.
 */
#include "App/PackageCommands.h"

#include "Audio/SoundEffects.h"
#include "Config/Settings.h"
#include "Config/ZanSCConfiguration.h"
#include "GUI/Tools/MainWindows.h"
#include "GUI/Tools/ViewerPackageDialog.h"
#include "GUI/Tools/WebUploadDialog.h"
#include "General/Locations.h"
#include "General/RunMode.h"
#include "General/Translator.h"
#include "Platform/Process.h"
#include "Sc/Model/File/ModelBundle.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/View/View.h"

#include <QApplication>
#include <QPointer>

#include <sys/resource.h>

namespace ZanLib {

namespace {

// Linux counts ru_maxrss in kilobytes, so a reading of 2048 gives 2097152 bytes; 0 means the
// reading failed.
uint64_t PeakMemoryBytes() {
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? uint64_t(usage.ru_maxrss) * 1024 : 0;
}

// A prefix is enough, so the switch also counts with text after it.
bool HasMemoryTestSwitch(const ZanSCConfiguration& settings) {
    for (const String& argument : settings.programArguments)
        if (argument.View().starts_with("/test.2gbwarning"))
            return true;
    return false;
}

} // namespace

PackageSources CurrentPackageSources(bool withSounds) {
    PackageSources sources;
    ZanSCConfiguration& settings = Settings();
    // Without a view the default model stands in. The sources keep plain pointers to the model and
    // the settings, so both must outlive them.
    SCFile& model = theView ? *theView->map : SCFile::Default();
    const std::string modelPath = RunMode::Current().modelPath;
    const ExportContext context = MakeExportContext(model, settings, modelPath, "sc-viewer");
    sources.model = &model;
    sources.modelPath = modelPath;
    for (const String& folder : context.textureFolders)
        sources.textureFolders.push_back(folder);
    sources.settings = &settings;
    sources.storeViewerState = [](ZanSCConfiguration& copy) { copy.StoreViewerState(); };
    // The package needs the list of loaded sounds; a system started only for it makes no noise.
    const bool startedHere = withSounds && theView && !theView->soundEffects;
    if (startedHere)
        theView->RestartSoundEffects();
    // The restart may leave no sound system, hence the second test. Only the engine stops; the
    // object stays, to be asked for its files below.
    if (startedHere && theView->soundEffects)
        theView->soundEffects->StopEngine();
    if (withSounds && theView && theView->soundEffects) {
        std::vector<String> files;
        for (const String& file : theView->soundEffects->GetLoadedSoundFiles())
            files.push_back(file);
        sources.soundFiles = std::move(files);
    }
    sources.executablePath = GetExecutablePath();
    sources.programFolder = GetProgramFolder();
    sources.userFolder = PrepareUserFolder();
    sources.language = Translator::CurrentDomain() ? Translator::CurrentDomain() : "en";
    sources.bundlePassword = GetModelBundlePassword();
    sources.viewerIniName = GetDefaultViewerIniPath();
    sources.soundsIniName = GetDefaultSoundsIniPath();
    sources.webTemplateName = GetWebTemplatePath();
    sources.peakMemoryBytes = PeakMemoryBytes();
    sources.memoryTestSwitch = HasMemoryTestSwitch(settings);
    return sources;
}

void ExportViewerPackageCommand() {
    if (!View::IsReady())
        return;
    ViewerPackageDialog dialog(CurrentPackageSources(), QApplication::activeWindow());
    dialog.exec();
}

void OpenHarlLiveExportDialog() {
    // One dialog at a time; while it is hidden for an area pick the command cancels the pick, which brings it back.
    static QPointer<WebUploadDialog> s_dialog;
    if (s_dialog) {
        // When there was no pick to finish, control falls through to the existing dialog, so a
        // second one is never created beside it.
        if (!s_dialog->isVisible() && View::IsReady() && theView->FinishPick())
            return;
        EnableMainWindows(false, nullptr, s_dialog);
        return;
    }
    if (!View::IsReady())
        return;
    SCFile& model = *theView->map;
    const auto pickArea = [&model](std::function<void(std::vector<Point3d>)> done) {
        if (!View::IsReady())
            return done({});
        // The line's points are relative to the model's origin: 10 with an origin of 500000
        // becomes 500010. A cancelled pick still calls back, with no points.
        theView->StartPick(1, [&model, done = std::move(done)](const PolyLine& line, bool cancelled) {
            std::vector<Point3d> points;
            if (!cancelled)
                for (uint32_t i = 0; i < line.Amount(); ++i)
                    points.push_back(line[i] + model.header.origin);
            done(points);
        });
    };
    s_dialog = new WebUploadDialog(MakeExportContext(model, Settings(), RunMode::Current().modelPath, "sc-viewer"),
                                   pickArea, QApplication::activeWindow());
    // Closing deletes the dialog, which clears the QPointer, so the next command builds a new one;
    // hiding it for a pick does not.
    s_dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Modal while it shows; hidden for a pick it leaves the view to the user.
    s_dialog->setModal(true);
    s_dialog->show();
}

} // namespace ZanLib
