/*
 * Holds the dimensions and tuning of each body variant, from which `BCar` builds its boxes, wheels
 * and ground probes. Two helpers derive the boxes and corners from the overall size, one for cars
 * with a separate cabin and one for plain boxes; the truck spells out its own. Boxes and corners
 * use different origins: the boxes count height from a floor level, the corners from the mass
 * centre. As only the plate has mass, that centre is the plate's, and a change to the plate's
 * position must be carried over to the corners.
 */
#include "Sc/Physics/CarPhysicsEngine/CarShapes.h"

namespace ZanLib {
namespace {

constexpr double kPlateThickness = 0.1;
constexpr double kKilometresPerHour = 3.6;

/// Each corner on the right, preceded by its mirror image on the left.
std::vector<BVector> BothSides(std::initializer_list<BVector> rightCorners) {
    std::vector<BVector> corners;
    // The order is left, then right: a corner at x = 0.9 adds -0.9 and then 0.9.
    for (const BVector& corner : rightCorners)
        corners.insert(corners.end(), {{-corner.x, corner.y, corner.z}, corner});
    return corners;
}

/// A low body with a cabin that runs from `cabinFront` to `cabinRear`, as shares of the length.
CarShape WithCabin(CarShape shape, double floorZ, double cabinFront, double cabinRear) {
    const auto [w, l, h] = shape.size;
    // The boxes stack without a gap: the plate from -0.1 to 0, the body up to h / 2 - 0.1, the
    // cabin up to h - 0.1. For the sedan, 1.495 high, these tops are 0.6475 and 1.395.
    shape.plate = {{w, l, kPlateThickness}, {0, 0, -0.05}};
    shape.lowerBody = {{w, l, h / 2 - 0.1}, {0, 0, h / 4 - 0.05}};
    shape.cabin = {{0.9 * w, (cabinFront - cabinRear) * l, 0.5 * h},
                   {0, (cabinFront + cabinRear) / 2 * l, 0.75 * h - 0.1}};
    // The plate's centre is at -0.05, so each height here is 0.05 more than in the box frame: the
    // cabin's top at h - 0.1 becomes h - 0.05. The cabin's corners use 0.45 of the width because
    // it is 0.9 as wide as the body.
    shape.corners = BothSides({{w / 2, l / 2, floorZ},
                               {w / 2, -l / 2, floorZ},
                               {w / 2, l / 2, h / 2 - 0.05},
                               {w / 2, -l / 2, h / 2 - 0.05},
                               {0.45 * w, cabinFront * l, h - 0.05},
                               {0.45 * w, cabinRear * l, h - 0.05}});
    return shape;
}

// Leaves `cabin` unset, so `BCar` adds two boxes only. The corners run from the plate's underside,
// -0.1 + 0.05, to the top of the box, h - 0.1 + 0.05.
CarShape AsOneBox(CarShape shape) {
    const auto [w, l, h] = shape.size;
    shape.plate = {{w, l, kPlateThickness}, {0, 0, -0.05}};
    shape.lowerBody = {{w, l, h - 0.1}, {0, 0, (h - 0.1) / 2}};
    shape.corners =
        BothSides({{w / 2, l / 2, -0.05}, {w / 2, -l / 2, -0.05}, {w / 2, l / 2, h - 0.05}, {w / 2, -l / 2, h - 0.05}});
    return shape;
}

CarShape Sedan() {
    constexpr BVector kSize(1.792, 4.747, 1.495);
    return WithCabin({.size = kSize,
                      .mass = 1600,
                      .driveType = DriveType::Front,
                      .dragFactor = 7.5,
                      .maxSpeed = 200 / kKilometresPerHour,
                      .rearGripFactor = 0.95,
                      .driveFactor = 1,
                      .fullGripLength = 0.479,
                      .meshHeightOffset = 0.229,
                      .suspension = {0.51 * kSize.x, 1.489, -1.439, 0.55, 0.9, 0.09, 0.3}},
                     0.05, 0.25, -0.25);
}

// The cabin reaches from a quarter of the length ahead of the middle to the very rear, so it is
// 0.75 * 4.543 = 3.41 long.
CarShape StationWagon() {
    constexpr BVector kSize(1.768, 4.543, 1.543);
    return WithCabin({.size = kSize,
                      .mass = 1900,
                      .driveType = DriveType::Front,
                      .dragFactor = 9,
                      .maxSpeed = 180 / kKilometresPerHour,
                      .rearGripFactor = 0.95,
                      .driveFactor = 0.7,
                      .fullGripLength = 0.468,
                      .meshHeightOffset = 0.268,
                      .suspension = {0.51 * kSize.x, 1.489, -1.439, 0.5, 0.85, 0.09, 0.3}},
                     -0.05, 0.25, -0.5);
}

CarShape Van() {
    constexpr BVector kSize(1.806, 4.763, 1.765);
    return AsOneBox({.size = kSize,
                     .mass = 1900,
                     .driveType = DriveType::Front,
                     .dragFactor = 20,
                     .maxSpeed = 140 / kKilometresPerHour,
                     .rearGripFactor = 0.9,
                     .driveFactor = 0.5,
                     .fullGripLength = 0.447,
                     .meshHeightOffset = 0.376,
                     .suspension = {0.47 * kSize.x, kSize.y / 2 - 0.894, 0.996 - kSize.y / 2, 0.4, 0.73, 0.072, 0.33}});
}

// Both axles lie 2 metres in from the ends, which leaves a wheelbase of 8.399.
CarShape Bus() {
    constexpr BVector kSize(2.592, 12.399, 3.367);
    return AsOneBox({.size = kSize,
                     .mass = 15000,
                     .driveType = DriveType::Front,
                     .dragFactor = 300,
                     .maxSpeed = 130 / kKilometresPerHour,
                     .rearGripFactor = 1,
                     .driveFactor = 0.35,
                     .fullGripLength = 0.442,
                     .meshHeightOffset = 0.542,
                     .suspension = {0.47 * kSize.x, kSize.y / 2 - 2, 2 - kSize.y / 2, 0.5, 0.73, 0.072, 0.6}});
}

// The load box and the cab meet 2 metres behind the front, at y = 5.623. The plate ends 1.6 short
// of the rear, which puts its centre, and so the mass centre, at y = 0.8 and z = 0.25. The corners
// are therefore shifted by -0.8 and -0.25: the load box's top at h - 0.1 becomes h - 0.35, and the
// lower cab's at h - 0.5 becomes h - 0.75.
CarShape Truck() {
    constexpr double w = 2.552, l = 15.246, h = 3.962;
    return {
        .size = {w, l, h},
        .mass = 40000,
        .driveType = DriveType::All,
        .dragFactor = 350,
        .maxSpeed = 130 / kKilometresPerHour,
        .rearGripFactor = 1,
        .driveFactor = 0.33,
        .fullGripLength = 0.452,
        .meshHeightOffset = 1.003,
        .rotationAxisMin = 0,
        .plate = {{w, l - 1.6, kPlateThickness}, {0, 0.8, 0.25}},
        .lowerBody = {{w, l - 2, h - 0.1}, {0, -1, (h - 0.1) / 2}},
        .cabin = {{{w, 2, h - 0.5}, {0, l / 2 - 1, (h - 0.5) / 2}}},
        // The heights are worked out as the tuning was, to the last bit.
        .corners = BothSides({{w / 2, l / 2 - 0.8, 0.1 - 0.35},
                              {w / 2, -l / 2 - 0.8, 0.1 - 0.35},
                              {w / 2, l / 2 - 0.8, h - 0.4 - 0.35},
                              {w / 2, -l / 2 - 0.8, h - 0.35},
                              {w / 2, l / 2 - 2.8, h - 0.35}}),
        .suspension = {0.47 * w, l / 2 - 2, 2 - l / 2, 0.05, 0.8, 0.2, 0.6},
    };
}

} // namespace

CarShape ShapeOf(BodyVariant variant) {
    switch (variant) {
    case BodyVariant::StationWagon: return StationWagon();
    case BodyVariant::Van: return Van();
    case BodyVariant::Bus: return Bus();
    case BodyVariant::Truck: return Truck();
    // Leaves the switch for the return below, so a value outside the enumeration gets a sedan too.
    case BodyVariant::Sedan: break;
    }
    return Sedan();
}

} // namespace ZanLib
