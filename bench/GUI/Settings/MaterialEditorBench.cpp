/*
 * Times the opening of the material dialog on 4,000 materials against 1,000, where four times the
 * materials may take six times as long. The model is filled before the clock starts. The stores
 * and the dialog are local to the timed function, so their destruction counts too.
 */
#include "GUI/Settings/ConfigDLG.h"
#include "GUI/Settings/MaterialConfig.h"
#include "GUI/Settings/SettingsTreeWidget.h"
#include "GUI/Tools/BenchApplication.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Support/Ratio.h"

namespace ZanLib::Bench {
namespace {

/// Seconds to open the material editor on `count` materials: the two stores, the backup copy and the tree.
double OpenSeconds(int count) {
    EnsureApplication();
    SCFile model;
    for (int index = 0; index < count; ++index) {
        SCMaterial& material = model.Add<SCMaterial>();
        material.name = String::Formatted("material %d", index);
        // Fifty file names are shared by all the materials: numbers 0, 50 and 100 all use
        // "texture0.png".
        material.fileName = String::Formatted("texture%d.png", index % 50);
    }
    return Seconds([&] {
        MaterialConfig edited(model, true);
        MaterialConfig backup(model, false);
        MaterialConfig::CopyMaterials(backup, edited, false, false);
        ConfigDLG dialog(nullptr, edited);
        dialog.show();
        // Picks the middle record, number 2,000 of 4,000, once the dialog over `edited` exists.
        dialog.Tree().SelectItem(edited.Record(0, count / 2).treeItem);
        dialog.RefreshTree();
    });
}

const Ratio kOpen(
    "Opening the material editor on 4,000 materials / on 1,000", 6.0, [] { return OpenSeconds(4000); },
    [] { return OpenSeconds(1000); });

} // namespace
} // namespace ZanLib::Bench
