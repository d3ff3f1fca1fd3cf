/*
 * Turns the camera's position on successive frames into a frame rate, a speed and a distance, and
 * writes them into a status text. `Update` is called once a frame, after `worldPosition` has been
 * set: it first takes the new sample and then, if a report is due, formats the text and hands it
 * to the host. Times come from the clock given at construction, whereas `GetTimer` reads the
 * system clock.
 */
#include "ZanSC/View/Frame/FrameStatistics.h"

#include "General/Translator.h"
#include "Platform/Clock.h"
#include "Zan/FormatText.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewHost.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace ZanLib {

namespace {

// The first frames add nothing to the distance travelled.
constexpr int kSettlingFrames = 5;
// A longer step counts as 0 for the speed, so that a leap to another place doesn't show as a burst
// of speed.
constexpr double kJumpMetres = 10;
constexpr double kSpeedInterval = 0.3;
constexpr double kReportInterval = 0.015;
constexpr std::size_t kLongestReport = 1999;

} // namespace

double GetTimer() {
    const double now = SystemClock().Seconds();
    // Set once, from the first call's `now`, so that call returns exactly 0.
    static const double start = now;
    return now - start;
}

FrameStatistics::FrameStatistics(const Clock& clock)
    : m_clock(clock), m_startTime(clock.Seconds()), m_speedTime(m_startTime) {}

void FrameStatistics::Reset() {
    framesPerSecond = 0;
    speed = distanceTravelled = 0;
    m_startTime = m_speedTime = m_clock.Seconds();
    m_reportTime.reset();
    m_lastPosition.reset();
    m_frameTimes = {};
    m_distances = {};
}

double FrameStatistics::ElapsedSeconds() const {
    return m_clock.Seconds() - m_startTime;
}

void FrameStatistics::Update(const View& view) {
    const double now = m_clock.Seconds();
    Estimate(view, now);

    // The first frame only starts the interval; a report follows from a later one.
    if (!m_reportTime) {
        m_reportTime = now;
    } else if (now - *m_reportTime >= kReportInterval || std::exchange(m_reportDue, false)) {
        m_reportTime = now;
        ViewHost::Current().ShowStatistics(FormatText(" %s  %.1f\n%s", FormatSpeed(speedUnit, true).c_str(),
                                                      heightAboveGround, FormatReport(view).c_str()));
    }
}

void FrameStatistics::Estimate(const View& view, double now) {
    // Without a last position the step is 0, as after `Reset`.
    const double step = Distance(m_lastPosition.value_or(worldPosition), worldPosition);
    m_lastPosition = worldPosition;
    if (view.frameCount > kSettlingFrames) {
        distanceTravelled += step;
        view.Notify(&ViewFeature::OnTravelled, step);
    }
    m_distances.Push(step > kJumpMetres ? 0 : step);
    m_frameTimes.Push(now);

    const double span = now - m_frameTimes[m_frameTimes.writeIndex];
    // A span near zero would blow up the divisions, so the previous figures stay.
    if (span >= kTolerance) {
        framesPerSecond = static_cast<float>(m_frameTimes.Amount() / span);
        if (now - m_speedTime > kSpeedInterval) {
            // Metres per second times 3.6: 20 m covered in 2 s give 36 km/h.
            speed = static_cast<float>(std::accumulate(m_distances.begin(), m_distances.end(), 0.0) / span) * 3.6;
            m_speedTime = now;
        }
    }
    // Runs after the estimate, so that the 0 replaces the speed just computed.
    if (std::exchange(m_resting, false)) {
        // The last frames of a flight or a drag say nothing of a camera that stands still; a still scene draws no
        // more frames that would bring the speed down.
        m_distances = {};
        speed = 0;
        m_speedTime = now;
        m_reportDue = true;
    }
    if (view.IsIdle())
        speed = framesPerSecond = 0;
}

std::string FrameStatistics::FormatSpeed(SpeedUnit unit, bool keepUnit) const {
    // The speed is held in km/h and converted here only: 90 km/h become 25 m/s.
    const auto withUnit = [unit, kmh = static_cast<float>(speed)] {
        switch (unit) {
        case SpeedUnit::MilesPerHour: return FormatText(Tr("%4.0f mph"), kmh / 1.609344);
        case SpeedUnit::Knots: return FormatText(Tr("%4.0f knots"), kmh / 1.851999984);
        case SpeedUnit::MetresPerSecond: return FormatText(Tr("%4.0f m/s"), kmh / 3.6);
        default: return FormatText(Tr("%4.0f km/h"), kmh);
        }
    };
    const std::string text = withUnit();
    // Cuts at the last space, so a translated format must keep one between number and unit;
    // without it the whole text is returned.
    return keepUnit ? text : text.substr(0, text.rfind(' '));
}

std::string FrameStatistics::FormatReport(const View& view) {
    const int drawn = view.frameCounts[FrameCount::TotalDrawn];
    // Capped before the cast, because converting a double beyond the range of `int` is undefined.
    const double perSecond = std::min<double>(double(drawn) * framesPerSecond, std::numeric_limits<int>::max());
    std::string text =
        FormatText(Tr("%6i triangles this frame (%6i/sec, %6i total).\n%sPosition: (%3.1f, %3.1f, "
                      "%3.1f)\nLooking at: (%3.1f, %3.1f, %3.1f)\n"),
                   drawn, static_cast<int>(perSecond), view.frameCounts[FrameCount::Total], "", worldPosition.x,
                   worldPosition.y, worldPosition.z, worldDirection.x, worldDirection.y, worldDirection.z);
    view.Notify(&ViewFeature::AppendText, StatusText::Statistics, text);
    if (view.enableJoystick)
        text += Tr("Joystick mode on\n");
    if (rpm != 0)
        text += FormatText(Tr("Gear: %s   RPM: %4i\n"), gear < 0 ? "R" : std::to_string(gear).c_str(), rpm);
    // Emptied as it is read. Being last, it is the first to be lost when the text is cut to
    // length.
    text += std::exchange(extraText, {});
    return text.substr(0, kLongestReport);
}

} // namespace ZanLib
