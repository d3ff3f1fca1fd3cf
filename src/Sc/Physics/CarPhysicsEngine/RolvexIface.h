#pragma once

#include "Sc/Model/Seams/ModelObserver.h"
#include "Sc/Physics/CarPhysicsEngine/PhysicsEngineInterface.h"
#include "Zan/Random.h"

#include <functional>
#include <map>
#include <memory>

namespace ZanLib {

class BCar;
class BTraffic;
class BTrafficMicrosimulationEngine;
class Config;
class SCFile;
class SCMesh;
class SCRolvexPhysicsEngine;

/// Where a traffic car is drawn: model coordinates, degrees.
struct VehiclePlacement {
    Point3d location; ///< Lowered by the car's mesh height offset.
    double heading;   ///< Of the forward axis, plus 180.
    double tilt;      ///< The forward axis's elevation, also turned about `side` through the origin.
    Point3d forward;
    Point3d side;
};

/// What the vehicle engine needs of the view, the scenarios and the sound. Each does nothing until it is set.
struct VehicleEngineHooks {
    /// Whether the user drives, and whether traffic runs: without either nothing is simulated. Unset, driving is on.
    std::function<bool()> isDriving;
    std::function<bool()> isTrafficRunning;
    /// The driven car's body hit something this hard (0 to 9999.9).
    std::function<void(double strength)> reportCrash;
    /// A crash to be heard, with its gain.
    std::function<void(double gain)> playCrash;
    /// The model points under the pointer and 10 pixels above it, or false.
    std::function<bool(Point3d& first, Point3d& second)> pickUnderPointer;
    /// Puts the view into driving, after the vehicle has been dropped.
    std::function<void()> startDriving;

    /// The view's camera: model position and unit look direction. Without it nothing is drawn.
    std::function<bool(Point3d& position, Point3d& direction)> camera;
    /// The view's farthest drawing distance; 0 or less for none.
    double maxDrawingDistance = 0;
    /// Draws a traffic car's mesh; `tiltToGround` asks it to follow the ground there.
    std::function<void(const SCMesh& mesh, const VehiclePlacement& placement, bool tiltToGround)> drawMesh;
    /// A headlight for this frame, at a model position and pointing along `direction`.
    std::function<void(const Point3d& position, const Point3d& direction)> addVehicleLight;
    /// The gap to a traffic car, and whether it is ahead in the camera's lane.
    std::function<void(double distance, bool aheadInLane)> recordVehicleDistance;
    /// Plays a traffic car's looping sound at a model position. The first call makes the car's own copy, renames
    /// `name` to it and sets `active`.
    std::function<void(const Point3d& position, const Point3d& velocity, bool& active, String& name,
                       std::string_view owner)>
        playSoundAt;
    std::function<void(const String& name)> removeSound;
    /// The frames that the view has drawn, for the rate of ground queries in the status text.
    std::function<uint32_t()> frameCount;
};

/// The vehicle engine on the physics library: the driven car, the car physics on the model and the traffic. It places
/// the car, steps it with the real time, hands it the driver's controls and gives the riding camera.
class RolvexIface final : public PhysicsEngineInterface, private ModelObserver {
public:
    explicit RolvexIface(const Clock* clock = nullptr);
    ~RolvexIface() override;

    [[nodiscard]] String GetName() const override { return String(PhysicsEnginePtr::kRolvex); }
    void Init(const Point3d& position, const Point3d& direction, const Point3d& modelOrigin,
              const char* trafficModelFile, double prerollTime, bool interpolateOntoGround,
              const char* devicesFile) override;
    void SetPosition(const Point3d& position, const Point3d& direction) override;
    void ResetForces() override;
    /// Steps once at least 0.015 s have passed since the last step, so that a fast frame rate gives the wheels no more
    /// than their due.
    void Update() override;
    /// At most 0.25 s.
    void Simulate(double seconds) override;
    void SetStoppedTurnRate(double rate) override { spotTurnRate = rate; }
    void ApplyControls(double newThrottle, double newBrake, double newSteering, double newMotorBraking) override;
    void SetViewpointOffset(const Point3d& offset) override { viewpointOffset = offset; }
    [[nodiscard]] bool IsCameraDetached() const override { return cameraDetached != 0; }
    void ToggleCameraDetached(Point3d& position, Point3d& direction, Point3d& up) override;
    void DropVehicleAtPointer() override;
    void GetCameraPose(Point3d& eye, Point3d& up, Point3d& side, Point3d& forward, Point3d& wheelPoint0,
                       Point3d& wheelPoint1) override;
    double GetSpeed() override;
    void SetVehicleParameters(double newMaxSteering, double newSteeringSpeedAttenuation, double newSteeringLinearity,
                              double newMaxThrottle, double newMaxBrake, double newMotorBraking,
                              double newStoppedTurnRate) override;
    void LoadTrafficCars(std::string_view table) override;
    void DrawVehicles() override;
    [[nodiscard]] String GetStatusText() override;
    /// Whether a tyre of the driven car slid sideways during the last step.
    [[nodiscard]] bool IsSkidding() const;

    /// The settings that `Init` reads; null means the viewer's. It must outlive the engine.
    void SetSettings(const Config* newSettings) { m_settings = newSettings; }
    /// Seeds the chances of the traffic and of the meshes afresh at every `Init`, so that a run repeats exactly.
    void SetRandomSeed(uint32_t newSeed) { m_seed = newSeed; }
    /// The model whose ground the cars drive on; null means the current one.
    void SetModel(SCFile* newModel) { m_model = newModel; }

    /// Gives a traffic car the mesh of that name, in any letter case, if the model has one.
    void RegisterVehicleMesh(const BCar& forCar, std::string_view meshName);
    /// The mesh chosen for a car, chosen at the first call.
    [[nodiscard]] const SCMesh* MeshOf(const BCar& forCar);
    /// Draws, measures and sounds one traffic car, unless it is beyond the drawing distance.
    void DrawTrafficCar(BCar& shown);
    /// The distance to the camera for the scenarios, and the car's headlight.
    void MeasureVehicle(const BCar& shown, const Point3d& position, const Point3d& forward);
    void UpdateVehicleSound(const BCar& shown, const VehiclePlacement& placement, std::string_view meshName);
    /// At most every 3 s, takes the sounds of the cars that have not been heard for 3 s.
    void RemoveStaleVehicleSounds();
    /// Lists the traffic cars in the debug log.
    void DumpTrafficCars();

    /// Null before the first `Init`.
    [[nodiscard]] BTraffic* Traffic() const { return traffic.get(); }
    [[nodiscard]] BCar* DrivenCar() const { return car.get(); }
    [[nodiscard]] SCRolvexPhysicsEngine* Physics() const { return physics.get(); }

    VehicleEngineHooks hooks;

    // Built by every `Init`, and in this order torn down.
    std::unique_ptr<SCRolvexPhysicsEngine> physics;
    std::unique_ptr<BCar> car;
    std::unique_ptr<BTraffic> traffic;

    bool carCreated = false;
    int32_t cameraDetached = 0;
    Point3d freeCameraPosition;
    Point3d freeCameraDirection;
    Point3d freeCameraUp;
    Point3d viewpointOffset;
    bool interpolateOntoGround = false;
    double spotTurnRate = 0;
    double lastThrottle = 0;
    bool laneLinesVisible = false;
    bool freeLinesVisible = false; ///< The corridor overlay shows the free lines.

private:
    void StartTraffic(const char* trafficModelFile, double prerollTime, const char* devicesFile);
    void CreatePlayerCar(const Point3d& position, const Point3d& direction, const Point3d& modelOrigin);
    void TearDown();
    void TurnOnTheSpot(double seconds);
    [[nodiscard]] bool IsRunning() const;
    [[nodiscard]] const Config& Setting() const;
    [[nodiscard]] SCFile* Model() const;
    void FillMeshNames();
    /// A car that leaves takes its sound along.
    void ForgetSound(const BCar& leaving);
    void ForgetMeshes() {
        m_meshByName.clear();
        m_meshByCar.clear();
    }

    void OnObjectRemoving(SCObject& object) override;
    void OnModelClearing(SCFile&) override { ForgetMeshes(); }
    void OnModelReplaced(SCFile&) override { ForgetMeshes(); }

    const Config* m_settings = nullptr;
    SCFile* m_model = nullptr;
    double m_lastUpdate = -1; ///< Below 0 before the first step.
    std::map<std::string, const SCMesh*, std::less<>> m_meshByName;
    std::map<const BCar*, const SCMesh*> m_meshByCar;

    /// A traffic car's sound, since it was first drawn.
    struct SoundInfo {
        String name;
        bool active = false;
        Point3d lastPosition;
        double lastTime = 0;
    };
    std::map<const BCar*, SoundInfo> m_sounds;
    double m_lastSoundSweep = 0;
    double m_firstQueryCount = -1; ///< When the status text first counted ground queries.
    Random m_random;               ///< Chooses among the meshes of a kind.
    uint32_t m_seed = 1;
};

/// The microsimulation of the viewer's vehicle engine, or null without one or before its first `Init`.
[[nodiscard]] BTrafficMicrosimulationEngine* GetMicrosimulation();

} // namespace ZanLib
