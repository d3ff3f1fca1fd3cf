#include "ZanSC/View/View.h"

// Whether a box is to be drawn: in some viewport's frustum and, while the camera moves, within a cut-off distance.

namespace ZanLib {

namespace {

/// At or below this a cut-off distance only asks the frustum.
constexpr float kLeastCutoff = 0.1f;

} // namespace

bool View::IsBoxVisible(const BoundingBox& box, float cutoffDistance) const {
    if (cutoffDistance < 0 || box.Contains(position))
        return true;
    if (cutoffDistance > kLeastCutoff) {
        if (!IsActive(Activity::HeadMounted)) {
            if (!moving && standingStill && !IsActive(Activity::PathPlaying) && !(cullingBits & Culling::WhenNotMoving))
                return IsBoxInAnyFrustum(box);
            if (followGround == FollowGround::Off && (cullingBits & Culling::OnlyFollowGround))
                return IsBoxInAnyFrustum(box);
        }
        if (!IsPointWithinCutoff(box.Center(), cutoffDistance))
            return false;
    }
    return IsBoxInAnyFrustum(box);
}

bool View::IsBoxInAnyFrustum(const BoundingBox& box) const {
    if (box.Contains(position))
        return true;
    for (const Viewport& viewport : viewports)
        if (viewport.enabled && viewport.frustum.IntersectsBox(box, true))
            return true;
    return false;
}

bool View::IsPointWithinCutoff(const Point3d& point, float cutoffDistance) const {
    return SquaredDistance(point, position) <= double(cutoffDistance) * cutoffDistance;
}

} // namespace ZanLib
