/*
 * Works out how much of the model the view takes in: its angle, its near and far distance, the
 * groups each viewport shows, and the place from which a box fits the picture. For the angle and
 * the far distance a web camera goes first, then the viewport, then the view's own value.
 * `ComputeHorizonDistance` must run after the model's extent changes, since the far distance and
 * the fog hang on its result.
 */
#include "Config/Settings.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Frame/NearDistance.h"
#include "ZanSC/View/View.h"

#include <algorithm>

namespace ZanLib {

namespace {

constexpr float kFixedNear = 0.05f;
constexpr float kFarPerHorizon = 2.8f;
constexpr double kLeastHorizon = 1000;
constexpr double kLeastSimulatedHorizon = 4500;
constexpr double kZoomSeconds = 2;
constexpr int kBoxCorners = 8;

// Measured from the origin of the coordinates, not from the box's centre, so a small box far away
// still reaches far.
double Reach(const BoundingBox& box) {
    double reach = 0;
    for (int corner = 0; corner < kBoxCorners; ++corner)
        reach = std::max(reach, box.GetCorner(corner).Length());
    return reach;
}

/// Of the box's outline, seen along the unit vector `direction`.
double ApparentRadius(const BoundingBox& box, const Point3d& direction) {
    double radius = 1;
    // The cross product with a unit vector is as long as the corner's distance from the line of
    // sight: an offset of (3, 4, 0) seen along (1, 0, 0) gives 4.
    for (int corner = 0; corner < kBoxCorners; ++corner)
        radius = std::max(radius, CrossProduct(box.GetCorner(corner) - box.Center(), direction).Length());
    return radius;
}

/// The names, separated by commas, may hold wildcards. Group 0 has no name to choose it by and always shows.
std::vector<bool> ResolveGroups(const std::string& list, const SCFile& model) {
    // No flags at all means that every group shows.
    if (list.empty() || list == "*")
        return {};
    const Array<String> names = String(list).Split(",");
    std::vector<bool> shown;
    for (const SCGroup& group : model.Objects<SCGroup>())
        shown.push_back(shown.empty() || std::ranges::any_of(names, [&](const String& name) {
                            return group.name == name || group.name.Match(name.View());
                        }));
    return shown;
}

} // namespace

double View::GetFieldOfView(const Viewport* viewport) const {
    if (webCameraBackground && webCameraFieldOfView != 0)
        return webCameraFieldOfView;
    if (!viewport && !viewports.empty())
        viewport = &viewports.front();
    return viewport ? viewport->viewAngle : fieldOfView;
}

float View::GetNearDistance() {
    // A negative value, such as `kAutomatic`, leaves the choice to the view; 0 counts as set.
    if (currentViewport && currentViewport->nearPlaneZ >= 0)
        return currentViewport->nearPlaneZ;
    return nearFixed ? kFixedNear : m_nearDistance->Get(*this, *map);
}

float View::GetFarDistance() const {
    if (webCameraBackground && webCameraFarDistance > 0)
        return static_cast<float>(webCameraFarDistance);
    if (currentViewport && currentViewport->farPlaneZ >= 0)
        return currentViewport->farPlaneZ;
    return horizonDistance * kFarPerHorizon;
}

// Tells whether the distance changed; `groundHeight` is renewed in either case. Without bounds the
// least horizon holds.
bool View::ComputeHorizonDistance(bool force) {
    if (force)
        map->boundsValid = false;
    const BoundingBox box = map->GetBoundingBox();
    groundHeight = (box.IsSet() ? box.minZ : 0) - 1;

    const double wanted = box.IsSet() ? Settings().GetDouble("rendering.horizon_distance") * Reach(box) : 0;
    const float distance = static_cast<float>(std::max(simulatedSky ? kLeastSimulatedHorizon : kLeastHorizon, wanted));
    if (distance == horizonDistance)
        return false;

    // The fog's limits are shares of the horizon distance.
    fogStart *= distance / horizonDistance;
    // A horizon that grows from 1000 to 4500 moves a limit of 200 to 900. The old distance is
    // still needed here, so it is replaced last.
    fogEnd *= distance / horizonDistance;
    horizonDistance = distance;
    return true;
}

void View::ApplyViewportGroupFilters() {
    for (Viewport& viewport : viewports) {
        std::vector<bool> shown = ResolveGroups(viewport.enabledGroups, *map);
        // Unchanged flags leave `changeCount` alone, so whatever watches it has no needless work.
        if (shown != viewport.groupFlags) {
            viewport.groupFlags = std::move(shown);
            texBoardsChanged = true;
            ++map->changeCount;
        }
    }
    PublishScene();
}

// Goes by the frustums as last drawn, so a camera moved since then does not count yet.
bool View::IsPointInAnyViewport(const Point3d& point) const {
    return std::ranges::any_of(viewports, [&](const Viewport& viewport) {
        return viewport.enabled && viewport.frustum.ContainsPoint(point, false);
    });
}

bool View::ZoomToBox(const BoundingBox* box, bool immediate) {
    fall.active = false;
    StopMotion();
    const BoundingBox bounds = box ? *box : map->GetBoundingBox();
    if (!bounds.IsSet())
        return false;

    const double narrowness = std::max(1.0, double(height) / width);
    // The angle runs from bottom to top, so a window higher than wide needs more distance: a
    // radius of 10 at 90 degrees gives 10 / tan 45 = 10, and 20 if the window is twice as high as
    // wide.
    const double distance = ApparentRadius(bounds, direction) / std::tan(GetFieldOfView() / 2) * narrowness;
    const Point3d target = bounds.Center() - direction * distance;

    PushViewpointHistory();
    if (immediate) {
        position = target;
        justStopped = true;
        PublishScene();
        PostRedisplay();
    } else {
        FlyTo(position, direction, target, direction, kZoomSeconds);
    }
    return true;
}

} // namespace ZanLib
