#pragma once

#include "GeomEnts/Point3d.h"

#include <cstdint>
#include <vector>

namespace ZanLib {

/// The numbers are stored in settings and last-session files, and sent by remote clients.
enum class NavigationMode : int {
    Fly = 0,
    Walk = 1,
    Drive = 2,
    SimulateCar = 3,
    Turn = 4,
    Pan = 5,
    Examine = 6,
    Orbit = 7,
    Explore = 8,
    Drag = 10,
    Tool = 11,
};

enum class FollowGround : int { Off = 0, On = 1, Razor = 2 };

/// The bits of `NavigationState::mouseButtons`.
namespace MouseButton {
enum : int { Left = 1, Middle = 2, Right = 4 };
}

/// The bits of `NavigationState::modifiers`.
namespace KeyModifier {
enum : int { Shift = 1, Control = 2, Alt = 4 };
}

/// The motion that keys and the joystick drive, and the speeds of all input.
struct MotionController {
    bool moving = false;
    float speed = 0; ///< Metres per second.

    float mouseSpeed = 0;    ///< Kilometres per hour.
    float mouseRotation = 0; ///< Degrees per second, like the other rotations.
    float keySpeedStep = 0;  ///< Metres per second.
    float keyRotationMax = 0;
    float joystickSpeedStep = 0;
    float joystickRotationMax = 0;
    float attenuation = 0;
    double mouse3dSensitivity = 0;
    float offroadBump = 0;
    std::vector<int> roadMaterials; ///< Indices in rising order, each once.
};

/// A drop while following the ground: z = z0 + b t + a t².
struct FreeFall {
    bool active = false;
    double velocity = 0; ///< Metres per second, upwards.
    double a = -4.905;
    double b = 1;
    double z0 = 0;
};

/// A segment that collision or ground following probed, in model coordinates. `color` is 0xBBGGRR.
struct ProbeLine {
    Point3d start;
    Point3d end;
    std::uint32_t color = 0;
};

/// How the user moves the camera, and what the pointer is doing.
struct NavigationState {
    NavigationMode navigationMode = NavigationMode::Drag;
    NavigationMode previousNavigationMode = NavigationMode::Drag;
    FollowGround followGround = FollowGround::Off;
    bool allowUnderground = false;
    bool detectCollisions = false;
    bool debugCollisions = false;
    bool enableSound = false;
    bool enableJoystick = false;
    bool separateBrakeAxis = false;
    bool alternativeNavigation = false;
    bool improvedFlyTo = false;
    bool trafficEnabled = false;
    bool navigationLocked = false; ///< Shuts out all input that would move the camera.

    double eyeHeight = 1.4; ///< Metres, like the next four.
    double lookAheadDistance = 1.5;
    double probeSideDistance = 0.5;
    double fallthroughDepth = 0;
    double walkHeight = 0.5;
    /// The probes of the last constrained step, kept only while `debugCollisions` is on.
    std::vector<ProbeLine> collisionProbeLines;

    int mouseButtons = 0;
    int modifiers = 0;
    int mouseX = 0; ///< Pixels from the window's top left corner.
    int mouseY = 0;
    int pickMode = 0; ///< 0 while no pick runs.
    Point3d pickedPoint;
    Point3d pickedNormal;

    bool showAnchor = false; ///< A drag steers by its offset from the anchor.
    int anchorX = 0;
    int anchorY = 0;
    bool showPivot = false; ///< A drag turns the camera about the pivot.
    Point3d pivot;

    bool demoOrbit = false;
    bool moving = false; ///< The camera moved in this frame.
    bool standingStill = true;
    bool justStopped = true;    ///< The model pass clears it.
    bool cameraChanged = false; ///< Set before each tick's steps; if they leave it set, the camera is updated.
    float cameraSpeed = 0;      ///< Metres per second.

    MotionController motion;
    FreeFall fall;
};

} // namespace ZanLib
