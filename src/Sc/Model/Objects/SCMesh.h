#pragma once

#include "Sc/Model/Objects/Placement.h"
#include "Sc/Model/Objects/SCShape.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace ZanLib {

class MeshOctree;

namespace MeshFlag {
enum : uint32_t {
    Placed = 0x1, ///< Its height is final, and it counts as ground.
    BoxMapping = 0x4,
    PlanarMapping = 0x8,   ///< In x and y.
    InPlaneMapping = 0x10, ///< In each triangle's own plane.
    TexCoordsSupplied = 0x20,
    SphericalMapping = 0x40,
    CylindricalMapping = 0x80,
    Reference = 0x100, ///< Shows another mesh's triangles in its own pose.
    Baked = 0x200,     ///< The pose has been applied to the points.
    HasName = 0x400,
    Moving = 0x800,       ///< For animations and vehicles to move.
    BeingPlaced = 0x1000, ///< Keeps it from standing on itself.
    Tilted = 0x4000,      ///< The tilt is still to be applied.
    NotGround = 0x10000,  ///< Until it is given a placement.
};
}

/// Texture coordinates of one corner.
struct TexturePoint {
    float u = 0;
    float v = 0;
};

/// A triangle of a mesh, laid out as in the file.
struct MeshTriangle {
    /// Three times the index of each point. In a reference, the first is the index of the mesh that it shows.
    std::array<uint32_t, 3> corners{};
    int32_t material = kNoMaterial;

    [[nodiscard]] static constexpr MeshTriangle FromIndices(uint32_t p0, uint32_t p1, uint32_t p2, int32_t material) {
        return {{3 * p0, 3 * p1, 3 * p2}, material};
    }
    [[nodiscard]] constexpr uint32_t PointIndex(int corner) const { return corners[corner] / 3; }
};

/// Triangles in a frame of their own, and the pose in which they stand in the model.
class SCMesh final : public SCShape, public MeshPose {
public:
    static constexpr int kTypeId = TypeId::Mesh;

    SCMesh();
    ~SCMesh() override;

    [[nodiscard]] bool IsReference() const { return flags & MeshFlag::Reference; }

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }
    uint32_t WriteVrml(SCFile& model, VrmlWriter& writer, uint32_t index) override;
    [[nodiscard]] String GetDescription(const SCFile* model) const override;

    // Points. A reference reads those of the mesh that it shows, in its own pose. With `transform` the points are in
    // the model's frame: turned by the heading, scaled along the model's axes, then moved to the position.

    /// The mesh that a reference shows; null for a mesh that is no reference, and for a reference that names no mesh
    /// or another reference, which then has no geometry, bounds or hit.
    [[nodiscard]] const SCMesh* ReferencedMesh(const SCFile& model) const;
    /// The mesh whose points and triangles this one shows: itself, the referenced mesh, or null.
    [[nodiscard]] const SCMesh* Source(const SCFile& model) const;
    [[nodiscard]] uint32_t TriangleCount(const SCFile& model) const;

    /// False, leaving `point` alone, for an index out of range.
    bool GetPnt(Point3d& point, uint32_t index, bool transform, const SCFile& model) const;
    /// False, leaving the points alone, for an index out of range or a corner that names no point.
    bool GetTri(uint32_t triangle, Point3d& p0, Point3d& p1, Point3d& p2, bool transform, const SCFile& model) const;
    /// Of the referenced mesh for a reference.
    bool SetPnt(uint32_t index, const Point3d& point, SCFile& model);

    // Resting on the ground

    /// The three points, in the mesh's own frame, on which it rests; found on first use.
    void CalculateFulcrum(const SCFile& model);
    /// Lowers `placement` onto the ground under the fulcrum and tilts it to the ground's slope there.
    void InterpolateTilt(Placement& placement, SCFile& model);
    /// Takes a pose that animations or vehicles hand over, resting on the ground.
    void SetPlacement(Placement placement, SCFile& model);

    /// Orders the triangles, with their supplied texture indices, by ascending material.
    void SortTrianglesByMaterials();

    /// Applies heading, scale, position and tilt to the points, once, or on every call while `moving`.
    void UpdateTransformedPoints();

    // Texture coordinates and facing, in the mesh's own frame. A reference answers as the mesh it shows.

    /// The smallest rectangle round the points in plan, made on first use: four corners counter-clockwise, starting
    /// at the longest side, at the height of the mesh's foot.
    void MakeBoundingRectangle(const SCFile& model);
    /// Whether the triangle's normal points away from the middle of the mesh's box.
    [[nodiscard]] bool FacesOutward(const Point3d& p0, const Point3d& p1, const Point3d& p2, const SCFile& model);
    /// The texture coordinates of corner `corner` (0 to 2) of triangle `triangle`, whose points are `p0` to `p2`, by
    /// the mesh's mapping and the texture's size. (0, 0) for a material without texture.
    [[nodiscard]] TexturePoint GetTexCoord(uint32_t triangle, int corner, const Point3d& p0, const Point3d& p1,
                                           const Point3d& p2, double width, double height, const SCFile& model);

    // Geometry

    /// One surface triangle for each triangle, on points of its own.
    int GenerateGeometry(Surface& surface, const SCFile& model) override;
    /// In the model's frame. Bakes the pose of a mesh that is no reference.
    [[nodiscard]] BoundingBox GetBounds(const SCFile& model, bool fullExtent) override;
    using SCShape::GetBounds;
    /// The bounds moved by `offset` in place of the position, if one is given.
    [[nodiscard]] BoundingBox GetBoundsAt(const SCFile& model, const Point3d* offset);
    void DropCaches() override;

    /// Sets the mesh on the ground, once, unless it is `Placed` already. Gives 1.
    int InterpolateToGround(SCFile& model) override;
    int Transform(const SCFile& model, const Point3d& offset) override;

    bool DetectCollision(const Point3d& start, const Point3d& end, Point3d& hit, const SCFile& model, uint32_t mode,
                         Point3d* normal, int32_t* material) override;
    /// The test with the mesh moved by `offset` beyond its pose, as animations see it. `offset` may be null.
    bool DetectCollisionAt(const Point3d& start, const Point3d& end, Point3d& hit, const SCFile& model, uint32_t mode,
                           Point3d* normal, const Point3d* offset, int32_t* material);
    bool InterpolateZ(const Point3d& point, double& z, const SCFile& model, int32_t* material, Point3d* normal,
                      bool stayBelow, const Array<String>* materialPatterns) override;

    uint32_t flags = 0;
    int32_t material = kInitialMaterial; ///< For triangles without one of their own.
    std::vector<Point3d> points;
    std::vector<MeshTriangle> triangles; ///< A reference has exactly one.

    // With `TexCoordsSupplied`.
    std::vector<double> texCoords;    ///< Pairs of u and v, as many as there are points.
    std::vector<uint32_t> texIndices; ///< For each corner of each triangle, where its u lies in `texCoords`.

    String name;                  ///< With `HasName`.
    bool moving = false;          ///< Its pose is applied when it is drawn.
    int32_t lastHitTriangle = -1; ///< Set by the collision test.

private:
    /// Made on first use, with its candidate list empty. Null for a mesh without triangles or bounds.
    [[nodiscard]] MeshOctree* Octree(const SCFile& model);

    struct RectangleFrame {
        Point3d origin;
        double angle = 0; ///< Of its first side.
        Point3d size;     ///< Along its first side, across it, and the height of the mesh.
    };
    [[nodiscard]] Point3d ToRectangleFrame(const Point3d& point) const;
    [[nodiscard]] bool IsOutward(const Point3d& p0, const Point3d& p1, const Point3d& p2) const;
    [[nodiscard]] std::optional<TexturePoint> TexCoordFromArray(uint32_t triangle, int corner, double width,
                                                                double height) const;
    [[nodiscard]] TexturePoint TexCoordBox(const Point3d& point, const Point3d& p0, const Point3d& p1,
                                           const Point3d& p2, double width, double height) const;
    [[nodiscard]] TexturePoint TexCoordPlanarInPlane(const Point3d& point, const Point3d& p0, const Point3d& p1,
                                                     const Point3d& p2, double width, double height) const;
    [[nodiscard]] TexturePoint TexCoordProjected(const Point3d& point, const Point3d& p0, const Point3d& p1,
                                                 const Point3d& p2, double width, double height, const SCFile& model,
                                                 bool spherical);

    std::optional<RectangleFrame> m_rectangle;
    std::optional<std::array<Point3d, 3>> m_fulcrum;
    std::optional<BoundingBox> m_box; ///< Of the points as they stand, without the position.
    std::unique_ptr<MeshOctree> m_octree;
    /// The position that was added to the points, so that a later placement still finds the ground under it.
    std::optional<Point3d> m_bakedPosition;
    mutable bool m_reportedBadReference = false; ///< The log hears of it once.
};

} // namespace ZanLib
