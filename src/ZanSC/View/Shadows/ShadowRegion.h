#pragma once

#include "GeomEnts/BoundingBox.h"
#include "GeomEnts/Frustum.h"

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace ZanLib {

/// What the eye sees, for placing the sun's camera over it.
struct ShadowViewer {
    Point3d eye;
    Point3d direction; ///< Of unit length.
    Frustum frustum;   ///< Of the current viewport.
    BoundingBox model; ///< The model's bounds.
    Point3d sun;       ///< Towards the sun, of any length.
    /// The ground's height under a point.
    std::function<double(const Point3d&)> groundHeight;
};

/// The sun's camera over the seen part of the model.
struct ShadowLight {
    Point3d position;
    Point3d target;
    double distance = 0;
    double nearDistance = 0;
    double farDistance = 0;
    double regionSize = 0;
    std::vector<Point3d> points; ///< Where the seen region ends.
    BoundingBox region;          ///< Their bounds.
};

/// Nothing for a model without horizontal extent.
[[nodiscard]] std::optional<ShadowLight> PlaceShadowLight(const ShadowViewer& viewer);

/// The side of the square map made for a size setting: at least 64, a power of two, at most the driver's limit.
[[nodiscard]] int ShadowMapSize(int requested, int driverLimit);

/// The render targets that "rendering.shadows_force_method" allows, as bits of `ShadowTarget`.
namespace ShadowTarget {
enum : unsigned { FramebufferObject = 1, OffscreenCopy = 2, WindowCopy = 4, All = 7 };
}
[[nodiscard]] unsigned AllowedShadowTargets(std::string_view method);

/// Whether the seen region moved so little since the last map that it can serve on: it overlaps more than 0.7 of
/// the new region and 0.4 of the old one.
[[nodiscard]] bool RegionStillCovered(const BoundingBox& region, const BoundingBox& last);

/// The offset that keeps surfaces from shadowing themselves, in single precision as the maps were tuned.
[[nodiscard]] float ShadowDepthBias(const ShadowLight& light, const Point3d& sun, int mapWidth);

/// How much of the lights the shade keeps: the ground everywhere is drawn in this light first.
inline constexpr float kShadeAmbientShare = 0.85f;
inline constexpr float kShadeDiffuseShare = 0.25f;

/// What the shade's lights are scaled by besides those shares: lights that would together pass white on a surface
/// facing the sun are brought down to it first, so that the shade stays darker than the sunlit ground.
[[nodiscard]] float ShadeLightScale(const std::array<float, 4>& ambient, const std::array<float, 4>& globalAmbient,
                                    const std::array<float, 4>& diffuse);

/// The sun's colour for the second pass, which multiplies what the shade drew by one plus its light: per channel, the
/// light that brings ground facing the sun back to what it is without shadows, whatever the colour of the ambient.
[[nodiscard]] std::array<float, 4> SunlitPassDiffuse(const std::array<float, 4>& ambient,
                                                     const std::array<float, 4>& globalAmbient,
                                                     const std::array<float, 4>& diffuse);

} // namespace ZanLib
