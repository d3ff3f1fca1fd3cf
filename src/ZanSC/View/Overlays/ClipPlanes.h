#pragma once

#include "DataStruct/Array.h"
#include "GeomEnts/Point3d.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ZanLib {

/// What the user is doing with a plane's handle. Plain data, so that a plane can live in an `Array`.
struct ClipPlaneInteraction {
    bool moving = false;
    bool turning = false;
    bool turnAboutX = false; ///< Else about z.
    std::uint32_t startX = 0;
    std::uint32_t startY = 0;
    double startRotationX = 0;
    double startRotationZ = 0;
    double dragPlane[4] = {0, 0, 1, 0}; ///< a, b, c, d of the plane in which the handle is dragged.
};

/// One user clip plane. A point is kept where a x + b y + c z + d is not negative, in the view's coordinates (the
/// model's, less its origin). Angles are degrees.
struct ClipPlane {
    static constexpr std::uint32_t kFirstGLPlane = 0x3000; ///< GL_CLIP_PLANE0.

    double a = 0;
    double b = 0;
    double c = 1;
    double d = 0;
    std::uint32_t glPlane = kFirstGLPlane;
    bool enabled = false;
    Point3d origin;
    Point3d rotation;         ///< About x, y and z, applied in that order to (0, 0, 1).
    Point3d normal;           ///< Of unit length after each update.
    std::uint32_t colour = 0; ///< 0xBBGGRR.
    bool interacting = false; ///< Whether `interaction` has been set up by a mouse test.
    ClipPlaneInteraction interaction;

    /// "enabled=yes;origin=x,y,z;rotation=x,y,z" with six decimals.
    [[nodiscard]] std::string ToText() const;
    /// Reads the keys of `ToText` in any letter case and ignores what it does not know; a number left out keeps its
    /// value. Never fails.
    void Parse(std::string_view text);

    /// Normalises the normal and puts the plane through the origin. `withRotation` derives the rotation from the
    /// normal, with no turn about y.
    void UpdateEquation(bool withRotation);
    /// Derives the normal from the rotation, then the equation.
    void UpdateFromRotation();

    /// The scale of the handle, so that it keeps its size on the screen.
    [[nodiscard]] double HandleSize(const Point3d& eye) const;
    /// a x + b y + c z + d.
    [[nodiscard]] double Evaluate(const Point3d& point) const { return a * point.x + b * point.y + c * point.z + d; }
};

/// Angles within 10 degrees of a multiple of 90 from -900 to 810 become that multiple.
[[nodiscard]] double SnapClipPlaneAngle(double degrees);

/// The window and camera through which the mouse acts on the planes.
struct ClipPlaneMouse {
    int buttons = 0; ///< `MouseButton` bits: 1 the left button, 4 the right one.
    int x = 0;       ///< Pixels from the top left corner.
    int y = 0;
    int width = 1;
    int height = 1;
    Point3d eye;
    /// A point in window pixels from the top left corner. Points behind the eye may go anywhere.
    std::function<Point3d(const Point3d& point)> project;
    /// A point on the viewing ray through a window pixel, away from the eye.
    std::function<Point3d(int x, int y)> pointOnRay;
};

/// The choices of a plane's pop-up menu.
enum class ClipPlaneChoice {
    None,
    PickLine,
    PickSurface,
    PickDirection,
    Flip,
    Up,
    Down,
    North,
    South,
    East,
    West,
    Remove,
};

/// What the planes need of the view: the menu, redraws and the picks. The pick operations return at once and call
/// their handlers later, on the main thread.
class ClipPlaneHost {
public:
    virtual ~ClipPlaneHost() = default;

    [[nodiscard]] virtual ClipPlaneChoice ShowMenu() = 0;
    virtual void Redraw() = 0;
    /// The lowest z of the model, in the planes' coordinates.
    [[nodiscard]] virtual double LowestModelZ() = 0;
    /// A polyline pick. `update` gets the points after each click, `finish` once the user ends it.
    virtual void PickLine(std::function<void(const std::vector<Point3d>& points)> update,
                          std::function<void(const std::vector<Point3d>& points)> finish) = 0;
    /// A pick of one point, with the normal of the surface there.
    virtual void PickPoint(std::function<void(const Point3d& point, const Point3d& normal)> picked) = 0;
    /// The camera's direction of view.
    [[nodiscard]] virtual Point3d ViewDirection() = 0;
    /// Tells the application that a line pick of a plane has begun or ended.
    virtual void NotifyLinePick() = 0;
};

/// What the keys of the view do to the first plane.
enum class ClipPlaneEdit {
    Forward,   ///< Along the normal.
    Back,      ///< Against the normal.
    TurnLeft,  ///< About z.
    TurnRight, ///< About z.
    TiltUp,    ///< About x.
    TiltDown,  ///< About x.
};

/// The user's clip planes, at most six. Main thread only.
class ClipPlanes {
public:
    static constexpr int kMaxPlanes = 6;

    ClipPlanes() : m_planes(10) {}

    /// Parses a plane from `text` and adds it. False when there are six.
    bool AddPlane(std::string_view text);
    /// Replaces the planes by those of "rendering.clip_plane_1" to "rendering.clip_plane_6".
    void LoadFromSettings();
    /// Replaces the planes by those of a `ToText`. A pick in progress ends.
    void LoadFromText(std::string_view text);
    /// The text of every enabled plane, each followed by "|".
    [[nodiscard]] std::string ToText() const;
    /// Adds disabled planes up to `index`, then enables or disables it; enabling with `pick` starts a line pick for it.
    /// False for an index of six or more.
    bool SetEnabled(int index, bool enable, bool pick, ClipPlaneHost* host = nullptr);
    /// Disables the enabled plane with the highest index. False if there was none.
    bool RemoveLastEnabled();
    [[nodiscard]] bool IsEnabled(int index) const;
    [[nodiscard]] bool AnyEnabled() const;

    /// Whether the mouse event was the planes'. Right button 4 opens a plane's menu through `host`.
    bool HandleMouse(const ClipPlaneMouse& mouse, ClipPlaneHost& host);
    /// Carries out a choice of the menu of plane `index`.
    void Choose(int index, ClipPlaneChoice choice, ClipPlaneHost& host);
    void ResetInteraction();
    [[nodiscard]] bool AnyInteraction() const;

    void SetSuspended(bool suspended) { m_suspended = suspended; }
    [[nodiscard]] bool IsSuspended() const { return m_suspended; }
    [[nodiscard]] bool IsPicking() const { return m_picking; }
    /// Forgets a pick in progress: its handlers then do nothing.
    void CancelPick();

    [[nodiscard]] Array<ClipPlane>& Planes() { return m_planes; }
    [[nodiscard]] const Array<ClipPlane>& Planes() const { return m_planes; }
    /// The first plane, added if there is none: the keys edit it.
    ClipPlane& First();
    /// Enables the first plane and moves it by `step` or turns it by 15 degrees.
    void EditFirst(ClipPlaneEdit edit, double step);

private:
    void Replace();
    bool HandlePlaneMouse(int index, const ClipPlaneMouse& mouse, ClipPlaneHost& host);
    void StartLinePick(int index, ClipPlaneHost& host);
    /// The plane that a pick began on, if the planes have not been replaced since.
    ClipPlane* StillPicked(std::uint32_t generation);

    Array<ClipPlane> m_planes;
    bool m_suspended = false;
    bool m_picking = false;
    int m_picked = -1;
    std::uint32_t m_generation = 0; ///< Counts the replacements, which end picks.
};

/// The default colour of plane `index`.
[[nodiscard]] std::uint32_t ClipPlaneColour(int index);

/// Where a mouse ray from `from` through `through` meets the plane, or false when it runs parallel to it.
bool IntersectClipRay(const Point3d& from, const Point3d& through, const double plane[4], Point3d& point);

} // namespace ZanLib
