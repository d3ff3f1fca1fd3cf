// A model that comes in a bundle, and the other files that the bundle carries for it.

#include "Config/Settings.h"
#include "General/Files/Files.h"
#include "General/Files/TempFiles.h"
#include "General/MessageBox.h"
#include "General/Progress.h"
#include "General/Translator.h"
#include "Platform/SafeFileWriter.h"
#include "Sc/Model/File/ModelBundle.h"
#include "Sc/Model/File/ModelDownload.h"
#include "Sc/Model/File/ModelLoading.h"
#include "Sc/Model/SCFile.h"
#include "Zan/CaseFolding.h"

namespace ZanLib {
namespace {

void ShowBundleError(const String& text) {
    TitledMessageBox(text.View(), {}, BoxStyle::Ok | BoxStyle::IconError);
}

/// What a kind of extraction calls its folder and says when it fails.
struct Extraction {
    const char* prefix;
    String (*folderFailure)(const char* folder);
    String (*writeFailure)(const char* path);
};

constexpr Extraction kViewpoints{
    "KestrubalSC_viewpoints",
    [](const char* folder) {
        return String::Formatted(Tr("Unable to create temporary directory \"%s\"\nfor the viewpoints."), folder);
    },
    [](const char* path) { return String::Formatted(Tr("Unable to write the viewpoint file \"%s\"\n"), path); }};
constexpr Extraction kSounds{
    "KestrubalSC_sounds",
    [](const char* folder) {
        return String::Formatted(Tr("Unable to create temporary directory \"%s\"\nfor the sounds."), folder);
    },
    [](const char* path) { return String::Formatted(Tr("Unable to write the sound file \"%s\"\n"), path); }};
constexpr Extraction kHelpFile{
    "KestrubalSC_helpfile",
    [](const char* folder) {
        return String::Formatted(Tr("Unable to create temporary directory \"%s\"\nfor the help file."), folder);
    },
    [](const char* path) { return String::Formatted(Tr("Unable to write the help file \"%s\"\n"), path); }};

/// Writes the members that `wanted` takes into a new temporary folder, byte for byte. A member that cannot be read
/// (a checksum or a password that fails) fails the extraction with the archive's message.
bool ExtractMembers(const ModelBundle& bundle, const Extraction& kind,
                    const std::function<bool(std::string_view)>& wanted, std::string& folder) {
    String path;
    if (!MakeUniqueTempFolder(path, kind.prefix)) {
        ShowBundleError(kind.folderFailure(path.CStr()));
        return false;
    }
    for (uint64_t i = 0; i < bundle.MemberCount(); ++i) {
        const std::string name = bundle.MemberName(i);
        if (!wanted(name))
            continue;
        std::string error;
        const std::optional<std::string> bytes = bundle.Read(i, error);
        if (!bytes) {
            ShowBundleError(String::Formatted("%s: %s", name.c_str(), error.c_str()));
            return false;
        }
        const std::string target = std::string(path.View()) + "/" + std::string(ModelBundle::FileNameOf(name));
        SafeFileWriter file(target);
        if (!file.Write(*bytes) || !file.Commit()) {
            ShowBundleError(kind.writeFailure(target.c_str()));
            return false;
        }
    }
    folder = path.View();
    return true;
}

bool HasExtension(std::string_view name, std::initializer_list<const char*> extensions) {
    for (const char* extension : extensions)
        if (MatchesNoCase(ModelBundle::FileNameOf(name), std::string("*.") + extension))
            return true;
    return false;
}

/// Extracts the members of those extensions once for the process into `extracted`, and gives that folder.
bool ExtractOnce(const ModelBundle* bundle, const Extraction& kind, std::initializer_list<const char*> extensions,
                 std::string& extracted, std::string& folder) {
    if (extracted.empty() &&
        (!bundle ||
         !ExtractMembers(
             *bundle, kind, [&](std::string_view name) { return HasExtension(name, extensions); }, extracted)))
        return false;
    folder = extracted;
    return true;
}

} // namespace

bool SCFile::OpenModelBundle(std::string_view name) {
    if (name.starts_with("file://"))
        name.remove_prefix(7);
    const std::string path(name);
    Progress::Main().SetText(Tr("Reading the model bundle..."));
    const bool encrypted = GetModelFileExtension(name) == ".scz";
    std::string error;
    const std::string password = encrypted ? GetModelBundlePassword() : "";
    std::shared_ptr<ModelBundle> archive;
    if (IsModelAddress(name)) {
        std::string bytes;
        if (!DownloadModel(name, bytes))
            return false;
        archive = ModelBundle::FromBytes(std::move(bytes), password, error);
    } else {
        archive = ModelBundle::Open(name, password, error);
    }
    if (!archive) {
        ShowBundleError(String::Formatted(Tr("Unable to open model bundle \"%s\"."), path.c_str()));
        return false;
    }
    const std::optional<uint64_t> member = archive->Find([](std::string_view member) {
        return member.size() >= 3 && MatchesNoCase(member.substr(member.size() - 3), ".sc");
    });
    if (!member) {
        ShowBundleError(String::Formatted(Tr("Unable find a SC model in the model bundle \"%s\"."), path.c_str()));
        return false;
    }
    const std::string memberName = archive->MemberName(*member);
    const std::optional<std::string> bytes = archive->Read(*member, error);
    if (!bytes) {
        ShowBundleError(String::Formatted(Tr("SC model \"%s\" in the model bundle \"%s\" is invalid."),
                                          memberName.c_str(), path.c_str()) +
                        "\n" + String(std::string_view(error)));
        return false;
    }
    // The textures are looked up in the bundle while the model is read.
    bundle = archive;
    fromBundle = true;
    if (!ReadBytes(*bytes)) {
        bundle.reset();
        fromBundle = false;
        ShowBundleError(String::Formatted(Tr("SC model \"%s\" in the model bundle \"%s\" is invalid."),
                                          memberName.c_str(), path.c_str()));
        return false;
    }
    LoadViewerIniFromBundle();
    return true;
}

bool SCFile::CloseModelBundle() {
    if (!bundle)
        return false;
    bundle.reset();
    return true;
}

namespace {

/// What `take` makes of the first member that `test` takes: its bytes, or the file it was written to. A member
/// that cannot be had is told with the archive's reason.
std::optional<std::string>
TakeMember(const ModelBundle* bundle, const std::function<bool(std::string_view name)>& test, std::string* memberName,
           const std::function<std::optional<std::string>(uint64_t index, std::string& error)>& take) {
    if (!bundle)
        return std::nullopt;
    const std::optional<uint64_t> index = bundle->Find(test);
    if (!index)
        return std::nullopt;
    if (memberName)
        *memberName = bundle->MemberName(*index);
    std::string error;
    std::optional<std::string> taken = take(*index, error);
    if (!taken)
        ShowError(Tr("Error"), "%s: %s", bundle->MemberName(*index).c_str(), error.c_str());
    return taken;
}

/// A member in any folder of the archive, or at its root, whose file name matches `pattern` (as "brick.*").
std::function<bool(std::string_view)> TextureMember(std::string_view pattern) {
    return [wanted = "*/" + std::string(pattern), windows = "*\\" + std::string(pattern)](std::string_view name) {
        return MatchesNoCase("/" + std::string(name), wanted) || MatchesNoCase("\\" + std::string(name), windows);
    };
}

} // namespace

std::optional<std::string> SCFile::GetBundleMember(const std::function<bool(std::string_view name)>& test,
                                                   std::string* memberName) const {
    return TakeMember(bundle.get(), test, memberName,
                      [&](uint64_t index, std::string& error) { return bundle->Read(index, error); });
}

std::optional<std::string> SCFile::LoadTextureFromBundle(std::string_view pattern, std::string* memberName) const {
    return GetBundleMember(TextureMember(pattern), memberName);
}

std::optional<std::string> SCFile::ExtractTextureFromBundle(std::string_view pattern, std::string* memberName) const {
    return TakeMember(bundle.get(), TextureMember(pattern), memberName,
                      [&](uint64_t index, std::string& error) { return bundle->Extract(index, error); });
}

bool SCFile::LoadViewerIniFromBundle() {
    std::string memberName;
    // A web bundle carries its settings as its first entry; other ".ini" members (a driver list, for one) may
    // come before those of older bundles, which are found by name.
    const bool firstIsSettings = bundle && bundle->MemberCount() > 0 && MatchesNoCase(bundle->MemberName(0), "*.ini");
    const std::optional<std::string> text = GetBundleMember(
        [first = firstIsSettings ? std::optional<std::string>(bundle->MemberName(0))
                                 : std::nullopt](std::string_view name) {
            if (first)
                return name == *first;
            return MatchesNoCase(name, "*.ini") && !ContainsAsciiNoCase(name, "sound");
        },
        &memberName);
    if (!text)
        return false;
    const bool loaded = Settings().LoadFromText(*text, false, false, memberName);
    // What the command line says keeps the last word over the bundle's settings.
    Settings().ReapplyCommandLine();
    if (!loaded) {
        ShowError(Tr("Warning"), Tr("Unable to load config file \"%s\"."), memberName.c_str());
        return false;
    }
    return true;
}

bool SCFile::ExtractViewpointPalette(std::string& folder) const {
    static std::string extracted;
    return ExtractOnce(bundle.get(), kViewpoints, {"pth"}, extracted, folder);
}

bool SCFile::ExtractSounds(std::string& folder) const {
    static std::string extracted;
    return ExtractOnce(bundle.get(), kSounds, {"wav", "mp3", "ini"}, extracted, folder);
}

bool SCFile::UseBundleSounds() const {
    if (!bundle)
        return false;
    // Every bundle carries settings, so an ".ini" alone brings no sounds.
    bool any = false;
    for (uint64_t i = 0; i < bundle->MemberCount() && !any; ++i)
        any = HasExtension(bundle->MemberName(i), {"wav", "mp3"});
    std::string folder;
    if (!any || !ExtractSounds(folder))
        return false;
    Settings().SetValue("paths.sounds", folder);
    Settings().RebuildSearchPaths();
    return true;
}

bool SCFile::LoadHelpFileFromBundle(std::string_view language, std::string& path) const {
    // One help file per process, extracted again only for another language.
    static std::string extractedLanguage;
    static std::string extractedPath;
    static std::string extractedFolder;
    if (language != extractedLanguage) {
        if (!extractedFolder.empty())
            DeleteFolder(extractedFolder);
        extractedFolder.clear();
        extractedPath.clear();
    }
    if (!extractedPath.empty()) {
        path = extractedPath;
        return true;
    }
    extractedLanguage = language;
    if (!bundle)
        return false;

    // A file of the language's name counts in a folder only: one at the root of the archive is a last resort.
    const std::string inFolder = "*/" + std::string(language) + ".chm";
    std::optional<uint64_t> chosen;
    for (uint64_t i = 0; i < bundle->MemberCount(); ++i) {
        const std::string name = bundle->MemberName(i);
        if (!MatchesNoCase(name, "*.chm"))
            continue;
        chosen = i;
        if (MatchesNoCase(name, inFolder) || MatchesNoCase(name, "*\\" + std::string(language) + ".chm"))
            break;
    }
    if (!chosen)
        return false;
    std::string folder;
    const std::string wanted = bundle->MemberName(*chosen);
    if (!ExtractMembers(
            *bundle, kHelpFile, [&](std::string_view name) { return name == wanted; }, folder))
        return false;
    extractedFolder = folder;
    extractedPath = folder + "/" + std::string(ModelBundle::FileNameOf(wanted));
    path = extractedPath;
    return true;
}

} // namespace ZanLib
