#include "BenchApplication.h"
#include "GUI/Tools/GroupsPane.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/SCFile.h"
#include "Support/Ratio.h"

#include <QApplication>

#include <string>

namespace ZanLib::Bench {
namespace {

/// Seconds for the groups pane to open on a model of `count` groups, four levels deep.
double OpenSeconds(int count) {
    EnsureApplication();
    SCFile model;
    for (int i = 0; model.Count<SCGroup>() < static_cast<uint32_t>(count) + 1; ++i)
        model.GetGroupIdByPath("Area " + std::to_string(i / 100) + "/Block " + std::to_string(i / 10 % 10) + "/Part " +
                               std::to_string(i));
    model.RebuildGroupIndex();
    return Seconds([&] {
        GroupsPane pane({.model = [&] { return &model; }, .changed = {}});
        pane.show();
        QApplication::processEvents();
    });
}

const Ratio kOpen(
    "Opening the groups pane with 4,000 groups / with 1,000", 6.0, [] { return OpenSeconds(4000); },
    [] { return OpenSeconds(1000); });

} // namespace
} // namespace ZanLib::Bench
