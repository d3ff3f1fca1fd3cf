#pragma once

#include "TUMB/Base3D.h"

#include <optional>
#include <vector>

namespace ZanLib {

enum class BodyVariant { Sedan = 4, StationWagon, Van, Bus, Truck };
enum class DriveType { Front, Rear, All };

/// What sets one kind of vehicle apart. Metres and kilograms, in the car's frame: x to the right, y forward, z up.
struct CarShape {
    struct Box {
        BVector size;
        BVector position;
    };

    struct Suspension {
        double halfTrack;
        double frontY;
        double rearY;
        double mountHeight;
        double springShape;
        double damping;
        double tyreRadius;
    };

    BVector size; ///< Width, length and height.
    double mass;
    DriveType driveType;
    double dragFactor;
    double maxSpeed; ///< Metres per second, in traffic.
    double rearGripFactor;
    double driveFactor;
    double fullGripLength;
    double meshHeightOffset;
    double rotationAxisMin = -1; ///< Below 0 the body never comes to rest.

    Box plate; ///< The only box with mass, which keeps the weight low.
    Box lowerBody;
    std::optional<Box> cabin;
    std::vector<BVector> corners; ///< What is tested against the ground.
    Suspension suspension;
};

[[nodiscard]] CarShape ShapeOf(BodyVariant variant);

} // namespace ZanLib
