#include "ZanSC/View/Scenarios/ScenarioActions.h"

#include "Audio/SoundEffects.h"
#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "Sc/Areas/AreaManager.h"
#include "Sc/Areas/TextPieces.h"
#include "Sc/Merivo/Merivo.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Physics/CarPhysicsEngine/Autodrive.h"
#include "Sc/Physics/CarPhysicsEngine/RolvexIface.h"
#include "Sc/Physics/Traffic/Microsimulation.h"
#include "Zan/CaseFolding.h"
#include "Zan/FormatText.h"
#include "ZanSC/View/Driving/VehicleDriving.h"
#include "ZanSC/View/Edit/ObjectMaterial.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewHost.h"
#include "ZanSC/View/Weather/RainFall.h"
#include "ZanSC/View/Window/RenderWindow.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace ZanLib {

namespace {

/// The scenario's exit looks this often whether its sound has ended.
constexpr int kExitTimerMilliseconds = 100;

RolvexIface* VehicleEngine() {
    return dynamic_cast<RolvexIface*>(PhysicsEnginePtr::Instance().Get());
}

/// The feeds whose lane has this id, in any letter case.
template <class Each>
void ForEachFeedOfLane(BTrafficMicrosimulationEngine& simulation, const std::string& lane, Each each) {
    for (TrafficFeed& feed : simulation.Feeds())
        if (feed.lane && EqualsIgnoringCase(feed.lane->id, lane))
            each(feed);
}

} // namespace

ScenarioActions::ScenarioActions(View& view, AreaManager& areas, MerivoStatus& status)
    : ViewFeature(view), m_areas(areas), m_status(status) {
    m_areas.imageLoader = [this](const std::string& image) {
        if (m_view.map)
            m_view.map->FindOrAddMaterial(image);
    };
    ConnectScenarioHooks();
    ConnectEngineHooks();
}

ScenarioActions::ScenarioActions(View& view)
    : ScenarioActions(view, AreaManager::Instance(), MerivoStatus::Instance()) {}

ScenarioActions::~ScenarioActions() {
    DisconnectEngineHooks();
    m_status.hooks = {};
    m_areas.imageLoader = {};
    m_areas.SetModel(nullptr);
}

void ScenarioActions::RegisterTriggers() {
    MerivoRegisterTriggers(AreaManager::Instance(), MerivoStatus::Instance());
}

ScenarioActions* ScenarioActions::Of(View* view) {
    return view ? view->FindFeature<ScenarioActions>() : nullptr;
}

// What the scenario asks of the view.

void ScenarioActions::ConnectScenarioHooks() {
    ScenarioHooks& hooks = m_status.hooks;
    hooks.vehicle = [this] {
        VehicleReading reading;
        reading.camera = m_view.position;
        reading.direction = m_view.direction;
        reading.speedKmh = m_view.frameStatistics ? m_view.frameStatistics->speed : 0;
        reading.driving = m_view.IsDriving();
        if (RolvexIface* engine = VehicleEngine(); engine && reading.driving) {
            reading.throttle = engine->throttle;
            reading.maxThrottle = engine->maxThrottle;
            reading.brake = engine->brake;
            reading.maxBrake = engine->maxBrake;
        }
        if (m_view.soundEffects) {
            reading.engineRpm = m_view.soundEffects->GetGearbox().Rpm();
            reading.gear = m_view.soundEffects->GetGearbox().ShownGear();
        }
        return reading;
    };
    hooks.speedKmh = [this] { return m_view.frameStatistics ? m_view.frameStatistics->speed : 0.0; };
    hooks.groundMaterial = [this](const Point3d& position) {
        std::int32_t material = kNoMaterial;
        const double height = m_view.FindNearestIntersection(position, &material);
        return height == std::numeric_limits<double>::max() ? -1 : static_cast<int>(material);
    };
    hooks.playSound = [this](const std::string& sound) {
        if (SoundEffects* effects = m_view.AudibleSound())
            effects->PlaySound(String(sound));
    };
    hooks.stopSound = [this](const std::string& sound) {
        if (m_view.soundEffects)
            m_view.soundEffects->StopSound(String(sound));
    };
    hooks.isPlaying = [this](const std::string& sound) {
        return m_view.soundEffects && m_view.soundEffects->IsPlaying(String(sound));
    };
    hooks.setWeather = [this](const std::string& mode) {
        // The mode stays in the settings, from where the weather starts or stops it.
        Settings().SetValue("weather.rain_mode", mode);
        if (!m_view.precipitation)
            return;
        RainFall& weather = *m_view.precipitation;
        weather.ReadSettings(3, false);
        // Settings unchanged since the last reading change nothing, even when the menu stopped that shower since.
        const RainFall::Kind kind = EqualsAsciiNoCase(mode, "Rain")   ? RainFall::Kind::Rain
                                    : EqualsAsciiNoCase(mode, "Snow") ? RainFall::Kind::Snow
                                                                      : RainFall::Kind::None;
        if (kind != RainFall::Kind::None && !weather.IsOn(kind))
            weather.Toggle(kind);
        else if (kind == RainFall::Kind::None)
            weather.Stop();
    };
    hooks.setObjectMaterial = [this](SCObject& object, const std::string& image) {
        if (!m_view.map)
            return;
        const ObjectMaterialChange change = SetObjectMaterialByImage(m_view, object, image);
        if (!change.set || !m_view.window)
            return;
        // The area test may run inside the car's step, so the ground is built again once that is over.
        if (change.groundChanged && !std::exchange(m_groundPending, true))
            m_groundRebuild = EventLoop::Current().StartTimer(0, EventLoop::Repeat::Once, [this] {
                m_groundPending = false;
                m_view.RebuildGroundSquares();
            });
        m_view.PostRedisplay();
    };
    hooks.lockNavigation = [this] { m_view.navigationLocked = true; };
    hooks.quit = [this](int delayMs) { Quit(delayMs); };
    hooks.startExitTimer = [this] {
        m_exitTimer = EventLoop::Current().StartTimer(kExitTimerMilliseconds, EventLoop::Repeat::Always,
                                                      [this] { m_status.ExitTimerTick(); });
    };
    hooks.stopExitTimer = [this] { m_exitTimer.reset(); };
}

// The traffic exists only once the vehicle engine has been started, so its requests are connected then.
void ScenarioActions::ConnectTraffic() {
    ScenarioHooks& hooks = m_status.hooks;
    hooks.driveTo = {};
    hooks.setFeedRate = {};
    hooks.spawnCar = {};
    if (!GetMicrosimulation())
        return;
    hooks.driveTo = [](const std::string& places) {
        if (BTrafficMicrosimulationEngine* simulation = GetMicrosimulation())
            Autodrive::Instance().DriveTo(*simulation, places);
    };
    hooks.setFeedRate = [](const std::string& lane, int vehiclesPerDay) {
        BTrafficMicrosimulationEngine* simulation = GetMicrosimulation();
        bool found = false;
        if (simulation)
            ForEachFeedOfLane(*simulation, lane, [&](TrafficFeed& feed) {
                feed.SetFeedRate(vehiclesPerDay);
                found = true;
            });
        return found;
    };
    hooks.spawnCar = [](const std::string& lane, const std::string& mesh) {
        BTrafficMicrosimulationEngine* simulation = GetMicrosimulation();
        TrafficFeed* last = nullptr;
        if (simulation)
            ForEachFeedOfLane(*simulation, lane, [&](TrafficFeed& feed) { last = &feed; });
        if (!last)
            return false;
        simulation->SpawnCar(last, BTrafficMicrosimulationEngine::Entry::NextUpdate, mesh);
        return true;
    };
}

void ScenarioActions::ConnectEngineHooks() {
    RolvexIface* engine = VehicleEngine();
    if (!engine)
        return;
    VehicleEngineHooks& hooks = engine->hooks;
    InstallScenarioHooks(hooks, m_areas, m_status);
    hooks.playCrash = [this](double gain) {
        if (SoundEffects* effects = m_view.AudibleSound())
            effects->PlayCrash(gain);
    };
    hooks.playSoundAt = [this](const Point3d& position, const Point3d& velocity, bool& active, String& name,
                               std::string_view owner) {
        if (SoundEffects* effects = m_view.AudibleSound())
            effects->PlaySoundAt(position, velocity, active, name, owner);
    };
    hooks.removeSound = [this](const String& name) {
        if (m_view.soundEffects)
            m_view.soundEffects->RemoveSound(name);
    };
}

void ScenarioActions::DisconnectEngineHooks() {
    RolvexIface* engine = VehicleEngine();
    if (!engine)
        return;
    VehicleEngineHooks& hooks = engine->hooks;
    hooks.reportCrash = {};
    hooks.recordVehicleDistance = {};
    hooks.playCrash = {};
    hooks.playSoundAt = {};
    hooks.removeSound = {};
}

// Life cycle.

void ScenarioActions::OnStarted() {
    m_started = true;
    ConnectTraffic();
    LoadAreas();
}

void ScenarioActions::ApplySettings() {
    if (!m_started)
        return;
    LoadAreas();
    // The road materials may have changed, and the navigation mode too, which brings no tick of its own.
    m_groundUnderCar.reset();
    if (!m_exiting)
        UpdateSound();
}

void ScenarioActions::LoadAreas() {
    if (m_exiting)
        return;
    m_areasCleared = false;
    m_areas.SetModel(m_view.map);
    const std::uint32_t materials = m_view.map ? m_view.map->Count<SCMaterial>() : 0;
    m_areas.Reload();
    // The images that the areas will show have become materials of the model, whose textures load with the others.
    if (m_view.map && m_view.map->Count<SCMaterial>() != materials)
        m_view.Update(UpdateFlag::Textures | UpdateFlag::KeepCamera);
    m_testedAt = m_view.position;
    m_areas.SetPosition(m_view.position);
}

void ScenarioActions::OnModelClosing() {
    // The model's sounds stand at its places; the next model brings its own.
    if (m_view.soundEffects)
        m_view.soundEffects->StopAll();
    // The areas keep the model's origin and materials; they are read again for the model that comes next.
    m_areas.Clear();
    m_areas.SetModel(nullptr);
    m_areasCleared = true;
}

void ScenarioActions::OnModelChanged() {
    if (m_started && std::exchange(m_areasCleared, false)) {
        LoadAreas();
        if (m_view.enableSound && m_view.soundEffects && m_view.soundEffects->IsInitialized())
            m_view.RestartSoundEffects(true);
    }
}

// Each camera step and frame.

// The navigation tells of the camera that it moves itself, but not of one that the car or a jump put elsewhere. So
// each tick looks too, and the car's ticks always test its place; a place that was tested is not tested again within
// the same tick.
void ScenarioActions::OnCameraChanged() {
    if (m_testedAt != m_view.position)
        Step();
}

// The sound follows the ticks, which come while anything moves: traffic that passes a still listener too.
void ScenarioActions::OnTick() {
    if (m_view.IsDriving() || m_testedAt != m_view.position)
        Step();
    if (m_started && !m_exiting)
        UpdateSound();
}

void ScenarioActions::Step() {
    if (!m_started || m_exiting)
        return;
    m_testedAt = m_view.position;
    m_areas.SetPosition(m_view.position);
}

void ScenarioActions::OnTravelled(double metres) {
    if (m_exiting)
        return;
    if (m_view.frameStatistics) {
        m_status.travelSeconds = m_view.frameStatistics->ElapsedSeconds();
        m_status.travelledMetres = m_view.frameStatistics->distanceTravelled;
    }
    m_status.UpdateFuel(metres);
    m_status.LogPeriodically();
}

void ScenarioActions::UpdateSound() {
    SoundEffects* const sound = m_view.AudibleSound();
    if (!sound)
        return;
    const double speed = m_view.frameStatistics ? m_view.frameStatistics->speed / 3.6 : 0;
    sound->UpdateListener(m_view.position, m_view.direction, m_view.up, speed);
    sound->UpdateSources();

    // The engine sounds only while the user drives; both calls do nothing when it is so already.
    RolvexIface* engine = VehicleEngine();
    const bool driving = engine && m_view.IsDriving();
    driving ? sound->StartEngine() : sound->StopEngine();
    FrameStatistics* const statistics = m_view.frameStatistics.Get();
    if (!driving) {
        if (statistics)
            statistics->rpm = 0;
        m_braking = false;
        m_skidding = false;
        m_groundUnderCar.reset();
        sound->StopOffroad();
        return;
    }
    const double carSpeed = engine->GetSpeed();
    Gearbox::Motion motion;
    motion.speed = std::abs(carSpeed);
    motion.forward = carSpeed >= 0;
    motion.framesPerSecond = m_view.frameStatistics ? m_view.frameStatistics->framesPerSecond : 0;
    const std::optional<double> pitch = sound->PlayEngine(motion);
    if (statistics && pitch) {
        statistics->rpm = sound->GetGearbox().Rpm();
        statistics->gear = sound->GetGearbox().ShownGear();
        statistics->extraText = FormatText("Engine noise pitch=%3.3f\n", *pitch);
    }
    UpdateOffroadSound(*sound, motion.speed);
    // Below this the brakes and the tyres make no sound.
    constexpr double kSquealSpeed = 2; // metres per second
    // The brakes squeal once as they come on at speed.
    const bool braking = engine->brake > 0 && motion.speed > kSquealSpeed;
    if (braking && !m_braking)
        sound->PlayBrake();
    m_braking = braking;
    // The tyres squeal as they begin to slide.
    const bool skidding = engine->IsSkidding() && motion.speed > kSquealSpeed;
    if (skidding && !m_skidding)
        sound->PlaySkid();
    m_skidding = skidding;
}

// Off the road materials that the settings name, the tyres rumble. On a model that has none of them the car can
// not tell a road, and no ground counts as off the road.
void ScenarioActions::UpdateOffroadSound(SoundEffects& sound, double speed) {
    const std::vector<int>& roads = m_view.motion.roadMaterials;
    std::int32_t material = kNoMaterial;
    if (!roads.empty())
        (void)m_view.FindNearestIntersection(m_view.position, &material);
    if (m_groundUnderCar != material) {
        m_groundUnderCar = material;
        const bool offroad = material != kNoMaterial && !std::ranges::binary_search(roads, int(material));
        offroad ? sound.PlayOffroad() : sound.StopOffroad();
    }
    sound.SetOffroadSpeed(speed);
}

// The end of the program.

void ScenarioActions::Quit(int delayMs) {
    m_exiting = true;
    m_view.navigationLocked = true;
    if (VehicleDriving* driving = VehicleDriving::Of(&m_view))
        driving->StopStepping();
    if (m_view.window)
        m_view.window->StopInput();
    ViewHost::Current().DisableMainWindow();
    DebugLogWriteLine("The scenario ends the program in %d ms.", delayMs);
    m_quitTimer =
        EventLoop::Current().StartTimer(delayMs, EventLoop::Repeat::Once, [] { ViewHost::Current().QuitProgram(); });
}

void ScenarioActions::WriteFinalLog() {
    const FrameStatistics* statistics = m_view.frameStatistics.Get();
    const double metres = statistics ? statistics->distanceTravelled : 0;
    const double seconds = statistics ? statistics->ElapsedSeconds() : 0;
    m_status.WriteFinalLog("", metres / 1000, seconds);
}

} // namespace ZanLib
