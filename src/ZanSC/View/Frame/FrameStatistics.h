#pragma once

#include "DataStruct/SlidingBuffer.h"
#include "GeomEnts/Point3d.h"

#include <optional>
#include <string>
#include <string_view>

namespace ZanLib {

class Clock;
class View;

/// The program's clock: seconds since the first call. Any thread.
[[nodiscard]] double GetTimer();

enum class SpeedUnit : int { KilometresPerHour, MilesPerHour, Knots, MetresPerSecond };

/// The frame rate and the camera's speed over the last frames, and the text that reports them.
class FrameStatistics {
public:
    /// `clock` must outlive the statistics.
    explicit FrameStatistics(const Clock& clock);

    float framesPerSecond = 0;
    double speed = 0; ///< Kilometres per hour.
    SpeedUnit speedUnit = SpeedUnit::KilometresPerHour;
    int gear = 0;          ///< Negative in reverse.
    int rpm = 0;           ///< The gear is reported only while this is not 0.
    std::string extraText; ///< Goes into the next report only.
    Point3d worldPosition = {0, 0, 100};
    Point3d worldDirection;
    double heightAboveGround = 0;
    double distanceTravelled = 0; ///< Metres, jumps included.

    /// Counts a frame at `worldPosition`, and now and then hands the report to the host.
    void Update(const View& view);

    /// Forgets the frames so far, the distance and the time.
    void Reset();

    /// The camera has come to rest: the next frame reports a speed of 0 at once, whatever it covered before.
    void NoteRest() { m_resting = true; }

    [[nodiscard]] double ElapsedSeconds() const;

    /// The speed in four columns, and its unit if `keepUnit`.
    [[nodiscard]] std::string FormatSpeed(SpeedUnit unit, bool keepUnit) const;

    /// Uses up `extraText`.
    [[nodiscard]] std::string FormatReport(const View& view);

private:
    static constexpr int kFrames = 20;

    void Estimate(const View& view, double now);

    const Clock& m_clock;
    double m_startTime;
    double m_speedTime;
    std::optional<double> m_reportTime;
    bool m_resting = false;
    bool m_reportDue = false;
    std::optional<Point3d> m_lastPosition;
    SlidingBuffer<double, kFrames> m_frameTimes;
    SlidingBuffer<double, kFrames> m_distances;
};

} // namespace ZanLib
