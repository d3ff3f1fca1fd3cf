/*
 * Connects the shared physics engine and the autodrive to one view, so that the user can drive a
 * car through the model and watch traffic. The constructor installs hooks through which the engine
 * asks for the camera, the pointer and mesh drawing; InitSimulation then loads the traffic and
 * marks the feature as started. At each tick the driver's input goes to the engine, the car's pose
 * comes back to the camera, and the engine moves on. `m_rodeAt` remembers where the ride last put
 * the camera, which tells the car's own motion from a move made elsewhere. Positions from the
 * lanes and the corridor are in world coordinates and lose the engine's origin before they are
 * drawn.
 */
#include "ZanSC/View/Driving/VehicleDriving.h"

#include "Audio/SoundEffects.h"
#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "General/Locations.h"
#include "Platform/EventLoop.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Physics/CarPhysicsEngine/Autodrive.h"
#include "Sc/Physics/CarPhysicsEngine/RolvexIface.h"
#include "Sc/Physics/SettingText.h"
#include "Sc/Physics/Traffic/Microsimulation.h"
#include "Sc/Physics/Traffic/Traffic.h"
#include "Sc/Physics/Traffic/TrafficNetwork.h"
#include "ZanSC/View/Lighting/LightSources.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/Render/Model/MeshLists.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace ZanLib {

namespace {

/// The autodrive steps at this period while it runs.
constexpr int kAutodriveMilliseconds = 16;
/// The second pick point of a drop lies this many pixels above the pointer, to give the car its heading.
constexpr int kDropPickRise = 10;
/// A car put on a lane starts this high above it, to settle on its wheels.
constexpr double kSnapLift = 1.5;
/// The line of sight is followed this far, in these steps, to find the ground ahead of the camera.
constexpr double kGroundSearchReach = 20000;
constexpr double kGroundSearchStep = 2;

Point3d ToPoint(const BVector& vector) {
    return {vector.x, vector.y, vector.z};
}

/// Unlit lines of one colour between points of the world, which `lines` hands to the function that it is given.
template <class Lines>
void DrawWorldLines(const Point3d& origin, const Point3d& color, const Lines& lines) {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor3d(color.x, color.y, color.z);
    glBegin(GL_LINES);
    // Between glBegin and glEnd OpenGL takes little but vertices, so `lines` should do no more
    // with it than call this function. World positions lose the origin first, which gives the
    // model's coordinates.
    lines([&](const BVector& from, const BVector& to) {
        const Point3d start = ToPoint(from) - origin;
        const Point3d end = ToPoint(to) - origin;
        glVertex3d(start.x, start.y, start.z);
        glVertex3d(end.x, end.y, end.z);
    });
    glEnd();
    glPopAttrib();
}

} // namespace

// Holds the event loop's handle of the autodrive's timer. The `runTimer` hook resets it before it
// starts another, so two timers do not step the autodrive at once.
struct VehicleDriving::AutodriveTimer {
    EventLoop::Handle handle;
};

VehicleDriving::VehicleDriving(View& view) : ViewFeature(view), m_autodriveTimer(std::make_unique<AutodriveTimer>()) {
    // The engine is shared: one is made here only when the holder is empty, and an engine that is
    // already there is kept.
    PhysicsEnginePtr& holder = PhysicsEnginePtr::Instance();
    if (!holder.Get())
        PhysicsEnginePtr::Create(holder, String(PhysicsEnginePtr::kRolvex));
    InstallHooks();
}

VehicleDriving::~VehicleDriving() {
    // The hooks hold `this`, and the autodrive and the engine can outlive the feature, so both
    // sets are emptied before it goes.
    Autodrive::Instance().view = {};
    if (RolvexIface* engine = Engine())
        engine->hooks = {};
}

VehicleDriving* VehicleDriving::Of(View* view) {
    return view ? view->FindFeature<VehicleDriving>() : nullptr;
}

// Gives null without an engine and also when the engine is of another type, so callers test the
// result or run after such a test.
RolvexIface* VehicleDriving::Engine() const {
    return dynamic_cast<RolvexIface*>(PhysicsEnginePtr::Instance().Get());
}

bool VehicleDriving::IsDriving() const {
    return Engine() && m_started && !m_stopped && m_view.navigationMode == NavigationMode::SimulateCar;
}

bool VehicleDriving::IsTrafficRunning() const {
    return Engine() && m_started && !m_stopped && m_view.trafficEnabled;
}

bool VehicleDriving::RidesInCar() const {
    return IsDriving() && !Engine()->IsCameraDetached();
}

std::uint32_t VehicleDriving::Activities() const {
    std::uint32_t activities = 0;
    if (IsDriving())
        activities |= Activity::Driving;
    if (IsTrafficRunning())
        activities |= Activity::Traffic;
    return activities;
}

// Life cycle.

void VehicleDriving::OnStarted() {
    InitSimulation();
}

void VehicleDriving::InitSimulation() {
    RolvexIface* engine = Engine();
    if (!engine)
        return;
    const Config& settings = Settings();
    const std::string trafficFile = FindBesideModel(SettingText(settings, "trafficsimulation.traffic_model_file", ""));
    const std::string devicesFile =
        FindBesideModel(SettingText(settings, "trafficsimulation.traffic_devices_file", ""));
    const double preroll =
        ParseSettingDouble(SettingText(settings, "trafficsimulation.simulation_preroll_time", "120"));
    const bool onGround = settings.GetBool("trafficsimulation.interpolate_vehicles_onto_ground");
    const Point3d origin = m_view.map->header.origin;
    engine->SetModel(nullptr);
    engine->Init(m_view.position, m_view.direction, origin, trafficFile.c_str(), preroll, onGround,
                 devicesFile.empty() ? nullptr : devicesFile.c_str());
    engine->SetOrigin(origin);
    // Draw, IsDriving and the commands that drop the car or free the camera do nothing until this
    // is set, so they do not run before Init is done.
    m_started = true;
}

void VehicleDriving::ApplySettings() {
    if (RolvexIface* engine = Engine()) {
        ApplyVehicleSettings(Settings(), *engine);
        engine->joystickEnabled = m_view.enableJoystick;
    }
}

Point3d VehicleDriving::MeshBase(const SCMesh& mesh) {
    // Bases are kept by the mesh's address. OnModelClosing has to empty the table, or a mesh of
    // the next model at the same address would get an old base.
    if (const auto known = m_meshBases.find(&mesh); known != m_meshBases.end())
        return known->second;
    BoundingBox box;
    for (const Point3d& point : mesh.points)
        box.Include(point);
    // The base is the middle of the box in plan, at its lowest height: x 0 to 4, y 0 to 2 and z 1
    // to 3 give (2, 1, 1). A mesh without points gives the default point.
    const Point3d base =
        box.IsSet() ? Point3d((box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, box.minZ) : Point3d();
    return m_meshBases[&mesh] = base;
}

void VehicleDriving::OnModelClosing() {
    m_meshBases.clear();
    Autodrive::Instance().SetAutodrive(false);
}

void VehicleDriving::InstallHooks() {
    RolvexIface* engine = Engine();
    if (!engine)
        return;
    VehicleEngineHooks& hooks = engine->hooks;
    hooks.isDriving = [this] { return IsDriving(); };
    hooks.isTrafficRunning = [this] { return IsTrafficRunning(); };
    hooks.camera = [this](Point3d& position, Point3d& direction) {
        position = m_view.position;
        direction = m_view.direction.Normalized();
        return true;
    };
    hooks.frameCount = [this] { return static_cast<uint32_t>(m_view.frameCount); };
    hooks.addVehicleLight = [this](const Point3d& position, const Point3d& direction) {
        if (m_view.lights)
            m_view.lights->AddVehicleLight(position, direction);
    };
    hooks.drawMesh = [this](const SCMesh& mesh, const VehiclePlacement& placed, bool tiltToGround) {
        Placement placement;
        placement.position = placed.location;
        placement.heading = placed.heading;
        placement.tiltAngle = placed.tilt;
        placement.tiltAxis = placed.side;
        placement.tilted = true;
        // The model's meshes are drawn through their own compiled lists; drawing does not change them.
        auto& shown = const_cast<SCMesh&>(mesh);
        // The tilt comes before the shift below, which measures the base with the finished
        // placement.
        if (tiltToGround)
            shown.InterpolateTilt(placement, *m_view.map);
        // The points are turned about the mesh's own origin, so the base goes there first.
        const Point3d base = MeshBase(mesh);
        // The difference of the two placed points is the base's offset after turning and tilting.
        // Taking it off puts the base, not the mesh's own origin, at the location that the engine
        // gave.
        placement.position -= PlaceMeshPoint(base, placement) - PlaceMeshPoint({}, placement);
        BuildMeshDisplayList(m_view, shown, *m_view.map, &placement);
    };
    hooks.pickUnderPointer = [this](Point3d& first, Point3d& second) {
        if (!m_view.navigator)
            return false;
        const auto at = m_view.navigator->PointUnder(m_view.mouseX, m_view.mouseY);
        const auto above = m_view.navigator->PointUnder(m_view.mouseX, m_view.mouseY - kDropPickRise);
        // A heading needs both points, so if either is missing, neither output is written.
        if (!at || !above)
            return false;
        first = at->point;
        second = above->point;
        return true;
    };
    hooks.startDriving = [this] {
        if (m_view.navigationMode != NavigationMode::SimulateCar)
            m_view.SetNavigationMode(NavigationMode::SimulateCar);
        m_view.ArmTimer(0);
    };

    Autodrive::ViewHooks& autodrive = Autodrive::Instance().view;
    autodrive.isDriveMode = [this] { return m_view.navigationMode == NavigationMode::SimulateCar; };
    autodrive.enterDriveMode = [this] { m_view.SetNavigationMode(NavigationMode::SimulateCar); };
    autodrive.setAutodriveFlag = [](bool) {};
    autodrive.runTimer = [this](bool on) {
        m_autodriveTimer->handle.reset();
        if (on)
            m_autodriveTimer->handle = EventLoop::Current().StartTimer(
                kAutodriveMilliseconds, EventLoop::Repeat::Always, [] { Autodrive::Instance().Step(); });
    };
}

// Each tick.

void VehicleDriving::OnTick() {
    RolvexIface* engine = Engine();
    if (!engine || !(IsDriving() || IsTrafficRunning()))
        return;
    engine->hooks.maxDrawingDistance = m_view.horizonDistance;
    if (IsDriving()) {
        // A view position other than the one that RideCamera stored last means that something else
        // moved the camera, so the car is put there. The comparison can be exact because the ride
        // stores a copy of the value that it gives the view. With nothing stored, as on the first
        // ride, the car is placed too.
        if (!engine->IsCameraDetached() && !(m_rodeAt && *m_rodeAt == m_view.position))
            engine->SetPosition(GroundUnderOrAhead(m_view.position, m_view.direction), m_view.direction);
        HandDriverInput();
        RideCamera();
    }
    // RideCamera has read the pose before this step, so motion that Update works out reaches the
    // view at the next tick.
    engine->Update();
    m_view.PostRedisplay();
}

Point3d VehicleDriving::GroundUnderOrAhead(const Point3d& eye, const Point3d& direction) const {
    constexpr double kNone = std::numeric_limits<double>::max();
    const auto lifted = [](const Point3d& at, double ground) { return Point3d(at.x, at.y, ground + kSnapLift); };
    // The largest double stands for no ground at that place. Ground at 10 gives a height of 11.5
    // after the lift.
    const double under = m_view.FindNearestIntersection(eye);
    if (under != kNone)
        return lifted(eye, under);
    // Beyond the edge of the ground: along the line of sight to where it meets the ground, or, when it passes over
    // it, to the first ground under the line.
    const Point3d way = direction.Normalized();
    // A zero direction offers no line to follow, so the eye is returned as it is, without the
    // lift.
    if (way.Length() <= 0)
        return eye;
    std::optional<Point3d> firstOver;
    for (double along = kGroundSearchStep; along <= kGroundSearchReach; along += kGroundSearchStep) {
        const Point3d at = eye + way * along;
        const double ground = m_view.FindNearestIntersection(at);
        if (ground == kNone)
            continue;
        // The first sample at or below the ground ends the search, up to one step past the true
        // crossing. From height 5, falling 0.6 per unit toward ground at 0, the samples go 3.8,
        // 2.6, 1.4, 0.2, -1, and the car starts at 1.5.
        if (at.z <= ground)
            return lifted(at, ground);
        if (!firstOver)
            firstOver = lifted(at, ground);
    }
    // With no ground found within the reach, the eye is returned without the lift.
    return firstOver.value_or(eye);
}

void VehicleDriving::HandDriverInput() {
    // OnTick has checked the engine, which is why it is dereferenced untested here and in
    // RideCamera.
    RolvexIface& engine = *Engine();
    if (!m_view.navigator)
        return;
    // While the autodrive runs, it alone works the controls.
    if (!Autodrive::Instance().IsRunning()) {
        const DriverInput input = m_view.navigator->DriverInputFor(engine.GetSpeed());
        engine.SetSteering(input.steering * engine.maxSteering, false);
        // Both held flags are passed on even when they are false, so that letting go of a pedal
        // reaches the engine.
        engine.SetAcceleratorHeld(input.throttle > 0);
        engine.SetBrakeHeld(input.brake > 0);
        // The brake wins when both pedals are down. A throttle of 0.5 in reverse with a
        // maxThrottle of 2000 sends -1000.
        if (input.brake > 0)
            engine.SetBrake(input.brake * engine.maxBrake);
        else if (input.throttle > 0)
            engine.SetThrottle((input.reverse ? -input.throttle : input.throttle) * engine.maxThrottle);
    }
    engine.ApplyDriverInput();
}

void VehicleDriving::RideCamera() {
    RolvexIface& engine = *Engine();
    Point3d eye, up, side, forward, wheel0, wheel1;
    engine.GetCameraPose(eye, up, side, forward, wheel0, wheel1);
    if (engine.IsCameraDetached()) {
        // Forgetting the ride makes OnTick put the car at the camera when the two join again,
        // unless ToggleFreeCamera stores a position first.
        m_rodeAt.reset();
        return;
    }
    m_view.position = eye;
    m_rodeAt = eye;
    m_view.direction = forward;
    m_view.up = up;
    m_view.DirectionToAngles();
    m_view.cameraChanged = true;
    m_view.moving = true;
}

// Drawing.

void VehicleDriving::Draw(FrameSlot slot) {
    if (slot != FrameSlot::Vehicles)
        return;
    RolvexIface* engine = Engine();
    if (!engine || !m_started)
        return;
    if (IsTrafficRunning())
        engine->DrawVehicles();
    // The flag is set on each vehicle draw, not just when the lines are switched on, so that
    // recording also ends once they are hidden.
    if (BTrafficMicrosimulationEngine* simulation = GetMicrosimulation())
        simulation->Corridor().recordLines = engine->freeLinesVisible;
    if (engine->laneLinesVisible)
        DrawLaneLines();
    if (engine->freeLinesVisible)
        DrawFreeLines();
}

void VehicleDriving::DrawLaneLines() const {
    const BTrafficMicrosimulationEngine* simulation = GetMicrosimulation();
    if (!simulation)
        return;
    DrawWorldLines(Engine()->GetOrigin(), {1, 0, 0}, [&](const auto& line) {
        for (const TrafficLane& lane : simulation->Lanes())
            if (lane.start && lane.end)
                line(lane.start->position, lane.end->position);
    });
}

void VehicleDriving::DrawFreeLines() {
    constexpr std::uint32_t kCorridorColour = 0xff;    // red
    constexpr std::uint32_t kFootprintColour = 0x8f00; // dark green
    BTrafficMicrosimulationEngine* simulation = GetMicrosimulation();
    if (!simulation)
        return;
    const DrivenCarCorridor& corridor = simulation->Corridor();
    const Point3d origin = Engine()->GetOrigin();
    for (const BSegment& segment : corridor.RecordedLines())
        GLDrawLineOnTop(ToPoint(segment.m_start) - origin, ToPoint(segment.At(1)) - origin, kCorridorColour);
    if (!corridor.GetFootprint())
        return;

    // The driven car's outline lies on the model's surface where there is one under it.
    std::array<Point3d, 4> corners;
    std::ranges::transform(corridor.GetFootprint()->corners, corners.begin(), [&](const BVector& corner) {
        Point3d point = ToPoint(corner) - origin;
        // A corner with no surface at its place keeps its own height.
        if (const double ground = m_view.FindNearestIntersection(point); ground != std::numeric_limits<double>::max())
            point.z = ground;
        return point;
    });
    for (size_t i = 0; i < corners.size(); ++i)
        GLDrawLineOnTop(corners[i], corners[(i + 1) % corners.size()], kFootprintColour);
}

void VehicleDriving::AppendText(StatusText kind, std::string& text) const {
    RolvexIface* engine = Engine();
    if (kind != StatusText::Player || !engine || !IsDriving())
        return;
    text += engine->GetStatusText().View();
}

// Commands.

void VehicleDriving::ToggleTraffic() {
    // Only the flag changes here; IsTrafficRunning picks it up, and the timer is armed so that
    // OnTick gets to run.
    m_view.trafficEnabled = !m_view.trafficEnabled;
    m_view.ArmTimer(0);
    m_view.PostRedisplay();
}

void VehicleDriving::ToggleFreeCamera() {
    RolvexIface* engine = Engine();
    if (!engine || !m_started)
        return;
    engine->ToggleCameraDetached(m_view.position, m_view.direction, m_view.up);
    // Coming back is the ride's own move: the car stays where it is, and takes the camera at the next tick.
    if (!engine->IsCameraDetached())
        m_rodeAt = m_view.position;
    m_view.DirectionToAngles();
    m_view.UpdateCamera(true);
}

void VehicleDriving::DropCarAtPointer() {
    RolvexIface* engine = Engine();
    if (!engine || !m_started)
        return;
    engine->DropVehicleAtPointer();
    m_view.ArmTimer(0);
}

void VehicleDriving::SnapToLane() {
    RolvexIface* engine = Engine();
    const BTrafficMicrosimulationEngine* simulation = GetMicrosimulation();
    if (!engine || !simulation || !engine->DrivenCar())
        return;
    Point3d eye, up, side, forward, wheel0, wheel1;
    engine->GetCameraPose(eye, up, side, forward, wheel0, wheel1);
    // The camera pose is in the model's coordinates and the lanes are in the world's, so the
    // origin is added here and taken off again for `placed`.
    const Point3d car = eye + engine->GetOrigin();

    double nearest = std::numeric_limits<double>::max();
    Point3d at, along;
    const TrafficLane* chosen = nullptr;
    for (const TrafficLane& lane : simulation->Lanes()) {
        if (!lane.start || !lane.end)
            continue;
        const Point3d start = ToPoint(lane.start->position);
        const Point3d way = ToPoint(lane.end->position) - start;
        // Squared length in plan. Skipping zero keeps the division below defined and leaves out
        // lanes that run straight up.
        const double squared = way.x * way.x + way.y * way.y;
        if (squared <= 0)
            continue;
        // How far along the lane the point nearest to the car lies, from 0 to 1. On a lane from
        // (0, 0) to (10, 0), a car at (4, 3) gives 40 / 100 = 0.4 and the point (4, 0), with a
        // squared distance of 9; a car at x = 12 gives 1.2, held to 1.
        const double share = std::clamp(((car.x - start.x) * way.x + (car.y - start.y) * way.y) / squared, 0.0, 1.0);
        const Point3d point = start + way * share;
        const double distance = (point.x - car.x) * (point.x - car.x) + (point.y - car.y) * (point.y - car.y);
        // Squares order the lanes as distances would; the root is taken for the log alone. Of
        // equally near lanes the first one stays.
        if (distance < nearest) {
            nearest = distance;
            at = point;
            along = way.Normalized();
            chosen = &lane;
        }
    }
    if (!chosen)
        return;
    const Point3d placed = at - engine->GetOrigin();
    DebugLogWriteLine("The car was set on lane \"%s\", %.3f m away, at (%.3f, %.3f, %.3f).", chosen->id.c_str(),
                      std::sqrt(nearest), placed.x, placed.y, placed.z);
    engine->SetPosition(placed + Point3d(0, 0, kSnapLift), along);
    engine->ResetForces();
    m_view.ArmTimer(0);
}

void VehicleDriving::StopCar() {
    if (IsDriving())
        Engine()->ResetForces();
}

void VehicleDriving::ParkCar() {
    Autodrive::Instance().RunDriveCommand("parkcar");
    m_view.ArmTimer(0);
}

void VehicleDriving::ListCars() {
    if (RolvexIface* engine = Engine())
        engine->DumpTrafficCars();
}

void VehicleDriving::ToggleLaneLines() {
    if (RolvexIface* engine = Engine()) {
        engine->laneLinesVisible = !engine->laneLinesVisible;
        m_view.PostRedisplay();
    }
}

void VehicleDriving::ToggleFreeLines() {
    // Unlike the lane lines, whose flag is flipped directly, this goes through the autodrive's
    // text command.
    Autodrive::Instance().RunDriveCommand("freelines");
    m_view.PostRedisplay();
}

void VehicleDriving::Horn() {
    SoundEffects* const sound = m_view.AudibleSound();
    if (IsDriving() && sound)
        sound->PlayHorn();
}

bool VehicleDriving::TrafficOn() const {
    return m_view.trafficEnabled;
}

bool VehicleDriving::FreeCameraOn() const {
    // Without an engine the answer is false, here and in the two getters for the lines below.
    return Engine() && Engine()->IsCameraDetached();
}

bool VehicleDriving::LaneLinesOn() const {
    return Engine() && Engine()->laneLinesVisible;
}

bool VehicleDriving::FreeLinesOn() const {
    return Engine() && Engine()->freeLinesVisible;
}

} // namespace ZanLib
