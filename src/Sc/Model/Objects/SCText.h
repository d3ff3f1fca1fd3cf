#pragma once

#include "Sc/Model/Objects/SCShape.h"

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
};

} // namespace ZanLib
