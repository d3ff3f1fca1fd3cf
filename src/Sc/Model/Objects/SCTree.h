#pragma once

#include "Sc/Model/SCObject.h"

namespace ZanLib {

/// A single tree, as old models have them.
class SCTree final : public SCObject {
public:
    static constexpr int kTypeId = TypeId::Tree;

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }
    /// Maps the stored `material` to one of the few that trees are drawn with.
    [[nodiscard]] int32_t GetMaterialIndex() const override;
    [[nodiscard]] uint32_t GetInfoIndex() const override { return infoIndex; }
    uint32_t Draw(SCFile& model, ObjectRenderer& renderer) override;

    /// Its foot drops to the highest ground under it. Gives 1.
    int InterpolateToGround(SCFile& model) override;
    int Transform(const SCFile& model, const Point3d& offset) override;

    Point3d position; ///< Of the foot.
    double height = 0;
    int32_t material = 0;
    uint32_t infoIndex = 0;
};

} // namespace ZanLib
