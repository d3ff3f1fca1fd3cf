/*
 * Steers the driven car along a polyline of joined lanes, with one update of its controls per
 * step. A command enters through `RunDriveCommand`, which obtains the parameters and hands them to
 * `DriveTo`. That chooses the path, speed and look-ahead, takes a first step and starts the timer.
 * `Step` then works from the car's pose and speed alone, and stops the timer itself near the end
 * of the path. `m_running` decides whether a further request starts or stops the drive.
 */
#include "Sc/Physics/CarPhysicsEngine/Autodrive.h"

#include "General/DebugLog.h"
#include "General/FormatTrace.h"
#include "General/InputBox.h"
#include "General/Translator.h"
#include "Sc/Physics/CarPhysicsEngine/Car.h"
#include "Sc/Physics/CarPhysicsEngine/RolvexIface.h"
#include "Sc/Physics/Traffic/Microsimulation.h"
#include "Sc/Physics/Vectors.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace ZanLib {
namespace {

constexpr double kKilometresPerHour = 3.6;
/// Below this a given speed counts as not given.
constexpr double kSlowestKilometresPerHour = 10;

void Trace(const char* message) {
    DebuggerOutput(FormatTrace(__FILE__, "%s", message));
}

// Strips one pair of quotes, and only if both ends have the same one: `'12'` gives `12`, while a
// lone quote stays as it is.
std::string_view Unquoted(std::string_view text) {
    if (text.size() >= 2 && text.front() == text.back() && (text.front() == '\'' || text.front() == '"'))
        return text.substr(1, text.size() - 2);
    return text;
}

double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

} // namespace

Autodrive& Autodrive::Instance() {
    static Autodrive autodrive;
    return autodrive;
}

// Looked up at every call, so callers must expect null when the physics engine is of another kind.
RolvexIface* Autodrive::Engine() const {
    return m_engine ? m_engine : dynamic_cast<RolvexIface*>(PhysicsEnginePtr::Instance().Get());
}

// The view's flag is set even if the state does not change, but the timer is started or stopped
// only on a real change.
void Autodrive::SetAutodrive(bool on) {
    if (view.setAutodriveFlag)
        view.setAutodriveFlag(on);
    if (on == m_running)
        return;
    if (!on)
        Trace("Autodrive: Stopping");
    m_running = on;
    if (view.runTimer)
        view.runTimer(on);
}

void Autodrive::DriveTo(BTrafficMicrosimulationEngine& simulation, std::string_view parameters) {
    // Empty pieces are kept so that positions hold: ",40" yields an empty lane and a speed of 40,
    // not a lane called "40".
    const Array<String> parts = String(parameters).Split(",", EmptyPieces::Keep);
    RolvexIface* const engine = Engine();
    if (!engine || !engine->DrivenCar()) {
        Trace("physicsEngine not enabled");
        return;
    }
    // With the camera attached and the view outside drive mode, the request only enters that mode.
    // The drive itself needs another request.
    if (!engine->IsCameraDetached() && !(view.isDriveMode && view.isDriveMode())) {
        if (view.enterDriveMode)
            view.enterDriveMode();
        return;
    }
    if (view.setAutodriveFlag)
        view.setAutodriveFlag(true);
    if (m_running) {
        SetAutodrive(false);
        engine->ResetForces();
        return;
    }

    const std::string_view laneId = parts.Amount() > 0 ? Unquoted(parts[0].View()) : std::string_view();
    const double speed = parts.Amount() > 1 ? parts[1].ToDouble() : 0;
    // Kept in metres per second: "50" gives 13.9, while "5" or nothing gives the default 11.1. The
    // result is never zero for such input, which matters because `Step` divides by it.
    m_targetSpeed =
        (speed < kSlowestKilometresPerHour ? kDefaultSpeed * kKilometresPerHour : speed) / kKilometresPerHour;
    const double lookAhead = parts.Amount() > 2 ? parts[2].ToDouble() : 0;
    m_lookAhead = lookAhead < 1 ? kDefaultLookAhead : lookAhead;

    m_path = PolyLine();
    if (!laneId.empty()) {
        for (const TrafficFeed& feed : simulation.Feeds()) {
            if (String(feed.lane->id).Equals(laneId, Case::Ignore)) {
                m_path = BuildLaneChain(*feed.lane);
                break;
            }
        }
    }
    // Reached without a lane id, but also when the id matches no feed or its chain is empty. Then
    // the chain that passes closest to the car wins, and the first one on a tie.
    if (m_path.IsEmpty()) {
        const Point3d car = ToPoint(engine->DrivenCar()->body.GetLocation());
        double nearest = std::numeric_limits<double>::max();
        for (const TrafficFeed& feed : simulation.Feeds()) {
            PolyLine chain = BuildLaneChain(*feed.lane);
            double distance = 0;
            if (chain.FindNearestPoint(car, &distance) >= 0 && distance < nearest) {
                nearest = distance;
                m_path = std::move(chain);
            }
        }
    }
    if (m_path.IsEmpty())
        return;
    Step();
    SetAutodrive(true);
}

// Example: desired 10 and current 350 differ by -340, so desired becomes 370 and the difference
// 20. The result is -(20 / 60 * 30) = -10: a third of full steering, with the sign opposite to the
// difference.
double Autodrive::SteeringFor(double desired, double current) {
    double delta = desired - current;
    if (std::abs(delta) > 180) {
        (desired < current ? desired : current) += 360;
        delta = desired - current;
    }
    const double sign = delta < 0 ? -1 : delta > 0 ? 1 : 0;
    return -(std::min(std::abs(delta), kFullTurnAngle) * sign / kFullTurnAngle * kFullSteering);
}

void Autodrive::Step() {
    RolvexIface* const engine = Engine();
    if (!engine || !engine->DrivenCar() || m_path.IsEmpty())
        return;
    const BPose pose = engine->DrivenCar()->GetPose();
    const Point3d position = ToPoint(pose.position);

    double along = 0;
    m_path.FindNearestPoint(position, nullptr, nullptr, &along);
    // The relative speed error, cut to ±1, scales the full throttle. At half the target speed the
    // car gets half of `maxThrottle`; at twice the target or more it brakes with all of it.
    const double error = (m_targetSpeed - engine->GetSpeed()) / m_targetSpeed;
    const double control = (error < 0 ? -1 : 1) * std::min(std::abs(error), 1.0) * engine->maxThrottle;
    if (control < 0)
        engine->AddBrake(-control);
    else if (control > 0)
        engine->AddThrottle(control);

    const Point3d target = m_path.PointAtDistance(along + m_lookAhead);
    // The drive ends when the point ahead coincides with the path's last point, so the car still
    // has about the look-ahead distance to go.
    if (Distance(target, m_path.Last()) < 0.0001) {
        SetAutodrive(false);
        return;
    }
    const double desired = Degrees(Point3d::DirectionAngle2D({}, target - position));
    const double current = Degrees(Point3d::DirectionAngle2D({}, ToPoint(pose.orientation.m_yAxis)));
    engine->SetSteering(SteeringFor(desired, current), true);
}

void Autodrive::RunDriveCommand(std::string_view text) {
    RolvexIface* const engine = Engine();
    if (text.find("freelines") != std::string_view::npos && engine)
        engine->freeLinesVisible = !engine->freeLinesVisible;
    if (text.find("parkcar") == std::string_view::npos)
        return;
    std::string parameters = ",40";
    // While autodrive runs no question is asked, since `DriveTo` does not read the parameters when
    // it stops a drive.
    if (!m_running && !InputBox(Tr("Input parameters"), Tr("Enter drive parameters"), parameters))
        return;
    if (BTrafficMicrosimulationEngine* const simulation = GetMicrosimulation())
        DriveTo(*simulation, parameters);
}

} // namespace ZanLib
