/*
 * Draws the view's stored probe lines when the frame reaches the collision probe slot, and ignores
 * the other slots.
 */
#include "ZanSC/View/Navigation/CollisionProbeDrawing.h"

#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

namespace ZanLib {

void CollisionProbeDrawing::Draw(FrameSlot slot) {
    if (slot != FrameSlot::CollisionProbes || !m_view.debugCollisions)
        return;
    for (const ProbeLine& line : m_view.collisionProbeLines)
        GLDrawLineOnTop(line.start, line.end, line.color);
}

} // namespace ZanLib
