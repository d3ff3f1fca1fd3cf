#pragma once

#include "Sc/Model/Objects/SCShape.h"

#include <memory>
#include <vector>

namespace ZanLib {

class SCPoint;

namespace FenceFlag {
enum : uint32_t {
    FollowGround = 0x8, ///< The foot drops to the ground, and the stored heights become those of the top.
    SinkFirstPost = 0x10,
    SinkLastPost = 0x20,
    HasPointHeights = 0x40,
    Leans = 0x80,
    TexturePerSegment = 0x100,
    TextureStretched = 0x200, ///< One section over the whole fence.
    Absolute = 0x400,         ///< Never set on the ground.
};
}

/// An upright band along an open line: a wall, a noise barrier, a railing.
class SCFence final : public SCShape {
public:
    static constexpr int kTypeId = TypeId::Fence;

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }
    [[nodiscard]] int32_t GetMaterialIndex() const override { return material; }
    SCFence();
    ~SCFence() override;

    uint32_t Draw(SCFile& model, ObjectRenderer& renderer) override;
    uint32_t WriteVrml(SCFile& model, VrmlWriter& writer, uint32_t index) override;

    /// Null when the entry names no point.
    [[nodiscard]] SCPoint* GetPoint(size_t i, const SCFile& model) const;
    [[nodiscard]] PolyLine GetLine(const SCFile& model) const;
    /// 0 below two points.
    [[nodiscard]] double GetLength(const SCFile& model) const;
    [[nodiscard]] double HeightAt(size_t i) const;

    /// Appends the fence's strip, which it keeps until it changes, and gives the number of its triangles. A line that
    /// names a missing point gives nothing, and says so in the log.
    int GenerateGeometry(Surface& surface, const SCFile& model) override;
    /// The box of the strip.
    [[nodiscard]] BoundingBox GetBounds(const SCFile& model, bool fullExtent) override;
    using SCShape::GetBounds;
    void DropCaches() override;
    /// Drapes the points that ask for it, once. Gives the point count.
    int InterpolateToGround(SCFile& model) override;
    int Transform(const SCFile& model, const Point3d& offset) override;
    bool DetectCollision(const Point3d& start, const Point3d& end, Point3d& hit, const SCFile& model, uint32_t mode,
                         Point3d* normal, int32_t* material) override;
    [[nodiscard]] Containment ClassifyInArea(const PolyLine& area, const SCFile& model) override;

    uint32_t flags = 0;
    int32_t material = kInitialMaterial;
    std::vector<uint32_t> line;       ///< Point indices.
    std::vector<double> pointHeights; ///< One for each point in place of `height`, or none.

    double height = 0;
    double leanAngle = 0;        ///< Degrees, with `Leans`.
    double sectionLength = 10.5; ///< The length that one section of the texture covers.

    // Applied when the fence is set on the ground.
    double offsetDistance = 0; ///< Sideways.
    double groundOffset = 0;   ///< Upwards.

private:
    /// The strip in a surface of its own; null until it is first made.
    [[nodiscard]] const Surface* Strip(const SCFile& model);

    std::unique_ptr<Surface> m_strip;
    bool m_reportedBadLine = false; ///< The log hears of it once.
};

} // namespace ZanLib
