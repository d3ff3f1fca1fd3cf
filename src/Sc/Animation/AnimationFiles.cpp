/*
 * Builds the Animation of a model from the files named in the settings, and builds it anew when
 * that list or one of the files has changed. ReloadIfChanged compares names and write times with
 * those of the last load, has LoadAnimationFiles read each file from disk or from the model's
 * bundle, and then restarts the clock. The list of the last load is shared by all models.
 */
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
    // A file whose write time can't be read counts as time 0, so it is seen as changed once it
    // appears.
    for (const String& name : String(Settings().GetText("control.animation_files")).Split(","))
        files.push_back({name, GetFileWriteTime(ResolvePath(name.View())).value_or(0)});
    return files;
}

bool HasChanged(const std::vector<ListedFile>& files) {
    const std::vector<ListedFile>& last = LastFiles();
    if (files.size() != last.size())
        return true;
    // The lists are compared place by place, so a new order counts as a change too. Of the times
    // only a later one counts.
    for (size_t i = 0; i < files.size(); ++i)
        if (!EqualsAsciiNoCase(files[i].name.View(), last[i].name.View()) || files[i].writeTime > last[i].writeTime)
            return true;
    return false;
}

} // namespace

bool LoadAnimationFileFromBundle(Animation& animation, const SCFile& model, std::string_view name) {
    if (!model.bundle || name.empty())
        return false;
    // Only the bare file names are compared, in any letter case, so the folders in the setting and
    // in the bundle needn't agree.
    const std::string_view wanted = ModelBundle::FileNameOf(name);
    const std::optional<uint64_t> member = model.bundle->Find(
        [wanted](std::string_view member) { return EqualsAsciiNoCase(ModelBundle::FileNameOf(member), wanted); });
    const String failure =
        String::Formatted(Tr("Unable load the animation file \"%s\" from the model bundle."), String(wanted).CStr());
    if (!member) {
        animation.LoadMessages().Add(failure.View());
        return false;
    }
    std::string error;
    const std::optional<std::string> bytes = model.bundle->Read(*member, error);
    if (!bytes) {
        animation.LoadMessages().Add((failure + "\n" + String(std::string_view(error))).View());
        return false;
    }
    std::istringstream stream(*bytes);
    // A name defined twice is reported here instead of replacing the first.
    if (!animation.ReadStream(stream, /*allowRedefinition*/ false)) {
        animation.LoadMessages().Add(failure.View());
        return false;
    }
    return true;
}

bool LoadAnimationFiles(std::unique_ptr<Animation>& held, SCFile& model, bool force) {
    const std::vector<ListedFile> files = ConfiguredFiles();
    // With nothing held there is always an attempt to load, even if the list is unchanged.
    if (!HasChanged(files) && !force && held)
        return false;
    // Recorded before reading, so a faulty file isn't read and reported again on each call, but
    // only once it changes or a load is forced.
    LastFiles() = files;
    held.reset();
    if (files.empty())
        return false;

    held = std::make_unique<Animation>(model);
    FileIOErrors& messages = held->LoadMessages();
    for (const ListedFile& file : files) {
        // The messages are cleared for each file, so each one shows only its own faults under its
        // own name.
        messages.Clear();
        messages.SetFileName(file.name.View());
        if (model.fromBundle && model.bundle)
            LoadAnimationFileFromBundle(*held, model, file.name.View());
        else
            held->LoadFile(file.name.View());
        if (messages.Count() > 0)
            messages.Show(Tr("Animation file errors"));
    }
    return true;
}

bool Animation::ReloadIfChanged(std::unique_ptr<Animation>& held, SCFile& model, bool force) {
    const bool built = LoadAnimationFiles(held, model, force);
    // A forced call restarts the animation; otherwise one that was not rebuilt runs on
    // undisturbed.
    if (held && (built || force))
        held->Restart();
    return built;
}

} // namespace ZanLib
