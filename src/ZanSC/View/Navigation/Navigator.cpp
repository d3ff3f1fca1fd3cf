/*
 * Turns keys, mouse, wheel and joystick readings into camera movement, and runs the tool and
 * polyline picks. Input handlers mostly record state (held axes, the drag, a gesture) and arm the
 * view's timer. `Step` then moves the camera from that state by elapsed time, and `Constrain`
 * corrects the new position for obstacles and ground. Clicks, wheel notches and history jumps act
 * at once or through a flight, outside that path. The view holds the shared camera and motion
 * fields, and `Step` both reads and writes its speed.
 */
#include "ZanSC/View/Navigation/Navigator.h"

#include "General/DebugLog.h"
#include "GeomEnts/BoundingBox.h"
#include "Platform/Clock.h"
#include "Sc/Model/Collision/CollisionMode.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Driving/VehicleDriving.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/Navigation/GroundFollower.h"
#include "ZanSC/View/Navigation/Keys.h"
#include "ZanSC/View/Render/Model/AnimatedMeshes.h"
#include "ZanSC/View/View.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace ZanLib {

namespace {

/// How far a wheel notch moves when nothing lies under the pointer.
constexpr double kWheelDistance = 100;
/// How far a pick looks, as a share of the horizon's distance.
constexpr double kPickReach = 2;
// The colours of the probe lines, 0xBBGGRR.
constexpr std::uint32_t kFreeProbeColor = 0x00FF00;
// Red for a probe that hit something; the free one above is green.
constexpr std::uint32_t kBlockedProbeColor = 0x0000FF;
// Yellow, for the vertical line from the eye down to the ground found under it.
constexpr std::uint32_t kGroundProbeColor = 0x00FFFF;
/// Without leave to go underground, the eye stays this far above the terrain.
constexpr double kLeastClearance = 0.1;

// Modes without a case of their own, such as Orbit, move by the flying keys.
KeyStyle KeyStyleOf(NavigationMode mode) {
    switch (mode) {
    case NavigationMode::Walk: return KeyStyle::Walk;
    case NavigationMode::Drive:
    case NavigationMode::SimulateCar: return KeyStyle::Drive;
    default: return KeyStyle::Fly;
    }
}

// Anything that is neither right nor middle counts as left.
DragButton DragButtonOf(int button) {
    if (button == MouseButton::Right)
        return DragButton::Right;
    return button == MouseButton::Middle ? DragButton::Middle : DragButton::Left;
}

} // namespace

// The clock is kept as a pointer because `SetClock` may replace it later, which a reference could
// not follow.
Navigator::Navigator(View& view, const Clock& clock) : m_view(view), m_clock(&clock) {}

Navigator::~Navigator() = default;

// A world set by `SetWorld` wins. Otherwise the model's world is built on first use and kept until
// the view's map pointer changes. The map is dereferenced here, so one must be loaded unless a
// world was set.
NavigationWorld& Navigator::World() {
    if (m_world)
        return *m_world;
    if (!m_modelWorld || m_worldModel != m_view.map) {
        m_modelWorld = std::make_unique<ModelWorld>(*m_view.map);
        m_worldModel = m_view.map;
        // The feature is looked up on each query and not captured, so animated meshes may be added
        // to or removed from the view while this world lives.
        m_modelWorld->movingHit = [this](const Point3d& start,
                                         const Point3d& end) -> std::optional<NavigationWorld::Hit> {
            const AnimatedMeshes* meshes = m_view.FindFeature<AnimatedMeshes>();
            Point3d point;
            SCMesh* mesh = nullptr;
            if (!meshes || !meshes->FindIntersection(start, end, point, CollisionMode::Nearest, &mesh))
                return std::nullopt;
            return NavigationWorld::Hit{.point = point, .object = mesh};
        };
    }
    return *m_modelWorld;
}

// Width and height are at least 1, so that a window without area gives no zero divisor to the ray
// and drag arithmetic.
ScreenFrame Navigator::Screen() const {
    return {.width = std::max(m_view.width, 1),
            .height = std::max(m_view.height, 1),
            .fieldOfView = m_view.GetFieldOfView()};
}

// The tool mode has no gestures of its own: drags and keys go on working as in the mode it
// interrupted.
NavigationMode Navigator::GestureMode() const {
    return m_view.navigationMode == NavigationMode::Tool ? m_view.previousNavigationMode : m_view.navigationMode;
}

Pose Navigator::CurrentPose() const {
    return {m_view.position, m_view.direction};
}

// Casts a segment from the eye through the pixel, with a horizon of at least 1. With a horizon of
// 5000 it is the ray times 10000; anything beyond counts as empty space.
std::optional<NavigationWorld::Hit> Navigator::PointUnder(int x, int y) {
    const Point3d ray = Screen().RayThrough(m_view, x, y);
    const double reach = std::max<double>(m_view.horizonDistance, 1) * kPickReach;
    return World().FirstHit(m_view.position, m_view.position + ray * reach);
}

// Keys.

void Navigator::SetKey(int& axis, int value, bool released) {
    // A release clears the axis only if it still holds that key's value, so two opposite keys do
    // not cancel each other. W down gives 1, S down gives -1, W up leaves -1, and S up gives 0.
    if (!released)
        axis = value;
    else if (axis == value)
        axis = 0;
}

// Shift is read anew on each key event, pressed or released, so the fast flag follows the
// modifiers seen at the latest one.
bool Navigator::OnKey(int key, bool special, bool released) {
    m_keys.fast = (m_view.modifiers & KeyModifier::Shift) != 0;
    const bool alt = (m_view.modifiers & KeyModifier::Alt) != 0;
    // The lock shuts out the keys that move the camera, but not those that end a pick.
    if (m_view.navigationLocked && special && !released &&
        (key == SpecialKey::Home || key == SpecialKey::Left || key == SpecialKey::Right))
        return true;
    if (!special) {
        if (key >= 'A' && key <= 'Z' && key != 'W' && key != 'S' && key != 'A' && key != 'D')
            return false;
        switch (key) {
        case KeyChar::Escape:
            // The press does the work; the release is just taken. A pending polyline is cancelled
            // before the tool mode is considered, so with both active the first Escape leaves the
            // tool mode on.
            if (released)
                return true;
            if (m_polyline)
                FinishPolyline(true);
            else if (m_view.navigationMode == NavigationMode::Tool)
                EndToolMode();
            Stop();
            return true;
        case KeyChar::Enter:
            if (!released && m_polyline)
                FinishPolyline(false);
            return m_polyline.has_value() || released;
        case 'w':
        case 'W': SetKey(m_keys.forward, 1, released); break;
        case 's':
        case 'S': SetKey(m_keys.forward, -1, released); break;
        case 'a':
        case 'A': SetKey(m_keys.sideways, -1, released); break;
        case 'd':
        case 'D': SetKey(m_keys.sideways, 1, released); break;
        default: return false;
        }
    } else {
        switch (key) {
        case SpecialKey::Left:
        case SpecialKey::Right:
            // With Alt the arrows walk the viewpoint history. The release is taken as well, so it
            // does not go on to the turn axis below.
            if (alt) {
                if (!released)
                    key == SpecialKey::Left ? Back() : Forward();
                return true;
            }
            SetKey(m_keys.turn, key == SpecialKey::Left ? 1 : -1, released);
            break;
        case SpecialKey::Up: SetKey(m_keys.forward, 1, released); break;
        case SpecialKey::Down: SetKey(m_keys.forward, -1, released); break;
        case SpecialKey::PageUp: SetKey(m_keys.rise, 1, released); break;
        case SpecialKey::PageDown: SetKey(m_keys.rise, -1, released); break;
        case SpecialKey::Home:
            if (!released)
                m_view.ZoomToBox(nullptr, /*immediate*/ false);
            return true;
        default: return false;
        }
    }
    // Movement keys get this far under the lock. Wiping them all keeps a key held since before the
    // lock from moving the camera once it is lifted.
    if (m_view.navigationLocked) {
        m_keys = {};
        return true;
    }
    // Starting from rest, the step clock is set to now; otherwise the idle time would count as
    // movement, up to the longest step. While the camera is already moving the clock must be left
    // alone, or key repeats would swallow time.
    if (m_keys.Any()) {
        EndAutomaticMotion();
        if (!m_view.motion.moving)
            m_lastStep = m_clock->Seconds();
        m_view.motion.moving = true;
        m_view.standingStill = false;
        m_view.ArmTimer(0);
    }
    return true;
}

// Unlike `Release`, this drops the gesture without a last step and without a history entry.
void Navigator::ReleaseAll() {
    m_keys = {};
    if (m_gesture || m_view.mouseButtons != 0) {
        m_gesture.reset();
        m_view.mouseButtons = 0;
        m_view.showAnchor = m_view.showPivot = false;
        m_view.standingStill = m_view.justStopped = true;
    }
}

// The mouse.

void Navigator::OnButton(int button, bool pressed, int x, int y) {
    if (pressed)
        Press(button, x, y);
    else
        Release(button, x, y);
}

// One gesture runs at a time. A second button pressed during it is recorded in the button bits and
// restarts the click test, but the gesture stays with the first button until all are up.
void Navigator::Press(int button, int x, int y) {
    m_view.mouseButtons |= button;
    m_pressX = x;
    m_pressY = y;
    m_dragged = false;
    if (m_view.navigationLocked || m_gesture)
        return;
    EndAutomaticMotion();

    const ScreenFrame screen = Screen();
    m_drag = {.screen = screen, .anchorX = x, .anchorY = y, .lastX = x, .lastY = y, .x = x, .y = y};
    // Here the pointer's offset from the middle of the window steers, not its offset from the
    // press.
    if (m_view.alternativeNavigation) {
        m_drag.anchorX = screen.width / 2;
        m_drag.anchorY = screen.height / 2;
    }
    const NavigationMode mode = GestureMode();
    // The car has no gesture: `DriverInputFor` reads the drag state directly while the left button
    // is held. The return also leaves out the pivot and the anchor mark.
    if (mode == NavigationMode::SimulateCar) {
        m_driving = button == MouseButton::Left;
        return;
    }
    // Over empty space `grabbed` stays as the new drag state left it.
    if (const auto hit = PointUnder(x, y))
        m_drag.grabbed = hit->point;
    // Orbiting with the left button turns about what lies in the middle of the window, not under
    // the pointer. Without a hit there, the gesture is made without a centre.
    std::optional<Point3d> centre;
    if (mode == NavigationMode::Orbit && button == MouseButton::Left)
        if (const auto hit = PointUnder(screen.width / 2, screen.height / 2))
            centre = hit->point;

    m_gesture = MakeGesture(mode, DragButtonOf(button), m_view, m_drag, NavigationSpeeds::From(m_view.motion), centre);
    // Kept so that `Release` can tell whether the gesture moved the camera and can put the
    // starting pose into the history.
    m_gestureStart = CurrentPose();
    m_lastStep = m_clock->Seconds();
    // Ends any coasting left from the keys. The view's speed is cleared too, because `Step` feeds
    // it back into the key motion.
    m_keyMotion.Stop();
    m_view.motion.speed = 0;
    // The comparison rests on the order of the enumerators: a mode placed before Drive gets the
    // anchor mark.
    m_view.showAnchor = mode <= NavigationMode::Drive && button == MouseButton::Left;
    m_view.anchorX = m_drag.anchorX;
    m_view.anchorY = m_drag.anchorY;
    if (const auto pivot = m_gesture ? m_gesture->Pivot() : std::nullopt) {
        m_view.showPivot = true;
        m_view.pivot = *pivot;
    }
    m_view.standingStill = false;
    m_view.ArmTimer(0);
}

void Navigator::Release(int button, int x, int y) {
    m_view.mouseButtons &= ~button;
    if (button == MouseButton::Left)
        m_driving = false;
    // `m_dragged` stays set once the pointer has strayed, so returning does not make a click. A
    // press at x 100 that goes to 120 and is let go at 101 is still a drag.
    const bool click = !m_dragged && std::abs(x - m_pressX) < kClickPixels && std::abs(y - m_pressY) < kClickPixels;
    // The gesture ends with the last button. The step before the reset applies pointer movement
    // that came after the latest tick, which would otherwise be lost.
    if (m_gesture && m_view.mouseButtons == 0) {
        Step();
        m_gesture.reset();
        m_view.showAnchor = m_view.showPivot = false;
        // A press that left the pose exactly as it was adds nothing to the history.
        if (!(CurrentPose() == m_gestureStart)) {
            m_history.Push(m_gestureStart);
            m_view.UpdateCamera(true);
            NoteRest();
        }
        m_view.standingStill = m_view.justStopped = true;
        m_view.PostRedisplay();
    }
    // Comes after the gesture is closed, since a click may change the mode, call a handler or
    // start a flight.
    if (click && !m_view.navigationLocked)
        Click(button, x, y);
}

// The first match takes the click: a pending polyline, then the tool handler, then the jump in
// Explore, and last the context menu.
void Navigator::Click(int button, int x, int y) {
    if (m_polyline) {
        // Any other button, the middle one included, adds a point.
        if (button == MouseButton::Right)
            return FinishPolyline(false);
        if (const auto hit = PointUnder(x, y)) {
            const bool snap = (m_polyline->flags & PolylinePickFlag::SnapToVertices) != 0;
            m_polyline->points.push_back(snap ? World().SnapToVertex(*hit) : hit->point);
            if (m_polyline->update)
                m_polyline->update(m_polyline->points, false);
        }
        return;
    }
    if (m_view.navigationMode == NavigationMode::Tool && button == MouseButton::Left) {
        // A miss hands on no object, a zero point and a zero normal. `PickOnePoint` recognises it
        // by all three, so the normal must be stored before the handler runs.
        const auto hit = PointUnder(x, y);
        m_view.pickedPoint = hit ? hit->point : Point3d{};
        m_view.pickedNormal = hit ? hit->normal : Point3d{};
        if (m_toolHandler)
            m_toolHandler(hit ? hit->object : nullptr, m_view.pickedPoint, 0);
        return;
    }
    if (m_view.navigationMode == NavigationMode::Explore && button == MouseButton::Left) {
        // Covers half of the remaining way and keeps the direction: from 100 away one click leads
        // to 50, the next to 25.
        if (const auto hit = PointUnder(x, y))
            Jump({m_view.position + (hit->point - m_view.position) / 2, m_view.direction});
        return;
    }
    if (button == MouseButton::Right) {
        const auto hit = PointUnder(x, y);
        m_view.ShowViewMenu(hit ? hit->object : nullptr);
    }
}

// The position is stored even without a gesture, because the simulated car's steering reads it.
void Navigator::OnMotion(int x, int y) {
    if (std::abs(x - m_pressX) >= kClickPixels || std::abs(y - m_pressY) >= kClickPixels)
        m_dragged = true;
    m_drag.x = x;
    m_drag.y = y;
    if (m_gesture)
        m_view.ArmTimer(0);
}

void Navigator::OnWheel(int notches, int x, int y) {
    if (m_view.navigationLocked || notches == 0)
        return;
    EndAutomaticMotion();
    // The ray and the hit are taken from the position before the move.
    const Point3d ray = Screen().RayThrough(m_view, x, y);
    const auto hit = PointUnder(x, y);
    const double distance = hit ? (hit->point - m_view.position).Length() : kWheelDistance;
    // Each notch covers the share of what is left of the way, so turning back returns to the start.
    const double share = 1 - std::pow(1 - kWheelShare, notches);
    // With the hit 100 away, one notch forward gives a share of 0.15 and leaves 85. One notch back
    // gives 1 - 1/0.85, about -0.176, and 85 times that is the same 15 back. The old position is
    // kept for `Constrain`, which gets zero seconds because a notch is not a timed step.
    const Point3d from = m_view.position;
    m_view.position += ray * (distance * share);
    Constrain(from, 0);
    m_view.justStopped = true;
    m_view.UpdateCamera(true);
}

// Steps.

void Navigator::DemoOrbitStep() {
    constexpr double kShareOfExtent = 0.4;
    constexpr double kAboveGround = 75;
    // Without a box there is no centre to circle, so the orbit switches itself off.
    const BoundingBox box = m_view.map->GetBoundingBox();
    if (!box.IsSet()) {
        m_view.demoOrbit = false;
        return;
    }
    const double now = m_clock->Seconds();
    // A negative time marks a fresh start, whose first step does not turn. After a pause the angle
    // grows by at most 0.25 s times 6, or 1.5 degrees. The angle itself outlives an interruption,
    // so the orbit resumes where it left off.
    if (m_lastOrbitStep >= 0)
        m_orbitAngle += std::min(now - m_lastOrbitStep, kLongestStep) * kDemoOrbitDegreesPerSecond;
    m_lastOrbitStep = now;

    const Point3d centre = box.Center();
    const double radius = kShareOfExtent * (box.maxX - box.minX);
    const double angle = m_orbitAngle * std::numbers::pi / 180;
    Point3d eye = centre + Point3d{std::cos(angle), std::sin(angle), 0} * radius;
    // The ground is sought from just above the top of the box, so the search starts over the model
    // and not inside it. Where there is no ground, the centre's height stands in.
    eye.z = World().GroundHeight({eye.x, eye.y, box.maxZ + 1}).value_or(centre.z) + kAboveGround;
    m_view.position = eye;
    m_view.direction = centre - eye;
    m_view.DirectionToAngles();
    // The view's timer goes on ticking while the orbit runs, but leaves the rest of the camera's update to it.
    m_view.PublishScene();
    m_view.Notify(&ViewFeature::OnCameraChanged);
    m_view.PostRedisplay();
}

DriverInput Navigator::DriverInputFor(double carSpeed) const {
    if (m_view.navigationLocked)
        return {};
    // Stays empty without a left drag, which `DriverControls` can tell from a drag of zero.
    std::optional<std::pair<double, double>> drag;
    if (m_driving) {
        // The offset is measured in half windows, with y turned so that up is positive. In a
        // window 800 wide, a pointer 200 right of the anchor gives 0.5. It is not clamped here: an
        // anchor at the left edge allows up to 2.
        const double halfWidth = std::max(m_drag.screen.width, 2) / 2.0;
        const double halfHeight = std::max(m_drag.screen.height, 2) / 2.0;
        drag = std::pair{(m_drag.x - m_drag.anchorX) / halfWidth, (m_drag.anchorY - m_drag.y) / halfHeight};
    }
    return DriverControls(m_keys, drag, carSpeed);
}

// A fall counts, so the camera is still moving while it settles on the ground. Flights and the
// demonstration orbit are left out, having steps of their own.
bool Navigator::IsMoving() const {
    return m_gesture || m_keys.Any() || m_keyMotion.IsCoasting() || m_view.fall.active;
}

void Navigator::Step() {
    // Returning when no time has passed also protects the division by `seconds` further down.
    const double now = m_clock->Seconds();
    const double seconds = std::min(now - m_lastStep, kLongestStep);
    if (seconds <= 0)
        return;
    m_lastStep = now;
    // The settings may set a speed ("control.initial_speed"), and `Stop` clears it.
    m_keyMotion.SetSpeed(m_view.motion.speed);
    // The starting pose serves three ends: undoing a blocked move, measuring the speed and telling
    // whether anything changed.
    const Point3d from = m_view.position;
    const Point3d fromDirection = m_view.direction;

    // The car carries the camera: its keys and drag go to the driver, and the car keeps to the ground itself.
    const VehicleDriving* driving = VehicleDriving::Of(&m_view);
    const bool ridesInCar = driving && driving->RidesInCar();
    // One source moves the camera per step: a gesture before the keys, the keys before the
    // joystick. The lock shuts out all three, but `Constrain` still runs, so a fall goes on.
    if (!m_view.navigationLocked && !ridesInCar) {
        if (m_gesture) {
            // A click that does not drag moves nothing, unless the anchor lies elsewhere (the alternative
            // navigation's centre of the window), so that holding the button off it steers.
            const bool anchoredAway = m_drag.anchorX != m_pressX || m_drag.anchorY != m_pressY;
            if (m_dragged || (anchoredAway && m_gesture->SteersFromAnchor())) {
                // The last position moves up only after the gesture has used it, so each step sees
                // just the pointer movement since the one before.
                m_gesture->Step(m_view, m_drag, seconds);
                m_drag.lastX = m_drag.x;
                m_drag.lastY = m_drag.y;
            }
        } else if (m_keys.Any() || (m_keyMotion.IsCoasting() && !m_view.enableJoystick)) {
            // With the joystick enabled, coasting does not lead here: once the keys are up, the
            // joystick takes over.
            m_keyMotion.Step(m_view, m_keys, KeyStyleOf(GestureMode()), NavigationSpeeds::From(m_view.motion), seconds);
        } else if (m_view.enableJoystick) {
            m_joystick.Step(m_view, m_joystickReading, ReadJoystickSettings(), seconds);
        }
    }
    if (!ridesInCar)
        Constrain(from, seconds);

    const bool wasMoving = m_view.motion.moving;
    m_view.motion.moving = m_keys.Any() || m_keyMotion.IsCoasting();
    // The next step reads this speed back into the key motion, so leaving it out would restart
    // that motion from a stale value.
    m_view.motion.speed = static_cast<float>(m_keyMotion.Speed());
    // Measured after the constraints, so it is the speed really reached: 2 units in 0.05 s give
    // 40, and a blocked camera gives 0.
    m_view.cameraSpeed = static_cast<float>((m_view.position - from).Length() / seconds);
    const bool changed = !(m_view.position == from) || !(m_view.direction == fromDirection);
    m_view.cameraChanged = changed;
    m_view.moving = changed;
    // The end of key motion. Drags do the same in `Release`.
    if (wasMoving && !IsMoving()) {
        m_view.standingStill = m_view.justStopped = true;
        m_view.cameraSpeed = 0;
        NoteRest();
    }
}

// Obstacles come first, because the ground height must be taken where the eye ends up, not where
// it tried to go. In the last branch an eye moving from 2 to -1 over ground at 0 stops at 0.1,
// while one that was at -5 already is held at -5.
void Navigator::Constrain(const Point3d& from, double seconds) {
    m_view.collisionProbeLines.clear();
    if (m_view.detectCollisions)
        SlideAlongObstacles(from);
    if (m_view.followGround != FollowGround::Off) {
        const std::optional<double> ground = World().GroundHeight(m_view.position);
        if (ground && m_view.debugCollisions)
            m_view.collisionProbeLines.push_back(
                {m_view.position, {m_view.position.x, m_view.position.y, *ground}, kGroundProbeColor});
        GroundFollower::Step(m_view.position, ground, m_view.followGround, m_view.eyeHeight, m_view.fall, seconds);
    } else if (!m_view.allowUnderground) {
        // Only a move downwards is held back, so a camera that starts below the terrain can still come up.
        if (const auto ground = World().GroundHeight(m_view.position);
            ground && m_view.position.z < from.z && m_view.position.z < *ground + kLeastClearance)
            m_view.position.z = std::min(from.z, *ground + kLeastClearance);
    }
}

// The eye probes its step, a look-ahead beyond it and a point to each side. Whatever lies lower than the walking
// height above the ground is stepped over, and on the ground the terrain is followed rather than hit.
void Navigator::SlideAlongObstacles(const Point3d& from) {
    const bool onGround = m_view.followGround != FollowGround::Off;
    // On the ground just the horizontal part is tested; `GroundFollower` sets the height
    // afterwards.
    Point3d step = m_view.position - from;
    if (onGround)
        step.z = 0;
    if (step.SquaredLength() <= 0)
        return;

    Point3d base = from;
    // Lowers the probes from the eye to the walking height. An eye at 101.7 with an eye height of
    // 1.7 and a walking height of 0.5 probes at 100.5. A negative walking height counts as 0.
    if (onGround)
        base.z = from.z - m_view.eyeHeight + std::max(m_view.walkHeight, 0.0);
    // The nearest hit of the three probes.
    const auto probe = [&](const Point3d& move) {
        std::optional<NavigationWorld::Hit> nearest;
        double nearestDistance = 0;
        const double reach = move.Length();
        if (reach <= 0)
            return nearest;
        const Point3d way = move / reach;
        // Horizontal and at right angles to the way, so the three parallel probes cover a width
        // and not just a line.
        const Point3d side = CrossProduct(way, {0, 0, 1}).Normalized() * m_view.probeSideDistance;
        for (const Point3d& offset : {Point3d{}, side, -side}) {
            const Point3d start = base + offset;
            // The look-ahead stops the eye short of the obstacle: a step of 0.5 with a look-ahead
            // of 1 is tested over 1.5.
            const Point3d end = start + way * (reach + m_view.lookAheadDistance);
            auto hit = World().FirstHit(start, end, !onGround);
            if (m_view.debugCollisions)
                m_view.collisionProbeLines.push_back(
                    {start, hit ? hit->point : end, hit ? kBlockedProbeColor : kFreeProbeColor});
            // Each distance is taken from the probe's own start, so the side probes compare fairly
            // with the middle one.
            if (hit && (!nearest || (hit->point - start).SquaredLength() < nearestDistance)) {
                nearest = hit;
                nearestDistance = (hit->point - start).SquaredLength();
            }
        }
        return nearest;
    };
    const auto hit = probe(step);
    if (!hit)
        return;

    // Keep only the part of the step along the obstacle, if that way is free.
    Point3d normal = hit->normal;
    // The obstacle is treated as an upright wall. A surface that faces straight up or down leaves
    // no normal, so `slide` stays zero and the whole step is dropped.
    normal.z = 0;
    Point3d slide;
    if (normal.SquaredLength() > 0) {
        normal.Normalize();
        // Takes out the part of the step that runs into the wall. A step of (3, 4, 0) against a
        // normal of (-1, 0, 0) becomes (0, 4, 0); a normal pointing the other way gives the same.
        // In a corner the second probe hits as well, and the eye stays put.
        slide = step - normal * DotProduct(step, normal);
        if (probe(slide))
            slide = {};
    }
    // On the ground `slide` has no height, so the height the move had reached is put back for the
    // ground follower to work from.
    const double z = m_view.position.z;
    m_view.position = from + slide;
    if (onGround)
        m_view.position.z = z;
}

// Also saves the viewpoint for the last session. It does not check for repeats itself: the callers
// must call it once per motion.
void Navigator::NoteRest() {
    const Point3d& eye = m_view.position;
    DebugLogWriteLine("The camera came to rest at (%.3f, %.3f, %.3f).", eye.x, eye.y, eye.z);
    m_view.SaveLastSessionViewpoint();
    if (m_view.frameStatistics)
        m_view.frameStatistics->NoteRest();
}

const JoystickSettings& Navigator::ReadJoystickSettings() {
    // `Step` asks for these on each joystick step, so the settings are looked up again only after
    // a change. The values from the view are copied at that same moment.
    if (!m_settingsWatch.Changed())
        return m_joystickSettings;
    const Config& settings = Settings();
    JoystickSettings& joystick = m_joystickSettings;
    joystick.speedGain = m_view.motion.joystickSpeedStep;
    joystick.rotationMax = m_view.motion.joystickRotationMax;
    joystick.brakingRatio = settings.GetDouble("control.joystick_braking_acc_ratio");
    joystick.deadZonePercent = settings.GetDouble("control.joystick_not_moving_percents");
    joystick.xSensitivity = settings.GetDouble("control.joystick_x_sensitivity");
    joystick.ySensitivity = settings.GetDouble("control.joystick_y_sensitivity");
    joystick.zSensitivity = settings.GetDouble("control.joystick_z_sensitivity");
    joystick.speedUpYSensitivity = settings.GetDouble("control.joystick_speedup_y_sensitivity");
    joystick.speedUpXzSensitivity = settings.GetDouble("control.joystick_speedup_xz_sensitivity");
    joystick.movesBackwards = settings.GetBool("control.joystick_moves_backwards");
    joystick.separateBrakeAxis = m_view.separateBrakeAxis;
    return joystick;
}

// Modes.

void Navigator::SetMode(NavigationMode mode) {
    // Setting the mode already in force leaves the previous one alone. Otherwise the tool mode
    // would name itself as the mode to come back to.
    const NavigationMode before = m_view.navigationMode;
    if (mode != before)
        m_view.previousNavigationMode = before;
    m_view.navigationMode = mode;
    if (mode == NavigationMode::Walk || mode == NavigationMode::SimulateCar)
        m_view.followGround = FollowGround::On;
    else if (mode == NavigationMode::Drive)
        m_view.followGround = FollowGround::Razor;
    else if (mode != NavigationMode::Tool)
        m_view.followGround = FollowGround::Off;
    // Leaving the car does not switch this off again.
    if (mode == NavigationMode::SimulateCar)
        m_view.detectCollisions = true;
    // The handler is taken out before it is called. It may therefore change the mode or install a
    // new handler without being called twice or wiping the new one. The new mode is already in
    // force by then.
    if (before == NavigationMode::Tool && mode != NavigationMode::Tool && m_toolHandler)
        std::exchange(m_toolHandler, {})(nullptr, {}, ToolFlag::Ended);
    m_view.SetCursor(CursorShape::ForMode);
    if (m_view.followGround != FollowGround::Off) {
        // Begins the settling from now, so that idle time is not counted as falling.
        m_lastStep = m_clock->Seconds();
        m_view.fall.active = true; // Settle on the ground in the next steps.
        m_view.ArmTimer(0);
    }
}

// The negative time tells the next orbit to start without a jump in angle.
void Navigator::EndAutomaticMotion() {
    m_flight.Stop();
    m_view.demoOrbit = false;
    m_lastOrbitStep = -1;
}

// The speed is cleared in the key motion and in the view, since `Step` copies the view's value
// back. A held drag is not dropped here; `Release` and `ReleaseAll` do that.
void Navigator::Stop() {
    EndAutomaticMotion();
    m_keys = {};
    m_keyMotion.Stop();
    m_joystick.Stop();
    m_view.motion.moving = false;
    m_view.motion.speed = 0;
    m_view.cameraSpeed = 0;
    m_view.standingStill = m_view.justStopped = true;
}

// History.

void Navigator::PushHistory() {
    m_history.Push(CurrentPose());
}

void Navigator::Jump(const Pose& pose) {
    // The flight is finished before the pose is read, so the history does not take a pose from a
    // flight still running.
    m_flight.Finish();
    PushHistory();
    GoTo(pose);
}

void Navigator::FlyTo(const Pose& pose, double seconds) {
    // Must come before the start, because it also stops the flight.
    Stop();
    m_flight.Start(pose, seconds, *m_clock);
    m_view.ArmTimer(0);
}

void Navigator::GoTo(const Pose& pose) {
    Stop();
    // Goes through the view's own `FlyTo`, not the method above, with the pose it leaves from
    // given explicitly.
    m_view.FlyTo(m_view.position, m_view.direction, pose.position, pose.direction, Flight::kSeconds);
}

bool Navigator::Back() {
    // As in `Jump`, this precedes reading the pose. It happens even when the history has nowhere
    // to go and the result is false.
    m_flight.Finish();
    Pose to;
    if (!m_history.Back(CurrentPose(), to))
        return false;
    GoTo(to);
    return true;
}

bool Navigator::Forward() {
    m_flight.Finish();
    Pose to;
    if (!m_history.Forward(CurrentPose(), to))
        return false;
    GoTo(to);
    return true;
}

// Picks.

void Navigator::EnterToolMode(ToolHandler handler) {
    // Keys and buttons held from before must not run on into the pick.
    ReleaseAll();
    if (m_polyline)
        FinishPolyline(true);
    // Leaves the tool mode and enters it again, so the earlier handler hears of its end and the
    // mode to return to is kept.
    if (m_view.navigationMode == NavigationMode::Tool)
        EndToolMode();
    SetMode(NavigationMode::Tool);
    // Installed last: any earlier, and ending the old tool mode would have called the new handler
    // with `Ended`.
    m_toolHandler = std::move(handler);
}

// The handler's final call comes from `SetMode`, so callers need not make it.
void Navigator::EndToolMode() {
    if (m_view.navigationMode == NavigationMode::Tool)
        SetMode(m_view.previousNavigationMode);
}

void Navigator::PickOnePoint(std::function<void(std::optional<Point3d>)> done) {
    // Shared, because the flag must outlive the handler, which is destroyed while the pick is
    // being completed.
    auto finished = std::make_shared<bool>(false);
    EnterToolMode([this, done = std::move(done), finished](SCObject* object, const Point3d& point, int flags) {
        // Ending the mode lets go of this handler and calls it once more: what it needs afterwards is kept here.
        const std::function<void(std::optional<Point3d>)> finish = done;
        const std::shared_ptr<bool> once = finished;
        if (*once)
            return;
        *once = true;
        // A hit at the model's origin without an object still counts, since its normal is not
        // zero.
        const bool ended = (flags & ToolFlag::Ended) != 0;
        const bool missed = !object && IsSamePoint(point, {}) && IsSamePoint(m_view.pickedNormal, {});
        // Ends the mode before reporting, so `finish` runs with the previous mode restored and may
        // start another pick. This calls the handler again with `Ended`, and the flag above turns
        // that call away.
        if (!ended)
            EndToolMode();
        finish(ended || missed ? std::nullopt : std::optional<Point3d>(point));
    });
}

void Navigator::StartPolylinePick(PolylineHandler finish, unsigned flags, PolylineHandler update) {
    // The pending pick gets its cancelled call before it is replaced, so its owner is not left
    // waiting.
    if (m_polyline)
        FinishPolyline(true);
    m_polyline = PolylinePick{std::move(finish), std::move(update), flags, {}};
    m_view.pickMode = 1;
    m_view.SetCursor(CursorShape::Cross);
}

void Navigator::FinishPolyline(bool cancelled) {
    // Needs a pending pick; callers check for one. It is moved out and cleared before the
    // callback, which may then start a new pick at once.
    PolylinePick pick = std::move(*m_polyline);
    m_polyline.reset();
    m_view.pickMode = 0;
    m_view.SetCursor(CursorShape::ForMode);
    // Closing repeats the first point: A, B, C becomes A, B, C, A. Two points make no area and
    // stay as they are.
    if (!cancelled && (pick.flags & PolylinePickFlag::Closed) && pick.points.size() > 2)
        pick.points.push_back(pick.points.front());
    if (pick.finish)
        pick.finish(pick.points, cancelled);
}

} // namespace ZanLib
