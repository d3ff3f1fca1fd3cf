#pragma once

#include "GeomEnts/Frustum.h"
#include "GeomEnts/Point3d.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ZanLib {

/// Pixels from the window's bottom left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

/// One picture within the window, with its own way of looking: a "[viewport]" record of the settings.
struct Viewport {
    static constexpr float kAutomatic = -1;

    std::string name;
    bool enabled = false;
    int winNr = 0;

    float left = 0; ///< Fractions of the window.
    float bottom = 0;
    float width = 0;
    float height = 0;

    Point3d viewpointOffset;
    bool viewpointLocalCoords = false; ///< The offset is along the eye's own axes.
    bool fixedViewpoint = false;       ///< The eye is at the offset, wherever the camera is.
    Point3d lookatOffset;
    bool lookatRelative = false; ///< The offset turns with the camera.
    bool fixHorizon = false;
    float viewAngle = 0;  ///< Radians, from bottom to top.
    float nearPlaneZ = 0; ///< Metres or `kAutomatic`, like the next.
    float farPlaneZ = 0;

    std::array<std::uint8_t, 3> backgroundColor = {};
    bool showDashboard = false;
    bool showCompass = false;
    bool showWeatherEffects = false;
    bool shaders = false;
    bool extraLights = false;
    bool useViewAmbient = false;

    std::string enabledGroups;
    std::vector<bool> groupFlags; ///< `enabledGroups` by group index. A group past its end shows.

    // As last drawn, for culling and picking.
    Frustum frustum;
    std::array<double, 16> projectionMatrix = {};
    std::array<double, 16> modelviewMatrix = {};

    /// Whether it is narrower or lower than the window.
    [[nodiscard]] bool IsPartial() const;

    [[nodiscard]] PixelRect InPixels(int windowWidth, int windowHeight) const;
};

} // namespace ZanLib
