#pragma once

#include "GeomEnts/Point3d.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ZanLib {

/// Hears the parts of a building in the order that `SCBuilding::WalkGeometry` lays them: the walls as one strip of
/// pairs, the plinth as another, then the roof. The generated surface and the drawing both take them from there, so
/// that what is drawn is what collision and export see.
class BuildingGeometrySink {
public:
    using TexCoord = std::array<float, 2>;

    /// Two points of a wall strip, the top first, each above the footprint point `point`. The wall runs from there to
    /// `next`. A pair whose material differs from the one before it repeats the previous position.
    struct WallPair {
        Point3d top;
        Point3d bottom;
        TexCoord topTex;
        TexCoord bottomTex;
        int32_t material;
        std::size_t point; ///< Into the ring given to `BeginWalls`.
        std::size_t next;
    };

    /// `ring` is the footprint without a repeated last point, in the order of the model.
    virtual void BeginWalls(const std::vector<Point3d>& ring) = 0;
    /// The plinth's strip follows; it takes the footprint points of the walls.
    virtual void BeginPlinth() = 0;
    virtual void AddPair(const WallPair& pair) = 0;
    /// Counter-clockwise seen from above, with a normal that points up.
    virtual void AddRoofTriangle(const std::array<Point3d, 3>& corners, const std::array<TexCoord, 3>& texCoords,
                                 const Point3d& normal, int32_t material) = 0;

protected:
    ~BuildingGeometrySink() = default;
};

} // namespace ZanLib
