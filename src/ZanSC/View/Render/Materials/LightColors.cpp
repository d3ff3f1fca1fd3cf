/*
 * Sets the brightness and place of OpenGL's light 0 from a mean intensity per kind of colour and a
 * position in percent. The hues are read from the settings on each call and scaled to the wanted
 * mean, so taking the mean again gives the intensity back. The results are kept in the view and go
 * to OpenGL straight away if the window exists.
 */
#include "Config/Settings.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Render/Materials/MaterialState.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GL.h"

// The main light's colours and the sun's place above the model.

namespace ZanLib {

namespace {

/// A colour can be black but for its intensity: it then counts as white.
constexpr float kLeastMean = 0.0001f;
// An intensity of 0 is raised to this, so the colour keeps a trace of its hue and reads back as
// about 0.001.
constexpr double kLeastIntensity = 0.001;

double Mean(const Rgba& color) {
    return (color[0] + color[1] + color[2]) / 3.0;
}

/// The lowest point of the model, from which the sun's height counts.
double LowestHeight(const View& view) {
    const BoundingBox box = view.map->GetBoundingBox();
    return box.IsSet() ? box.minZ : 0;
}

Rgba ReadColor(std::string_view key) {
    return ReadColorSetting(key, true);
}

} // namespace

Rgba ReadColorSetting(std::string_view key, bool clamp) {
    const auto values = Settings().GetFloat4(key, clamp);
    return {values[0], values[1], values[2], values[3]};
}

Rgba ScaleColorToIntensity(double intensity, const Rgba& color) {
    Rgba rgb = color;
    double mean = Mean(rgb);
    if (mean < kLeastMean) {
        rgb = {1, 1, 1, 1};
        mean = 1;
    }
    const double factor = std::max(intensity, kLeastIntensity) / mean;
    return {float(rgb[0] * factor), float(rgb[1] * factor), float(rgb[2] * factor), 1};
}

LightIntensities View::GetLightIntensities() const {
    return {Mean(ambient), Mean(diffuse), Mean(specular), Mean(globalAmbient)};
}

void View::SetLightColors(const LightIntensities& intensities) {
    specular = ScaleColorToIntensity(intensities.specular, ReadColor("lighting.specular"));
    ambient = ScaleColorToIntensity(intensities.ambient, ReadColor("lighting.ambient"));
    diffuse = ScaleColorToIntensity(intensities.diffuse, ReadColor("lighting.diffuse"));
    globalAmbient = ScaleColorToIntensity(intensities.globalAmbient, ReadColor("lighting.global_ambient"));
    if (windowCreated) {
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, globalAmbient.data());
        glLightfv(GL_LIGHT0, GL_SPECULAR, specular.data());
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse.data());
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambient.data());
    }
    Update();
}

// In x and y, 0 to 100 percent spans -r to r; in z it spans the model's lowest point to r. With r
// = 1000 and lowest = 100, (75, 50, 50) gives (500, 0, 550).
Point3d View::SetSunLightPosition(const Point3d& percents) {
    const double r = horizonDistance;
    const double lowest = LowestHeight(*this);
    lightPosition = {percents.x / 100 * 2 * r - r, percents.y / 100 * 2 * r - r,
                     (r - lowest) * percents.z / 100 + lowest};
    if (windowCreated) {
        const Rgba place = {float(lightPosition.x), float(lightPosition.y), float(lightPosition.z), 1};
        // OpenGL transforms the position by the modelview matrix in force at this call; the fourth
        // component of 1 makes it a point, not a direction.
        glLightfv(GL_LIGHT0, GL_POSITION, place.data());
    }
    Update();
    return lightPosition;
}

// The inverse of SetSunLightPosition: with r = 1000, x = 500 gives 75 percent. The height has no
// range when r equals the lowest point, and then counts as 0 percent.
void View::GetSunLightPosition(Point3d& location, Point3d& percents) const {
    const double r = horizonDistance;
    const double lowest = LowestHeight(*this);
    location = lightPosition;
    percents = {(location.x + r) * 100 / (2 * r), (location.y + r) * 100 / (2 * r),
                r - lowest != 0 ? (location.z - lowest) * 100 / (r - lowest) : 0};
}

} // namespace ZanLib
