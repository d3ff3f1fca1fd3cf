#pragma once

namespace ZanLib {

/// A source of time. Whatever moves takes one, so that a run can be repeated exactly.
class Clock {
public:
    virtual ~Clock() = default;

    /// Seconds since some fixed moment. Never goes back.
    [[nodiscard]] virtual double Seconds() const = 0;
};

/// A clock that stands still until it is told to go on.
class ManualClock final : public Clock {
public:
    [[nodiscard]] double Seconds() const override { return m_seconds; }
    void Advance(double seconds) { m_seconds += seconds; }

private:
    double m_seconds = 0;
};

/// Real time, which setting the date does not disturb. Any thread.
[[nodiscard]] const Clock& SystemClock();

} // namespace ZanLib
