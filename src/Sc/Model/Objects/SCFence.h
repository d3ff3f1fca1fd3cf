#pragma once

#include "Sc/Model/Objects/SCShape.h"

#include <vector>

namespace ZanLib {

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
    uint32_t Draw(SCFile& model, ObjectRenderer& renderer) override;
    uint32_t WriteVrml(SCFile& model, VrmlWriter& writer, uint32_t index) override;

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
};

} // namespace ZanLib
