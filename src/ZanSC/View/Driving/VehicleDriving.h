#pragma once

#include "ZanSC/View/ViewFeature.h"

#include "GeomEnts/Point3d.h"

#include <map>
#include <memory>
#include <optional>

namespace ZanLib {

class RolvexIface;
class SCMesh;

/// Lets the user drive the simulated car in navigation mode 3 and shows the traffic around it. At the view's start it
/// builds the simulation from the camera and the "trafficsimulation" settings; on every tick while the user drives or
/// traffic runs it hands the driver's input to the vehicle engine, steps it and, unless the camera is detached, puts
/// the camera in the car. It draws the traffic cars, the lane lines and the corridor lines. Main thread only.
class VehicleDriving final : public ViewFeature {
public:
    explicit VehicleDriving(View& view);
    ~VehicleDriving() override;

    /// The view's, or null without a view or without the vehicle engine.
    [[nodiscard]] static VehicleDriving* Of(View* view);

    /// Whether the camera rides in the car now, so that nothing else moves it.
    [[nodiscard]] bool RidesInCar() const;

    // The commands of the keys and menus.

    void ToggleTraffic();
    void ToggleFreeCamera();
    void DropCarAtPointer();
    /// Puts the car on the nearest lane, facing along it.
    void SnapToLane();
    /// Asks for the autodrive's parameters and starts or stops it.
    void ParkCar();
    void ListCars();
    void ToggleLaneLines();
    void ToggleFreeLines();
    void Horn();

    /// While the user drives: the car stands still where it is, as the navigation has been stopped.
    void StopCar();
    /// For good: the driver's input, the vehicle and the traffic stand still, as the program is about to end.
    void StopStepping() { m_stopped = true; }

    /// Builds the simulation again from the camera and the "trafficsimulation" settings.
    void InitSimulation();

    [[nodiscard]] bool TrafficOn() const;
    [[nodiscard]] bool FreeCameraOn() const;
    [[nodiscard]] bool LaneLinesOn() const;
    [[nodiscard]] bool FreeLinesOn() const;

private:
    void OnStarted() override;
    void ApplySettings() override;
    void OnModelClosing() override;
    void OnTick() override;
    void Draw(FrameSlot slot) override;
    [[nodiscard]] std::uint32_t Activities() const override;
    void AppendText(StatusText kind, std::string& text) const override;

    [[nodiscard]] RolvexIface* Engine() const;
    [[nodiscard]] bool IsDriving() const;
    [[nodiscard]] bool IsTrafficRunning() const;
    void InstallHooks();
    void HandDriverInput();
    void RideCamera();
    /// Where the car goes when it is put at the camera: on the ground under it, else where the line of sight meets the
    /// ground ahead, a little above it to settle on its wheels. The camera itself where there is no ground in reach.
    [[nodiscard]] Point3d GroundUnderOrAhead(const Point3d& eye, const Point3d& direction) const;
    /// The middle of a traffic mesh's footprint, at its lowest point. The model has put the library mesh's own pose
    /// into its points; a car stands on this point.
    [[nodiscard]] Point3d MeshBase(const SCMesh& mesh);
    void DrawLaneLines() const;
    void DrawFreeLines();

    struct AutodriveTimer;
    std::unique_ptr<AutodriveTimer> m_autodriveTimer;
    /// Where the car last put the camera. A camera found elsewhere was moved by something else, and takes the car.
    std::optional<Point3d> m_rodeAt;
    std::map<const SCMesh*, Point3d> m_meshBases; ///< Until the model closes.
    bool m_started = false;
    bool m_stopped = false;
};

} // namespace ZanLib
