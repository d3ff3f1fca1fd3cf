/*
 * Reads the dashboard settings into plain values and works out from them, without drawing, where
 * the head-up display lies and when it has to be drawn again. `DashboardSettings::Read` fills the
 * structure that the rest takes. `Make` turns it and a window size into a layout, and `MiddleOf`
 * needs the same settings that made that layout. Times come in as arguments, in seconds, so
 * nothing is remembered here between calls; `ShowsSecondImage` moves its caller's `start` instead.
 */
#include "ZanSC/View/Overlays/HudLayout.h"

#include "DataStruct/StringBase.h"
#include "Zan/CaseFolding.h"

#include <algorithm>
#include <cmath>

namespace ZanLib {

namespace {

std::vector<double> NumberList(const Config& settings, std::string_view path) {
    std::vector<double> numbers;
    for (const String& item : settings.GetValue(path).Split(","))
        numbers.push_back(ParseSettingDouble(item.View()));
    return numbers;
}

/// Whole groups of four; a part left over is no rectangle.
std::vector<HudRect> RectList(const Config& settings, std::string_view path) {
    const std::vector<double> numbers = NumberList(settings, path);
    std::vector<HudRect> rects;
    // Adding to `i` rather than subtracting from the unsigned size keeps a list of fewer than four
    // numbers from wrapping round. Ten numbers give two rectangles.
    for (std::size_t i = 0; i + 4 <= numbers.size(); i += 4)
        rects.push_back(
            {int(std::lround(numbers[i])), int(std::lround(numbers[i + 1])), numbers[i + 2], numbers[i + 3]});
    return rects;
}

// Any other word, an empty one too, counts as km/h.
int SpeedUnitOf(std::string_view word) {
    if (EqualsAsciiNoCase(word, "m/s"))
        return 3;
    if (EqualsAsciiNoCase(word, "knots"))
        return 2;
    if (EqualsAsciiNoCase(word, "mph"))
        return 1;
    return 0;
}

} // namespace

DashboardSettings DashboardSettings::Read(const Config& settings) {
    DashboardSettings read;
    read.enabled = settings.GetBool("dashboard.enabled");
    read.hudEnabled = settings.GetBool("dashboard.hud_enabled");
    read.font = std::string(settings.GetText("dashboard.speedmeter_font"));
    read.transparency = settings.GetInt("dashboard.transparency");
    read.speedMeterX = settings.GetFloat("dashboard.speedmeter_x");
    read.speedMeterY = settings.GetFloat("dashboard.speedmeter_y");
    read.speedMeterHeight = settings.GetFloat("dashboard.speedmeter_height");
    read.speedUnit = SpeedUnitOf(settings.GetText("dashboard.speedmeter_unit"));
    // Only the word "no", in any case, hides the unit.
    read.showUnit = !EqualsAsciiNoCase(settings.GetText("dashboard.speedmeter_show_unit"), "no");
    read.textColour = settings.GetColor("dashboard.speedmeter_color");

    read.hudX = settings.GetDouble("dashboard.hud_x");
    read.hudY = settings.GetDouble("dashboard.hud_y");
    read.hudHeight = settings.GetDouble("dashboard.hud_height");
    read.hudLocalHeight = settings.GetInt("dashboard.hud_local_height");
    read.textHeight = settings.GetInt("dashboard.hud_text_height");
    read.smallTextHeight = settings.GetInt("dashboard.hud_text_height_small");
    read.columns = NumberList(settings, "dashboard.hud_coord_columns");
    read.images = RectList(settings, "dashboard.hud_coord_images");
    read.texts = RectList(settings, "dashboard.hud_coord_texts");
    // Only the first rectangle counts. With fewer than four numbers `speedBox` stays empty, and
    // the speed then never asks for a redraw in `HudRedrawDelay`.
    if (const std::vector<HudRect> box = RectList(settings, "dashboard.hud_coord_speedmeter"); !box.empty())
        read.speedBox = box.front();
    read.panelColour = settings.GetFloat4("dashboard.hud_watermark_color", true);
    read.panelTransparency = settings.GetDouble("dashboard.hud_watermark_transparency");
    read.panelScale = settings.GetDouble("dashboard.hud_watermark_scale");
    return read;
}

std::optional<HudLayout> HudLayout::Make(const DashboardSettings& settings, int width, int height) {
    // `back()` below needs a column, and the other three values are divisors.
    if (settings.columns.empty() || settings.hudLocalHeight < 1 || width <= 0 || height <= 0)
        return std::nullopt;
    HudLayout layout;
    const double local = settings.hudLocalHeight;
    // With the default fractions and heights, a window of 1000 by 800 and a last column of 200: 96
    // pixels, 1.2 per unit, `unitX` 0.12 and `unitY` 0.15. The display is then 24 wide and 12 high
    // with its corner at 38, 74, and the big text has 21 pixels, cut down from 21.6.
    const double pixels = height * settings.hudHeight;
    layout.pixelsPerUnit = pixels / local;
    layout.unitX = layout.pixelsPerUnit * 100 / width;
    layout.unitY = layout.pixelsPerUnit * 100 / height;
    layout.width = layout.unitX * settings.columns.back();
    layout.height = layout.unitY * local;
    layout.left = settings.hudX * 100 - layout.width / 2;
    layout.top = settings.hudY * 100 - layout.height / 2;
    layout.bigPixels = int(pixels * settings.textHeight / local);
    layout.smallPixels = int(pixels * settings.smallTextHeight / local);
    return layout;
}

std::optional<double> HudLayout::MiddleOf(const DashboardSettings& settings, const HudRect& rect) const {
    const int count = int(settings.columns.size());
    // The indices come from the settings, so they are checked before use. With columns 0, 50, 200,
    // a left of 38 and a `unitX` of 0.12, columns 1 and 2 give 125 * 0.12 + 38 = 53.
    if (rect.firstColumn < 0 || rect.secondColumn < 0 || rect.firstColumn >= count || rect.secondColumn >= count)
        return std::nullopt;
    return left + (settings.columns[std::size_t(rect.firstColumn)] + settings.columns[std::size_t(rect.secondColumn)]) /
                      2 * unitX;
}

bool ShowsSecondImage(float& start, float period, double now) {
    if (!(period > 0))
        return false;
    const double blink = 2.0 * period;
    // From start 10 with period 1, time 15.5 leaves 1.5 of a blink: `start` becomes 14 and the
    // second image shows.
    if (now - start > blink) {
        // As many whole blinks as fit, but never the whole of the time since the start.
        double left = std::fmod(now - start, blink);
        if (left == 0)
            left = blink;
        start = float(now - left);
    }
    return now - start >= period;
}

std::optional<int> HudRedrawDelay(const DashboardSettings& settings, std::string_view speedText,
                                  std::span<const HudBlink> blinks, double now) {
    // A little late rather than early, when the image has surely turned.
    constexpr double kAfterTurnMilliseconds = 10;
    if (!settings.hudEnabled)
        return std::nullopt;
    // Leading blanks are skipped, and a text of blanks alone asks for nothing. The comparison is
    // of text, so "0.0" would count as moving.
    const std::size_t digits = speedText.find_first_not_of(' ');
    if (settings.speedBox && digits != std::string_view::npos && speedText.substr(digits) != "0")
        return 0;

    std::optional<int> soonest;
    for (const HudBlink& blink : blinks) {
        if (!(blink.period > 0))
            continue;
        const double period = blink.period;
        // The remainder is of one period, not of a whole blink, because each turn needs a redraw.
        // Period 2, start 10 and time 13.5 leave 0.5 seconds, so 510 milliseconds.
        const double left = (period - std::fmod(now - blink.start, period)) * 1000 + kAfterTurnMilliseconds;
        const int delay = int(std::lround(std::max(0.0, left)));
        soonest = std::min(soonest.value_or(delay), delay);
    }
    return soonest;
}

} // namespace ZanLib
