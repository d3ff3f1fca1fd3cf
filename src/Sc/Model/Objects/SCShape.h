#pragma once

#include "Sc/Model/SCObject.h"

namespace ZanLib {

/// What the renderer keeps with a shape, such as a display list. It derives its own kinds.
struct DrawCache {
    virtual ~DrawCache() = default;
};

/// An object that generates its triangles from a few parameters: one of `kShapeTypes`.
class SCShape : public SCObject {
public:
    [[nodiscard]] uint32_t GetInfoIndex() const override { return infoIndex; }
    void DropCaches() override { drawCache.reset(); }

    uint32_t infoIndex = 0;
    std::unique_ptr<DrawCache> drawCache;

protected:
    /// The material of a shape that has not been given one.
    static constexpr int32_t kInitialMaterial = 7;
};

} // namespace ZanLib
