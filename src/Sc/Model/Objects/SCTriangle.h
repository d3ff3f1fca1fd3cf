#pragma once

#include "GeomEnts/Triangle3d.h"
#include "Sc/Model/SCFile.h"

namespace ZanLib {

/// The bits of a ground triangle's `material` above the index.
namespace TriangleFlag {
enum : int32_t {
    KeepDetail = 0x10000, ///< Left out of the simplification.
    Textured = 0x40000,   ///< Textured by the coordinates of its points.
};
}

/// A triangle of the ground. Whoever adds one to a model sees to it that its three points exist.
class SCTriangle final : public SCObject {
public:
    static constexpr int kTypeId = TypeId::Triangle;

    SCTriangle() = default;
    SCTriangle(uint32_t p0, uint32_t p1, uint32_t p2, int32_t material = kNoMaterial)
        : p0(p0), p1(p1), p2(p2), material(material) {}

    [[nodiscard]] std::array<uint32_t, 3> Indices() const { return {p0, p1, p2}; }
    [[nodiscard]] Triangle3d Corners(const SCFile& model) const {
        return {model.At<SCPoint>(p0), model.At<SCPoint>(p1), model.At<SCPoint>(p2)};
    }

    /// Of unit length, and never pointing down. (0, 0, 1) for a triangle without area.
    [[nodiscard]] Point3d GetNormal(const SCFile& model) const;
    /// The same for corners already at hand.
    [[nodiscard]] static Point3d UnitNormalOf(const Triangle3d& corners);

    /// In plan, with a millimetre to spare.
    [[nodiscard]] bool ContainsPoint2D(const Point3d& point, const SCFile& model) const;

    /// The height of the plane, kept between those of the corners. An upright triangle gives its nearest corner's.
    [[nodiscard]] double HeightAt(const Point3d& point, const SCFile& model) const;

    [[nodiscard]] BoundingBox GetBoundingBox(const SCFile& model) const {
        return BoundingBox::FromPoints({model.At<SCPoint>(p0), model.At<SCPoint>(p1), model.At<SCPoint>(p2)});
    }
    [[nodiscard]] bool MeetsBox2D(const BoundingBox& box, const SCFile& model) const;
    [[nodiscard]] double Area2D(const SCFile& model) const { return Corners(model).Area2D(); }
    [[nodiscard]] double Area3D(const SCFile& model) const { return Corners(model).Area3D(); }

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }
    [[nodiscard]] int32_t GetMaterialIndex() const override { return material; }
    [[nodiscard]] uint32_t GetInfoIndex() const override { return infoIndex; }
    [[nodiscard]] String GetDescription(const SCFile* model) const override;

    using SCObject::GetBounds;
    [[nodiscard]] BoundingBox GetBounds(const SCFile& model, bool) override { return GetBoundingBox(model); }
    [[nodiscard]] bool IntersectsBox2D(const BoundingBox& box, const SCFile& model) override {
        return MeetsBox2D(box, model);
    }
    /// Only when all corners lie within the box's heights.
    [[nodiscard]] bool IntersectsBox(const BoundingBox& box, const SCFile& model) override;
    int GenerateGeometry(Surface& surface, const SCFile& model) override;
    /// Unless hidden, or naming a missing point.
    bool DetectCollision(const Point3d& start, const Point3d& end, Point3d& hit, const SCFile& model, uint32_t mode,
                         Point3d* normal, int32_t* material) override;

    uint32_t Draw(SCFile& model, ObjectRenderer& renderer) override;
    void DrawOnTop(ObjectRenderer& renderer) override;

    uint32_t p0 = 0;
    uint32_t p1 = 0;
    uint32_t p2 = 0;
    int32_t material = kNoMaterial; ///< The index, and bits of `TriangleFlag`.
    uint32_t infoIndex = 0;
};

} // namespace ZanLib
