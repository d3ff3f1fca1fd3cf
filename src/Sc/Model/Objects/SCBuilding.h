#pragma once

#include "Sc/Model/Objects/SCShape.h"

#include <array>
#include <vector>

namespace ZanLib {

namespace BuildingFlag {
enum : uint32_t {
    AbsoluteTop = 0x1,     ///< The footprint's stored heights are those of the wall tops.
    RoofGiven = 0x2,       ///< The roof's stored heights are world heights.
    FacadePerWall = 0x4,   ///< The facade texture spans each wall, or each group of walls, once.
    FacadeStretched = 0x8, ///< It spans the whole building once.
    HasWallMaterials = 0x10,
    HasWallGroups = 0x20,
    Absolute = 0x40, ///< All heights are final; the building is never set on the ground.
    Placed = 0x80,   ///< It has been set on the ground.
};
}

/// Walls raised from a footprint, on an optional plinth and under a roof of triangles.
class SCBuilding final : public SCShape {
public:
    static constexpr int kTypeId = TypeId::Building;

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }
    [[nodiscard]] int32_t GetMaterialIndex() const override { return wallMaterial; }
    uint32_t Draw(SCFile& model, ObjectRenderer& renderer) override;
    uint32_t WriteVrml(SCFile& model, VrmlWriter& writer, uint32_t index) override;

    uint32_t flags = 0;
    std::vector<uint32_t> footprint;    ///< Point indices round the ring. The last may repeat the first.
    std::vector<double> pointHeights;   ///< Of the wall at each point.
    std::vector<int32_t> wallMaterials; ///< One for each point, with `HasWallMaterials`.
    std::vector<uint32_t> wallGroups;   ///< One for each point, with `HasWallGroups`. A group's walls form one facade.
    std::vector<Point3d> roofPoints;    ///< Three for each triangle.

    double height = 0;
    double baseHeight = 0.4; ///< Of the plinth, above the highest ground.
    double floorHeight = 3;
    double facadeWidth = 10.5; ///< The length of wall that one section of the texture covers.

    int32_t wallMaterial = kInitialMaterial;
    int32_t roofMaterial = 9;
    int32_t baseMaterial = 9;

    std::array<uint8_t, 12> parameters{}; ///< Kept for the file.
};

} // namespace ZanLib
