/*
 * Defines two sections as constant data, one for driving physics and one for simulated traffic.
 * Each has its own key list and a table that points to it, so the lists can change independently.
 */
#include "Config/ZanSCConfiguration.h"

namespace ZanLib {
namespace {

// Rows are saved and shown from left to right, then downwards, so moving one changes the order in
// files and in the editor.
constexpr KeyDefinition kPhysicsKeys[] = {
    {"vehicle_type", "sedan"},      {"viewpoint_offset", "-0.30,0.00,0.90"},
    {"max_acceleration", "1.0"},    {"max_braking", "1.0"},
    {"max_turnangle", "30.3"},      {"turnangle_speedattenuation", "0.0"},
    {"turnangle_linearity", "1.0"}, {"turnangle_stopped", "0", KeyKind::Extension},
    {"motor_braking", "0.07"},
};

// The longer mesh lists are split into adjacent literals, which the language joins into one text.
// The comma at the end of the first piece must stay, or the last two mesh names would run together
// into one.
constexpr KeyDefinition kTrafficSimulationKeys[] = {
    {"traffic_enabled", "no"},
    {"traffic_model_file", ""},
    {"traffic_devices_file", ""},
    {"simulation_preroll_time", "120"},
    {"interpolate_vehicles_onto_ground", "no"},
    {"wreck_linger_time", "20"},
    {"vehicletype_sedan_meshes", "S_CAR_SEDAN_RED,S_CAR_SEDAN_GREY,S_CAR_SEDAN_GREEN,S_CAR_SEDAN_GREEN,"
                                 "S_CAR_SEDAN_BLACK"},
    {"vehicletype_stationwagon_meshes", "S_CAR_FARMER_RED,S_CAR_FARMER_GREY,S_CAR_FARMER_GREEN,S_CAR_FARMER_BLUE,"
                                        "S_CAR_FARMER_BLACK"},
    {"vehicletype_van_meshes", "S_CAR_VAN_BLUE,S_CAR_VAN_GREY"},
    {"vehicletype_bus_meshes", "S_BUS_GREEN,S_BUS_BLUE"},
    {"vehicletype_truck_meshes", "S_TRUCK_BEIGE_BLUE,S_TRUCK_BEIGE_WHITE,S_TRUCK_WHITE_GREY"},
};

} // namespace

constinit const SectionTable ZanSCConfiguration::Physics = {
    .name = "Physics",
    .displayName = "physics",
    .header = "[Physics]",
    .helpPage = "Physics.htm",
    .imageIndex = 17,
    .singleRecord = true,
    .keys = kPhysicsKeys,
};

constinit const SectionTable ZanSCConfiguration::TrafficSimulation = {
    .name = "TrafficSimulation",
    .displayName = "traffic simulation",
    .header = "[TrafficSimulation]",
    .helpPage = "Traffic_Simulation.htm",
    .imageIndex = 18,
    .singleRecord = true,
    .keys = kTrafficSimulationKeys,
};

} // namespace ZanLib
