#pragma once

#include "Sc/Model/Objects/Placement.h"
#include "Sc/Model/Objects/SCShape.h"

#include <array>
#include <vector>

namespace ZanLib {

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

    [[nodiscard]] bool IsReference() const { return flags & MeshFlag::Reference; }

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }
    uint32_t WriteVrml(SCFile& model, VrmlWriter& writer, uint32_t index) override;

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
};

} // namespace ZanLib
