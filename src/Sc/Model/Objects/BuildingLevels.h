#pragma once

#include <cstddef>

namespace ZanLib {

class SCBuilding;

/// The heights that the walls of a building start from, given the highest and lowest ground under its footprint.
/// Drawing and the collision test share them, so that a building is hit where it is drawn.
struct BuildingLevels {
    BuildingLevels(const SCBuilding& building, double maxZ, double minZ);

    /// The top of the wall at footprint entry `i`.
    [[nodiscard]] double Top(const SCBuilding& building, size_t i) const;

    double maxZ;
    double minZ;
    bool baseSet;      ///< The building stands on a plinth.
    double bottom;     ///< Of the walls, and the top of the plinth.
    double baseOffset; ///< Taken off stored heights that count from the ground's top.
    double lift;       ///< Added to stored heights that count from the ground's foot.
};

} // namespace ZanLib
