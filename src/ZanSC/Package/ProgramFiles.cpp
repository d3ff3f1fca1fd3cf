/*
 * Puts the viewer program into the package: the executable with the files it needs, a shell script
 * that starts it with the model, and the 32-bit viewer from a zip archive. CopyProgramFiles lists
 * the program's folder, lets ProgramFileRank choose and order the files, and returns the path of
 * the copied executable, or an empty string if it had to give up. WriteStartScript and
 * AddViewer32Bit add to the same package, and both extend the report when they succeed.
 */
#include "ZanSC/Package/ViewerPackage.h"

#include "General/Files/Files.h"
#include "General/Files/FolderListing.h"
#include "General/Files/PathText.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/PathResolver.h"
#include "Platform/SafeFileWriter.h"
#include "Sc/Model/File/ModelBundle.h"
#include "Zan/CaseFolding.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

namespace ZanLib {

namespace {

/// What the program needs beside it, by file name, in the order in which they are copied.
constexpr const char* kProgramFilePatterns[] = {
    "*.so", "*.so.*", "*.shdr", "regbase.config", "sc-opengl-blacklist.ini", "licences.txt", "materials.ini"};
/// Folders below the program's whose every file it needs.
constexpr const char* kProgramFolders[] = {"Libraries/"};
/// Folders below the program's that a package leaves out.
constexpr const char* kExcludedFolders[] = {"plugins/", "pluginsr", "menu_source/"};

constexpr mode_t kExecutable = 0755;

/// "sc#-menu##.so", "#" standing for a digit: the menu libraries of the installer, no part of the program.
bool IsMenuLibrary(std::string_view lower) {
    // Expects a name already in lower case. "sc5-menu01.so" fits, while "sc10-menu01.so" is one
    // character too long.
    constexpr std::string_view kForm = "sc#-menu##.so";
    if (lower.size() != kForm.size())
        return false;
    for (size_t i = 0; i < kForm.size(); ++i)
        if (kForm[i] == '#' ? !std::isdigit(static_cast<unsigned char>(lower[i])) : kForm[i] != lower[i])
            return false;
    return true;
}

/// Which pattern takes a file of the program's folder, or -1.
int ProgramFileRank(std::string_view relative) {
    const std::string lower = AsciiLowered(relative);
    // Exclusion comes first and ignores case, so "Plugins/a.so" is refused although "*.so" would
    // take it.
    for (const char* folder : kExcludedFolders)
        if (lower.starts_with(folder))
            return -1;
    const String name = GetFileName(relative);
    // Menu libraries are refused only directly in the program's folder, not below it.
    if (relative.find('/') == std::string_view::npos && IsMenuLibrary(AsciiLowered(name.View())))
        return -1;
    // The rank is the position in the two lists taken as one: "a.so" gives 0, "materials.ini" 6
    // and "Libraries/x.txt" 7. Patterns test the bare name, so a ".so" file in a subfolder ranks 0
    // as well.
    int rank = 0;
    for (const char* pattern : kProgramFilePatterns) {
        if (MatchesNoCase(name.View(), pattern))
            return rank;
        ++rank;
    }
    for (const char* folder : kProgramFolders) {
        if (relative.starts_with(folder))
            return rank;
        ++rank;
    }
    return -1;
}

/// An entry name that stays inside the folder it is unpacked into.
bool IsSafeEntryName(std::string_view name) {
    // Absolute paths and drive letters such as "C:" are refused.
    if (name.empty() || name.front() == '/' || name.front() == '\\' || (name.size() > 1 && name[1] == ':'))
        return false;
    // Whole components between either kind of separator are compared: "a/../b" is refused,
    // "a..b/c" is not.
    for (size_t start = 0; start <= name.size();) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

std::string ViewerPackage::CopyProgramFiles() {
    const String location = GetProgramLocation();
    EnsureFolder(location.View());
    const String executable = location + GetExecutableName();
    // The program is indispensable, so its failure ends the step before any other file is copied.
    // For the files further down, a failed copy is tolerated and only an abort ends the step.
    switch (CopyFileChecked(m_sources.executablePath, executable.View())) {
    case Copy::Aborted: return {};
    case Copy::Done:
        // The copy does not keep the modes; a program that cannot be started is no package.
        ::chmod(ResolvePath(CleanPath(executable.View()).View()).c_str(), kExecutable);
        break;
    case Copy::Failed: return {};
    }

    const std::string folder = ExecutableFolder();
    std::vector<std::pair<int, std::string>> files;
    for (const String& file : ListFiles(ResolvePath(folder), "*", false, true)) {
        if (!file.View().starts_with(folder) || file.View().size() <= folder.size())
            continue;
        // Cutting off the folder leaves a path that keeps its subfolders and is appended to the
        // program location below.
        const std::string relative(file.View().substr(folder.size()));
        // The executable has been copied already and must not come a second time through a
        // pattern.
        if (const int rank = ProgramFileRank(relative); rank >= 0 && relative != GetExecutableName())
            files.emplace_back(rank, relative);
    }
    // Stable, so files of one rank keep the listing's order: materials.ini, b.so, a.so become
    // b.so, a.so, materials.ini.
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    for (const auto& [rank, relative] : files) {
        // The folder's error has been shown; the program would miss the file.
        if (!CreateFolders(GetFolderOfPath((location + String(relative)).View()).View()))
            return {};
        if (CopyFileChecked(folder + relative, (location + String(relative)).View()) == Copy::Aborted)
            return {};
    }
    return std::string(CleanPath(executable.View()).View());
}

bool ViewerPackage::WriteStartScript(std::string_view modelName) {
    const String path = GetTargetFolder() + "Start.sh";
    // The script lies in the target folder itself, while program and model are one level down
    // unless the layout is flat. modelName is therefore relative to the program location.
    const std::string files = IsFlatLayout() ? "$d/" : "$d/Files/";
    const std::string program(GetExecutableName().View());
    SafeFileWriter out(ResolvePathForWriting(path.View()));
    out.Print("#!/bin/sh\n");
    // readlink -f follows links, so the script finds its folder from any working directory and
    // through a symbolic link.
    out.Print("d=$(dirname \"$(readlink -f \"$0\")\")\n");
    // With a program "viewer" and a model "m.scn" under Files/, this prints exec "$d/Files/viewer"
    // "$d/Files/m.scn". The quotes keep paths with spaces whole, and exec lets the viewer replace
    // the shell.
    out.Print("exec \"%s%s\" \"%s%s\"\n", files.c_str(), program.c_str(), files.c_str(),
              std::string(modelName).c_str());
    if (!out.Commit()) {
        TitledMessageBoxF({}, BoxStyle::Ok, Tr("Cannot open file %s for writing the start script."), path.CStr());
        return false;
    }
    ::chmod(ResolvePath(path.View()).c_str(), kExecutable);
    m_report += Tr("\nYou can start Start.sh to launch\nthe model in the viewer program.\n");
    Record(path.View());
    return true;
}

bool ViewerPackage::AddViewer32Bit() {
    const std::string archivePath = ResolvePath(std::string(m_sources.programFolder) + "/Support/viewer_32_bit.zip");
    const String destination = GetTargetFolder() + "Files/";
    // A missing archive is reported in a box; one that zip_open rejects shows only in the false
    // result.
    if (!FileExists(archivePath)) {
        TitledMessageBox(Tr("Failed to find viewer_32_bit.zip from the program directory."), Tr("Error"),
                         BoxStyle::Ok | BoxStyle::IconError);
        return false;
    }
    int code = 0;
    zip_t* archive = zip_open(archivePath.c_str(), ZIP_RDONLY, &code);
    if (!archive)
        return false;
    int extracted = 0;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        const char* entry = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!entry || !IsSafeEntryName(entry))
            break;
        const String target = CleanPath((destination + String(entry)).View());
        // CleanPath has turned "\" into "/", so folder entries of either spelling end alike. They
        // are made but not counted as extracted.
        if (target.View().ends_with('/')) {
            if (!CreateFolders(target.View()))
                break;
            continue;
        }
        zip_file_t* member = zip_fopen_index(archive, zip_uint64_t(i), 0);
        // The member may already be open when its folder cannot be made, and then has to be closed
        // before the loop is left.
        if (!member || !CreateFolders(GetFolderOfPath(target.View()).View())) {
            if (member)
                zip_fclose(member);
            break;
        }
        SafeFileWriter out(ResolvePathForWriting(target.View()));
        char buffer[65535];
        zip_int64_t read = 0;
        while ((read = zip_fread(member, buffer, sizeof buffer)) > 0)
            out.Write(buffer, size_t(read));
        zip_fclose(member);
        // zip_fread gives 0 at the end and a negative value on error; after an error the partly
        // written file is not committed.
        if (read < 0 || !out.Commit())
            break;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // For Unix entries the upper 16 bits hold the mode: 0100755 there gives 0755, without the
        // file type and set-ID bits. This has to follow Commit, since chmod needs the file in
        // place.
        if (zip_file_get_external_attributes(archive, zip_uint64_t(i), 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX)
            ::chmod(ResolvePath(target.View()).c_str(), (attributes >> 16) & 0777);
        Record(target.View());
        ++extracted;
    }
    zip_close(archive);
    if (extracted == 0)
        return false;
    m_report += Tr("\n32-bit sc-viewer added into the package.\n");
    return true;
}

} // namespace ZanLib
