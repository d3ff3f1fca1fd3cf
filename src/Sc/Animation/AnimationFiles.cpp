#include "Config/Settings.h"
#include "General/Translator.h"
#include "Platform/File.h"
#include "Platform/PathResolver.h"
#include "Sc/Animation/Animation.h"
#include "Sc/Model/File/ModelBundle.h"
#include "Sc/Model/SCFile.h"
#include "Zan/CaseFolding.h"

#include <sstream>

namespace ZanLib {
namespace {

struct ListedFile {
    String name;
    int64_t writeTime = 0;
};

/// The files of the last load, for the whole program.
std::vector<ListedFile>& LastFiles() {
    static std::vector<ListedFile> files;
    return files;
}

std::vector<ListedFile> ConfiguredFiles() {
    std::vector<ListedFile> files;
    for (const String& name : String(Settings().GetText("control.animation_files")).Split(","))
        files.push_back({name, GetFileWriteTime(ResolvePath(name.View())).value_or(0)});
    return files;
}

bool HasChanged(const std::vector<ListedFile>& files) {
    const std::vector<ListedFile>& last = LastFiles();
    if (files.size() != last.size())
        return true;
    for (size_t i = 0; i < files.size(); ++i)
        if (!EqualsAsciiNoCase(files[i].name.View(), last[i].name.View()) || files[i].writeTime > last[i].writeTime)
            return true;
    return false;
}

/// A model from a bundle takes its animation files from there, by name in any folder and letter case. Their names are
/// not the file's own, and a name may not be given twice.
void ReadFromBundle(Animation& animation, const SCFile& model, std::string_view name) {
    const std::string_view wanted = name.substr(name.find_last_of("/\\") + 1);
    const std::optional<std::string> bytes = model.GetBundleMember(
        [wanted](std::string_view member) { return EqualsAsciiNoCase(ModelBundle::FileNameOf(member), wanted); });
    if (!bytes) {
        animation.LoadMessages().Add(Tr("File does not exist"));
        return;
    }
    std::istringstream stream(*bytes);
    animation.ReadStream(stream, /*allowRedefinition*/ false);
}

} // namespace

bool LoadAnimationFiles(std::unique_ptr<Animation>& held, SCFile& model, bool force) {
    const std::vector<ListedFile> files = ConfiguredFiles();
    if (!HasChanged(files) && !force && held)
        return false;
    LastFiles() = files;
    held.reset();
    if (files.empty())
        return false;

    held = std::make_unique<Animation>(model);
    FileIOErrors& messages = held->LoadMessages();
    for (const ListedFile& file : files) {
        messages.Clear();
        messages.SetFileName(file.name.View());
        if (model.fromBundle && model.bundle)
            ReadFromBundle(*held, model, file.name.View());
        else
            held->LoadFile(file.name.View());
        if (messages.Count() > 0)
            messages.Show(Tr("Animation file errors"));
    }
    return true;
}

bool Animation::ReloadIfChanged(std::unique_ptr<Animation>& held, SCFile& model, bool force) {
    const bool built = LoadAnimationFiles(held, model, force);
    if (held && (built || force))
        held->Restart();
    return built;
}

} // namespace ZanLib
