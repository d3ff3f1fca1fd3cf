/*
 * Holds the set of clip planes, reads and writes them as text, and turns mouse events, menu
 * choices and picks into changes of them. A plane is described twice, by its normal with the
 * equation and by its rotation: whoever changes the normal calls UpdateEquation(true), and whoever
 * changes the rotation or the origin calls UpdateFromRotation. A mouse event goes through
 * HandleMouse to each plane in turn until one takes it. Picks finish later through callbacks,
 * which find their plane again with StillPicked, because the set may have been replaced in the
 * meantime.
 */
#include "ZanSC/View/Overlays/ClipPlanes.h"

#include "Config/Settings.h"
#include "GeomEnts/Angles.h"
#include "Zan/CaseFolding.h"
#include "Zan/FormatText.h"

#include <algorithm>
#include <cmath>

namespace ZanLib {

namespace {

constexpr double kHandleReach = 9.6; ///< Handle units from the origin to the tip of an arrow.
constexpr int kGrabPixels = 12;      ///< How near the origin a press must be to grab it.
constexpr int kTurnGrabPixels = 36;  ///< How near an arrow's tip a press must be to turn.
// Below this in both x and y a normal counts as vertical, and a turn about z would not change it.
constexpr double kVerticalTolerance = 1e-4;
constexpr double kFlatLineTolerance = 1e-10;
constexpr double kRayExtension = 100;

// Always gives at least one piece, and keeps empty ones: "a;b;" gives a, b and an empty piece, and
// empty text gives one empty piece. The pieces point into `text` and must not outlive it.
std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return pieces;
        start = end + 1;
    }
}

std::string PointText(const Point3d& point) {
    return FormatText("%f,%f,%f", point.x, point.y, point.z);
}

// Tests a square and not a circle, and its edge is outside: with 12 pixels, an offset of 11 is
// within and 12 is not.
bool IsWithin(const Point3d& pixel, const ClipPlaneMouse& mouse, int pixels) {
    return std::fabs(mouse.x - pixel.x) < pixels && std::fabs(mouse.y - pixel.y) < pixels;
}

bool LeftDown(const ClipPlaneMouse& mouse) {
    return (mouse.buttons & 1) != 0;
}

/// Where the mouse ray meets a plane.
bool MousePoint(const ClipPlaneMouse& mouse, const double plane[4], Point3d& point) {
    // The point from pointOnRay only gives the direction. IntersectClipRay does not limit its
    // result to the stretch between the two points.
    const Point3d through = mouse.pointOnRay(mouse.x, mouse.y);
    return IntersectClipRay(mouse.eye, mouse.eye + (through - mouse.eye) * kRayExtension, plane, point);
}

void SetDragPlane(ClipPlane& plane, const Point3d& through) {
    Point3d normal(0, 0, 1);
    // The plane on which the pointer is followed must not lie flat against the clip plane, or
    // motion along the normal could not be read from it. A steep clip plane is dragged over a
    // horizontal one. When the normal is within about 37 degrees of the vertical (cosine 0.8), a
    // vertical drag plane is used, so that the pointer can change z.
    if (std::fabs(plane.c) >= 0.8)
        normal = plane.a > plane.b ? Point3d(0, 1, 0) : Point3d(1, 0, 0);
    double* drag = plane.interaction.dragPlane;
    drag[0] = normal.x;
    drag[1] = normal.y;
    drag[2] = normal.z;
    // Puts the drag plane through the grabbed point, so that the drag starts without a jump.
    drag[3] = -DotProduct(normal, through);
}

} // namespace

// The colours repeat after six. Their lowest byte is red, as ColourOf reads them.
std::uint32_t ClipPlaneColour(int index) {
    static constexpr std::uint32_t kColours[] = {0xCF0000, 0x0000CF, 0x00CFCF, 0x00CF00, 0xCFCF00, 0xCF00CF};
    return kColours[index % 6];
}

bool IntersectClipRay(const Point3d& from, const Point3d& to, const double plane[4], Point3d& point) {
    const Point3d normal(plane[0], plane[1], plane[2]);
    const double along = DotProduct(normal, to - from);
    // The line runs parallel to the plane, and `point` stays as it was.
    if (along == 0)
        return false;
    // From z = 10 to z = 0 with a plane at z = 4: along is -10, t is -(10 - 4) / -10 = 0.6, and
    // the point is at z = 4. A t below 0 or above 1 is accepted, so a hit may lie behind `from`.
    const double t = -(DotProduct(normal, from) + plane[3]) / along;
    point = from + (to - from) * t;
    return true;
}

// Angles less than 10 degrees from a quarter turn snap to it: 84 becomes 90, while 80 and 70 stay.
// Beyond the table, from -900 to 810, angles are left alone.
double SnapClipPlaneAngle(double degrees) {
    constexpr double kReach = 10;
    for (int target = -900; target <= 810; target += 90)
        if (target - kReach < degrees && degrees < target + kReach)
            return target;
    return degrees;
}

// One plane.

std::string ClipPlane::ToText() const {
    // The normal and the equation are not written, since Parse derives them from the rotation. Six
    // decimals survive.
    return FormatText("enabled=%s;origin=%s;rotation=%s", enabled ? "yes" : "no", PointText(origin).c_str(),
                      PointText(rotation).c_str());
}

// Reads the fields in any order. Unknown keys and parts without "=" are skipped, and a field that
// is absent keeps the value it has. Any value of `enabled` but yes switches the plane off.
void ClipPlane::Parse(std::string_view text) {
    for (const std::string_view part : SplitText(text, ';')) {
        const std::vector<std::string_view> fields = SplitText(part, '=');
        if (fields.size() < 2)
            continue;
        const std::string_view key = fields.front();
        const std::string_view value = fields.back();
        if (EqualsAsciiNoCase(key, "rotation"))
            (void)rotation.Parse(String(value));
        else if (EqualsAsciiNoCase(key, "origin"))
            (void)origin.Parse(String(value));
        else if (EqualsAsciiNoCase(key, "enabled"))
            enabled = EqualsAsciiNoCase(value, "yes");
    }
    // Runs even for empty text, so that a new plane has an equation that fits its rotation.
    UpdateFromRotation();
}

void ClipPlane::UpdateEquation(bool withRotation) {
    normal.Normalize();
    a = normal.x;
    b = normal.y;
    c = normal.z;
    // Makes the equation zero at the origin of the plane: with normal (0, 0, 1) and an origin at z
    // = 5, d is -5.
    d = -DotProduct(normal, origin);
    // UpdateFromRotation stops here. Deriving the rotation again would drop its turn about y.
    if (!withRotation)
        return;
    // The normal (1, 0, 0) gives z = -90 and x = 0 - 90 = -90: upright z is tipped over to y by
    // the turn about x, and then swung to x by the turn about z.
    rotation.z = -ToDegrees(std::atan2(normal.x, normal.y));
    rotation.x = ToDegrees(std::atan2(normal.z, std::hypot(normal.x, normal.y))) - 90;
    // A turn about y would describe another plane than the normal.
    rotation.y = 0;
}

// Turns the upright normal about x, y and z in this order. Another order would give another plane
// for the same stored rotation.
void ClipPlane::UpdateFromRotation() {
    normal = Point3d(0, 0, 1);
    Point3d::RotateAroundAxis(normal, Point3d(1, 0, 0), ToRadians(rotation.x));
    Point3d::RotateAroundAxis(normal, Point3d(0, 1, 0), ToRadians(rotation.y));
    Point3d::RotateAroundAxis(normal, Point3d(0, 0, 1), ToRadians(rotation.z));
    UpdateEquation(false);
}

double ClipPlane::HandleSize(const Point3d& eye) const {
    // Closer than 44.1 (210 times 0.21) the handle stops shrinking in world units, so it looks
    // larger as the eye comes nearer.
    return std::max(Distance(eye, origin) / 210, 0.21);
}

// The set.

bool ClipPlanes::AddPlane(std::string_view text) {
    if (int(m_planes.Amount()) >= kMaxPlanes)
        return false;
    // The index decides both the OpenGL plane and the colour, so a plane must keep its place in
    // the list while it lives.
    const int index = int(m_planes.Amount());
    ClipPlane& plane = m_planes[m_planes.Append(ClipPlane{})];
    plane.Parse(text);
    plane.glPlane = ClipPlane::kFirstGLPlane + std::uint32_t(index);
    plane.colour = ClipPlaneColour(index);
    return true;
}

void ClipPlanes::CancelPick() {
    m_picked = -1;
    m_picking = false;
    // Handlers of earlier picks hold the old number, and StillPicked turns them away from now on.
    ++m_generation;
}

// The pick is cancelled first, since its handlers would otherwise change planes of the new set.
void ClipPlanes::Replace() {
    CancelPick();
    m_planes.Clear();
}

void ClipPlanes::LoadFromSettings() {
    Replace();
    // A plane is added for each number even if its text is empty, so that setting 1 is index 0
    // whatever the other settings hold.
    for (int number = 1; number <= kMaxPlanes; ++number)
        AddPlane(Settings().GetText(FormatText("rendering.clip_plane_%d", number)));
}

// The text ends in "|", and the empty piece after it adds nothing: a path stores only enabled planes.
void ClipPlanes::LoadFromText(std::string_view text) {
    Replace();
    for (const std::string_view piece : SplitText(text, '|'))
        if (!piece.empty())
            AddPlane(piece);
}

// Skipping disabled planes closes the gaps: if only the third plane is enabled, it comes back as
// the first, with the first one's colour.
std::string ClipPlanes::ToText() const {
    std::string text;
    for (const ClipPlane& plane : m_planes)
        if (plane.enabled)
            text += plane.ToText() + "|";
    return text;
}

bool ClipPlanes::SetEnabled(int index, bool enable, bool pick, ClipPlaneHost* host) {
    if (index < 0 || index >= kMaxPlanes)
        return false;
    // Fills the list up to the index: asking for index 2 of an empty set adds three planes from
    // empty text.
    while (int(m_planes.Amount()) <= index)
        AddPlane({});
    m_planes[index].enabled = enable;
    if (enable && pick && host)
        StartLinePick(index, *host);
    return true;
}

// Only switches the plane off. It keeps its slot, so the indices of the others do not shift.
bool ClipPlanes::RemoveLastEnabled() {
    for (int index = int(m_planes.Amount()) - 1; index >= 0; --index)
        if (m_planes[index].enabled) {
            m_planes[index].enabled = false;
            return true;
        }
    return false;
}

bool ClipPlanes::IsEnabled(int index) const {
    return index >= 0 && index < int(m_planes.Amount()) && m_planes[index].enabled;
}

bool ClipPlanes::AnyEnabled() const {
    return std::any_of(m_planes.begin(), m_planes.end(), [](const ClipPlane& plane) { return plane.enabled; });
}

ClipPlane& ClipPlanes::First() {
    if (m_planes.IsEmpty())
        AddPlane({});
    return m_planes[0];
}

// Switches the first plane on and applies one edit. `step` matters only to Forward and Back, and a
// step of 0 leaves the plane where it is; turns and tilts are 15 degrees whatever the step.
void ClipPlanes::EditFirst(ClipPlaneEdit edit, double step) {
    constexpr double kTurn = 15;
    ClipPlane& plane = First();
    plane.enabled = true;
    switch (edit) {
    case ClipPlaneEdit::Forward: plane.origin += plane.normal * step; break;
    case ClipPlaneEdit::Back: plane.origin -= plane.normal * step; break;
    case ClipPlaneEdit::TurnLeft: plane.rotation.z += kTurn; break;
    case ClipPlaneEdit::TurnRight: plane.rotation.z -= kTurn; break;
    case ClipPlaneEdit::TiltUp: plane.rotation.x += kTurn; break;
    case ClipPlaneEdit::TiltDown: plane.rotation.x -= kTurn; break;
    }
    // A move needs this as well, because d depends on the origin.
    plane.UpdateFromRotation();
}

void ClipPlanes::ResetInteraction() {
    for (ClipPlane& plane : m_planes)
        plane.interaction.moving = plane.interaction.turning = false;
}

bool ClipPlanes::AnyInteraction() const {
    return std::any_of(m_planes.begin(), m_planes.end(),
                       [](const ClipPlane& plane) { return plane.interaction.moving || plane.interaction.turning; });
}

// The lowest index wins where handles overlap, and later planes do not see an event that was
// taken.
bool ClipPlanes::HandleMouse(const ClipPlaneMouse& mouse, ClipPlaneHost& host) {
    for (int index = 0; index < int(m_planes.Amount()); ++index)
        if (HandlePlaneMouse(index, mouse, host))
            return true;
    return false;
}

bool ClipPlanes::HandlePlaneMouse(int index, const ClipPlaneMouse& mouse, ClipPlaneHost& host) {
    ClipPlane& plane = m_planes[index];
    if (!plane.enabled)
        return false;
    plane.interacting = true;
    ClipPlaneInteraction& state = plane.interaction;
    // Covers all planes, so a drag on one cannot start a second on another that the pointer passes
    // over.
    const bool busy = AnyInteraction();
    const Point3d centre = mouse.project(plane.origin);

    if ((mouse.buttons & 4) != 0 && IsWithin(centre, mouse, kGrabPixels)) {
        // Marks the plane before the menu opens. CancelPick resets it to -1, which is how the test
        // below notices that the set was replaced meanwhile.
        m_picked = index;
        const ClipPlaneChoice choice = host.ShowMenu();
        // The menu may have let other events in that replaced the planes.
        if (m_picked == index && index < int(m_planes.Amount()))
            Choose(index, choice, host);
        return true;
    }
    if (!busy && LeftDown(mouse) && IsWithin(centre, mouse, kGrabPixels)) {
        state.moving = true;
        state.turning = false;
        const double clip[4] = {plane.a, plane.b, plane.c, plane.d};
        // Stays in use if the ray misses the clip plane, since MousePoint then writes nothing.
        Point3d grabbed = plane.origin;
        MousePoint(mouse, clip, grabbed);
        SetDragPlane(plane, grabbed);
        return true;
    }

    const Point3d& n = plane.normal;
    // u is level and lies in the plane, and w lies in it at a right angle to u. For a vertical
    // normal both are zero and all four tips fall on the origin.
    const Point3d u(n.y, -n.x, 0);
    const Point3d w = CrossProduct(u, n);
    const double reach = plane.HandleSize(mouse.eye) * kHandleReach;
    const Point3d tips[] = {plane.origin + u * reach, plane.origin - u * reach, plane.origin + w * reach,
                            plane.origin - w * reach};
    // The origin was tested before, so near the centre a press moves the plane, and only farther
    // out does it turn it.
    if (!busy && LeftDown(mouse))
        for (int tip = 0; tip < 4; ++tip)
            if (IsWithin(mouse.project(tips[tip]), mouse, kTurnGrabPixels)) {
                state.turning = true;
                state.moving = false;
                // Tips 0 and 1 turn the plane about z, and 2 and 3 tilt it. With a vertical normal
                // a turn about z would change nothing, so there each tip tilts.
                state.turnAboutX =
                    tip >= 2 || (std::fabs(n.x) < kVerticalTolerance && std::fabs(n.y) < kVerticalTolerance);
                state.startX = std::uint32_t(mouse.x);
                state.startY = std::uint32_t(mouse.y);
                state.startRotationX = plane.rotation.x;
                state.startRotationZ = plane.rotation.z;
                return true;
            }

    if (state.moving && LeftDown(mouse)) {
        // A ray parallel to the drag plane leaves the plane where it is.
        if (Point3d point; MousePoint(mouse, state.dragPlane, point)) {
            // Only the part of the motion along the normal counts, so the origin does not slide
            // sideways: with normal (1, 0, 0), origin 0 and a pointer at (5, 3, 0), it moves to
            // (5, 0, 0).
            plane.origin -= plane.normal * DotProduct(plane.normal, plane.origin - point);
            plane.UpdateFromRotation();
            host.Redraw();
        }
        return true;
    }
    if (state.turning && LeftDown(mouse)) {
        // A drag over the full height or width is one turn, and the two add up. The start values
        // are made double first, because unsigned subtraction would wrap.
        const double angle = ((double(state.startY) - mouse.y) / std::max(mouse.height, 1) +
                              (double(state.startX) - mouse.x) / std::max(mouse.width, 1)) *
                             360;
        // The start angle goes in negated and the sum comes out negated, so no motion gives no
        // change. From -90, a drag up by a quarter of the height gives -(90 + 90) = -180.
        if (state.turnAboutX)
            plane.rotation.x = -SnapClipPlaneAngle(angle - state.startRotationX);
        else
            plane.rotation.z = -SnapClipPlaneAngle(angle - state.startRotationZ);
        plane.UpdateFromRotation();
        host.Redraw();
        return true;
    }
    if (state.moving && !LeftDown(mouse)) {
        state.moving = state.turning = false;
        return true;
    }
    return false;
}

// Looks the plane up by index each time, since a pointer kept from the start of the pick could
// dangle once the list changes. Null means that the pick is no longer valid.
ClipPlane* ClipPlanes::StillPicked(std::uint32_t generation) {
    if (generation != m_generation || m_picked < 0 || m_picked >= int(m_planes.Amount()))
        return nullptr;
    return &m_planes[m_picked];
}

void ClipPlanes::StartLinePick(int index, ClipPlaneHost& host) {
    m_picked = index;
    m_picking = true;
    ClipPlane& plane = m_planes[index];
    // Waits 10 below the model and faces up, so that it would cut nothing of it. The plane stays
    // off until the line has two points.
    plane.origin = Point3d(0, 0, host.LowestModelZ() - 10);
    plane.normal = Point3d(0, 0, 1);
    plane.UpdateEquation(true);
    host.NotifyLinePick();
    plane.enabled = false;

    const std::uint32_t generation = m_generation;
    auto update = [this, generation, &host](const std::vector<Point3d>& points) {
        ClipPlane* picked = StillPicked(generation);
        if (!picked || points.size() < 2)
            return;
        // Happens once, when the second point first appears. Later calls find the plane enabled
        // and change only its direction, so the origin stays at the first point.
        if (points.size() == 2 && !picked->enabled) {
            picked->origin = points[0];
            picked->enabled = true;
        }
        Point3d along = points[1] - points[0];
        // Seen from above, such a line is a single point and has no direction; the plane keeps the
        // normal it had.
        if (std::fabs(along.x) < kFlatLineTolerance && std::fabs(along.y) < kFlatLineTolerance)
            return;
        along.z = 0;
        along.Normalize();
        // Upright and at a right angle to the line, turned to point away from the viewer, so the
        // near side is cut. A line along x gives (0, 1, 0); looking towards -y it becomes (0, -1,
        // 0).
        Point3d normal(-along.y, along.x, 0);
        if (DotProduct(normal, host.ViewDirection()) < 0)
            normal = -normal;
        picked->normal = normal;
        picked->UpdateEquation(true);
    };
    host.PickLine(update, [this, generation, update, &host](const std::vector<Point3d>& points) {
        if (!StillPicked(generation))
            return;
        // Applies the final points once more. With fewer than two of them `update` does nothing,
        // and the plane stays off.
        update(points);
        host.NotifyLinePick();
        m_picking = false;
    });
}

void ClipPlanes::Choose(int index, ClipPlaneChoice choice, ClipPlaneHost& host) {
    ClipPlane& plane = m_planes[index];
    const std::uint32_t generation = m_generation;
    // Keeps the origin, so the plane turns in place.
    auto setNormal = [&plane](const Point3d& normal) {
        plane.normal = normal;
        plane.UpdateEquation(true);
    };
    switch (choice) {
    case ClipPlaneChoice::None: return;
    case ClipPlaneChoice::PickLine: return StartLinePick(index, host);
    case ClipPlaneChoice::PickSurface:
        // Moves the plane below the model first, so that it does not cut away the surface that is
        // to be picked.
        plane.origin = Point3d(0, 0, host.LowestModelZ() - 10);
        setNormal({0, 0, 1});
        return host.PickPoint([this, generation](const Point3d& point, const Point3d& normal) {
            if (ClipPlane* picked = StillPicked(generation)) {
                picked->origin = point;
                // The plane looks into the surface: picking a floor whose normal points up keeps
                // what lies below it and cuts what stands on it.
                picked->normal = -normal;
                picked->UpdateEquation(true);
                m_picking = false;
            }
        });
    case ClipPlaneChoice::PickDirection:
        return host.PickPoint([this, generation](const Point3d& point, const Point3d&) {
            if (ClipPlane* picked = StillPicked(generation)) {
                // The origin stays, and the normal points from it to the picked point, so the side
                // of that point is kept.
                picked->normal = (point - picked->origin).Normalized();
                picked->UpdateEquation(true);
                m_picking = false;
            }
        });
    case ClipPlaneChoice::Flip: setNormal(-plane.normal); break;
    case ClipPlaneChoice::Up: setNormal({0, 0, 1}); break;
    case ClipPlaneChoice::Down: setNormal({0, 0, -1}); break;
    case ClipPlaneChoice::North: setNormal({0, 1, 0}); break;
    case ClipPlaneChoice::South: setNormal({0, -1, 0}); break;
    case ClipPlaneChoice::East: setNormal({1, 0, 0}); break;
    case ClipPlaneChoice::West: setNormal({-1, 0, 0}); break;
    // The slot, its colour and its OpenGL plane remain, ready to be enabled again.
    case ClipPlaneChoice::Remove: plane.enabled = false; break;
    }
    // Reached by the choices that take effect at once; those that start a pick have returned
    // above.
    host.Redraw();
}

} // namespace ZanLib
