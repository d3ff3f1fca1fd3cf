#pragma once

#include "DataStruct/StringBase.h"
#include "GeomEnts/Point3d.h"

#include <memory>

namespace ZanLib {

class Clock;
class Config;

/// The vehicle that the user drives, the traffic around it and the camera that rides in it, as the rest of the viewer
/// sees them. The base keeps the driver's input (throttle, brake and steering with their limits, what is held, the
/// decay towards rest, the steering curve) and the model origin; the engine does the rest. Main thread only.
///
/// Positions given and returned are model coordinates; the engine adds `origin` to work in the world. Angles are
/// degrees, speeds metres per second.
class PhysicsEngineInterface {
public:
    /// `clock` times the decay of the controls and the steps of `Update`, and must outlive the engine. Null means the
    /// system's clock.
    explicit PhysicsEngineInterface(const Clock* clock = nullptr);
    virtual ~PhysicsEngineInterface() = default;
    PhysicsEngineInterface(const PhysicsEngineInterface&) = delete;
    PhysicsEngineInterface& operator=(const PhysicsEngineInterface&) = delete;

    virtual void SetOrigin(const Point3d& newOrigin) { origin = newOrigin; }
    [[nodiscard]] virtual const Point3d& GetOrigin() const { return origin; }
    [[nodiscard]] virtual String GetName() const = 0;

    /// Builds the simulation afresh: physics, traffic from `trafficModelFile` run for `prerollTime` seconds, devices
    /// from `devicesFile` (null or empty for none), and the driven vehicle at `position` facing `direction`.
    virtual void Init(const Point3d& position, const Point3d& direction, const Point3d& modelOrigin,
                      const char* trafficModelFile, double prerollTime, bool interpolateOntoGround,
                      const char* devicesFile) = 0;
    virtual void SetPosition(const Point3d& position, const Point3d& direction) = 0;
    /// Stops the vehicle.
    virtual void ResetForces() = 0;
    /// Steps by the time since the previous call.
    virtual void Update() = 0;
    virtual void Simulate(double seconds) = 0;
    virtual void SetStoppedTurnRate(double rate) = 0;
    virtual void ApplyControls(double newThrottle, double newBrake, double newSteering, double newMotorBraking) = 0;
    /// The eye in the vehicle's frame: x to the right, y forward, z up.
    virtual void SetViewpointOffset(const Point3d& offset) = 0;
    [[nodiscard]] virtual bool IsCameraDetached() const = 0;
    /// Between the riding camera and a free one. Given the view's camera, it hands back where the free camera was left.
    virtual void ToggleCameraDetached(Point3d& position, Point3d& direction, Point3d& up) = 0;
    virtual void DropVehicleAtPointer() = 0;
    virtual void GetCameraPose(Point3d& eye, Point3d& up, Point3d& side, Point3d& forward, Point3d& wheelPoint0,
                               Point3d& wheelPoint1) = 0;
    /// Also stored in `speed`.
    virtual double GetSpeed() { return speed; }
    [[nodiscard]] virtual bool IsAvailable() const { return true; }
    virtual void SetVehicleParameters(double newMaxSteering, double newSteeringSpeedAttenuation,
                                      double newSteeringLinearity, double newMaxThrottle, double newMaxBrake,
                                      double newMotorBraking, double newStoppedTurnRate);
    /// Sets the traffic devices from a table of lines: id, slot, state and value, separated by tabs. Nothing in the
    /// viewer supplies a table, so in a session the devices keep the states they were loaded with.
    virtual void LoadTrafficCars(std::string_view /*table*/) {}
    virtual void DrawVehicles() = 0;
    [[nodiscard]] virtual String GetStatusText() { return String(); }
    /// The response curve of analogue steering.
    [[nodiscard]] virtual double ApplySteeringCurve(double value);

    // The driver's input, from keys, mouse, joystick and the autodrive.

    void SetAcceleratorHeld(bool held) { acceleratorHeld = held; }
    void SetBrakeHeld(bool held) { brakeHeld = held; }
    /// −1, 0 or +1.
    void SetSteeringKey(int direction) { steeringKey = direction; }
    void AddThrottle(double delta);
    void SetThrottle(double value);
    void AddBrake(double delta);
    void SetBrake(double value);
    /// `direct` steering passes the curve by and takes effect at once.
    void SetSteering(double value, bool direct);

    /// Once in each cycle of driving, before the camera is taken from the vehicle.
    void ApplyDriverInput();
    /// Lets what is not held fall back towards rest.
    void DecayControls();

    Point3d origin;
    bool acceleratorHeld = false;
    double throttle = 0;
    double maxThrottle = 1.0;
    bool brakeHeld = false;
    double brake = 0;
    double maxBrake = 1.0;
    int32_t steeringKey = 0;
    double steering = 0;
    double appliedSteering = 0;
    bool directSteering = false;
    double maxSteering = 30.3;
    double steeringLinearity = 1.0;
    double steeringSpeedAttenuation = 0;
    double motorBraking = 0.07;
    double stoppedTurnRate = 0;
    double speed = 0;

    /// The view's joystick switch: without a joystick the steering keeps its line.
    bool joystickEnabled = false;

protected:
    [[nodiscard]] double Now() const;

private:
    const Clock* m_clock;
    double m_lastDecay = -1; ///< Below 0 before the first decay.
};

/// Hands the engine the vehicle's settings of the section "physics", with the defaults for values left at 0 or empty.
void ApplyVehicleSettings(const Config& settings, PhysicsEngineInterface& engine);

/// The viewer's single vehicle engine, or none.
class PhysicsEnginePtr {
public:
    /// The engine's name.
    static constexpr const char* kRolvex = "TUMB/Rolvex";

    [[nodiscard]] PhysicsEngineInterface* Get() const { return m_engine.get(); }

    /// Replaces the engine by the one of that exact name; any other name leaves none, and the viewer runs without
    /// driving and traffic.
    static void Create(PhysicsEnginePtr& holder, const String& name, const Clock* clock = nullptr);

    /// The one that the viewer uses.
    [[nodiscard]] static PhysicsEnginePtr& Instance();

private:
    std::unique_ptr<PhysicsEngineInterface> m_engine;
};

} // namespace ZanLib
