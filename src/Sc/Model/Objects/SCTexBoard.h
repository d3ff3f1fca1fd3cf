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
