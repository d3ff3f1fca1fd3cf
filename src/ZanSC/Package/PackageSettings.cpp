/*
 * Writes the viewer's INI into the package's program folder. It edits a copy of the running
 * settings so that textures, animations and sounds are named relative to the package, copies the
 * sound configuration files beside the INI, and saves. The caller must supply m_sources.settings,
 * which is dereferenced at once.
 */
#include "ZanSC/Package/ViewerPackage.h"

#include "ZanSC/Package/ListText.h"

#include "Config/ZanSCConfiguration.h"
#include "General/Files/Files.h"
#include "General/Files/PathText.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/PathResolver.h"
#include "Platform/SystemInfo.h"

#include <cerrno>

namespace ZanLib {

namespace {

bool IsFile(std::string_view path) {
    return !path.empty() && FileExists(ResolvePath(path));
}

} // namespace

bool ViewerPackage::WritePackageSettings() {
    EnsureFolder(GetProgramLocation().View());
    const String destination = CleanPath((GetProgramLocation() + String(m_sources.viewerIniName)).View());
    EnsureFolder(GetTargetFolder().View());

    ZanSCConfiguration settings = *m_sources.settings;
    // The live state goes in first, so that the package paths set below win over whatever it
    // stores.
    if (m_sources.storeViewerState)
        m_sources.storeViewerState(settings);
    settings.SetValue("paths.textures", "./Textures");

    std::vector<std::string> animations;
    // Keeps just the file name: "/data/walk.anim" becomes "animations/walk.anim". No animation is
    // copied here.
    for (const std::string& entry : SplitCommaList(settings.GetText("control.animation_files")))
        animations.push_back("animations/" + std::string(GetFileName(entry).View()));
    settings.SetValue("control.animation_files", JoinCommaList(animations));

    const std::string modelFolder(GetFolderOfPath(m_sources.modelPath).View());
    std::string sounds(settings.GetText("control.sound_config_files"));
    if (sounds.empty()) {
        // With no sound files configured, the first of the model's, the user's and the program's
        // folder that holds the default file supplies it.
        for (const std::string& folder : {modelFolder, m_sources.userFolder, m_sources.programFolder}) {
            if (folder.empty())
                continue;
            const String candidate = JoinPath(folder, m_sources.soundsIniName);
            if (IsFile(candidate.View())) {
                sounds = std::string(candidate.View());
                break;
            }
        }
    }
    std::vector<std::string> names;
    for (const std::string& entry : SplitCommaList(sounds)) {
        const std::string name(GetFileName(entry).View());
        // An entry not found as written is sought by name beside the model, then in the user
        // folder.
        std::string source = entry;
        if (!IsFile(source))
            source = std::string(JoinPath(modelFolder, name).View());
        if (!IsFile(source) && !m_sources.userFolder.empty())
            source = std::string(JoinPath(m_sources.userFolder, name).View());
        CopyFileChecked(source, (GetProgramLocation() + String(name)).View());
        names.push_back(name);
    }
    settings.SetValue("control.sound_config_files", JoinCommaList(names));
    settings.SetValue("paths.sounds", "./sounds");

    // Cleared so that an earlier error is not reported; a Save that fails without setting errno is
    // shown as EIO.
    errno = 0;
    if (!settings.Save(destination.View())) {
        const std::string reason = GetSystemErrorText(errno ? errno : EIO);
        TitledMessageBoxF(Tr("Error writing INI"), BoxStyle::Ok,
                          Tr("Writing model INI to %s failed due\nto the following error:\n\n%s"), destination.CStr(),
                          reason.c_str());
        return false;
    }
    Record(destination.View());
    return true;
}

} // namespace ZanLib
