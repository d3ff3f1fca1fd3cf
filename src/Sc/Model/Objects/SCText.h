#pragma once

#include "Sc/Model/Objects/SCShape.h"

#include <array>
#include <optional>
#include <vector>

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
    /// With `fullExtent`, the quick estimate: within half the width of the position in plan, and from it up by the
    /// height. Otherwise the box round the line boxes, or the estimate when no font is to be had.
    [[nodiscard]] BoundingBox GetBounds(const SCFile& model, bool fullExtent) override;
    using SCShape::GetBounds;
    void DropCaches() override;
    /// Adds the ground's height to z, once. Gives 1.
    int InterpolateToGround(SCFile& model) override;
    int Transform(const SCFile& model, const Point3d& offset) override;
    /// Against the six faces of each line's box. Passes through with `CollisionMode::NoTexts`.
    bool DetectCollision(const Point3d& start, const Point3d& end, Point3d& hit, const SCFile& model, uint32_t mode,
                         Point3d* normal, int32_t* material) override;

    /// A slab for each line, measured by `TextMeasurer` and laid out as the view draws the lines; and the box round
    /// them in the model's frame. False, with no boxes, for an empty text or when no font is to be had.
    bool BuildGeometry();

    /// Corners of the line boxes, turned by `zrotation` but not by `rotation` and not moved to the position.
    [[nodiscard]] const std::vector<Point3d>& LineBoxPoints() const { return m_boxPoints; }
    /// Four indices into `LineBoxPoints` for each face of a line box.
    [[nodiscard]] const std::vector<std::array<uint32_t, 4>>& LineBoxQuads() const { return m_boxQuads; }

    /// From one line to the next, in units of `height`.
    static constexpr double kLinePitch = 1.65;
    /// Where the first line stands by the vertical alignment, in units of `height`.
    [[nodiscard]] double FirstLineShift() const;
    /// Where a line of this relative width starts by the horizontal alignment, in units of `width`.
    [[nodiscard]] double LineShift(double lineWidth) const;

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
    [[nodiscard]] BoundingBox FastBounds() const;
    void AddLineBox(double w, double h, double y0, double dx, double dy);

    std::optional<BoundingBox> m_fastBounds;
    std::optional<BoundingBox> m_bounds;
    bool m_geometryTried = false; ///< `BuildGeometry` ran since the caches were dropped.
    std::vector<Point3d> m_boxPoints;
    std::vector<std::array<uint32_t, 4>> m_boxQuads;
};

} // namespace ZanLib
