/*
 * Works out the geometry that drawing for two eyes needs: how two pictures share one texture,
 * which depth terms a projection takes and how the head turns the camera. The functions share no
 * state, so they can be called in any order. The head's rotation is put together from quaternions
 * and becomes a matrix at the end.
 */
#include "ZanSC/View/Devices/Headset.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ZanLib {

namespace {

struct Quaternion {
    double w = 1, x = 0, y = 0, z = 0;

    static Quaternion About(double ax, double ay, double az, double angle) {
        const double half = angle / 2;
        const double s = std::sin(half);
        return {std::cos(half), ax * s, ay * s, az * s};
    }

    [[nodiscard]] Quaternion operator*(const Quaternion& o) const {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }

    [[nodiscard]] Quaternion Inverse() const {
        const double norm = w * w + x * x + y * y + z * z;
        return {w / norm, -x / norm, -y / norm, -z / norm};
    }

    [[nodiscard]] Matrix4 ToMatrix() const {
        return {1 - 2 * (y * y + z * z),
                2 * (x * y + w * z),
                2 * (x * z - w * y),
                0,
                2 * (x * y - w * z),
                1 - 2 * (x * x + z * z),
                2 * (y * z + w * x),
                0,
                2 * (x * z + w * y),
                2 * (y * z - w * x),
                1 - 2 * (x * x + y * y),
                0,
                0,
                0,
                0,
                1};
    }
};

} // namespace

std::unique_ptr<HeadsetDevice> OpenSystemHeadset() {
    return nullptr;
}

EyeTargets EyeTargets::From(const std::array<int, 2>& left, const std::array<int, 2>& right) {
    EyeTargets targets;
    targets.width = left[0] + right[0];
    targets.height = std::max(left[1], right[1]);
    targets.eyes[0] = {0, 0, targets.width / 2, targets.height};
    // Both eyes get half of the summed width, and the right one starts at the rounded-up middle.
    // Widths of 1001 and 1000 add up to 2001: two pictures of 1000, the second from x = 1001.
    targets.eyes[1] = {(targets.width + 1) / 2, 0, targets.width / 2, targets.height};
    return targets;
}

Matrix4 WithDepthRange(Matrix4 projection, double nearDistance, double farDistance) {
    // The two planes must differ, or this divides by zero. Near 1 and far 3 give -2 here and -3
    // below.
    projection[10] = (nearDistance + farDistance) / (nearDistance - farDistance);
    projection[14] = 2 * nearDistance * farDistance / (nearDistance - farDistance);
    return projection;
}

Matrix4 HeadRotation(const HeadPose& pose, const Point3d& look) {
    const Quaternion pitch = Quaternion::About(1, 0, 0, pose.pitch);
    // Looking along +x gives 0 and along +y a quarter turn. The heading comes from `look`;
    // `pose.yaw` is not read.
    const Quaternion heading = Quaternion::About(0, 1, 0, std::numbers::pi / 2 - std::atan2(look.x, look.y));
    const Quaternion roll = Quaternion::About(0, 0, 1, pose.roll);
    // The scene has to turn against the head, hence the inverse.
    return ((heading * pitch) * roll).Inverse().ToMatrix();
}

} // namespace ZanLib
