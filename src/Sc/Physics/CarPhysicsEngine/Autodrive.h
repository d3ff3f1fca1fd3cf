#pragma once

#include "GeomEnts/PolyLine.h"

#include <functional>
#include <string_view>

namespace ZanLib {

class BTrafficMicrosimulationEngine;
class RolvexIface;

/// Drives the user's car along a chain of traffic lanes, through the same controls as the user's keys. The caller runs
/// `Step` every 16 ms while `IsRunning`. Main thread only.
class Autodrive {
public:
    /// What autodrive needs of the view. Each does nothing, or answers no, until it is set.
    struct ViewHooks {
        /// Whether the view is in its drive navigation mode, and putting it there.
        std::function<bool()> isDriveMode;
        std::function<void()> enterDriveMode;
        /// The view's autodrive switch.
        std::function<void(bool on)> setAutodriveFlag;
        /// Starts or stops the 16 ms timer that calls `Step`.
        std::function<void(bool on)> runTimer;
    };

    static constexpr double kDefaultSpeed = 40 / 3.6;
    static constexpr double kDefaultLookAhead = 15;
    /// The steering's full deflection, which it reaches at a heading error of `kFullTurnAngle` degrees.
    static constexpr double kFullSteering = 30;
    static constexpr double kFullTurnAngle = 60;

    /// `engine` must outlive autodrive; null means the viewer's vehicle engine, if it is the one on the physics
    /// library.
    explicit Autodrive(RolvexIface* engine = nullptr) : m_engine(engine) {}

    /// "lane id,km/h,look-ahead metres", each of which may be left out: starts along the chain from the feed of that
    /// lane, or the one nearest to the car. Asked while autodrive runs, it stops it and the car.
    void DriveTo(BTrafficMicrosimulationEngine& simulation, std::string_view parameters);
    void SetAutodrive(bool on);
    void Step();
    /// "freelines" toggles the corridor lines; "parkcar" asks for the drive parameters, unless autodrive runs, and
    /// goes to `DriveTo`.
    void RunDriveCommand(std::string_view text);

    [[nodiscard]] bool IsRunning() const { return m_running; }
    [[nodiscard]] const PolyLine& Path() const { return m_path; }
    [[nodiscard]] double TargetSpeed() const { return m_targetSpeed; }
    [[nodiscard]] double LookAhead() const { return m_lookAhead; }

    /// The steering for a heading error of `delta` degrees, which is first brought within ±180.
    [[nodiscard]] static double SteeringFor(double desired, double current);

    /// The viewer's.
    [[nodiscard]] static Autodrive& Instance();

    ViewHooks view;

private:
    [[nodiscard]] RolvexIface* Engine() const;

    RolvexIface* m_engine;
    PolyLine m_path;
    double m_targetSpeed = kDefaultSpeed;
    double m_lookAhead = kDefaultLookAhead;
    bool m_running = false;
};

} // namespace ZanLib
