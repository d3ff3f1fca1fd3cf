/*
 * Runs the vehicle engine, its driver input, its traffic and the autodrive against a clock that
 * moves only when a test advances it, which makes simulated time exact and repeatable. A test sets
 * the controls, advances the clock, calls Update and then reads back the car's body, speed or
 * contacts. The fixtures build on each other: one lays out the terrain and owns the engine, the
 * next adds lanes and the autodrive. Init comes before any driving, because it builds the car and
 * the traffic. Settings() is shared state, so a test that changes a value puts it back.
 */
#include "Config/Extensions.h"
#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "LaneFiles.h"
#include "Platform/Clock.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Physics/CarPhysicsEngine/Autodrive.h"
#include "Sc/Physics/CarPhysicsEngine/Car.h"
#include "Sc/Physics/CarPhysicsEngine/ModelPhysicsEngine.h"
#include "Sc/Physics/CarPhysicsEngine/RolvexIface.h"
#include "Sc/Physics/CarPhysicsEngine/VehicleMeshNames.h"
#include "Sc/Physics/Traffic/Traffic.h"
#include "Sc/Physics/Vectors.h"
#include "Support/TempFolder.h"
#include "Zan/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace ZanLib {
namespace {

/// The driver's input alone, with a speed that the test sets.
struct InputOnly final : PhysicsEngineInterface {
    // Apart from ApplyControls, the overrides do nothing or return an empty value, so what the
    // tests read back is the work of the base class: its throttle, brake and steering and the
    // curve it applies to them.
    explicit InputOnly(const Clock& clock) : PhysicsEngineInterface(&clock) {}

    String GetName() const override { return String(); }
    void Init(const Point3d&, const Point3d&, const Point3d&, const char*, double, bool, const char*) override {}
    void SetPosition(const Point3d&, const Point3d&) override {}
    void ResetForces() override {}
    void Update() override {}
    void Simulate(double) override {}
    void SetStoppedTurnRate(double) override {}
    // Keeps the controls that ApplyDriverInput last handed on: x is the throttle, y the brake and
    // z the steering. The fourth value is dropped.
    void ApplyControls(double t, double b, double s, double) override { applied = {t, b, s}; }
    void SetViewpointOffset(const Point3d&) override {}
    bool IsCameraDetached() const override { return false; }
    void ToggleCameraDetached(Point3d&, Point3d&, Point3d&) override {}
    void DropVehicleAtPointer() override {}
    void GetCameraPose(Point3d&, Point3d&, Point3d&, Point3d&, Point3d&, Point3d&) override {}
    void DrawVehicles() override {}

    Point3d applied;
};

TEST(VehicleEngine, ControlsDecayUnlessHeldAndStayWithinTheirLimits) {
    ManualClock clock;
    InputOnly input(clock);
    input.SetThrottle(0.8);
    input.DecayControls();
    EXPECT_EQ(input.throttle, 0.8) << "the first decay has no time to work with";

    // The loss grows with the time since the previous decay: 0.05 s takes a quarter off, 0.8 *
    // 0.75 = 0.6. At that rate the full second that follows would take off more than there is, so
    // the limit applies and 0.6 is halved to 0.3.
    clock.Advance(0.05);
    input.DecayControls();
    EXPECT_DOUBLE_EQ(input.throttle, 0.6);
    clock.Advance(1);
    input.DecayControls();
    EXPECT_DOUBLE_EQ(input.throttle, 0.3) << "never more than half";

    input.SetAcceleratorHeld(true);
    clock.Advance(1);
    input.DecayControls();
    EXPECT_DOUBLE_EQ(input.throttle, 0.3);

    input.AddThrottle(-10);
    EXPECT_EQ(input.throttle, -1) << "reverse";
    // A brake command also ends a reverse throttle: -1 becomes 0, although the brake itself was
    // asked to go down and stays at its lower limit of 0.
    input.AddBrake(-3);
    EXPECT_EQ(input.throttle, 0);
    EXPECT_EQ(input.brake, 0);
    input.AddBrake(5);
    EXPECT_EQ(input.brake, 1);

    // A held key builds the angle up with time, 0.5 s giving 2. Once the key is released the
    // steering decays like the pedals, and 0.1 s is long enough to halve it to 1.
    input.SetSteeringKey(1);
    clock.Advance(0.5);
    input.DecayControls();
    EXPECT_DOUBLE_EQ(input.steering, 2);
    input.SetSteeringKey(0);
    clock.Advance(0.1);
    input.DecayControls();
    EXPECT_DOUBLE_EQ(input.steering, 1);
    // The brake stood at 1 and went through both decays: 0.5 s halves it to 0.5, and 0.1 s halves
    // that to 0.25. Holding the accelerator protects the throttle but not the brake.
    EXPECT_DOUBLE_EQ(input.brake, 0.25);
}

TEST(VehicleEngine, TheSteeringCurveBendsOnlyJoystickSteering) {
    ManualClock clock;
    InputOnly input(clock);
    input.steeringLinearity = 2;
    input.SetSteering(15.15, false);
    input.ApplyDriverInput();
    EXPECT_DOUBLE_EQ(input.applied.z, 15.15);

    // The curve raises the share of the full angle to the power of the linearity: 15.15 is half of
    // 30.3, half squared is 0.25, and 0.25 * 30.3 = 7.575. The sign of the input is kept, which a
    // plain square would lose.
    input.joystickEnabled = true;
    input.SetSteering(15.15, false);
    input.ApplyDriverInput();
    EXPECT_DOUBLE_EQ(input.applied.z, 7.575);
    EXPECT_DOUBLE_EQ(input.ApplySteeringCurve(-15.15), -7.575);

    // 100 / 3.6 is 100 km/h in m/s. At that speed an attenuation of 1 halves the angle, on top of
    // what the curve has already taken off.
    input.steeringSpeedAttenuation = 1;
    input.speed = 100 / 3.6;
    EXPECT_DOUBLE_EQ(input.ApplySteeringCurve(15.15), 7.575 / 2);

    // The joystick, the linearity and the attenuation are all still set here, yet 20 comes back as
    // 20. The direct flag therefore switches off both the curve and the attenuation and leaves
    // just the limit of 30.3.
    input.SetSteering(50, true);
    EXPECT_EQ(input.appliedSteering, 30.3) << "direct steering takes effect at once, within the limit";
    EXPECT_EQ(input.ApplySteeringCurve(20), 20);
}

TEST(VehicleEngine, TheSettingsGiveTheVehicleParametersWithTheirDefaults) {
    ZanSCConfiguration& settings = Settings();
    // Four of these values are unusable and give way to a default: the turn angle of 0, the
    // negative attenuation, the empty motor braking and the tiny linearity. The braking of 0.5 and
    // the acceleration of 2 are usable and must come through unchanged.
    const std::vector<std::pair<const char*, const char*>> values = {
        {"physics.max_turnangle", "0"},    {"physics.turnangle_speedattenuation", "-2"},
        {"physics.max_braking", "0.5"},    {"physics.motor_braking", ""},
        {"physics.max_acceleration", "2"}, {"physics.turnangle_linearity", "0.00001"},
    };
    std::vector<std::string> saved;
    for (const auto& [path, value] : values) {
        saved.emplace_back(settings.GetText(path));
        settings.SetValue(path, value);
    }
    ManualClock clock;
    InputOnly input(clock);
    ApplyVehicleSettings(settings, input);
    // These are EXPECT and not ASSERT checks, because an ASSERT leaves the function at the first
    // mismatch and would skip the loop below that restores the shared settings.
    EXPECT_EQ(input.maxSteering, 30.3);
    EXPECT_EQ(input.steeringSpeedAttenuation, 0);
    EXPECT_EQ(input.maxBrake, 0.5);
    EXPECT_EQ(input.motorBraking, 0.07);
    EXPECT_EQ(input.maxThrottle, 2);
    EXPECT_EQ(input.steeringLinearity, 1);
    EXPECT_EQ(input.stoppedTurnRate, 0);
    for (size_t index = 0; index < values.size(); ++index)
        settings.SetValue(values[index].first, saved[index]);
}

TEST(VehicleEngine, OnlyItsExactNameMakesTheEngine) {
    PhysicsEnginePtr holder;
    PhysicsEnginePtr::Create(holder, String("TUMB/Rolvex"));
    ASSERT_NE(holder.Get(), nullptr);
    EXPECT_EQ(holder.Get()->GetName(), "TUMB/Rolvex");
    // The names differ from the right one by case, by a trailing space or by being empty. The
    // holder still has the engine from the first call when the loop starts, so a failed Create
    // must also empty it.
    for (const char* other : {"tumb/rolvex", "TUMB/Rolvex ", ""}) {
        PhysicsEnginePtr::Create(holder, String(other));
        EXPECT_EQ(holder.Get(), nullptr) << other;
    }
}

/// The vehicle engine on a square of terrain, 100 m each way from the origin, of a material with friction 0.8.
struct Driving : testing::Test {
    Driving() {
        model.Add<SCMaterial>().name = "Asphalt";
        model.At<SCMaterial>(0).physicsFriction = 0.8;
        // The four corners get consecutive indices counted from first, and the two triangles share
        // the diagonal from first to first + 2. Their last argument, 0, is the index of the
        // material added above.
        const uint32_t first = model.AddPoint({-100, -100, 0});
        model.AddPoint({100, -100, 0});
        model.AddPoint({100, 100, 0});
        model.AddPoint({-100, 100, 0});
        model.Add<SCTriangle>(first, first + 1, first + 2, 0);
        model.Add<SCTriangle>(first, first + 2, first + 3, 0);
        // The bounds reach down to z = -5 although the terrain lies at 0. That lower bound is the
        // floor that catches a car once it has left the terrain.
        model.SetBounds({-100, 100, -100, 100, -5, 0});
        engine.SetModel(&model);
        engine.SetSettings(&settings);
    }

    // Passes no lane file, so the driven car is the only one in the traffic. The default start is
    // 1 m above the terrain, which means the car first has to drop and settle.
    void Start(const Point3d& at = {0, 0, 1}, const Point3d& facing = {0, 1, 0}) {
        engine.Init(at, facing, {}, nullptr, 0, false, nullptr);
    }

    /// Frames of 1/60 s.
    void Drive(double seconds, double throttle, double brake = 0) {
        // The clock has to move before Update, which steps by the time that has passed. A frame of
        // 16.7 ms is just long enough for Update to take a step, whereas shorter frames would be
        // saved up over several calls.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            engine.ApplyControls(throttle, brake, 0, 0.07);
            clock.Advance(1.0 / 60);
            engine.Update();
        }
    }

    ZanSCConfiguration& settings = Settings();
    SCFile model;
    ManualClock clock;
    // Declared after the model and the clock because it points to both. Members are destroyed in
    // reverse order, so the engine goes first and never outlives what it refers to.
    RolvexIface engine{&clock};
};

TEST_F(Driving, BeforeItsFirstInitTheEngineDoesNothing) {
    // The fixture has set the model and the settings, but there is no car and no traffic yet, so
    // these calls have to return without reaching for either.
    engine.Simulate(1);
    engine.Update();
    engine.DrawVehicles();
    engine.DumpTrafficCars();
    EXPECT_EQ(engine.GetSpeed(), 0);
    EXPECT_EQ(engine.Traffic(), nullptr);
    EXPECT_EQ(GetMicrosimulation(), nullptr);
}

TEST_F(Driving, EveryInitBuildsAFreshCar) {
    // If Init added to the previous state instead of replacing it, three rounds would leave three
    // cars in the counts below. The driven car is itself listed in the traffic, which explains the
    // one car there.
    for (int time = 0; time < 3; ++time)
        Start();
    const BCar& car = *engine.DrivenCar();
    EXPECT_EQ(car.wheels.size(), 4u);
    EXPECT_EQ(car.corners.size(), 12u);
    EXPECT_NEAR(car.body.GetMass(), 1600, 1e-9);
    EXPECT_NEAR(car.body.GetRoughSize(), 15, 1e-9);
    EXPECT_EQ(engine.Physics()->cars.size(), 1u);
    EXPECT_EQ(engine.Traffic()->Cars().size(), 1u);
}

TEST_F(Driving, TheTrafficReportsItsNetworkInTheDebugLog) {
    const Testing::TempFolder folder;
    const std::string lanes =
        folder.Write("lanes.gml", Testing::LaneDocument(Testing::LaneFeature("-90 5 0 0 5 0 90 5 0", {})));
    std::ostringstream log;
    g_DebugLog.stream = &log;
    const std::uint32_t mode = g_DebugLog.mode.exchange(LogMode::Stream);
    engine.Init({0, 0, 1}, {0, 1, 0}, {}, lanes.c_str(), 0, false, nullptr);
    engine.Init({0, 0, 1}, {0, 1, 0}, {}, (folder.Path() + "/missing.gml").c_str(), 0, false, nullptr);
    // The mode goes back before the stream pointer is cleared, so nothing is logged in stream mode
    // without a stream. Both must be undone here, because the engine belongs to the fixture and
    // outlives the local log.
    g_DebugLog.mode = mode;
    g_DebugLog.stream = nullptr;
    EXPECT_NE(log.str().find("Traffic: Microsimulation initialized succesfully..."), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("Traffic error: There was an error parsing the XML file"), std::string::npos);
}

TEST_F(Driving, TheVehicleTypeNamesTheBody) {
    const std::string saved(settings.GetText("physics.vehicle_type"));
    for (const auto& [type, variant] : {std::pair{"Station Wagon", BodyVariant::StationWagon},
                                        {"TRUCK", BodyVariant::Truck},
                                        {"", BodyVariant::Sedan},
                                        {"limousine", BodyVariant::Sedan}}) {
        // The type takes effect when Init builds the car, hence a new Start for each value. Upper
        // case is accepted, and an empty or unknown type gives a sedan.
        settings.SetValue("physics.vehicle_type", type);
        Start();
        EXPECT_EQ(engine.DrivenCar()->GetBodyVariant(), variant) << type;
    }
    settings.SetValue("physics.vehicle_type", saved);
}

TEST_F(Driving, TheRidingCameraSitsAtTheOffsetAndTheFreeOneIsKept) {
    Start({0, 0, 0});
    Point3d eye, up, side, forward, wheel0, wheel1;
    engine.GetCameraPose(eye, up, side, forward, wheel0, wheel1);
    // The car stands at the origin facing +y, so +x is its right side: the eye sits 0.3 m to the
    // left of the centre and 0.9 m up. The first wheel position is on the left, the second on the
    // right.
    EXPECT_NEAR(Distance(eye, {-0.3, 0, 0.9}), 0, 1e-9);
    EXPECT_NEAR(Distance(forward, {0, 1, 0}), 0, 1e-9);
    EXPECT_NEAR(Distance(side, {1, 0, 0}), 0, 1e-9);
    EXPECT_LT(wheel0.x, 0);
    EXPECT_GT(wheel1.x, 0);

    Point3d position(1, 2, 3), direction(0, 1, 0), upward(0, 0, 1);
    engine.ToggleCameraDetached(position, direction, upward);
    EXPECT_TRUE(engine.IsCameraDetached());
    EXPECT_EQ(position, Point3d(1, 2, 3)) << "no free camera was saved yet";
    // Leaving the free camera stores the pose that is passed in, here (7, 8, 9). The position is
    // then zeroed, so the value seen after the next toggle can come only from the engine.
    position = {7, 8, 9};
    engine.ToggleCameraDetached(position, direction, upward);
    EXPECT_FALSE(engine.IsCameraDetached());
    position = {};
    engine.ToggleCameraDetached(position, direction, upward);
    EXPECT_EQ(position, Point3d(7, 8, 9));
}

TEST_F(Driving, UpdateWaitsForAStepLongEnoughForTheWheels) {
    Start();
    engine.Update();
    const double start = engine.Traffic()->GetTime();
    // Seven calls of 2 ms make 14 ms, still too short for a step. The eighth brings the total to
    // 16 ms and the traffic advances by all of it, so short intervals are saved up and not lost.
    for (int call = 0; call < 7; ++call) {
        clock.Advance(0.002);
        engine.Update();
    }
    EXPECT_EQ(engine.Traffic()->GetTime(), start);
    clock.Advance(0.002);
    engine.Update();
    EXPECT_NEAR(engine.Traffic()->GetTime() - start, 0.016, 1e-12);
    // Of this full second just 0.25 s is simulated: 0.016 + 0.25 = 0.266.
    clock.Advance(1);
    engine.Update();
    EXPECT_NEAR(engine.Traffic()->GetTime() - start, 0.266, 1e-12) << "a step is at most 0.25 s";
}

TEST_F(Driving, TheCarSettlesDrivesAndStopsOnTheModel) {
    Start();
    Drive(3, 0);
    // The body's location lies above the ground by the height at which the wheels carry it. Below
    // 0.1 the car would have sunk in, and at 1 it would not have dropped from its start.
    const double rest = engine.DrivenCar()->body.GetLocation().z;
    EXPECT_LT(engine.GetSpeed(), 0.1);
    EXPECT_GT(rest, 0.1);
    EXPECT_LT(rest, 1);
    EXPECT_EQ(engine.Physics()->currentMaterialName, "Asphalt");
    EXPECT_NEAR(engine.Physics()->currentFriction, 0.8, 1e-12);

    Drive(5, 1);
    const double fast = engine.GetSpeed();
    EXPECT_GT(fast, 5);
    EXPECT_GT(engine.DrivenCar()->body.GetLocation().y, 5);
    Drive(4, 0, 1);
    EXPECT_LT(engine.GetSpeed(), 0.5);
    EXPECT_NE(engine.GetStatusText().View().find("mat=\"Asphalt\""), std::string_view::npos);
}

TEST_F(Driving, TheTyresSlideOnlyInAHardTurnAtSpeed) {
    // Starting near the southern edge leaves about 190 m of terrain ahead. The three runs below
    // continue with the same car, so each one inherits the speed and position of the one before.
    Start({0, -90, 1});
    const auto slides = [&](double seconds, double steering) {
        bool slid = false;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            engine.ApplyControls(1, 0, steering, 0.07);
            clock.Advance(1.0 / 60);
            engine.Update();
            slid = slid || engine.IsSkidding();
        }
        return slid;
    };
    EXPECT_FALSE(slides(6, 0)) << "straight ahead";
    // An ASSERT, because a car that is still slow would make both of the following steering checks
    // meaningless.
    ASSERT_GT(engine.GetSpeed(), 8);
    EXPECT_FALSE(slides(0.5, 1)) << "a gentle bend";
    EXPECT_TRUE(slides(0.5, 30)) << "full steering at " << engine.GetSpeed() << " m/s";
}

TEST_F(Driving, DrivingOffTheTerrainDoesNoHarm) {
    Start({0, 90, 1});
    Drive(3, 0);
    Drive(12, 1);
    // The car started 10 m from the edge and had 12 s of full throttle. The finite check matters
    // because contact with neither terrain nor floor must not turn the pose into NaN.
    const BVector where = engine.DrivenCar()->body.GetLocation();
    EXPECT_GT(where.y, 100) << "the car has left the terrain";
    EXPECT_TRUE(std::isfinite(where.x) && std::isfinite(where.y) && std::isfinite(where.z));
    EXPECT_GT(where.z, -5.5) << "it rests on the floor below the model";
    EXPECT_LT(where.z, 1);
}

TEST_F(Driving, ProbesFindTheGroundTheFloorOrNothing) {
    SCRolvexPhysicsEngine ground(&model);
    BCar car;
    car.SetPose({{200, 0, 1}});
    std::array<CarContact, 3> probes{
        CarContact{.point = {200, 0, -4.8}, .wheel = &car.wheels[0]},
        CarContact{.point = {200, 0, -5.2}, .wheel = &car.wheels[0]},
        CarContact{.point = {10, 10, -0.05}, .wheel = &car.wheels[0]},
    };
    // Fills in the probes in place. At x = 200 there is no terrain, so the floor at z = -5
    // decides: -4.8 is above it, and -5.2 is 0.2 m inside it. The third probe is 0.05 m below the
    // terrain.
    ground.GetContacts(car, probes);

    EXPECT_FALSE(probes[0].inContact) << "beyond the terrain's edge";
    // Grip is set even without contact. It is not in fixed proportion to the surface friction: on
    // the terrain 0.0144 / 0.8 = 0.018, on the floor 0.0054 / 0.9 = 0.006.
    EXPECT_NEAR(probes[0].grip, 0.0054, 1e-12);
    EXPECT_TRUE(probes[1].inContact);
    EXPECT_NEAR(probes[1].depth, 0.2, 1e-9);
    EXPECT_NEAR(probes[1].grip, 0.0054, 1e-12);
    EXPECT_EQ(probes[1].surfaceFriction, 0.9);
    EXPECT_TRUE(probes[2].inContact);
    EXPECT_NEAR(probes[2].depth, 0.05, 1e-9);
    EXPECT_NEAR(probes[2].grip, 0.0144, 1e-12);
    EXPECT_EQ(probes[2].surfaceFriction, 0.8);
    EXPECT_EQ(ground.currentMaterialName, "Asphalt");
    // The three probes go to the model as one batch, and the engine withdraws from the model as
    // lookup client when it is done.
    EXPECT_EQ(ground.queries.calls, 1u);
    EXPECT_EQ(ground.queries.points, 3u);
    EXPECT_EQ(model.lookupClient, nullptr);
}

TEST_F(Driving, ATrafficCarGetsAMeshOfItsKindUntilTheModelChanges) {
    Random random(7);
    // Settings without a traffic section choose from the section's default lists all the same.
    const bool extensions = ExtensionsEnabled();
    // The defaults are built while the extensions are off, which leaves the traffic section out.
    // The switch is put back at once because other code reads it too.
    SetExtensionsEnabled(false);
    const ZanSCConfiguration plain{ZanSCConfiguration::DefaultsOnly{}};
    SetExtensionsEnabled(extensions);
    ASSERT_EQ(plain.FindSectionByHeader("[TrafficSimulation]"), -1);
    for (const Config* store : {static_cast<const Config*>(&settings), static_cast<const Config*>(&plain)}) {
        std::set<std::string> names;
        for (int pick = 0; pick < 20; ++pick)
            names.insert(GetVehicleMeshName(BodyVariant::Sedan, *store, random));
        // With four equally likely names, 20 picks would give fewer than three different ones
        // about 6 times in a million, and the fixed seed makes the outcome the same on every run.
        EXPECT_GE(names.size(), 3u);
        for (const std::string& name : names)
            EXPECT_TRUE(name == "s_car_sedan_red" || name == "s_car_sedan_grey" || name == "s_car_sedan_green" ||
                        name == "s_car_sedan_black")
                << name;
    }
    const std::string saved(settings.GetText("trafficsimulation.vehicletype_bus_meshes"));
    settings.SetValue("trafficsimulation.vehicletype_bus_meshes", "");
    EXPECT_EQ(GetVehicleMeshName(BodyVariant::Bus, settings, random), "s_bus_blue");
    settings.SetValue("trafficsimulation.vehicletype_bus_meshes", saved);

    SCMesh& mesh = model.Add<SCMesh>();
    mesh.name = "S_Car_Special";
    Start();
    BCar other;
    other.meshName = "s_car_special";
    EXPECT_EQ(engine.MeshOf(other), &mesh);
    // Nothing is really cleared: the notice alone must make the engine drop its table of mesh
    // names. The rename then tells the two cases apart, since an old table would still find the
    // mesh and a new one cannot.
    ModelObserver::Notify([&](ModelObserver& observer) { observer.OnModelClearing(model); });
    mesh.name = "Renamed";
    EXPECT_EQ(engine.MeshOf(other), nullptr) << "the old table is gone";
}

TEST_F(Driving, ATrafficCarIsDrawnMeasuredLitAndHeardFromTheCamera) {
    // The car picks one of the sedan names at random, so each of them gets a mesh. The names are
    // in upper case because the lookup ignores case.
    for (const char* name : {"S_CAR_SEDAN_RED", "S_CAR_SEDAN_GREY", "S_CAR_SEDAN_GREEN", "S_CAR_SEDAN_BLACK"})
        model.Add<SCMesh>().name = name;
    Start({0, 0, 0});
    Drive(2, 0);
    Point3d position, direction, up;
    engine.ToggleCameraDetached(position, direction, up);
    const Point3d car = ToPoint(engine.DrivenCar()->body.GetLocation());

    Point3d camera;
    // The hooks hold references to locals of this test, so DrawVehicles may be called with them
    // only while the test runs.
    engine.hooks.camera = [&](Point3d& at, Point3d& look) {
        at = camera;
        look = {0, 1, 0};
        return true;
    };
    std::vector<std::string> drawn;
    std::vector<std::pair<double, bool>> distances;
    int lights = 0;
    std::vector<std::string> sounds;
    engine.hooks.drawMesh = [&](const SCMesh& mesh, const VehiclePlacement& placement, bool) {
        drawn.emplace_back(mesh.name.View());
        EXPECT_NEAR(placement.heading, 270, 1e-6) << "facing +y";
    };
    engine.hooks.recordVehicleDistance = [&](double distance, bool inLane) {
        distances.emplace_back(distance, inLane);
    };
    engine.hooks.addVehicleLight = [&](const Point3d&, const Point3d&) { ++lights; };
    engine.hooks.playSoundAt = [&](const Point3d&, const Point3d&, bool& active, String& name, std::string_view owner) {
        sounds.push_back(std::string(name.View()) + " " + std::string(owner));
        active = true;
    };

    // The camera looks along +y from 20 m behind the car, first 1.5 m to the right and then 2.5 m
    // above. The third call keeps that position but limits the drawing distance to 10 m, so it
    // adds nothing to the lists.
    camera = car + Point3d(1.5, -20, 0);
    engine.DrawVehicles();
    camera = car + Point3d(0, -20, 2.5);
    engine.DrawVehicles();
    engine.hooks.maxDrawingDistance = 10;
    engine.DrawVehicles();

    ASSERT_EQ(drawn.size(), 2u);
    ASSERT_EQ(distances.size(), 2u);
    // The camera variable now holds the second position. Subtracting (-1.5, 0, 2.5) leads back to
    // the first one, about 20.06 m from the car, and twice the bounding radius is taken off that.
    EXPECT_NEAR(distances[0].first,
                Distance(car, camera - Point3d(-1.5, 0, 2.5)) - 2 * engine.DrivenCar()->GetBoundingRadius(), 1e-9);
    EXPECT_TRUE(distances[0].second) << "1.5 m aside is in the lane";
    EXPECT_FALSE(distances[1].second) << "2.5 m below the camera is not";
    EXPECT_EQ(lights, 2);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], "Vehicle-Sedan " + drawn[0]);
}

TEST_F(Driving, TheSameClockAndSeedGiveTheSameRun) {
    const Testing::TempFolder folder;
    const std::string lanes = folder.Write(
        "lanes.gml",
        Testing::LaneDocument(Testing::LaneFeature(
            "-90 5 0 0 5 0 90 5 0", {{"Traffic_feed", "20000"}, {"Speed", "150"}, {"Car_types", "Sedan:1, Truck:1"}})));
    const auto run = [&](uint32_t seed) {
        ManualClock ownClock;
        RolvexIface own(&ownClock);
        own.SetModel(&model);
        own.SetSettings(&settings);
        // Seed, model and settings have to be in place before Init builds the car and the traffic
        // from them.
        own.SetRandomSeed(seed);
        own.Init({0, -5, 1}, {0, 1, 0}, {}, lanes.c_str(), 30, false, nullptr);
        std::vector<double> trace;
        for (int frame = 0; frame < 600; ++frame) {
            own.SetThrottle(0.5);
            own.ApplyDriverInput();
            ownClock.Advance(1.0 / 60);
            own.Update();
            for (const BCar* listed : own.Traffic()->Cars())
                trace.push_back(listed->body.GetLocation().x + listed->body.GetLocation().y);
        }
        return trace;
    };
    const std::vector<double> first = run(5);
    // 600 frames with the driven car alone would give 600 entries, so more than 1200 means more
    // than one further car on average. The runs are then compared exactly, without a tolerance,
    // because the same seed must repeat every step.
    EXPECT_GT(first.size(), 1200u) << "traffic ran beside the driven car";
    EXPECT_EQ(first, run(5));
    EXPECT_NE(first, run(6));
}

TEST(Autodrive, SteersInProportionUpToItsFullDeflection) {
    // Each row holds the desired heading, the current heading and the steering. The result is half
    // the difference with its sign reversed, limited to 30: from 0 to 30 gives -15. The difference
    // first wraps to the shorter way round, so 190 from 0 counts as -170 and gives 30.
    for (const auto& [desired, current, steering] : std::initializer_list<std::array<double, 3>>{
             {190, 0, 30}, {-90, 100, -30}, {60, 0, -30}, {100, 0, -30}, {30, 0, -15}, {-30, 0, 15}, {10, 10, 0}})
        EXPECT_DOUBLE_EQ(Autodrive::SteeringFor(desired, current), steering) << desired << " from " << current;
}

/// Two lanes, each a feed that spawns only when told to: A1 along y = 0 to the east, B2 along y = 20 to the west.
struct Autodriving : Driving {
    Autodriving() {
        const std::string lanes = folder.Write(
            "lanes.gml", Testing::LaneDocument(Testing::LaneFeature("-80 0 0 0 0 0 90 0 0", {{"Lane_id", "A1"}}) +
                                               Testing::LaneFeature("90 20 0 -80 20 0", {{"Lane_id", "B2"}})));
        engine.Init({-70, 0, 1}, {1, 0, 0}, {}, lanes.c_str(), 0, false, nullptr);
        autodrive.view.isDriveMode = [] { return true; };
        // Just notes the timer's state. The autodrive advances only when a test calls Step itself.
        autodrive.view.runTimer = [this](bool on) { timerRunning = on; };
    }

    Testing::TempFolder folder;
    Autodrive autodrive{&engine};
    bool timerRunning = false;
    BTrafficMicrosimulationEngine& Simulation() { return engine.Traffic()->GetMicrosimulation(); }
};

TEST_F(Autodriving, ReadsItsParametersAndChoosesItsLane) {
    // The fields are lane, speed in km/h and look-ahead. An empty lane selects the chain nearest
    // to the car, which stands at x = -70 on A1.
    autodrive.DriveTo(Simulation(), ",60,25");
    EXPECT_TRUE(autodrive.IsRunning());
    EXPECT_TRUE(timerRunning);
    EXPECT_DOUBLE_EQ(autodrive.TargetSpeed(), 60 / 3.6);
    EXPECT_EQ(autodrive.LookAhead(), 25);
    ASSERT_FALSE(autodrive.Path().IsEmpty());
    EXPECT_EQ(autodrive.Path().First(), Point3d(-80, 0, 0)) << "the nearest chain";

    // Gets the car moving first, so that the zero momentum below shows that stopping the autodrive
    // also halts the car.
    engine.ApplyControls(1, 0, 0, 0.07);
    Drive(0.5, 1);
    autodrive.DriveTo(Simulation(), "'b2',5");
    EXPECT_FALSE(autodrive.IsRunning()) << "a second request stops it";
    EXPECT_FALSE(timerRunning);
    EXPECT_EQ(engine.DrivenCar()->body.GetLinearMomentum().Length(), 0);

    autodrive.DriveTo(Simulation(), "'b2',5");
    // The lane is found despite the quotes and the lower case. A speed of 5 is not accepted and
    // becomes 40 km/h, and the absent look-ahead becomes 15.
    EXPECT_DOUBLE_EQ(autodrive.TargetSpeed(), 40 / 3.6);
    EXPECT_EQ(autodrive.LookAhead(), 15);
    EXPECT_EQ(autodrive.Path().First(), Point3d(90, 20, 0));
}

TEST_F(Autodriving, TheDriveCommandsToggleTheFreeLinesAndAskForParameters) {
    autodrive.RunDriveCommand("freelines");
    EXPECT_TRUE(engine.freeLinesVisible);
    autodrive.RunDriveCommand("parkcar");
    EXPECT_FALSE(autodrive.IsRunning()) << "the question for the parameters was cancelled";
    autodrive.RunDriveCommand("freelines");
    EXPECT_FALSE(engine.freeLinesVisible);
}

TEST_F(Autodriving, WaitsForTheDriveModeBeforeItStarts) {
    bool entered = false;
    autodrive.view.isDriveMode = [] { return false; };
    autodrive.view.enterDriveMode = [&] { entered = true; };
    autodrive.DriveTo(Simulation(), "A1");
    EXPECT_TRUE(entered);
    EXPECT_FALSE(autodrive.IsRunning());
}

TEST_F(Autodriving, FollowsTheLaneToItsEndAndStops) {
    Drive(2, 0);
    autodrive.DriveTo(Simulation(), "A1,30");
    double farthestAside = 0;
    // Step chooses the inputs, ApplyDriverInput passes them to the car and Update moves it, in
    // that order. The limit of 40 s ends the loop if the lane's end is never recognised; about 145
    // m at 30 km/h takes some 17 s.
    for (int frame = 0; frame < 60 * 40 && autodrive.IsRunning(); ++frame) {
        autodrive.Step();
        engine.ApplyDriverInput();
        clock.Advance(1.0 / 60);
        engine.Update();
        farthestAside = std::max(farthestAside, std::abs(engine.DrivenCar()->body.GetLocation().y));
    }
    EXPECT_FALSE(autodrive.IsRunning());
    EXPECT_GT(engine.DrivenCar()->body.GetLocation().x, 60) << "within the look-ahead of the end";
    EXPECT_LT(farthestAside, 1);
    // The autodrive ends here without halting the car, which still rolls on at more than 15 km/h.
    EXPECT_GT(engine.GetSpeed() * 3.6, 15);
}

} // namespace
} // namespace ZanLib
