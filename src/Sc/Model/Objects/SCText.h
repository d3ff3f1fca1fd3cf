#pragma once

#include "Sc/Model/Objects/SCShape.h"

#include <optional>

namespace ZanLib {

namespace TextFlag {
enum : uint32_t {
    Placed = 0x1, ///< Its z is final, and no longer a height above the ground.
    FacesCamera = 0x2,
    AlignCenter = 0x20,
    AlignRight = 0x40,
    AlignTop = 0x80,
    AlignMiddle = 0x100,
    AlignBottom = 0x200,
    NotSaved = 1u << 31,
};
}

/// Extruded lettering that stands in the model.
class SCText final : public SCShape {
public:
    static constexpr int kTypeId = TypeId::Text;

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }
    [[nodiscard]] int32_t GetMaterialIndex() const override { return material; }
    [[nodiscard]] String GetDescription(const SCFile*) const override { return text; }
    uint32_t Draw(SCFile& model, ObjectRenderer& renderer) override;

    /// The lettering from the glyph library, turned and moved into place. 0, adding nothing, without the library.
    int GenerateGeometry(Surface& surface, const SCFile& model) override;
    /// Within half the width of the position in plan, and from it up by the height.
    [[nodiscard]] BoundingBox GetBounds(const SCFile& model, bool fullExtent) override;
    using SCShape::GetBounds;
    void DropCaches() override;
    /// Adds the ground's height to z, once. Gives 1.
    int InterpolateToGround(SCFile& model) override;
    int Transform(const SCFile& model, const Point3d& offset) override;

    uint32_t attribs = 0; ///< Bits of `TextFlag`.
    int32_t material = 0;
    String text; ///< Line feeds separate its lines.
    String font;
    Point3d position;
    double height = 0;
    double width = 0;
    double depth = 0;
    double rotation = 0;  ///< Degrees about the vertical.
    double zrotation = 0; ///< Degrees about the x axis, applied first.

private:
    std::optional<BoundingBox> m_bounds;
};

} // namespace ZanLib
