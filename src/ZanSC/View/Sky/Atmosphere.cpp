/*
 * Draws the sky round the eye with fixed-function OpenGL: a coloured dome, then stars, sun or
 * moon, and cloud layers, each blended over what came before. Depth is neither tested nor written,
 * so the order of drawing alone decides what covers what. Colours and directions come from the
 * shared `conditions`, while the star list and two cloud textures are built on the first draw and
 * reused. The drawing helpers rely on the matrix and blend state that DrawSky sets up, and it
 * restores the caller's state at the end.
 */
#include "ZanSC/View/Sky/Atmosphere.h"

#include "Zan/Random.h"
#include "ZanSC/View/Sky/CloudImage.h"
#include "ZanSC/View/Window/GL.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace ZanLib {

namespace {

// Slices of 10 degrees. An even number of stacks puts one ring exactly on the horizon, where the
// dome changes from sky to land colours.
constexpr int kDomeSlices = 36;
constexpr int kDomeStacks = 18;
constexpr int kStarCount = 700;
constexpr int kCloudImageSize = 256;
constexpr int kCloudGrid = 24;
constexpr double kCumulusTile = 2600; ///< Metres that one copy of the cloud picture covers.
constexpr double kCirrusTile = 7000;
constexpr double kCloudReach = 10; ///< Times the height above the eye.
// Angular radii, in radians from here on. The discs are drawn larger than the real sun and moon,
// which span about a quarter of a degree from centre to edge.
constexpr double kSunRadius = 0.9 * std::numbers::pi / 180;
constexpr double kHaloRadius = 7 * std::numbers::pi / 180;
constexpr double kMoonRadius = 0.7 * std::numbers::pi / 180;

/// The model-view matrix of the camera without its translation, so that the sky stays round the eye.
void LoadRotationOnly() {
    // OpenGL stores matrices by columns, so elements 12 to 14 hold the translation. The load
    // replaces the current matrix: the mode must be GL_MODELVIEW, and the caller must have pushed
    // it to get it back.
    std::array<double, 16> matrix{};
    glGetDoublev(GL_MODELVIEW_MATRIX, matrix.data());
    matrix[12] = matrix[13] = matrix[14] = 0;
    glLoadMatrixd(matrix.data());
}

/// The state under which the sky draws: no light, fog, depth, culling, clipping or generated coordinates.
void SetSkyState() {
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    for (int plane = 0; plane < 6; ++plane)
        glDisable(GLenum(GL_CLIP_PLANE0 + plane));
    for (const GLenum coordinate : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q})
        glDisable(coordinate);
    // Without depth writes, whatever is drawn later covers the sky, even if it lies farther away
    // than the dome's radius.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
}

/// Two unit vectors across `axis`.
void Across(const Point3d& axis, Point3d& u, Point3d& v) {
    // The helper must not be nearly parallel to the axis, or the cross product would shrink
    // towards zero and have no direction. The axis must be of unit length for `v` to be so too.
    const Point3d helper = std::fabs(axis.z) < 0.9 ? Point3d(0, 0, 1) : Point3d(1, 0, 0);
    u = CrossProduct(axis, helper).Normalized();
    v = CrossProduct(axis, u);
}

/// A disc round `centre` of that angular radius, solid in the middle and fading to its edge.
void DrawDisc(const Point3d& centre, double angle, double radius, const Rgb& color, float innerAlpha,
              float outerAlpha) {
    Point3d u;
    Point3d v;
    Across(centre, u, v);
    constexpr int kSegments = 32;
    glBegin(GL_TRIANGLE_FAN);
    glColor4f(color[0], color[1], color[2], innerAlpha);
    glVertex3d(centre.x * radius, centre.y * radius, centre.z * radius);
    glColor4f(color[0], color[1], color[2], outerAlpha);
    // At distance 1 from the eye, an offset of tan(angle) is seen under exactly that angle: 7
    // degrees give 0.123. This needs `centre` to be of unit length.
    const double spread = std::tan(angle);
    // The last vertex repeats the first to close the fan. Normalizing puts the rim on the same
    // sphere as the centre; equal alphas make a solid disc.
    for (int i = 0; i <= kSegments; ++i) {
        const double a = 2 * std::numbers::pi * i / kSegments;
        const Point3d p = centre + (u * std::cos(a) + v * std::sin(a)) * spread;
        const Point3d d = p.Normalized() * radius;
        glVertex3d(d.x, d.y, d.z);
    }
    glEnd();
}

// Makes one repeating, mipmapped cloud picture and returns its name, which the caller must delete.
// The picture holds two bytes per texel, luminance and alpha.
std::uint32_t UploadCloudTexture(std::uint32_t seed, double coverage, double stretch) {
    const std::vector<std::uint8_t> image = MakeCloudImage(kCloudImageSize, seed, coverage, stretch);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Texture coordinates run far beyond 0 to 1 across a layer, so the picture must repeat.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_LUMINANCE_ALPHA, kCloudImageSize, kCloudImageSize, GL_LUMINANCE_ALPHA,
                      GL_UNSIGNED_BYTE, image.data());
    // Back to OpenGL's default, because glPushAttrib does not save pixel storage and later uploads
    // would inherit the 1.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

} // namespace

// The context that holds the list and the textures must be current. A name of 0 means that nothing
// was built.
Atmosphere::~Atmosphere() {
    if (m_starList != 0)
        glDeleteLists(m_starList, 1);
    for (const GLuint texture : {m_cumulusTexture, m_cirrusTexture})
        if (texture != 0)
            glDeleteTextures(1, &texture);
}

void Atmosphere::SetConfigOption(std::string_view name, std::string_view value) {
    if (name != "brightness")
        return;
    // Text that does not start with a number leaves the brightness as it was; a number out of
    // range is clamped, so "1.5" gives 1.
    float parsed = 1;
    const std::string text(value);
    if (std::sscanf(text.c_str(), "%f", &parsed) == 1)
        conditions.brightness = std::clamp(parsed, 0.0f, 1.0f);
}

void Atmosphere::SetHaze(const Rgb& color, float distance, float density) {
    m_hazeColor = color;
    m_hazeDistance = distance;
    m_hazeDensity = density;
}

// The star list doubles as the mark that all resources exist. Cloud seeds and cover are read only
// while building, so the layers should be in `conditions` before the first draw.
void Atmosphere::MakeResources() {
    if (m_starList != 0)
        return;
    // The list holds unit directions, which DrawStars scales to the sky's radius, so it need not
    // be rebuilt when the far distance changes.
    m_starList = glGenLists(1);
    glNewList(m_starList, GL_COMPILE);
    Random random(7177);
    glBegin(GL_POINTS);
    for (int i = 0; i < kStarCount; ++i) {
        // Evenly over the upper half of the sphere.
        const double z = random.Between(0.02, 1);
        // Equal steps in height cut equal areas from a sphere, so an even spread of z gives no
        // crowding at the zenith.
        const double a = random.Between(0, 2 * std::numbers::pi);
        const double r = std::sqrt(1 - z * z);
        // Cubing makes bright stars rare: a draw of 0.5 gives only 0.3, while 1 gives 1.
        const float shine = float(std::pow(random.NextUnit(), 3) * 0.8 + 0.2);
        glColor4f(shine, shine, shine * 0.95f + 0.05f, shine);
        glVertex3d(r * std::cos(a), r * std::sin(a), z);
    }
    glEnd();
    glEndList();

    double cumulusCover = 0.4;
    // All layers that are not cirrus share one texture, so if several are cumulus congestus the
    // last one sets its cover.
    for (const CloudLayer& layer : conditions.clouds)
        if (layer.kind == CloudKind::CumulusCongestus)
            cumulusCover = std::clamp(layer.density, 0.0, 1.0);
    m_cumulusTexture =
        UploadCloudTexture(conditions.clouds.empty() ? 1 : conditions.clouds.back().seed, cumulusCover, 1);
    // The cirrus picture takes the first layer's seed, where the cumulus one took the last, and a
    // stretch of 6 instead of 1.
    m_cirrusTexture = UploadCloudTexture(conditions.clouds.empty() ? 2 : conditions.clouds.front().seed, 0.35, 6);
}

void Atmosphere::DrawSky(const SkyEye& eye) {
    MakeResources();
    const SkyColors colors = conditions.Colors();
    const Point3d sun = conditions.SunDirection();
    // Half the far distance keeps the whole sphere in front of the far plane in every direction.
    const double radius = 0.5 * eye.farDistance;

    // Covers what the helpers change: enables, blending, depth mask, colour, texture binding and
    // environment, point size and shade model. A helper that touches other state must add its bit
    // here.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT |
                 GL_POINT_BIT | GL_LIGHTING_BIT | GL_FOG_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    LoadRotationOnly();
    SetSkyState();

    DrawDome(colors, sun, radius);
    DrawStars(colors.starVisibility, radius);
    DrawSunAndMoon(sun, radius);
    // Layers blend in list order, so a later one covers an earlier one whatever their altitudes.
    for (const CloudLayer& layer : conditions.clouds)
        DrawCloudLayer(layer, layer.kind == CloudKind::Cirrus ? m_cirrusTexture : m_cumulusTexture, eye);

    glPopMatrix();
    glPopAttrib();
}

void Atmosphere::DrawObjects(const SkyEye& /*eye*/) {
    // The clouds lie behind all of the model and were drawn with the sky; rain and snow are the view's own.
}

void Atmosphere::DrawDome(const SkyColors& colors, const Point3d& sun, double radius) const {
    Point3d sunAcross = {sun.x, sun.y, 0};
    const double across = sunAcross.Length();
    // A sun straight overhead has no heading; any fixed one will do.
    sunAcross = across > 1e-6 ? sunAcross / across : Point3d(0, 1, 0);
    const float sunHeight = float(std::asin(std::clamp(sun.z, -1.0, 1.0)) * 180 / std::numbers::pi);
    // The glow round the sun is absent below -10 degrees, full from 0 to 10, and falls to 0.4 from
    // 40 degrees up.
    const float glow = SmoothStep(-10, 0, sunHeight) * (1 - 0.6f * SmoothStep(10, 40, sunHeight));

    const auto color = [&](const Point3d& d) {
        const Point3d flat = Point3d(d.x, d.y, 0);
        const double flatLength = flat.Length();
        const float towards = flatLength > 1e-6 ? float(DotProduct(flat / flatLength, sunAcross)) : 0;
        // 1 towards the sun, 0.125 at right angles to it and 0 opposite, so the warm horizon stays
        // on the sun's side.
        const float sunSide = std::pow((1 + towards) / 2, 3.0f);
        const Rgb horizon = MixColors(colors.horizonAway, colors.horizonSun, sunSide * glow);
        Rgb c;
        if (d.z >= 0) {
            c = MixColors(horizon, colors.zenith, std::pow(float(d.z), 0.5f));
            // The bright air round the sun.
            const float near = float(std::max(0.0, DotProduct(d, sun)));
            // A wide and a narrow lobe: 10 degrees from the sun the powers are about 0.88 and
            // 0.38. Cutting negative cosines to 0 matters, since even powers would otherwise
            // mirror the halo opposite the sun.
            const float halo = (0.35f * std::pow(near, 8.0f) + 0.5f * std::pow(near, 64.0f)) * glow;
            c = {std::min(1.0f, c[0] + halo * colors.horizonSun[0]), std::min(1.0f, c[1] + halo * colors.horizonSun[1]),
                 std::min(1.0f, c[2] + halo * colors.horizonSun[2])};
        } else {
            // Below the horizon: the haze over distant land.
            const Rgb land = {0.30f * horizon[0] + 0.05f, 0.34f * horizon[1] + 0.07f, 0.30f * horizon[2] + 0.04f};
            // Starts from the plain horizon colour, as the upper half does at d.z = 0, so no seam
            // shows. The land colour is reached at 0.08, about 4.6 degrees down.
            c = MixColors(horizon, land, SmoothStep(0, 0.08f, float(-d.z)));
        }
        glColor4f(c[0], c[1], c[2], 1);
    };

    for (int stack = 0; stack < kDomeStacks; ++stack) {
        // Denser near the horizon, where the colours change fastest.
        const auto height = [](int s) {
            // The cube crowds the rings round t = 0: the first ring above the horizon lies at
            // about 0.08 degrees, and the last below the zenith at about 45.
            const double t = double(s) / kDomeStacks * 2 - 1;
            return std::asin(t * t * t);
        };
        const double e0 = height(stack);
        const double e1 = height(stack + 1);
        glBegin(GL_QUAD_STRIP);
        for (int slice = 0; slice <= kDomeSlices; ++slice) {
            const double a = 2 * std::numbers::pi * slice / kDomeSlices;
            for (const double e : {e1, e0}) {
                const Point3d d = {std::cos(a) * std::cos(e), std::sin(a) * std::cos(e), std::sin(e)};
                color(d);
                glVertex3d(d.x * radius, d.y * radius, d.z * radius);
            }
        }
        glEnd();
    }
}

void Atmosphere::DrawStars(float visibility, double radius) const {
    if (visibility <= 0.01f)
        return;
    glPointSize(1.6f);
    // The colours are fixed in the compiled list, so the fading goes through the blend constant:
    // each star's colour is multiplied by the visibility and added to the sky.
    glBlendColor(0, 0, 0, visibility);
    glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE);
    glPushMatrix();
    glScaled(radius, radius, radius);
    glCallList(m_starList);
    glPopMatrix();
    // The moon and the clouds blend with this function without setting it themselves.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void Atmosphere::DrawSunAndMoon(const Point3d& sun, double radius) const {
    const float height = float(std::asin(std::clamp(sun.z, -1.0, 1.0)) * 180 / std::numbers::pi);
    // The sun is drawn until it is 2 degrees down, the moon only once it is more than 4 down, so
    // in between neither shows.
    if (height > -2) {
        const Rgb core = MixColors({1.0f, 0.55f, 0.25f}, {1.0f, 0.98f, 0.92f}, SmoothStep(0, 20, height));
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        // The halo adds light to the sky and must come before the disc, which then covers its
        // middle.
        DrawDisc(sun, kHaloRadius, radius, core, 0.45f, 0);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        DrawDisc(sun, kSunRadius, radius, core, 1, 1);
    }
    if (height < -4) {
        const Point3d moon = conditions.LightDirection();
        // The edges run downwards, so the moon fades in as the sun sinks from 4 to 10 degrees
        // below the horizon.
        const float alpha = SmoothStep(-4, -10, height);
        DrawDisc(moon, kMoonRadius * 3, radius, {0.6f, 0.65f, 0.75f}, 0.25f * alpha, 0);
        DrawDisc(moon, kMoonRadius, radius, {0.92f, 0.92f, 0.86f}, alpha, alpha);
    }
}

void Atmosphere::DrawCloudLayer(const CloudLayer& layer, std::uint32_t texture, const SkyEye& eye) const {
    const double above = eye.groundHeight + layer.baseAltitude - eye.eye.z;
    // From inside or above a layer nothing is drawn, because the sheet is made to be seen from
    // below.
    if (above <= 1 || layer.width <= 0 || layer.length <= 0)
        return;
    const bool cirrus = layer.kind == CloudKind::Cirrus;
    const double tile = cirrus ? kCirrusTile : kCumulusTile;
    const Point3d drift = conditions.CloudDrift(eye.seconds) * (cirrus ? 2.0 : 1.0);
    // A layer is seen far beyond its own extent, down to a few degrees above the horizon.
    const double halfWidth = std::max(layer.width / 2, kCloudReach * above);
    // A sheet 1000 m above the eye reaches at least 10000 m to each side, where it stands about
    // 5.7 degrees above the horizon.
    const double halfLength = std::max(layer.length / 2, kCloudReach * above);
    // Scaled towards the eye so that the farthest corner lies within the projection; directions stay the same.
    const double farthest = std::hypot(halfWidth, halfLength, above);
    // With the sheet 1000 m up, half sides of 10000 m and a far distance of 20000, the corner is
    // 14177 m away and the scale is 9000 / 14177 = 0.63.
    const double scale = 0.45 * eye.farDistance / farthest;

    const Rgb light = conditions.LightColor();
    const Rgb ambient = conditions.AmbientColor();
    const Rgb lit = {std::min(1.0f, 0.85f * light[0] + 0.9f * ambient[0]),
                     std::min(1.0f, 0.85f * light[1] + 0.9f * ambient[1]),
                     std::min(1.0f, 0.85f * light[2] + 0.9f * ambient[2])};
    const Rgb haze = conditions.HazeColor();
    const float opacity = cirrus ? 0.5f : 0.95f;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The texture multiplies the vertex colour, so its alpha cuts the clouds out of the sheet and
    // its luminance shades them.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPushMatrix();
    glScaled(scale, scale, scale);
    for (int row = 0; row < kCloudGrid; ++row) {
        glBegin(GL_QUAD_STRIP);
        for (int column = 0; column <= kCloudGrid; ++column) {
            for (const int r : {row + 1, row}) {
                const double fx = double(column) / kCloudGrid * 2 - 1;
                const double fy = double(r) / kCloudGrid * 2 - 1;
                const double x = layer.x + fx * halfWidth;
                const double y = layer.y + fy * halfLength;
                // Far clouds take the colour of the haze, and the layer thins out before its edge.
                const float reach = float(std::hypot(fx, fy));
                // `reach` is 1 at the middle of a side and 1.41 at a corner, so the corners are
                // fully transparent and the square sheet looks round.
                const float edge = 1 - SmoothStep(0.6f, 1.0f, reach);
                const Rgb shade = MixColors(lit, haze, 0.8f * SmoothStep(0.1f, 0.9f, reach));
                glColor4f(shade[0], shade[1], shade[2], opacity * edge);
                // The sheet moves with the eye, so the eye's position is added here to keep the
                // pattern fixed over the ground, and the drift is subtracted to carry it along the
                // wind. A drift of 260 m moves the cumulus picture by a tenth of its width.
                glTexCoord2d((x + eye.eye.x - drift.x) / tile, (y + eye.eye.y - drift.y) / tile);
                glVertex3d(x, y, above);
            }
        }
        glEnd();
    }
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace ZanLib
