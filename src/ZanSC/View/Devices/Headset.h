#pragma once

#include "GeomEnts/Point3d.h"

#include <array>
#include <memory>
#include <string>

namespace ZanLib {

/// Where an eye's picture lies in the shared eye texture, in pixels.
struct EyeViewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const EyeViewport&) const = default;
};

/// The wearer's head: angles in radians, yaw about the vertical, and the position in metres.
struct HeadPose {
    double yaw = 0;
    double pitch = 0;
    double roll = 0;
    Point3d position;
};

/// A column-major 4 × 4 matrix, as OpenGL takes it.
using Matrix4 = std::array<double, 16>;

/// A head-mounted display. Eye 0 is the left one. Main thread only; the calls that take the eye texture need the
/// view's OpenGL context.
class HeadsetDevice {
public:
    virtual ~HeadsetDevice() = default;

    /// Empty when the headset's display is not enabled.
    [[nodiscard]] virtual std::string ProductName() = 0;
    /// The size of an eye's picture that the headset would like, at one pixel of texture per pixel of its display.
    [[nodiscard]] virtual std::array<int, 2> EyeTextureSize(int eye) = 0;
    /// Hands the headset the eye texture and where the eyes lie in it. False when it refuses them.
    virtual bool ConfigureRendering(unsigned texture, int width, int height,
                                    const std::array<EyeViewport, 2>& eyes) = 0;
    /// The projection of an eye from 0.1 to 1000 metres, for OpenGL.
    [[nodiscard]] virtual Matrix4 EyeProjection(int eye) = 0;
    [[nodiscard]] virtual HeadPose Pose() = 0;
    virtual void BeginFrame(unsigned frameIndex) = 0;
    /// The eye texture holds the frame: the headset shows it.
    virtual void EndFrame(unsigned frameIndex) = 0;
};

/// Opens the first headset. This system has no headset interface, so it finds none.
[[nodiscard]] std::unique_ptr<HeadsetDevice> OpenSystemHeadset();

using HeadsetOpener = std::unique_ptr<HeadsetDevice> (*)();

/// The eye texture that holds both eyes side by side.
struct EyeTargets {
    int width = 0;
    int height = 0;
    std::array<EyeViewport, 2> eyes;

    [[nodiscard]] static EyeTargets From(const std::array<int, 2>& left, const std::array<int, 2>& right);
};

/// `projection` with its depth terms for the view's own near and far planes.
[[nodiscard]] Matrix4 WithDepthRange(Matrix4 projection, double nearDistance, double farDistance);

/// The rotation of the head about the camera: the pose's pitch and roll, turned to face along `look` in plan.
[[nodiscard]] Matrix4 HeadRotation(const HeadPose& pose, const Point3d& look);

} // namespace ZanLib
