#pragma once

#include "Sc/Model/SCObject.h"

#include <vector>

namespace ZanLib {

/// A set of points that stand for trees. It has no geometry.
class SCForest final : public SCObject {
public:
    static constexpr int kTypeId = TypeId::Forest;

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }
    [[nodiscard]] uint32_t GetInfoIndex() const override { return infoIndex; }
    uint32_t Draw(SCFile& model, ObjectRenderer& renderer) override;

    /// Each tree point drops to the ground at or below it. Gives the point count; 0 when one names no point.
    int InterpolateToGround(SCFile& model) override;
    /// Its points move with the model's. Gives 1.
    int Transform(const SCFile& /*model*/, const Point3d& /*offset*/) override { return 1; }

    std::vector<uint32_t> points;
    uint32_t infoIndex = 0;

    // Kept for the file.
    double parameterA = 10;
    double parameterB = 300;
    int32_t material = 0;
};

} // namespace ZanLib
