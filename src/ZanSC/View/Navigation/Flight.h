#pragma once

#include "Sc/Paths/PlayerHost.h"
#include "ZanSC/View/Navigation/ViewpointHistory.h"

#include <memory>

namespace ZanLib {

class Clock;
class PathStatus;
class View;

/// Flies the view's camera from where it is to a pose, as a two-point movement path that the path player plays in
/// the time of a clock. The view's timer steps it. Main thread only.
class Flight final : private PlayerHost {
public:
    /// The time of a flight to a point of the history or one chosen with a click.
    static constexpr double kSeconds = 1;
    /// While flying, the view's timer steps the flight this often.
    static constexpr int kStepMilliseconds = 2;

    explicit Flight(View& view);
    ~Flight() override;

    /// Starts from the camera's pose; `clock` must outlive the flight. Another flight is ended where it stands.
    void Start(const Pose& target, double seconds, const Clock& clock);
    /// Moves the camera to where it should be by now. False once the flight has ended.
    bool Step();
    /// Leaves the camera where it stands.
    void Stop();
    /// Puts the camera where the flight was to end.
    void Finish();
    [[nodiscard]] bool IsActive() const;

private:
    void SetCamera(const CameraPose& pose) override;
    void OnPlayingStopped() override;
    [[nodiscard]] double FrameSeconds() const override;

    View& m_view;
    std::unique_ptr<PathStatus> m_player;
    Pose m_target;
};

} // namespace ZanLib
