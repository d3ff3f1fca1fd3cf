/*
 * Turns a body variant into a lower-case mesh name: the variant selects a settings key and a
 * built-in name, and the caller's random source picks from the key's comma-separated list.
 */
#include "Sc/Physics/CarPhysicsEngine/VehicleMeshNames.h"

#include "Config/Config.h"
#include "Config/ZanSCConfiguration.h"
#include "Sc/Physics/SettingText.h"
#include "Zan/Random.h"

#include <algorithm>

namespace ZanLib {
namespace {

struct MeshChoice {
    const char* fallback;
    const char* key;
};

/// The list that the settings give for a kind, or the section's default where the settings have no traffic section.
std::string_view MeshList(const Config& settings, const char* key) {
    // The section's definitions are compared by bare name, so
    // `trafficsimulation.vehicletype_bus_meshes` is looked up as `vehicletype_bus_meshes`.
    const std::string_view name = std::string_view(key).substr(std::string_view(key).find('.') + 1);
    for (const KeyDefinition& definition : ZanSCConfiguration::TrafficSimulation.keys) {
        if (definition.name == name)
            return SettingText(settings, key, definition.defaultValue);
    }
    return SettingText(settings, key, "");
}

MeshChoice ChoiceFor(BodyVariant variant) {
    switch (variant) {
    case BodyVariant::StationWagon: return {"S_CAR_FARMER_BLACK", "trafficsimulation.vehicletype_stationwagon_meshes"};
    case BodyVariant::Van: return {"S_CAR_VAN_GREY", "trafficsimulation.vehicletype_van_meshes"};
    case BodyVariant::Bus: return {"S_BUS_BLUE", "trafficsimulation.vehicletype_bus_meshes"};
    case BodyVariant::Truck: return {"S_TRUCK_BEIGE_WHITE", "trafficsimulation.vehicletype_truck_meshes"};
    // A variant without a case above is drawn from the sedan list.
    default: return {"S_CAR_SEDAN_RED", "trafficsimulation.vehicletype_sedan_meshes"};
    }
}

} // namespace

std::string GetVehicleMeshName(BodyVariant variant, const Config& settings, Random& random) {
    const MeshChoice choice = ChoiceFor(variant);
    String name(choice.fallback);
    const Array<String> names = String(MeshList(settings, choice.key)).Split(",");
    if (const uint32_t count = names.Amount(); count >= 1) {
        // Scales the draw to an index: with 3 names, half of `kMax` gives 1.5 and so index 1. A
        // draw of `kMax` itself gives 3, past the end, which the `min` below turns into 2.
        const auto picked =
            static_cast<uint32_t>(static_cast<float>(random.Next()) * (static_cast<float>(count) / Random::kMax));
        name = names[std::min(picked, count - 1)];
    }
    return std::string(name.Lower().View());
}

} // namespace ZanLib
