#pragma once

#include "Config/Settings.h"
#include "ZanSC/View/Navigation/DriverControls.h"
#include "ZanSC/View/Navigation/Flight.h"
#include "ZanSC/View/Navigation/Gestures.h"
#include "ZanSC/View/Navigation/JoystickDrive.h"
#include "ZanSC/View/Navigation/KeyMotion.h"
#include "ZanSC/View/Navigation/NavigationWorld.h"
#include "ZanSC/View/Navigation/ViewpointHistory.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ZanLib {

class Clock;
class SCFile;
class SCObject;
class View;
enum class NavigationMode : int;

/// What the tool handler is told of a click.
namespace ToolFlag {
enum : int { Ended = 1 };
}

/// How a polyline is picked, as bits.
namespace PolylinePickFlag {
enum : unsigned { Closed = 1, SnapToVertices = 2 };
}

/// Moves the view's camera from the keys and the mouse, one step per tick of the view's timer, by the time of its
/// clock. It also runs the picks that other features ask for. Main thread only; it owns no window.
class Navigator {
public:
    using ToolHandler = std::function<void(SCObject* object, const Point3d& point, int flags)>;
    using PolylineHandler = std::function<void(const std::vector<Point3d>& points, bool cancelled)>;

    /// A press and release closer than this many pixels is a click.
    static constexpr int kClickPixels = 4;
    /// A wheel notch covers this share of the way to the point under the pointer.
    static constexpr double kWheelShare = 0.15;
    /// The longest step: after a pause the camera does not leap.
    static constexpr double kLongestStep = 0.25;

    /// `clock` must outlive the navigator, or be replaced first.
    Navigator(View& view, const Clock& clock);
    ~Navigator();

    void SetClock(const Clock& clock) { m_clock = &clock; }
    /// In place of the view's model, for tests. Null brings the model back.
    void SetWorld(NavigationWorld* world) { m_world = world; }

    // Input, which the view hands on. Each gives whether it took the event.

    /// The movement keys and Escape, Home and Alt with the arrows.
    bool OnKey(int key, bool special, bool released);
    void OnButton(int button, bool pressed, int x, int y);
    void OnMotion(int x, int y);
    void OnWheel(int notches, int x, int y);
    /// The joystick's latest reading, which the next steps follow while "control.enable_joystick" is on.
    void OnJoystick(const JoystickReading& reading) { m_joystickReading = reading; }
    /// Lets go of every held key and button, as when the window loses the focus.
    void ReleaseAll();

    /// One step of whatever moves the camera.
    void Step();

    /// One step of the demonstration orbit, which circles the model's centre at 2/5 of its x extent from it and 75 m
    /// above the ground, a circle a minute.
    void DemoOrbitStep();
    static constexpr double kDemoOrbitDegreesPerSecond = 6;

    /// In the simulated car, what the driver asks of a car that moves at `carSpeed` (m/s). For the vehicle's step.
    [[nodiscard]] DriverInput DriverInputFor(double carSpeed) const;

    /// Whether a step would move the camera.
    [[nodiscard]] bool IsMoving() const;

    /// Sets the mode and what comes with it: ground following and collision.
    void SetMode(NavigationMode mode);

    /// Ends every motion.
    void Stop();

    // History.

    void PushHistory();
    bool Back();
    bool Forward();
    /// Goes to `pose`, remembering the one it leaves: flies there in a window, else is there at once.
    void Jump(const Pose& pose);
    /// Flies from the camera's pose to `pose` in `seconds` of the clock. Navigation input ends the flight.
    void FlyTo(const Pose& pose, double seconds);
    [[nodiscard]] bool IsFlying() const { return m_flight.IsActive(); }
    /// Moves the camera along the flight; false once it has ended.
    bool FlightStep() { return m_flight.Step(); }
    [[nodiscard]] const ViewpointHistory& History() const { return m_history; }
    /// Forgets the places before and after this one.
    void ClearHistory() { m_history.Clear(); }

    // Picks.

    /// Switches to the tool mode. Each click calls `handler`, and so does the end of the mode (Escape, or another
    /// mode), with `ToolFlag::Ended`, no object and a zero point. The previous mode then comes back.
    void EnterToolMode(ToolHandler handler);
    void EndToolMode();
    /// Picks one point in the tool mode: the next left click ends the mode and gives the model point hit there, or
    /// nothing over empty space; the mode's end in any other way (Escape, another mode) gives nothing. `done` is
    /// called once.
    void PickOnePoint(std::function<void(std::optional<Point3d>)> done);

    /// Each click adds a point and calls `update`; Enter or a right click calls `finish`; Escape calls it with
    /// `cancelled`. `flags` holds `PolylinePickFlag` bits.
    void StartPolylinePick(PolylineHandler finish, unsigned flags, PolylineHandler update = {});
    [[nodiscard]] bool IsPicking() const { return m_polyline.has_value(); }
    /// Ends a pending polyline pick as cancelled; nothing without one.
    void CancelPolylinePick() {
        if (m_polyline)
            FinishPolyline(true);
    }

    /// The model point under the window pixel, if any.
    [[nodiscard]] std::optional<NavigationWorld::Hit> PointUnder(int x, int y);

private:
    struct PolylinePick {
        PolylineHandler finish;
        PolylineHandler update;
        unsigned flags = 0;
        std::vector<Point3d> points;
    };

    NavigationWorld& World();
    [[nodiscard]] ScreenFrame Screen() const;
    [[nodiscard]] NavigationMode GestureMode() const;
    [[nodiscard]] Pose CurrentPose() const;

    [[nodiscard]] const JoystickSettings& ReadJoystickSettings();
    /// Ends the demonstration orbit and a flight, which any navigation input ends.
    void EndAutomaticMotion();
    /// Goes to `pose` without remembering the one it leaves.
    void GoTo(const Pose& pose);
    void Press(int button, int x, int y);
    void Release(int button, int x, int y);
    void Click(int button, int x, int y);
    void FinishPolyline(bool cancelled);
    void Constrain(const Point3d& from, double seconds);
    void SlideAlongObstacles(const Point3d& from);
    void SetKey(int& axis, int value, bool released);
    /// Logs where the camera stopped, once per motion.
    void NoteRest();

    View& m_view;
    const Clock* m_clock;
    NavigationWorld* m_world = nullptr;
    std::unique_ptr<ModelWorld> m_modelWorld;
    const SCFile* m_worldModel = nullptr;
    double m_lastStep = 0;
    double m_orbitAngle = 0; ///< Degrees round the model's centre, counter-clockwise from +x.
    double m_lastOrbitStep = -1;

    HeldKeys m_keys;
    JoystickReading m_joystickReading;
    JoystickDrive m_joystick;
    SettingsWatch m_settingsWatch;
    JoystickSettings m_joystickSettings;
    KeyMotion m_keyMotion;
    std::unique_ptr<Gesture> m_gesture;
    DragState m_drag;
    int m_pressX = 0;
    int m_pressY = 0;
    bool m_dragged = false;
    bool m_driving = false; ///< A left drag steers the simulated car.
    Pose m_gestureStart;
    Flight m_flight{m_view};

    ViewpointHistory m_history;
    ToolHandler m_toolHandler;
    std::optional<PolylinePick> m_polyline;
};

} // namespace ZanLib
