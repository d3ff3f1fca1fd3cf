#pragma once

#include "Sc/Model/Objects/SCShape.h"

namespace ZanLib {

namespace BoardFlag {
enum : uint32_t {
    Placed = 0x1,       ///< Its z is final, and no longer a height above the ground.
    Crossed = 0x2,      ///< Turns to the viewer; where nothing can turn, it is two boards at right angles.
    TwoSided = 0x4,     ///< The back has a material of its own.
    RandomHeight = 0x8, ///< Until placed, z is that of the top and `height` the fraction by which it may vary.
    KeepOrientation = 0x10,
    Pitched = 0x20,
    TiltsToViewer = 0x40,
    FollowSlope = 0x80,
    NotSaved = 1u << 31,
};
}

/// A textured rectangle that stands on a point: a sign, a tree, a person.
class SCTexBoard final : public SCShape {
public:
    static constexpr int kTypeId = TypeId::TexBoard;

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }
    [[nodiscard]] int32_t GetMaterialIndex() const override { return material; }
    uint32_t Draw(SCFile& model, ObjectRenderer& renderer) override;
    void DrawOnTop(ObjectRenderer& renderer) override;
    uint32_t WriteVrml(SCFile& model, VrmlWriter& writer, uint32_t index) override;

    /// The quad: points at the bottom ends and then at the top ends, and two triangles. Gives 2.
    int GenerateGeometry(Surface& surface, const SCFile& model) override;
    /// The quad turned by `extraHeading` degrees more.
    int AddQuad(Surface& surface, double extraHeading) const;
    /// With `crossed` and `Crossed`, the quad and a second one at right angles.
    int AddCrossedGeometry(Surface& surface, bool crossed) const;

    [[nodiscard]] BoundingBox GetBounds(const SCFile& model, bool fullExtent) override;
    using SCShape::GetBounds;
    /// Sets the board on the ground, once; turns it to the slope or varies its height as its flags say. Gives 1.
    int InterpolateToGround(SCFile& model) override;
    int Transform(const SCFile& model, const Point3d& offset) override;
    /// Where its texture is not clear. A board that turns is tested as it faces the camera.
    bool DetectCollision(const Point3d& start, const Point3d& end, Point3d& hit, const SCFile& model, uint32_t mode,
                         Point3d* normal, int32_t* material) override;

    uint32_t flags = 0;
    int32_t material = kNoMaterial;
    int32_t backMaterial = kNoMaterial;
    Point3d position; ///< The middle of the bottom edge.
    double height = 1;
    double width = 1;
    double heading = 0; ///< Degrees about the vertical.
    double pitch = 0;   ///< Degrees, with `Pitched`.
};

} // namespace ZanLib
