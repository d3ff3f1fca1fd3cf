#pragma once

#include "GeomEnts/Point3d.h"
#include "ZanSC/View/Navigation/CameraRay.h"
#include "ZanSC/View/Navigation/Speeds.h"

#include <memory>
#include <optional>

namespace ZanLib {

struct Camera;
enum class NavigationMode : int;

/// Where a drag stands. Pixels count from the window's top left corner.
struct DragState {
    ScreenFrame screen;
    int anchorX = 0; ///< Where the button went down, or the window's centre with the alternative navigation.
    int anchorY = 0;
    int lastX = 0; ///< Where the pointer was at the previous step.
    int lastY = 0;
    int x = 0;
    int y = 0;
    /// The model point that was under the pointer when the button went down, if any.
    std::optional<Point3d> grabbed;
};

/// One way of moving the camera while a mouse button is held. Motion goes by time, so a step gets the seconds since
/// the previous one. Each gesture is plain arithmetic on the camera and runs without a window.
class Gesture {
public:
    virtual ~Gesture() = default;

    virtual void Step(Camera& camera, const DragState& drag, double seconds) = 0;

    /// The point that the camera turns about, for the pivot marker.
    [[nodiscard]] virtual std::optional<Point3d> Pivot() const { return std::nullopt; }

    /// The gesture moves the camera by the pointer's offset from the anchor, also while the pointer rests. The others
    /// follow the pointer's motion.
    [[nodiscard]] virtual bool SteersFromAnchor() const { return false; }
};

/// The offset from the anchor steers: upwards is forward at up to `mouseSpeed`, sideways turns at up to
/// `mouseRotation`. `level` keeps the motion level, as on the ground.
class SteerGesture final : public Gesture {
public:
    SteerGesture(const NavigationSpeeds& speeds, bool level) : m_speeds(speeds), m_level(level) {}
    void Step(Camera& camera, const DragState& drag, double seconds) override;
    [[nodiscard]] bool SteersFromAnchor() const override { return true; }

private:
    NavigationSpeeds m_speeds;
    bool m_level;
};

/// Looks round from where the eye stands.
class LookGesture final : public Gesture {
public:
    explicit LookGesture(const NavigationSpeeds& speeds) : m_speeds(speeds) {}
    void Step(Camera& camera, const DragState& drag, double seconds) override;

private:
    NavigationSpeeds m_speeds;
};

/// Slides the view in the screen's plane, so that the grabbed point follows the pointer.
class PanGesture final : public Gesture {
public:
    /// Without a grabbed point, the view slides as if the point lay `defaultDistance` ahead.
    PanGesture(const Camera& camera, const DragState& drag, double defaultDistance);
    void Step(Camera& camera, const DragState& drag, double seconds) override;

private:
    double m_distance;
};

/// Turns the camera about a point, which stays where it is in the picture.
class RotateGesture final : public Gesture {
public:
    RotateGesture(const NavigationSpeeds& speeds, const Point3d& pivot) : m_speeds(speeds), m_pivot(pivot) {}
    void Step(Camera& camera, const DragState& drag, double seconds) override;
    [[nodiscard]] std::optional<Point3d> Pivot() const override { return m_pivot; }

private:
    NavigationSpeeds m_speeds;
    Point3d m_pivot;
};

/// Keeps the grabbed point under the pointer, with the eye at the height where it was.
class GrabGesture final : public Gesture {
public:
    explicit GrabGesture(const Point3d& grabbed) : m_grabbed(grabbed) {}
    void Step(Camera& camera, const DragState& drag, double seconds) override;

private:
    Point3d m_grabbed;
};

/// The buttons as far as gestures tell them apart.
enum class DragButton { Left, Middle, Right };

/// What a drag with `button` does in `mode`; null if it does nothing there. `centre` is the model point at the
/// window's centre, if any, which the orbit circles.
[[nodiscard]] std::unique_ptr<Gesture> MakeGesture(NavigationMode mode, DragButton button, const Camera& camera,
                                                   const DragState& drag, const NavigationSpeeds& speeds,
                                                   const std::optional<Point3d>& centre);

} // namespace ZanLib
