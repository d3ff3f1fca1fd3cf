#pragma once

#include "DataStruct/StringBase.h"
#include "ZanSC/View/ViewFeature.h"

#include <functional>
#include <string>
#include <vector>

namespace ZanLib {

class Clock;
struct MarkerConfiguration;

/// Draws the viewpoint markers while they are switched on, finds the one under the pointer, and hands a right click
/// or a double click on one to the commands that the palette installs. Main thread only.
class MarkerOverlay final : public ViewFeature {
public:
    /// The longest time between the two clicks of a double click on a marker.
    static constexpr double kDoubleClickSeconds = 0.4;
    /// How near to a marker's middle the pointer counts as on it.
    static constexpr int kHoverPixels = 8;

    using MarkerCommand = std::function<void(const String& name, int x, int y)>;

    /// Double clicks are timed by `clock`, which must outlive the overlay.
    explicit MarkerOverlay(View& view, const Clock& clock);

    /// The folder whose marker configuration gives the colours; the model's folder while empty.
    std::string folder;
    /// Opens the menu of the named marker at the window pixel (`x`, `y`). The marker list may change within.
    MarkerCommand openMenu;
    /// Edits the named marker's viewpoint.
    MarkerCommand edit;

    void Draw(FrameSlot slot) override;
    bool OnMouseButton(int button, bool pressed, int x, int y) override;
    void OnPointerMoved(int x, int y) override;
    void OnModelClosing() override { m_onScreen.clear(); }

    /// The name of the marker drawn under the window pixel (`x`, `y`) in the last frame, or empty.
    [[nodiscard]] String MarkerAt(int x, int y) const;

private:
    struct OnScreen {
        String name;
        double x = 0; ///< Window pixels from the top left.
        double y = 0;
    };

    void DrawMarkers();
    void RememberOnScreen();

    const Clock& m_clock;
    const MarkerConfiguration* m_configuration = nullptr; ///< Read at the start of each frame that shows markers.
    std::vector<OnScreen> m_onScreen;
    int m_takenButtons = 0; ///< Whose press went to a marker, so that their release does not reach the navigation.
    String m_lastClicked;
    double m_lastClickSeconds = -1;
};

} // namespace ZanLib
