#pragma once

#include "Sc/Model/Objects/SCShape.h"

#include <array>
#include <optional>
#include <vector>

namespace ZanLib {

class SCPoint;
struct GLEntryTable;

/// The low byte is the kind of cross-section. Of the joins, and of the normals, the lowest bit that is set counts.
namespace PipeFlag {
enum : uint32_t {
    SectionMask = 0xFF,
    RoundSection = 0,
    ContourSection = 1,
    UseLineWidth = 0x2,
    RawJoins = 1u << 22,
    AngleJoins = 1u << 23,
    CutJoins = 1u << 24,
    RoundJoins = 1u << 25,
    EndCaps = 1u << 26,
    FacetNormals = 1u << 27,
    EdgeNormals = 1u << 28,
    PathEdgeNormals = 1u << 29,
    NoEndExtensions = 1u << 30, ///< The first and last points only give the ends their direction.
    Flat = 1u << 31,            ///< Flat shading and flat texture mapping.
};
}

/// A tube along an open line. With all radii 0 it is only a line.
class SCPipe final : public SCShape {
public:
    static constexpr int kTypeId = TypeId::Pipe;

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }
    [[nodiscard]] int32_t GetMaterialIndex() const override { return material; }
    uint32_t Draw(SCFile& model, ObjectRenderer& renderer) override;
    uint32_t WriteVrml(SCFile& model, VrmlWriter& writer, uint32_t index) override;

    /// Null when the entry names no point.
    [[nodiscard]] SCPoint* GetPoint(size_t i, const SCFile& model) const;
    [[nodiscard]] PolyLine GetLine(const SCFile& model) const;
    /// 0 below two points.
    [[nodiscard]] double GetLength(const SCFile& model) const;

    /// Sends the tube to `table`: with `emit`, with texture coordinates as drawing has them. A line that names a
    /// missing point, or a section of an unknown kind, sends nothing and says so in the log. A pipe whose radii are
    /// all 0 is a line strip.
    void BuildTube(const SCFile& model, const GLEntryTable& table, bool emit) const;
    /// The box of the tube, recorded without OpenGL.
    [[nodiscard]] BoundingBox ComputeTubeBounds(const SCFile& model) const;

    /// The tube's triangles, which take the pipe's material, and its line as a polyline if it has no radius.
    int GenerateGeometry(Surface& surface, const SCFile& model) override;
    [[nodiscard]] BoundingBox GetBounds(const SCFile& model, bool fullExtent) override;
    using SCShape::GetBounds;
    void DropCaches() override;
    /// Moves the line sideways and upwards as set, and onto the ground if it follows it. Gives the point count.
    int InterpolateToGround(SCFile& model) override;
    int Transform(const SCFile& model, const Point3d& offset) override;
    /// Within the radius, at least 0.15 m, of the line.
    bool DetectCollision(const Point3d& start, const Point3d& end, Point3d& hit, const SCFile& model, uint32_t mode,
                         Point3d* normal, int32_t* material) override;
    [[nodiscard]] Containment ClassifyInArea(const PolyLine& area, const SCFile& model) override;

    uint32_t flags = 0;
    int32_t material = kInitialMaterial;
    int32_t sideCount = 6; ///< Of a round section.
    float lineWidth = 0;   ///< Pixels, with `UseLineWidth`.

    std::vector<uint32_t> line;                 ///< Point indices.
    std::vector<double> radii;                  ///< One for each point; a contour's scale in x.
    std::vector<double> secondRadii;            ///< One for each point; a contour's scale in y.
    std::vector<std::array<double, 2>> contour; ///< The x and y of a `ContourSection`.

    // Applied when the pipe is set on the ground.
    double offsetDistance = 0; ///< Sideways.
    double secondShift = 0;    ///< The value that a record carries between the two; kept, not used.
    double heightShift = 0;    ///< Upwards.
    bool followGround = false;

private:
    std::optional<BoundingBox> m_bounds;
};

} // namespace ZanLib
