// The movement path that a model bundle carries for its model.

#include "Config/Settings.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Sc/Model/File/ModelBundle.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Paths/Path.h"
#include "Zan/CaseFolding.h"

#include <sstream>

namespace ZanLib {

// Narrows the setting down to a member in steps and gives up at the first that fails. Until Read
// is called the path is untouched; a failure inside Read leaves it cleared or partly filled.
bool LoadMovementPathFromBundle(Path& path, const SCFile& model) {
    if (!model.bundle)
        return false;
    const String setting = Settings().GetText("control.movement_path");
    const std::string wanted(ModelBundle::FileNameOf(setting.View()));
    // An empty name means that no path is asked for, which is no error and so shows no message.
    if (wanted.empty())
        return false;
    const std::optional<uint64_t> member =
        model.bundle->Find([&wanted](std::string_view name) { return EqualsAsciiNoCase(name, wanted); });
    if (!member) {
        TitledMessageBox(
            String::Formatted(Tr("Unable find the movement \"%s\" in the model bundle."), wanted.c_str()).View(), {},
            BoxStyle::Ok | BoxStyle::IconError);
        return false;
    }
    // From here on messages use the member's own spelling, which may differ from the setting in
    // letter case.
    const std::string memberName = model.bundle->MemberName(*member);
    std::string error;
    const std::optional<std::string> bytes = model.bundle->Read(*member, error);
    if (!bytes) {
        TitledMessageBox(String::Formatted("%s: %s", memberName.c_str(), error.c_str()).View(), {},
                         BoxStyle::Ok | BoxStyle::IconError);
        return false;
    }
    std::istringstream in(*bytes);
    // The text holds world coordinates, and the model's origin is what Read subtracts to reach
    // model coordinates.
    if (!path.Read(in, model.header.origin)) {
        ShowError(Tr("Warning"), Tr("Unable to load movement path file \"%s\"."), memberName.c_str());
        return false;
    }
    return true;
}

} // namespace ZanLib
