#pragma once

#include "ZanSC/View/ViewFeature.h"

namespace ZanLib {

/// Draws the view's `collisionProbeLines` on top of the picture while `debugCollisions` is on.
class CollisionProbeDrawing final : public ViewFeature {
public:
    explicit CollisionProbeDrawing(View& view) : ViewFeature(view) {}

    void Draw(FrameSlot slot) override;
};

} // namespace ZanLib
