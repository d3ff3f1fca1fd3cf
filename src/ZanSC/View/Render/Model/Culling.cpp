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
        const Point3d offset = box.Center() - position;
        if (offset.SquaredLength() > double(cutoffDistance) * cutoffDistance)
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
    if (cutoffDistance < 0 || cutoffDistance <= kLeastCutoff)
        return true;
    if (!IsActive(Activity::HeadMounted)) {
        if (standingStill && !moving && !IsActive(Activity::PathPlaying) && !(cullingBits & Culling::WhenNotMoving))
            return true;
        if (followGround == FollowGround::Off && (cullingBits & Culling::OnlyFollowGround))
            return true;
    }
    return (point - position).SquaredLength() <= double(cutoffDistance) * cutoffDistance;
}

} // namespace ZanLib
