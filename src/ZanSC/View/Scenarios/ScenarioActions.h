#pragma once

#include "ZanSC/View/ViewFeature.h"

#include "GeomEnts/Point3d.h"
#include "Platform/EventLoop.h"

#include <memory>
#include <optional>

namespace ZanLib {

class AreaManager;
class MerivoStatus;
class SoundEffects;

/// Lets the areas and the scenario act in the view. At the view's start and whenever the settings are applied it
/// loads the area files again; every camera step hands the camera's position to the areas, the travelled distance to
/// the fuel count, and moves the sound's listener. It answers the scenario's requests for the vehicle, the sound, the
/// weather, the traffic and the end of the program, and lets the vehicle engine report crashes and sound its traffic.
/// What the scenario puts on the dashboard, the view's dashboard draws. The handlers of the scenario must have been
/// registered with the areas once at start-up. Main thread only.
class ScenarioActions final : public ViewFeature {
public:
    /// `areas` and `status` must outlive the feature.
    ScenarioActions(View& view, AreaManager& areas, MerivoStatus& status);
    explicit ScenarioActions(View& view);
    ~ScenarioActions() override;

    /// Registers the scenario's handlers with the program's areas. Once, at start-up.
    static void RegisterTriggers();

    /// The view's, or null.
    [[nodiscard]] static ScenarioActions* Of(View* view);

    /// Writes the scenario's last lines with the view's travel statistics, unless an exit has written them.
    void WriteFinalLog();

    /// Whether the scenario is ending the program: input, stepping and area tests have stopped.
    [[nodiscard]] bool Exiting() const { return m_exiting; }

private:
    void OnStarted() override;
    void ApplySettings() override;
    void OnModelClosing() override;
    void OnModelChanged() override;
    void OnCameraChanged() override;
    void OnTick() override;
    void OnTravelled(double metres) override;

    /// Tests the camera's place.
    void Step();
    void ConnectScenarioHooks();
    void ConnectTraffic();
    void ConnectEngineHooks();
    void DisconnectEngineHooks();
    void LoadAreas();
    void Quit(int delayMs);
    void UpdateSound();
    void UpdateOffroadSound(SoundEffects& sound, double speed);

    AreaManager& m_areas;
    MerivoStatus& m_status;
    std::optional<Point3d> m_testedAt;
    std::optional<std::int32_t> m_groundUnderCar; ///< The ground's material while the user drives.
    EventLoop::Handle m_exitTimer;
    EventLoop::Handle m_quitTimer;
    EventLoop::Handle m_groundRebuild;
    bool m_started = false;
    bool m_exiting = false;
    bool m_areasCleared = false; ///< With the model that went, until the next one is there.
    bool m_braking = false;
    bool m_skidding = false;
    bool m_groundPending = false;
};

} // namespace ZanLib
