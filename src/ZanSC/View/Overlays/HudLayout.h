#pragma once

#include "Config/Config.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace ZanLib {

/// A rectangle of the head-up display: between two columns, from `top` to `bottom` in its units.
struct HudRect {
    int firstColumn = 0;
    int secondColumn = 0;
    double top = 0;
    double bottom = 0;
};

/// What the "dashboard" settings say of the dashboard and its head-up display. Plain data.
struct DashboardSettings {
    bool enabled = false;
    bool hudEnabled = false;
    std::string font;
    int transparency = 0;
    float speedMeterX = 0; ///< Percent of the window, from the left.
    float speedMeterY = 0; ///< Percent of the window, from the top.
    float speedMeterHeight = 0;
    int speedUnit = 0; ///< 0 km/h, 1 mph, 2 knots, 3 m/s.
    bool showUnit = true;
    std::uint32_t textColour = 0; ///< 0xAABBGGRR, of the speed meter and the display's texts.

    double hudX = 0.5; ///< Fractions of the window; y from the top.
    double hudY = 0.8;
    double hudHeight = 0.12;
    int hudLocalHeight = 80; ///< Units of the display over its height.
    int textHeight = 18;     ///< In those units.
    int smallTextHeight = 10;
    std::vector<double> columns;
    std::vector<HudRect> images;
    std::vector<HudRect> texts;
    std::optional<HudRect> speedBox;
    Float4 panelColour = {};
    double panelTransparency = 0.5; ///< The panel's alpha; 0 draws none.
    double panelScale = 1.2;

    [[nodiscard]] static DashboardSettings Read(const Config& settings);
};

/// Where the head-up display lies in a window, in a frame of 0 to 100 across and down.
struct HudLayout {
    double pixelsPerUnit = 0;
    double unitX = 0; ///< Frame units of one display unit across.
    double unitY = 0;
    double left = 0;
    double top = 0;
    double width = 0; ///< In the frame.
    double height = 0;
    int bigPixels = 0; ///< Of the texts.
    int smallPixels = 0;

    /// Nothing when the display has no columns or no height.
    [[nodiscard]] static std::optional<HudLayout> Make(const DashboardSettings& settings, int width, int height);
    /// The frame x of the middle between the rectangle's columns, or nothing for a column that does not exist.
    [[nodiscard]] std::optional<double> MiddleOf(const DashboardSettings& settings, const HudRect& rect) const;
};

/// Which of a slot's two images shows: false the first. A period of 0 or less never blinks. `start` moves on by whole
/// blinks (two periods) when more than one has passed, so that it stays near `now`.
[[nodiscard]] bool ShowsSecondImage(float& start, float period, double now);

/// A blinking image of the head-up display: `period` seconds each way from `start`.
struct HudBlink {
    float period = 0;
    float start = 0;
};

/// In how many milliseconds the head-up display must be drawn again even though nothing moves: at once while its speed
/// meter reads other than 0, so that it comes down to 0 when the camera stops, else just after the next blinking image
/// turns. Nothing when it changes only with the view.
[[nodiscard]] std::optional<int> HudRedrawDelay(const DashboardSettings& settings, std::string_view speedText,
                                                std::span<const HudBlink> blinks, double now);

} // namespace ZanLib
