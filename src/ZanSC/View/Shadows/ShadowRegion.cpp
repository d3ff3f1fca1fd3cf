/*
 * Plain arithmetic for the shadow map, without OpenGL calls or kept state. The corner rays of the
 * view are cut at two heights and clamped into the model; the resulting points give the sun's
 * camera its region, target and depth range. The remaining functions choose the map's size and
 * render targets, judge whether an older map can serve on, and balance the light of the two
 * drawing passes. The depth bias reads the region and depth range of a placed light, so placement
 * must come first.
 */
#include "ZanSC/View/Shadows/ShadowRegion.h"

#include "Zan/CaseFolding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

// Where the sun's camera stands and what it sees: the part of the model that the eye sees, between the lowest and
// the highest ground near it.

namespace ZanLib {

namespace {

constexpr double kHeightMargin = 200;
constexpr double kBehindEye = 10;
constexpr double kLeastRegion = 15;
constexpr double kLeastExtent = 0.0001;

Point3d ClampInto(const Point3d& p, const BoundingBox& box) {
    return {std::clamp(p.x, double(box.minX), double(box.maxX)), std::clamp(p.y, double(box.minY), double(box.maxY)),
            std::clamp(p.z, double(box.minZ), double(box.maxZ))};
}

/// Where the segment from `from` along `ray` crosses the height `z`, or its end if it does not reach it.
Point3d ToHeight(const Point3d& from, const Point3d& ray, double z) {
    const Point3d end = from + ray;
    // A level ray, or one leading away from `z`, has no crossing ahead; returning here also keeps
    // the division below from dividing by zero.
    if (ray.z == 0 || (ray.z < 0 && z > from.z) || (ray.z > 0 && z < from.z))
        return end;
    // From height 100 along a ray with z = -400 down to height 0, t is 0.25: a quarter of the ray.
    const double t = (z - from.z) / ray.z;
    return t > 1 ? end : from + ray * t;
}

} // namespace

std::optional<ShadowLight> PlaceShadowLight(const ShadowViewer& viewer) {
    const BoundingBox& model = viewer.model;
    const Point3d& eye = viewer.eye;
    // With the eye at 150 and the model's lowest point at -20 this gives max(min(-50, 0), -20) =
    // -20. With the eye at 500 the 0 wins over 300, so the low plane rises above 0 only if the
    // whole model does.
    const double zLow = std::max(std::min(eye.z - kHeightMargin, 0.0), double(model.minZ));
    const double zHigh = std::min(double(model.maxZ), eye.z + kHeightMargin);
    // No point of the box is farther from the eye than its farthest corner, so this length serves
    // for the rays.
    double maxDistance = 0;
    for (int corner = 0; corner < 8; ++corner)
        maxDistance = std::max(maxDistance, (model.GetCorner(corner) - eye).Length());

    ShadowLight light;
    double reach = 0;
    for (double plane : {zLow, zHigh}) {
        // When looking down, a plane above the eye is lowered to it: sloping rays then yield the
        // eye itself instead of their far ends.
        if (plane > eye.z && viewer.direction.z < 0)
            plane = eye.z;
        for (int corner = 0; corner < 4; ++corner) {
            const Point3d ray = viewer.frustum.GetCornerRay(corner) * maxDistance;
            const Point3d point = ClampInto(ToHeight(eye, ray, plane), model);
            light.points.push_back(point);
            light.region.Include(point);
            reach = std::max(reach, (point - eye).Length2D());
        }
    }

    double zMid = (zLow + zHigh) / 2;
    if (zMid > eye.z && viewer.groundHeight)
        zMid = viewer.groundHeight(eye);

    const Point3d look = viewer.direction * maxDistance;
    // With the eye at 100, the middle at 50 and a reach of 1000, the target may lie min(700, 70) =
    // 70 away, so a low eye keeps the map centred close by.
    const double limit = std::min(0.7 * reach, 1.4 * std::fabs(zMid - eye.z));
    Point3d target = ToHeight(eye, look, zMid);
    // ToHeight returns the ray's end when it falls short, so the height of the result tells
    // whether it crossed. Without a near crossing the target goes `limit` ahead at the middle
    // height, or straight below or above the eye if the view has no heading.
    const bool crosses = look.z != 0 && std::fabs(target.z - zMid) < 1e-9;
    if (!crosses || (target - eye).Length() > limit) {
        const Point3d flat = Point3d(viewer.direction.x, viewer.direction.y, 0);
        const double flatLength = flat.Length();
        target = eye + (flatLength > 0 ? flat / flatLength : Point3d()) * limit;
        target.z = zMid;
    }
    light.target = ClampInto(target, model);

    const Point3d behind = eye - viewer.frustum.GetNearNormal() * kBehindEye;
    light.points.push_back(behind);
    light.region.Include(behind);
    light.regionSize = std::max(kLeastRegion, (light.region.Max() - light.region.Min()).Length());

    light.distance = (Point3d(model.maxX, model.maxY, 0) - Point3d(model.minX, model.minY, 0)).Length();
    // A distance near zero would put the light on its own target.
    if (light.distance < kLeastExtent)
        return std::nullopt;
    const double sunLength = viewer.sun.Length();
    const Point3d towardsSun = sunLength > 0 ? viewer.sun / sunLength : Point3d(0, 0, 1);
    light.position = light.target + towardsSun * light.distance;

    double nearest = std::numeric_limits<double>::max();
    double farthest = 0;
    const auto take = [&](const Point3d& point) {
        // Depth counts only along the sun's direction, as for parallel light; an offset sideways
        // does not change it.
        const double depth = std::fabs(DotProduct(point - light.position, towardsSun));
        nearest = std::min(nearest, depth);
        farthest = std::max(farthest, depth);
    };
    for (const Point3d& point : light.points)
        take(point);
    // The ground under the eye can lie farther from the sun than all the region's points, which lie on the planes of
    // the model's lowest and highest points: without it, the ground nearest the camera would lie beyond the map's far
    // plane, and so in shade everywhere.
    if (viewer.groundHeight)
        for (Point3d under : {eye, behind}) {
            under.z = viewer.groundHeight(under);
            take(ClampInto(under, model));
        }
    // The range is extended towards the sun, where things outside the region can still cast
    // shadows into it: depths from 900 to 1000 give a range from 790 to 1000.
    light.nearDistance = nearest - 1.1 * (farthest - nearest);
    light.farDistance = farthest;
    return light;
}

int ShadowMapSize(int requested, int driverLimit) {
    int size = std::max(requested, 64);
    int power = 64;
    // A request of 3000 is rounded up to 4096, which a driver limit of 2048 then cuts to 2048. The
    // bound keeps the doubling from overflowing.
    while (power < size && power < (1 << 30))
        power *= 2;
    return std::max(64, std::min(power, driverLimit));
}

unsigned AllowedShadowTargets(std::string_view method) {
    const std::string lower = AsciiLowered(method);
    if (lower.empty())
        return ShadowTarget::All;
    if (lower == "fbo")
        return ShadowTarget::FramebufferObject;
    if (lower == "pbuffer")
        return ShadowTarget::OffscreenCopy;
    if (lower == "framebuffer")
        return ShadowTarget::WindowCopy;
    // An unknown name allows no target at all, unlike an empty one, which allows them all.
    return 0;
}

bool RegionStillCovered(const BoundingBox& region, const BoundingBox& last) {
    if (!region.IsSet() || !last.IsSet())
        return false;
    const double width = std::min(region.maxX, last.maxX) - std::max(region.minX, last.minX);
    const double height = std::min(region.maxY, last.maxY) - std::max(region.minY, last.minY);
    if (width <= 0 || height <= 0)
        return false;
    const double overlap = width * height;
    // A 100 by 100 region shifted by 10 overlaps by 9000 and passes both tests. After zooming in
    // to 50 by 50 inside the old one, the overlap of 2500 covers the new region but only a quarter
    // of the old, so the map is redrawn for finer detail.
    return overlap > 0.7 * region.Area2D() && overlap > 0.4 * last.Area2D();
}

float ShadowDepthBias(const ShadowLight& light, const Point3d& sun, int mapWidth) {
    const float r = std::max(0.0f, float(std::fabs(light.farDistance - light.nearDistance) / 2147483648.0));
    // The diagonal of one texel on the ground: a region of 1000 on a map 4096 wide gives about
    // 0.345. A sun at 45 degrees has a lean of 1 and adds all of it; a sun overhead adds nothing,
    // leaving little more than 0.02.
    const float slope = std::sqrt(2.0f) * float(light.regionSize) / float(mapWidth);
    const float height = float(sun.z);
    const float lean = height != 0 ? float(sun.Length2D()) / height : 0;
    return lean * slope + (r + 0.02f);
}

float ShadeLightScale(const std::array<float, 4>& ambient, const std::array<float, 4>& globalAmbient,
                      const std::array<float, 4>& diffuse) {
    float full = 0;
    for (std::size_t c = 0; c < 3; ++c)
        full =
            std::max(full, std::max(0.0f, ambient[c]) + std::max(0.0f, globalAmbient[c]) + std::max(0.0f, diffuse[c]));
    // Channel sums of 1.6 at the brightest give 0.625. One factor for all three channels keeps
    // their proportions.
    return full > 1 ? 1 / full : 1;
}

std::array<float, 4> SunlitPassDiffuse(const std::array<float, 4>& ambient, const std::array<float, 4>& globalAmbient,
                                       const std::array<float, 4>& diffuse) {
    const float scale = ShadeLightScale(ambient, globalAmbient, diffuse);
    std::array<float, 4> sunlit = {0, 0, 0, 1};
    for (std::size_t c = 0; c < 3; ++c) {
        const float ambientLight = std::max(0.0f, ambient[c]) + std::max(0.0f, globalAmbient[c]);
        const float direct = std::max(0.0f, diffuse[c]);
        // For grey lights with ambient 0.4 and direct 0.8 the scale is 1 / 1.2, so the shade is
        // 0.45. Full sun clamps to 1, and the result 1 / 0.45 - 1 = 1.22 brings 0.45 * (1 + 1.22)
        // back to 1.
        const float shade = scale * (kShadeAmbientShare * ambientLight + kShadeDiffuseShare * direct);
        // OpenGL clamps the light on a surface to 1: ground in full sun is no brighter than that.
        const float full = std::min(1.0f, ambientLight + direct);
        // Without light in the shade nothing multiplies back: the sun's own colour is the best left.
        sunlit[c] = shade > 0 ? std::max(0.0f, full / shade - 1) : direct;
    }
    return sunlit;
}

} // namespace ZanLib
