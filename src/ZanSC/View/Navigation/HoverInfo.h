#pragma once

#include "Platform/EventLoop.h"
#include "ZanSC/View/ViewFeature.h"

namespace ZanLib {

class SCObject;

/// What the view does when the pointer rests over it without a button held: it highlights the object there when that
/// has an information record, keeps the surface normal for the clip planes, and has the host show a tooltip with the
/// object's information. Moving the pointer, a button and leaving the window take the tooltip and the highlight away.
class HoverInfo final : public ViewFeature {
public:
    static constexpr int kRestMilliseconds = 600;

    explicit HoverInfo(View& view) : ViewFeature(view) {}

    /// The pointer has moved to (`x`, `y`), without a button held.
    void OnPointerMoved(int x, int y) override;
    /// A button hides the tooltip and leaves the click to others.
    bool OnMouseButton(int button, bool pressed, int x, int y) override;
    /// The pointer has moved or left the window, or a button was pressed.
    void Cancel();

    /// What the rest of the pointer at (`x`, `y`) does. The timer calls it.
    void OnRest(int x, int y);

    void OnModelClosing() override;

private:
    void SetHovered(SCObject* object);

    EventLoop::Handle m_timer;
    bool m_shown = false;
};

} // namespace ZanLib
