/*
 * Compares what the recorded lists depend on now with what it was at the previous check, so that a
 * frame at rest records again only after a change.
 */
#include "ZanSC/View/Render/Model/RestState.h"

#include "Config/Settings.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/View.h"

#include <algorithm>

namespace ZanLib {

RestState RestState::Of(const View& view) {
    const auto enabled = std::size_t(
        std::count_if(view.viewports.begin(), view.viewports.end(), [](const Viewport& v) { return v.enabled; }));
    return {.position = view.position,
            .direction = view.direction,
            .settingsCount = Settings().ChangeCount(),
            .modelCount = view.map->changeCount,
            .viewports = view.viewports.size(),
            .enabledViewports = enabled,
            .width = view.width,
            .height = view.height};
}

bool RestRecording::MustRecord(const View& view) {
    const RestState now = RestState::Of(view);
    // A change the view reports forces a recording even when both states are equal.
    const bool must = !m_recorded || !(m_last == now) || view.AnyChanged();
    // Kept whatever the answer, so a caller told to record must do so: the next call may say no.
    m_recorded = true;
    m_last = now;
    return must;
}

} // namespace ZanLib
