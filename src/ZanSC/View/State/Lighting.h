#pragma once

#include "GeomEnts/Point3d.h"

#include <array>

namespace ZanLib {

/// Red, green, blue and alpha.
using Rgba = std::array<float, 4>;

/// The values are OpenGL's.
enum class FogMode : int { None = 0, Exponential = 0x0800, Exponential2 = 0x0801, Linear = 0x2601 };

/// The mean of red, green and blue for each of the main light's colours.
struct LightIntensities {
    double ambient = 0;
    double diffuse = 0;
    double specular = 0;
    double globalAmbient = 0;
};

/// The main light and the fog.
struct Lighting {
    Point3d lightPosition = {0, -3000, 2000};
    Rgba specular = {1, 1, 0.8f, 1};
    Rgba ambient = {0.32f, 0.32f, 0.4f, 1};
    Rgba diffuse = {0.8f, 0.8f, 0.8f, 1};
    Rgba globalAmbient = {0.2f, 0.2f, 0.2f, 1};
    bool headlights = false;
    bool streetLights = false;

    bool fogEnabled = true;
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.0001f;
    float fogStart = 0; ///< Metres.
    float fogEnd = 5000;
    bool fogSky = false;
    Rgba fogColor = {1, 1, 1, 1};
};

} // namespace ZanLib
