#pragma once

#include "Sc/Model/Objects/SCShape.h"

#include <array>
#include <optional>
#include <vector>

namespace ZanLib {

class BuildingGeometrySink;
class SCPoint;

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

    // Geometry. A footprint that names a missing point gives nothing, and says so in the log.

    /// Walls, plinth and roof. Gives the number of triangles appended; 0 below two footprint points.
    int GenerateGeometry(Surface& surface, const SCFile& model) override;
    /// Hands the walls, plinth and roof to `sink` in the order they are laid. False, with nothing handed, below two
    /// footprint points or when the footprint names a missing point.
    bool WalkGeometry(BuildingGeometrySink& sink, const SCFile& model);
    /// All that `GenerateGeometry` makes, kept until the building changes.
    [[nodiscard]] BoundingBox GetBounds(const SCFile& model, bool fullExtent) override;
    using SCShape::GetBounds;
    void DropCaches() override;

    /// Drapes the footprint and turns the stored heights into heights above the plinth, once. Gives the point count,
    /// or 0 when there is nothing to place.
    int InterpolateToGround(SCFile& model) override;
    /// Moves the roof in plan; the footprint moves with the model's points. Gives the point count.
    int Transform(const SCFile& model, const Point3d& offset) override;

    /// Walls from the lowest ground up to their tops, then the roof.
    bool DetectCollision(const Point3d& start, const Point3d& end, Point3d& hit, const SCFile& model, uint32_t mode,
                         Point3d* normal, int32_t* material) override;
    /// The roof's height over `point`, the nearest to its own z. The filter and the below flag do not apply.
    bool InterpolateZ(const Point3d& point, double& z, const SCFile& model, int32_t* material, Point3d* normal,
                      bool stayBelow, const Array<String>* materialPatterns) override;

    // Figures

    [[nodiscard]] String GetInfoText(const SCFile& model) const override;
    [[nodiscard]] String GetDescription(const SCFile* model) const override;
    [[nodiscard]] Containment ClassifyInArea(const PolyLine& area, const SCFile& model) override;

    /// The stored wall height at footprint entry `i`, or the building's height where none is stored.
    [[nodiscard]] double HeightAt(size_t i) const;
    /// Null when the entry names no point.
    [[nodiscard]] SCPoint* GetPoint(size_t i, const SCFile& model) const;
    [[nodiscard]] bool HasValidFootprint(const SCFile& model) const;
    [[nodiscard]] PolyLine GetFootprint(const SCFile& model) const;
    /// The highest and lowest z of the footprint; 0 and 0 without points.
    [[nodiscard]] std::pair<double, double> GetGroundRange(const SCFile& model) const;
    [[nodiscard]] Point3d GetFirstRoofPoint() const { return roofPoints.empty() ? Point3d() : roofPoints.front(); }
    /// The direction of the longest footprint edge, turned by a right angle. Radians.
    [[nodiscard]] double GetMainDirection(const SCFile& model) const;

    /// Maps a roof height to a model height. `a` and `b` are the highest and lowest ground under the footprint, `m`
    /// scales them.
    [[nodiscard]] double LevelZ(double z, double a, double b, double m) const;

    /// Roof triangle `t` at the heights where it is drawn, with `LevelZ` of the highest and lowest ground.
    [[nodiscard]] std::array<Point3d, 3> RoofTriangle(size_t t, double maxZ, double minZ) const;

    struct Heights {
        double floorHeight;
        double height;
    };
    /// The heights as the figures count them.
    [[nodiscard]] Heights GetHeights(const SCFile& model) const;
    [[nodiscard]] double GetArea(const SCFile& model) const;
    /// 0 for a floor height of 0.
    [[nodiscard]] double GetFloorage(const SCFile& model) const;
    [[nodiscard]] double GetVolume(const SCFile& model) const;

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

private:
    /// Turns stored roof heights into those that `LevelZ` expects, or makes a level roof over the footprint.
    void PlaceRoof(const SCFile& model);

    std::optional<BoundingBox> m_bounds;
    mutable bool m_reportedBadFootprint = false; ///< The log hears of it once.
};

} // namespace ZanLib
