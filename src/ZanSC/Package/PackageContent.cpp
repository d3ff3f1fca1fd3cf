/*
 * Copies the model and the files that go with it: sounds, movement path, path files, animations,
 * help pages, language catalogue and atmosphere data. Each step builds a destination below
 * GetProgramLocation and hands the pair to CopyFileChecked, which records the copy and asks the
 * user about errors. A file that merely failed to copy does not fail its step; false mostly means
 * that the user aborted. CopyModel is stricter, since there any failure gives an empty name and
 * ends the export.
 */
#include "ZanSC/Package/ViewerPackage.h"

#include "ZanSC/Package/ListText.h"

#include "Config/ZanSCConfiguration.h"
#include "General/Files/FolderListing.h"
#include "General/Files/PathText.h"
#include "General/Translator.h"
#include "Platform/PathResolver.h"
#include "Sc/Paths/ViewpointList.h"

namespace ZanLib {

namespace {

/// A name that a start script can pass on without quoting troubles.
std::string ScriptSafeName(std::string_view name) {
    std::string safe(name);
    // Works byte by byte: "my model-1.wrl" becomes "my_model_1.wrl", and a letter of two UTF-8
    // bytes becomes two underscores.
    for (char& c : safe) {
        const auto u = static_cast<unsigned char>(c);
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '.'))
            c = '_';
    }
    return safe;
}

} // namespace

// The result ends in a slash, which callers count on when they append a name or cut this length
// off a found path.
std::string ViewerPackage::ExecutableFolder() const {
    const String folder = GetFolderOfPath(m_sources.executablePath);
    return folder.View().ends_with('/') ? std::string(folder.View()) : std::string(folder.View()) + "/";
}

String ViewerPackage::GetExecutableName() const {
    return GetFileName(m_sources.executablePath);
}

std::string ViewerPackage::CopyModel() {
    const String& source = String(m_sources.modelPath);
    std::string name(GetFileName(source.View()).View());
    EnsureFolder(GetTargetFolder().View());
    EnsureFolder(GetProgramLocation().View());
    // These two modes get a start script that is given the model's name, so the copy is renamed to
    // suit it. In other modes the name stays as it is.
    if (m_options.mode == PackageMode::TexturesModelViewerSettings32Bit ||
        m_options.mode == PackageMode::TexturesModelViewerSettings)
        name = ScriptSafeName(name);
    const String destination = CleanPath((GetProgramLocation() + String(name)).View());
    if (CopyFileChecked(source.View(), destination.View()) != Copy::Done)
        return {};
    // Set after a successful copy only. MakePackage uses it to tell the model from other archives.
    // The returned name is the one in the package, which may differ from the source's.
    m_modelDestination = std::string(destination.View());
    return name;
}

bool ViewerPackage::CopySounds() {
    // A null list fails the step, while an empty list passes and reports 0 files.
    if (!m_sources.soundFiles)
        return false;
    const String folder = GetProgramLocation() + "sounds/";
    int count = 0;
    bool aborted = false;
    for (const String& file : *m_sources.soundFiles) {
        const String name = GetFileName(file.View());
        if (name.IsEmpty())
            continue;
        EnsureFolder(GetTargetFolder().View());
        // Created inside the loop, so a model without sounds leaves no empty folder behind.
        EnsureFolder(folder.View());
        const Copy result = CopyFileChecked(file.View(), (folder + name).View());
        // The comparison adds 1 for a finished copy and 0 for a failed or aborted one, so the
        // report counts real copies.
        count += result == Copy::Done;
        aborted |= result == Copy::Aborted;
    }
    m_report += String::Formatted(Tr("%i sound files succesfully copied to \"%s\".\n"), count, folder.CStr()).View();
    return !aborted;
}

bool ViewerPackage::CopyMovementPath() {
    const std::string_view path = m_sources.settings->GetText("control.movement_path");
    const String name = GetFileName(path);
    // No movement path in the settings is a normal case and counts as success.
    if (name.IsEmpty())
        return true;
    return CopyFileChecked(path, (GetProgramLocation() + name).View()) != Copy::Aborted;
}

bool ViewerPackage::CopyPathFiles() {
    bool aborted = false;
    // These files go right beside the copied model, without a folder of their own.
    for (const String& file : ListPathFilesBeside(m_sources.modelPath)) {
        const String name = GetFileName(file.View());
        if (!name.IsEmpty())
            aborted |= CopyFileChecked(file.View(), (GetProgramLocation() + name).View()) == Copy::Aborted;
    }
    return !aborted;
}

bool ViewerPackage::CopyAnimations() {
    bool aborted = false;
    for (const std::string& entry : SplitCommaList(m_sources.settings->GetText("control.animation_files"))) {
        // The folder part of an entry is dropped: "walks/a.txt" lands in "animations/a.txt".
        const String name = GetFileName(entry);
        if (name.IsEmpty())
            continue;
        EnsureFolder((GetProgramLocation() + "animations/").View());
        aborted |= CopyFileChecked(entry, (GetProgramLocation() + "animations/" + name).View()) == Copy::Aborted;
    }
    return !aborted;
}

bool ViewerPackage::CopyHelpFile() {
    const std::string folder = ResolvePath(ExecutableFolder() + "help");
    const Array<String> pages = ListFiles(folder, "*", false, false);
    // Leaves before the folder is created, so a viewer without help pages gives a package without
    // a help folder.
    if (pages.IsEmpty())
        return true;
    const String target = GetProgramLocation() + "help/";
    EnsureFolder(target.View());
    bool aborted = false;
    for (const String& page : pages)
        aborted |= CopyFileChecked(page.View(), (target + GetFileName(page.View())).View()) == Copy::Aborted;
    return !aborted;
}

bool ViewerPackage::CopyCatalogue() {
    const std::string& domain = m_sources.language;
    const std::string file = domain + ".mo";
    const std::string program = ExecutableFolder();
    Array<String> found;
    // The places are tried in this order and the first one with a hit ends the search. The last is
    // the program folder itself, with its closing slash cut off.
    for (const std::string& folder :
         {program + "locale/" + domain + "/lc_messages", program + "locale", program.substr(0, program.size() - 1)}) {
        found = ListFiles(ResolvePath(folder), file, false, true);
        if (!found.IsEmpty())
            break;
    }
    // A missing catalogue does not stop the export. The length test also keeps the substr below
    // within the path.
    if (found.IsEmpty() || found[0].View().size() <= program.size())
        return true;
    // The place relative to the program is kept: with the program in "/opt/v/",
    // "/opt/v/locale/de.mo" goes to "locale/de.mo" in the package.
    const std::string relative(found[0].View().substr(program.size()));
    const String destination = GetProgramLocation() + String(relative);
    if (!CreateFolders(GetFolderOfPath(destination.View()).View()))
        return false;
    return CopyFileChecked(found[0].View(), destination.View()) != Copy::Aborted;
}

bool ViewerPackage::CopyAtmosphere() {
    EnsureFolder(GetTargetFolder().View());
    const std::string program = ExecutableFolder();
    const std::string folder = ResolvePath(program + "Atmosphere");
    for (const String& file : ListFiles(folder, "*", false, true)) {
        if (file.View().size() <= program.size())
            continue;
        // Cutting off the program folder leaves "Atmosphere/" and what follows, so subfolders keep
        // their arrangement in the package.
        const String destination = GetProgramLocation() + String(file.View().substr(program.size()));
        EnsureFolder(GetProgramLocation().View());
        // A folder that cannot be created ends the step at once, as an abort does. A single failed
        // copy lets the loop go on.
        if (!CreateFolders(GetFolderOfPath(destination.View()).View()) ||
            CopyFileChecked(file.View(), destination.View()) == Copy::Aborted)
            return false;
    }
    return true;
}

} // namespace ZanLib
