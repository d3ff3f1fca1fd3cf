#pragma once

#include "ZanSC/View/ViewFeature.h"

#include <memory>

namespace ZanLib {

class ClipPlaneHost;

/// Cuts the scene with the view's `clipPlanes` and draws their handles. Main thread only.
class ClipPlaneOverlay final : public ViewFeature {
public:
    explicit ClipPlaneOverlay(View& view);
    ~ClipPlaneOverlay() override;

    void ApplySettings() override;
    void Draw(FrameSlot slot) override;

    /// What the planes' menus and picks need of the view. It lives as long as the overlay.
    [[nodiscard]] ClipPlaneHost& Host() { return *m_host; }

private:
    std::unique_ptr<ClipPlaneHost> m_host;
};

/// Gives the planes a mouse event. The view's `mouseButtons`, `mouseX` and `mouseY` must be up to date. True if the
/// planes took it, so that it goes no further.
bool HandleClipPlaneMouse(View& view);
/// Gives the planes a press or release of a `MouseButton`. When they take it, it has changed `mouseButtons`;
/// otherwise that is left to the navigation.
bool HandleClipPlaneButton(View& view, int button, bool pressed);

/// Enables or disables plane `index` (0 to 5); enabling starts a line pick for it. False for no such plane.
bool SetClipPlaneEnabled(View& view, int index, bool enable);
/// Disables the enabled plane with the highest index and redraws.
void RemoveLastClipPlane(View& view);
/// The keys that edit the first plane: j switches it on, m and M move it along its normal and back, o and O turn it
/// about z, and C removes the last enabled plane. False for any other key.
bool HandleClipPlaneKey(View& view, int key);

} // namespace ZanLib
