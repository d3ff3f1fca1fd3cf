/*
 * Joins the driven car, the traffic and the physics into one simulation and passes what happens in
 * it to the viewer through hooks. `Init` builds the physics, then the traffic that uses it, then
 * the driven car that joins the traffic; `TearDown` must undo this in its own order. `Update`
 * turns elapsed time into steps of the traffic, and `DrawVehicles` goes through the cars in the
 * physics for their meshes, distances, lights and sounds. Meshes and sounds are kept by the car's
 * address, so a car that leaves must be forgotten. The physics works in world coordinates, which
 * are model coordinates plus `origin`.
 */
#include "Sc/Physics/CarPhysicsEngine/RolvexIface.h"

#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "GeomEnts/Line.h"
#include "Platform/Clock.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Physics/CarPhysicsEngine/Car.h"
#include "Sc/Physics/CarPhysicsEngine/ModelPhysicsEngine.h"
#include "Sc/Physics/CarPhysicsEngine/VehicleMeshNames.h"
#include "Sc/Physics/SettingText.h"
#include "Sc/Physics/Traffic/Traffic.h"
#include "Sc/Physics/Traffic/TrafficDevices.h"
#include "Sc/Physics/Vectors.h"
#include "Zan/CaseFolding.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace ZanLib {
namespace {

// After a pause of 2 s the simulation moves on by 0.25 s and the rest is dropped, as `Update`
// counts the whole pause as used.
constexpr double kLongestStep = 0.25;
/// The wheels are tuned to steps of about 0.01 s: shorter ones would give them more than their due.
constexpr double kShortestStep = 0.015;
constexpr double kKilometresPerHour = 3.6;
constexpr double kSameValue = 0.0001;
/// The sideways speed summed over a step at which a tyre counts as sliding.
constexpr double kSkidding = 0.0001;
constexpr double kLowestWreckLingerTime = 0.2;
/// A driven car stops a crash report at this.
constexpr double kStrongestCrash = 9999.9;

// Case does not matter, and an empty or unknown name gives a sedan.
BodyVariant VariantNamed(std::string_view text) {
    const auto is = [text](std::string_view name) { return EqualsAsciiNoCase(text, name); };
    if (is("van"))
        return BodyVariant::Van;
    if (is("bus"))
        return BodyVariant::Bus;
    if (is("truck"))
        return BodyVariant::Truck;
    if (is("station wagon"))
        return BodyVariant::StationWagon;
    return BodyVariant::Sedan;
}

/// Axes with y along `forward` and x to its right in plan.
BOrientation FacingAlong(const Point3d& forward) {
    const BVector y = ToVector(forward).Normalized();
    // A quarter turn to the right in plan: forward (0, 1) gives (1, 0). The direction needs a part
    // in plan, as x would otherwise be made of zeros.
    const BVector x = BVector(y.y, -y.x, 0).Normalized();
    BOrientation axes{.m_yAxis = y, .m_xAxis = x};
    OrthonormalizeFrame(axes);
    return axes;
}

double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

const char* SoundNameOf(BodyVariant variant) {
    switch (variant) {
    case BodyVariant::StationWagon: return "Vehicle-SW";
    case BodyVariant::Van: return "Vehicle-Van";
    case BodyVariant::Bus: return "Vehicle-Bus";
    case BodyVariant::Truck: return "Vehicle-Truck";
    default: return "Vehicle-Sedan";
    }
}

// `ToggleCameraDetached` takes a zero position to mean that no free camera has been stored yet.
bool IsZero(const Point3d& point) {
    return std::abs(point.x) < kSameValue && std::abs(point.y) < kSameValue && std::abs(point.z) < kSameValue;
}

} // namespace

RolvexIface::RolvexIface(const Clock* clock) : PhysicsEngineInterface(clock) {}

RolvexIface::~RolvexIface() {
    TearDown();
}

void RolvexIface::TearDown() {
    // The traffic takes its cars, the driven one too, out of the physics before either goes.
    traffic.reset();
    // The keys are addresses, and a car of the next simulation may be given an old one and would
    // then inherit its mesh.
    m_meshByCar.clear();
    car.reset();
    physics.reset();
    carCreated = false;
}

const Config& RolvexIface::Setting() const {
    return m_settings ? *m_settings : Settings();
}

SCFile* RolvexIface::Model() const {
    return m_model ? m_model : SCFile::Current();
}

bool RolvexIface::IsRunning() const {
    // Without an `isDriving` hook the car counts as driven, so a simulation with no hooks runs. A
    // missing traffic hook counts as not running.
    return (!hooks.isDriving || hooks.isDriving()) || (hooks.isTrafficRunning && hooks.isTrafficRunning());
}

void RolvexIface::Init(const Point3d& position, const Point3d& direction, const Point3d& modelOrigin,
                       const char* trafficModelFile, double prerollTime, bool interpolate, const char* devicesFile) {
    TearDown();
    physics = std::make_unique<SCRolvexPhysicsEngine>(m_model);
    // At 90 km/h the sound gets 1.5 and the report 9000; from about 100 km/h the report stays at
    // its upper limit. Capturing `this` works because the physics is owned by this object and goes
    // with it.
    physics->onDrivenCarStrike = [this](double kilometresPerHour) {
        if (hooks.playCrash)
            hooks.playCrash(kilometresPerHour / 60);
        if (hooks.reportCrash)
            hooks.reportCrash(std::min(kilometresPerHour * 100, kStrongestCrash));
    };
    // Collisions between two other cars pass unheard. An impulse of 3000 gives the sound 0.5 and
    // the report 3000.
    physics->collisionCallback = [this](BCar& first, BCar& second, const BVector& impulse, const BVector&) {
        if (car && (&first == car.get() || &second == car.get())) {
            const double strength = impulse.Length();
            if (hooks.playCrash)
                hooks.playCrash(strength / 6000);
            if (hooks.reportCrash)
                hooks.reportCrash(strength);
        }
    };
    // The preroll runs in here, before the driven car exists, so that car does not stand in the
    // way of the traffic meanwhile.
    StartTraffic(trafficModelFile, prerollTime, devicesFile);
    CreatePlayerCar(position, direction, modelOrigin);
    // The three numbers run along the car's right, forward and up axes, so the default eye sits
    // 0.3 left of the middle and 0.9 above the car's position.
    const SettingPoint offset = ParsePoint3d(SettingText(Setting(), "physics.viewpoint_offset", "-0.30,0.00,0.90"));
    viewpointOffset = {offset.x, offset.y, offset.z};
    interpolateOntoGround = interpolate;
}

void RolvexIface::StartTraffic(const char* trafficModelFile, double prerollTime, const char* devicesFile) {
    traffic = std::make_unique<BTraffic>();
    // The random numbers for the choice of meshes start from the same seed as the microsimulation,
    // and both start again with each `Init`.
    traffic->GetMicrosimulation().SetRandomSeed(m_seed);
    m_random = Random(m_seed);
    const double linger = ParseSettingDouble(SettingText(Setting(), "trafficsimulation.wreck_linger_time", "20"));
    traffic->SetWreckLingerTime(std::max(linger, kLowestWreckLingerTime));
    // The traffic works on physics that this object owns, which is why `TearDown` lets the traffic
    // go first.
    traffic->SetPhysicsEngine(*physics);
    // Both maps must lose the car before its address can be used by another.
    traffic->onCarRemoved = [this](BCar& leaving) {
        m_meshByCar.erase(&leaving);
        ForgetSound(leaving);
    };
    // What the traffic finds wrong with its network and its drivers goes to the debug log.
    traffic->SetLogger([](TrafficLogLevel level, const char* text) {
        DebugLogWriteLine("Traffic%s: %s", level == TrafficLogLevel::Error ? " error" : "", text);
    });
    traffic->Init(trafficModelFile ? trafficModelFile : "");
    // Loaded before the preroll, so the traffic already meets the devices during it.
    if (devicesFile && *devicesFile)
        TrafficDeviceManager::Get().Load(devicesFile);

    // This is the real time that the preroll takes, measured for the log only; the simulated time
    // is `prerollTime`.
    const auto started = std::chrono::steady_clock::now();
    traffic->Presimulate(prerollTime);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    g_DebugLog.PrintLine("Simulate: time=%d count=%f\n", static_cast<int>(took.count()), prerollTime);
}

void RolvexIface::CreatePlayerCar(const Point3d& position, const Point3d& direction, const Point3d& modelOrigin) {
    car = std::make_unique<BCar>(VariantNamed(SettingText(Setting(), "physics.vehicle_type", "sedan")), 1.0);
    carCreated = true;
    car->SetMotorBraking(0.07, true);
    car->SetMaxSteering(maxSteering);
    // Lets the physics tell the driven car's strikes from those of other cars.
    physics->drivenCar = car.get();

    // Must come before `SetPosition`, which adds the origin to the position.
    SetOrigin(modelOrigin);
    SetPosition(position, direction);
    traffic->AddCar(*car, BTraffic::Role::Driven);
    // Set once more so that whatever joining the traffic did to the car's pose or momentum does
    // not last.
    SetPosition(position, direction);
}

void RolvexIface::SetPosition(const Point3d& position, const Point3d& direction) {
    if (!car)
        return;
    car->SetPose({ToVector(position + origin), FacingAlong(direction)});
    // Otherwise the car would carry its old motion to the new place.
    ResetForces();
}

void RolvexIface::ResetForces() {
    if (car)
        car->ClearMomentum();
}

void RolvexIface::Update() {
    const double now = Now();
    // The first call only starts the clock: its interval is 0, so it returns below.
    if (m_lastUpdate < 0)
        m_lastUpdate = now;
    const double seconds = now - m_lastUpdate;
    // `m_lastUpdate` is left alone here, so short intervals add up. With a call every 0.01 s,
    // every second call makes a step of 0.02 s.
    if (seconds < kShortestStep)
        return;
    Simulate(seconds);
    // Also moved on while nothing is running, so the time of a pause is not made up for
    // afterwards.
    m_lastUpdate = now;
}

void RolvexIface::Simulate(double seconds) {
    seconds = std::min(seconds, kLongestStep);
    if (!traffic || !IsRunning())
        return;
    traffic->Update(seconds, true);
    // Asked again because hooks called during the traffic's step may have ended the driving.
    if (IsRunning())
        TurnOnTheSpot(seconds);
}

void RolvexIface::TurnOnTheSpot(double seconds) {
    constexpr double kSlowestSquared = 4;
    // Turns the car only with a positive rate, more than half of the full throttle forwards, a
    // speed below 2 m/s and the wheels turned beyond half of their limit. A value that is not a
    // number fails its test as well.
    if (!car || !(spotTurnRate > 0) || !(lastThrottle > maxThrottle * 0.5) ||
        !(car->body.GetVelocity().Length2() < kSlowestSquared) ||
        !(std::abs(car->GetSteering()) > car->GetMaxSteering() * 0.5))
        return;

    const BOrientation axes = car->body.GetOrientation();
    // A rate of 90 over 0.1 s gives 0.1, which swings the forward axis by about 5.7 degrees; a
    // rate of 90 is thus roughly one radian per second. Positive steering turns to the right.
    const double turn = spotTurnRate / 90 * seconds * (car->GetSteering() > 0 ? 1 : -1);
    const BVector forward = axes.m_yAxis + axes.m_xAxis * turn;
    const BVector right = axes.m_xAxis - forward * turn;
    BOrientation turned{.m_yAxis = forward.Normalized(), .m_xAxis = right.Normalized()};
    // The side axis above is only approximately square to the new forward axis; this makes the
    // frame exact and keeps the forward direction.
    OrthonormalizeFrame(turned);
    car->body.SetOrientation(turned);
    car->body.PositionSubObjects();
}

void RolvexIface::ApplyControls(double newThrottle, double newBrake, double newSteering, double newMotorBraking) {
    // Kept as given, since `TurnOnTheSpot` compares it with `maxThrottle` and not with the car's
    // scaled value.
    lastThrottle = newThrottle;
    if (!car)
        return;
    car->SetThrottleScaled(newThrottle);
    car->SetBrake(newBrake);
    car->SetSteering(newSteering);
    car->SetMotorBraking(newMotorBraking, true);
}

void RolvexIface::GetCameraPose(Point3d& eye, Point3d& up, Point3d& side, Point3d& forward, Point3d& wheelPoint0,
                                Point3d& wheelPoint1) {
    // Without a car the caller's values stay as they were.
    if (!car)
        return;
    const BPose pose = car->GetPose();
    // Wheels 0 and 1 are the front pair, as in the status text.
    wheelPoint0 = ToPoint(car->GetWheelPose(0).position) - origin;
    wheelPoint1 = ToPoint(car->GetWheelPose(1).position) - origin;
    // Axes are directions, so the origin is not taken off them as it is from positions.
    up = ToPoint(pose.orientation.m_zAxis);
    side = ToPoint(pose.orientation.m_xAxis);
    forward = ToPoint(pose.orientation.m_yAxis);
    // The offset follows the car's own axes, so the eye leans and climbs with the body.
    eye = ToPoint(pose.position) - origin + side * viewpointOffset.x + forward * viewpointOffset.y +
          up * viewpointOffset.z;
}

double RolvexIface::GetSpeed() {
    // The length of the whole velocity: it is not negative in reverse and includes vertical
    // motion.
    speed = car ? car->body.GetVelocity().Length() : 0;
    return speed;
}

void RolvexIface::SetVehicleParameters(double newMaxSteering, double newSteeringSpeedAttenuation,
                                       double newSteeringLinearity, double newMaxThrottle, double newMaxBrake,
                                       double newMotorBraking, double newStoppedTurnRate) {
    PhysicsEngineInterface::SetVehicleParameters(newMaxSteering, newSteeringSpeedAttenuation, newSteeringLinearity,
                                                 newMaxThrottle, newMaxBrake, newMotorBraking, newStoppedTurnRate);
    // The other limits are applied to the driver's input in the base. A car that is created later
    // takes its steering limit from `maxSteering`.
    if (car)
        car->SetMaxSteering(newMaxSteering);
}

void RolvexIface::ToggleCameraDetached(Point3d& position, Point3d& direction, Point3d& up) {
    cameraDetached = cameraDetached ? 0 : 1;
    if (cameraDetached) {
        // On the first switch nothing is stored, so the free camera starts from the pose that the
        // caller passed in.
        if (!IsZero(freeCameraPosition)) {
            position = freeCameraPosition;
            direction = freeCameraDirection;
            up = freeCameraUp;
        }
        return;
    }
    // On the way back to the car the free camera's pose is kept for the next switch.
    freeCameraPosition = position;
    freeCameraDirection = direction;
    freeCameraUp = up;
}

void RolvexIface::DropVehicleAtPointer() {
    // The camera is detached even when the pick below finds nothing.
    if (!IsCameraDetached())
        cameraDetached = 1;
    Point3d first;
    Point3d second;
    if (!hooks.pickUnderPointer || !hooks.pickUnderPointer(first, second))
        return;
    // The first picked point is where the car goes, the second only tells which way it faces.
    SetPosition(first, (second - first).Normalized());
    // Earlier input would otherwise set the car off at once from its new place.
    ApplyControls(0, 0, 0, 0.07);
    if (hooks.startDriving)
        hooks.startDriving();
}

void RolvexIface::FillMeshNames() {
    SCFile* const model = Model();
    // The names are gathered once and reused while the map has entries.
    if (!m_meshByName.empty() || !model)
        return;
    for (uint32_t index = 0; index < model->Count<SCMesh>(); ++index) {
        const SCMesh& mesh = model->At<SCMesh>(index);
        // Keys are in lower case to make lookups blind to case. Where several meshes share a name,
        // the first one stays.
        m_meshByName.try_emplace(std::string(mesh.name.Lower().View()), &mesh);
    }
}

void RolvexIface::RegisterVehicleMesh(const BCar& forCar, std::string_view meshName) {
    FillMeshNames();
    // An unknown name changes nothing, so `MeshOf` will choose for that car later.
    if (const auto found = m_meshByName.find(String(meshName).Lower().View()); found != m_meshByName.end())
        m_meshByCar[&forCar] = found->second;
}

const SCMesh* RolvexIface::MeshOf(const BCar& forCar) {
    // The entry may be null: that a car has no mesh is remembered too, which saves searching again
    // in every frame.
    if (const auto known = m_meshByCar.find(&forCar); known != m_meshByCar.end())
        return known->second;
    FillMeshNames();
    // A car without a mesh name gets one picked for its variant with the help of `m_random`. The
    // result is stored, so the car does not change its looks from frame to frame.
    const std::string name = forCar.meshName.empty() ? GetVehicleMeshName(forCar.GetBodyVariant(), Setting(), m_random)
                                                     : std::string(String(forCar.meshName).Lower().View());
    const auto found = m_meshByName.find(name);
    return m_meshByCar[&forCar] = found == m_meshByName.end() ? nullptr : found->second;
}

void RolvexIface::OnObjectRemoving(SCObject& object) {
    // The name and car maps hold pointers to the model's meshes, which must not outlast a mesh.
    if (object.GetTypeId() == SCMesh::kTypeId)
        ForgetMeshes();
}

void RolvexIface::DrawVehicles() {
    if (!physics)
        return;
    for (BCar* shown : physics->cars) {
        // The driven car is left out while the camera rides in it, since the eye is inside its
        // body.
        if (shown != car.get() || IsCameraDetached())
            DrawTrafficCar(*shown);
    }
}

void RolvexIface::DrawTrafficCar(BCar& shown) {
    Point3d camera;
    Point3d look;
    // Without a camera the vehicle is neither drawn nor measured, and its sound is not updated.
    if (!hooks.camera || !hooks.camera(camera, look))
        return;
    const BPose pose = shown.GetPose();
    const Point3d position = ToPoint(pose.position) - origin;
    // A limit of 0 or less means none. A vehicle beyond it gets no sound updates either, so its
    // sound goes stale and is swept away later.
    if (hooks.maxDrawingDistance > 0 && Distance(camera, position) > hooks.maxDrawingDistance)
        return;

    const Point3d forward = ToPoint(pose.orientation.m_yAxis);
    const double elevation = Degrees(Point3d::ElevationAngle({}, forward));
    const VehiclePlacement placement{
        .location = position - Point3d(0, 0, shown.meshHeightOffset),
        .heading = Degrees(Point3d::DirectionAngle2D({}, forward)) + 180,
        .tilt = elevation,
        .forward = forward,
        .side = ToPoint(pose.orientation.m_xAxis),
    };
    const SCMesh* const mesh = MeshOf(shown);
    if (!mesh) {
        // A vehicle without a mesh can still be heard; the underscore stands in the place of the
        // mesh's name.
        UpdateVehicleSound(shown, placement, "_");
        return;
    }
    if (hooks.drawMesh)
        hooks.drawMesh(*mesh, placement, interpolateOntoGround);
    MeasureVehicle(shown, position, forward);
    UpdateVehicleSound(shown, placement, mesh->name.View());
}

void RolvexIface::MeasureVehicle(const BCar& shown, const Point3d& position, const Point3d& forward) {
    constexpr double kLaneHalfWidth = 1.8;
    constexpr double kLaneLength = 100;
    constexpr double kSameLevel = 2;
    constexpr double kHeadlightReach = 50;
    constexpr double kHeadlightAhead = 1.4;

    Point3d camera;
    Point3d look;
    if (!hooks.camera || !hooks.camera(camera, look))
        return;
    // One bounding radius is taken off for this vehicle and the same again for the camera's side:
    // 20 m between positions and a radius of 2.5 m leave 15 m. Close by, the result can be
    // negative.
    const double distance = Distance(camera, position) - 2 * shown.GetBoundingRadius();
    const bool ahead = DotProduct(position - camera, look) > 0;
    bool inLane = false;
    if (ahead) {
        const Line view(camera, camera + look * kLaneLength);
        double t = 0;
        // Measured in plan against a line of 100 m along the view, so height plays no part until
        // the test below.
        inLane = view.DistanceToSegment2D(position, nullptr, &t) < kLaneHalfWidth;
        // With a unit `look`, a `t` of 0.3 is the point 30 m ahead; the clamp keeps the point on
        // the line.
        const Point3d nearest = camera + look * (kLaneLength * std::clamp(t, 0.0, 1.0));
        SCFile* const model = Model();
        const double ground = model ? model->InterpolateZ(nearest) : position.z;
        // Keeps out vehicles on a bridge above or a road below, which lie in the lane when seen in
        // plan. Without a model the first test passes, because the ground is then taken to be at
        // the vehicle's own height.
        if (std::abs(ground - position.z) > kSameLevel || std::abs(camera.z - position.z) > kSameLevel)
            inLane = false;
    }
    if (hooks.recordVehicleDistance)
        hooks.recordVehicleDistance(distance, ahead && inLane);
    // Within 50 m a vehicle behind the camera counts too, as its headlights can shine into the
    // view; farther away only those in front do.
    if (hooks.addVehicleLight &&
        (Distance(camera, position) < kHeadlightReach || DotProduct(position - camera, look) > 0))
        hooks.addVehicleLight(position + forward * kHeadlightAhead, forward);
}

void RolvexIface::UpdateVehicleSound(const BCar& shown, const VehiclePlacement& placement, std::string_view meshName) {
    if (!hooks.playSoundAt)
        return;
    // Swept before the lookup, so a car that was out of sight for long can start with a new entry
    // instead of a velocity averaged over its absence.
    RemoveStaleVehicleSounds();
    const double now = Now();
    auto [entry, isNew] = m_sounds.try_emplace(&shown);
    SoundInfo& sound = entry->second;
    if (isNew) {
        sound.name = SoundNameOf(shown.GetBodyVariant());
        // Starting from the present place and time makes the first velocity 0.
        sound.lastPosition = placement.location;
        sound.lastTime = now;
    }
    if (sound.name.IsEmpty())
        return;
    // The velocity comes from the last two places: 1.5 m in 0.1 s is 15 m/s. Two calls at
    // practically the same time give 0, which avoids dividing by almost nothing.
    const Point3d velocity = std::abs(now - sound.lastTime) < kSameValue
                                 ? Point3d()
                                 : (placement.location - sound.lastPosition) / (now - sound.lastTime);
    sound.lastPosition = placement.location;
    sound.lastTime = now;
    hooks.playSoundAt(placement.location, velocity, sound.active, sound.name, meshName);
}

void RolvexIface::ForgetSound(const BCar& leaving) {
    const auto found = m_sounds.find(&leaving);
    if (found == m_sounds.end())
        return;
    // The hook hears only of active sounds, but the entry goes in either case, since its key is
    // the address of a car that is leaving.
    if (found->second.active && hooks.removeSound)
        hooks.removeSound(found->second.name);
    m_sounds.erase(found);
}

void RolvexIface::RemoveStaleVehicleSounds() {
    constexpr double kStale = 3;
    const double now = Now();
    // With at most one sweep in 3 s, a sound ends between 3 and about 6 s after its car was last
    // updated, provided that other vehicles keep calling for sweeps.
    if (now - m_lastSoundSweep < kStale)
        return;
    m_lastSoundSweep = now;
    std::erase_if(m_sounds, [&](const auto& entry) {
        const SoundInfo& sound = entry.second;
        // Inactive entries have no sound to stop and stay until their car is forgotten.
        if (!sound.active || now - sound.lastTime <= kStale)
            return false;
        if (hooks.removeSound)
            hooks.removeSound(sound.name);
        return true;
    });
}

bool RolvexIface::IsSkidding() const {
    // One sliding wheel is enough, and the sign of `skid` does not matter.
    return car &&
           std::ranges::any_of(car->wheels, [](const BWheel& wheel) { return std::abs(wheel.skid) >= kSkidding; });
}

String RolvexIface::GetStatusText() {
    String text;
    text.Format(" %.0f km/h, friction=%.3f, mat=\"%s\", cars in traffic: %i, cars in physics: %i \n",
                GetSpeed() * kKilometresPerHour, physics ? physics->currentFriction : 0.0,
                physics ? physics->currentMaterialName.CStr() : "", traffic ? int(traffic->Cars().size()) : 0,
                physics ? int(physics->cars.size()) : 0);
    if (!car)
        return text;
    // A sliding wheel shows as #, one that grips as a dot.
    const auto mark = [this](size_t wheel) { return std::abs(car->wheels[wheel].skid) >= kSkidding ? "#" : "."; };
    text.AppendFormat("Front: %s %s\n", mark(0), mark(1));
    text.AppendFormat("Rear:  %s %s\n", mark(2), mark(3));
    if (!physics || physics->queries.calls == 0)
        return text;
    const GroundQueryCount& queries = physics->queries;
    if (m_firstQueryCount < 0)
        m_firstQueryCount = Now();
    const double seconds = Now() - m_firstQueryCount;
    const uint32_t frames = hooks.frameCount ? hooks.frameCount() : 0;
    // Guards the divisions by frames and seconds; the calls were tested above. Whole-number
    // division drops the fraction, so 150 calls in 100 frames show as 1.
    if (frames != 0 && seconds > 0)
        text.AppendFormat("ptcalls: %4i call/s:%4i pt/call: %4i\n", int(queries.calls / frames),
                          int(queries.calls / seconds), int(queries.points / queries.calls));
    return text;
}

void RolvexIface::LoadTrafficCars(std::string_view table) {
    TrafficDeviceManager::Get().SetDeviceStates(table);
}

void RolvexIface::DumpTrafficCars() {
    if (!traffic)
        return;
    BTrafficMicrosimulationEngine& simulation = traffic->GetMicrosimulation();
    int index = 0;
    for (const BCar* listed : traffic->Cars()) {
        BVector position;
        if (const TrafficDriver* driver = simulation.DriverOf(*listed))
            position = driver->GetPosition();
        g_DebugLog.PrintLine("Car: %d pos: %d %d %d\n", index++, static_cast<int>(position.x),
                             static_cast<int>(position.y), static_cast<int>(position.z));
    }
    // `StartTraffic` gives the traffic its physics before anything else can reach it, so the
    // pointer is set whenever there is traffic.
    const BCarPhysicsEngine& engine = *traffic->GetPhysicsEngine();
    const auto physical = std::ranges::count_if(engine.cars, [](const BCar* listed) { return listed->active; });
    // Cars waiting for their takeover count as physical already, next to the active ones.
    g_DebugLog.PrintLine("Total Cars %d, Other cars %d, Physical cars %d\n", static_cast<int>(traffic->Cars().size()),
                         static_cast<int>(engine.cars.size()),
                         static_cast<int>(engine.pendingCars.size() + static_cast<size_t>(physical)));
}

BTrafficMicrosimulationEngine* GetMicrosimulation() {
    auto* const engine = dynamic_cast<RolvexIface*>(PhysicsEnginePtr::Instance().Get());
    // Null when there is no engine, when it is of another type, or before `Init` has built the
    // traffic. The pointer is good only until the next `TearDown`.
    return engine && engine->Traffic() ? &engine->Traffic()->GetMicrosimulation() : nullptr;
}

} // namespace ZanLib
