/*
 * Lets one kind of precipitation fall round the camera, with fog, light and a wet windscreen that
 * fade along with it. When the settings have changed, ReadSettings ends the shower, takes one
 * kind's values and builds the cube of particles. Start saves the view's own fog and light, and
 * Stop puts them back. In between, ApplyFade blends saved and weather values by the time since
 * m_startTime, which Start and BeginStop reset. Draw moves the particles down and, after each
 * cube's height, asks GetFadeFraction for a new top layer; that call also ends a finished
 * fade-out.
 */
#include "ZanSC/View/Weather/RainFall.h"

#include "Config/Settings.h"
#include "Platform/Clock.h"
#include "Zan/CaseFolding.h"
#include "Zan/Random.h"
#include "ZanSC/View/Render/Materials/MaterialState.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewHost.h"
#include "ZanSC/View/Window/GL.h"

#include <algorithm>
#include <cmath>

namespace ZanLib {

namespace {

constexpr std::uint32_t kParticleSeed = 1;
constexpr int kFrameTimeCalls = 10;

/// The keys of one kind of precipitation, and the keys both share.
struct WeatherKeys {
    const char* density;
    const char* fallingSpeed;
    const char* minSize;
    const char* maxSize;
    const char* specular;
    const char* ambient;
    const char* diffuse;
    const char* emission;
    const char* fogColor;
    const char* fogDensity;
    const char* lightSpecular;
    const char* lightAmbient;
    const char* lightGlobalAmbient;
    const char* lightDiffuse;
    // Degrees by which a cube turns while it falls its own height.
    const char* whirl;
    // Drift towards lower y for each unit fallen: 0.3 gives 1.2 over a cube of 4.
    const char* sideWind;
    const char* fadeIn;
    const char* fogFadeIn;
    const char* lightFadeIn;
};

// The entries go to the fields by position. As all have one type, a swapped pair would compile and
// mix up two settings.
constexpr WeatherKeys kRainKeys = {
    "weather.rain_density",
    "weather.rain_falling_speed",
    "weather.raindrop_min_size",
    "weather.raindrop_max_size",
    "weather.rain_specular_color",
    "weather.rain_ambient_color",
    "weather.rain_diffuse_color",
    "weather.rain_emission_color",
    "weather.rain_fog_color",
    "weather.rain_fog_density",
    "weather.rain_light_specular_color",
    "weather.rain_light_ambient_color",
    "weather.rain_light_global_ambient_color",
    "weather.rain_light_diffuse_color",
    "weather.rain_whirl",
    "weather.rain_sidewind",
    "weather.rain_fadein_time",
    "weather.rain_fog_fadein_time",
    "weather.rain_light_fadein_time",
};

constexpr WeatherKeys kSnowKeys = {
    "weather.snow_density",
    "weather.snow_falling_speed",
    "weather.snowflake_min_size",
    "weather.snowflake_max_size",
    "weather.snow_specular_color",
    "weather.snow_ambient_color",
    "weather.snow_diffuse_color",
    "weather.snow_emission_color",
    "weather.snow_fog_color",
    "weather.snow_fog_density",
    "weather.snow_light_specular_color",
    "weather.snow_light_ambient_color",
    "weather.snow_light_global_ambient_color",
    "weather.snow_light_diffuse_color",
    "weather.snow_whirl",
    "weather.snow_sidewind",
    "weather.snow_fadein_time",
    "weather.snow_fog_fadein_time",
    "weather.snow_light_fadein_time",
};

constexpr const char* kSharedKeys[] = {"weather.rain_mode", "weather.rain_max_dist", "weather.raindrop_length",
                                       "weather.windscreen_drops_fadein_time",
                                       "weather.windscreen_trickles_fadein_time"};

Rgba ReadColor(const char* key) {
    return ReadColorSetting(key, true);
}

/// What the section holds now, to tell whether it changed.
std::string SectionText() {
    // Both kinds' keys count, so a changed snow setting is noticed while rain falls too, and makes
    // ReadSettings end the shower.
    std::string text;
    for (const WeatherKeys* k : {&kRainKeys, &kSnowKeys})
        for (const char* key :
             {k->density, k->fallingSpeed, k->minSize, k->maxSize, k->specular, k->ambient, k->diffuse, k->emission,
              k->fogColor, k->fogDensity, k->lightSpecular, k->lightAmbient, k->lightGlobalAmbient, k->lightDiffuse,
              k->whirl, k->sideWind, k->fadeIn, k->fogFadeIn, k->lightFadeIn})
            text.append(key).append("=").append(Settings().GetText(key)).append("\n");
    for (const char* key : kSharedKeys)
        text.append(key).append("=").append(Settings().GetText(key)).append("\n");
    return text;
}

// A share of 0 gives the saved value and 1 the weather's: 0.2 and 0.6 with a share of 0.25 give
// 0.3.
float Blend(float saved, float weather, double share) {
    return float(saved + (weather - saved) * share);
}

Rgba Blend(const Rgba& saved, const Rgba& weather, double share) {
    return {Blend(saved[0], weather[0], share), Blend(saved[1], weather[1], share), Blend(saved[2], weather[2], share),
            Blend(saved[3], weather[3], share)};
}

/// t / period, or 1 - that while fading out, within 0 to 1.
double Share(double t, double period, bool fadingOut) {
    // After 5 of 20 seconds it is 0.25, or 0.75 while fading out. A period of 0 jumps straight to
    // the end of the fade.
    const double share = period > 0 ? t / period : 1;
    return std::clamp(fadingOut ? 1 - share : share, 0.0, 1.0);
}

} // namespace

RainFall::RainFall(View& view, const Clock& clock) : ViewFeature(view), m_clock(clock), m_windscreen(view) {
    ReadSettings(3, false);
}

RainFall::~RainFall() {
    if (m_view.windowCreated)
        DeleteLists();
}

double RainFall::Now() const {
    return m_clock.Seconds();
}

void RainFall::ReadSettings(int kind, bool start) {
    if (kind == 3) {
        const std::string_view mode = Settings().GetText("weather.rain_mode");
        const auto is = [&](std::string_view name) { return EqualsAsciiNoCase(mode, name); };
        // Any mode but snow, None included, picks rain's values, so that a later Start has a kind
        // to show. Whether it falls now is decided by the next line.
        kind = is("snow") ? 1 : 2;
        start = is("snow") || is("rain");
    } else {
        Settings().SetValue("weather.rain_mode", kind == 1 ? "Snow" : kind == 2 ? "Rain" : "None");
        if (kind != 1 && kind != 2)
            start = false;
    }

    // Taken after the mode was written above, so that a new mode counts as a change.
    const std::string section = SectionText();
    // Without this, each ApplySettings would cut off a falling shower and fade it in anew.
    if (m_readOnce && section == m_lastSection)
        return;
    // Must come before m_enabled is cleared below, or Start would capture the old shower's fog and
    // light as the view's own. Its last fade also still needs the old times.
    Stop();
    m_readOnce = true;
    m_lastSection = section;
    m_kind = Kind(kind);
    m_enabled = m_fadingIn = m_fadingOut = false;

    const ZanSCConfiguration& settings = Settings();
    m_maxDistance = settings.GetFloat("weather.rain_max_dist");
    m_cubeSize = 4;
    const WeatherKeys& keys = m_kind == Kind::Snow ? kSnowKeys : kRainKeys;
    m_density = settings.GetFloat(keys.density);
    m_fallingSpeed = settings.GetFloat(keys.fallingSpeed);
    m_minSize = settings.GetFloat(keys.minSize);
    m_maxSize = settings.GetFloat(keys.maxSize);
    // A length of 0 makes BuildCube draw points instead of lines.
    m_dropLength = m_kind == Kind::Snow ? 0 : settings.GetFloat("weather.raindrop_length");
    m_windscreen.dropsOn = m_windscreen.tricklesOn = m_kind != Kind::Snow;
    m_specular = ReadColor(keys.specular);
    m_ambient = ReadColor(keys.ambient);
    m_diffuse = ReadColor(keys.diffuse);
    m_emission = ReadColor(keys.emission);
    m_fogColor = ReadColor(keys.fogColor);
    m_fogDensity = settings.GetFloat(keys.fogDensity);
    m_lightSpecular = ReadColor(keys.lightSpecular);
    m_lightAmbient = ReadColor(keys.lightAmbient);
    m_lightGlobalAmbient = ReadColor(keys.lightGlobalAmbient);
    m_lightDiffuse = ReadColor(keys.lightDiffuse);
    m_whirl = settings.GetFloat(keys.whirl);
    m_sideWind = settings.GetFloat(keys.sideWind);
    m_fadeInTime = settings.GetDouble(keys.fadeIn);
    m_fogFadeTime = settings.GetFloat(keys.fogFadeIn);
    m_lightFadeTime = settings.GetFloat(keys.lightFadeIn);
    m_listsPerCube = 8;
    m_dropsFadeTime = settings.GetFloat("weather.windscreen_drops_fadein_time");
    m_tricklesFadeTime = settings.GetFloat("weather.windscreen_trickles_fadein_time");

    // Needs the density and drop length read above.
    ResetCubes();
    if (start)
        Start();
}

void RainFall::Start() {
    // A shower that still falls, or fades out, already holds the weather's fog and light: keep the values from
    // before it.
    if (!m_enabled)
        CaptureViewLighting();
    m_startTime = Now();
    m_fadingIn = true;
    m_fadingOut = false;
    m_enabled = true;
    m_windscreen.active = true;
    // Draw refills the empty history with zeros, so the new shower comes in from the top layer
    // down.
    m_fadeHistory.clear();
    m_view.ArmTimer(0);
    ViewHost::Current().RebuildMenus();
}

// The shower stays enabled while its last layers fall; GetFadeFraction calls Stop once they are
// through. The shares run down from 1, counted from now.
void RainFall::BeginStop() {
    m_fadingOut = true;
    m_fadingIn = false;
    m_startTime = Now();
    ViewHost::Current().RebuildMenus();
}

void RainFall::Stop() {
    if (m_enabled) {
        m_fadingOut = true;
        // Sets the time as if the particles' fade-out had just run its course. RestoreViewLighting
        // then replaces the fog and light that ApplyFade set, so what remains is the windscreen's
        // densities: -0.07 and -0.5 if all fade times are equal.
        m_startTime = Now() - m_fadeInTime;
        ApplyFade();
        RestoreViewLighting();
    }
    m_fadingOut = m_enabled = m_fadingIn = false;
    m_windscreen.active = false;
    ViewHost::Current().RebuildMenus();
}

// A shower that is already fading out takes the second way and starts again. BeginStop leaves
// m_enabled set, so a shower that has begun to stop still counts as on.
bool RainFall::Update() {
    if (m_enabled && !m_fadingOut)
        BeginStop();
    else
        Start();
    return m_enabled;
}

void RainFall::Toggle(Kind kind) {
    // Asked before Stop, which clears m_enabled.
    const bool wasOn = IsOn(kind);
    Stop();
    if (wasOn) {
        // The settings say so too, or the next reading of them, or the next start, would bring it back. The shower
        // keeps its kind, for the keyboard's start.
        Settings().SetValue("weather.rain_mode", "None");
        // With this text noted, the next ApplySettings finds no change. It would otherwise read
        // None and take rain's values, and a snow shower would come back as rain.
        m_lastSection = SectionText();
        return;
    }
    // Must not start the shower here: Update starts one that is off, but would begin to stop one
    // that already falls.
    ReadSettings(int(kind), false);
    Update();
}

std::uint32_t RainFall::Activities() const {
    return m_enabled ? std::uint32_t(Activity::Precipitation) : 0u;
}

void RainFall::CaptureViewLighting() {
    m_before = {m_view.fogColor, m_view.fogDensity, m_view.fogMode,      m_view.specular,
                m_view.ambient,  m_view.diffuse,    m_view.globalAmbient};
    m_saved = true;
    // A sky without fog counts as density 0, so its fog grows from nothing and returns to nothing.
    m_savedSkyFogDensity = m_skyFogDensity = Settings().GetBool("rendering.fog_sky") ? m_view.fogDensity : 0;
}

void RainFall::RestoreViewLighting() {
    // Nothing is held before the first Start or after an earlier restore, and stale values must
    // not overwrite the view's.
    if (!m_saved)
        return;
    m_view.fogColor = m_before.fogColor;
    m_view.fogDensity = m_before.fogDensity;
    m_view.fogMode = m_before.fogMode;
    m_view.specular = m_before.specular;
    m_view.ambient = m_before.ambient;
    m_view.diffuse = m_before.diffuse;
    m_view.globalAmbient = m_before.globalAmbient;
    m_skyFogDensity = m_savedSkyFogDensity;
    m_saved = false;
    m_view.ApplyFog();
    SetLightsInGL();
}

// More than a query: past the fade time it clears m_fadingIn, or ends the shower by calling Stop.
double RainFall::GetFadeFraction() {
    const double t = Now() - m_startTime;
    const double period = m_fadeInTime;
    if (t > period) {
        const double longest = std::max({period, double(m_fogFadeTime), double(m_lightFadeTime),
                                         double(m_dropsFadeTime), double(m_tricklesFadeTime)});
        if (m_fadingOut) {
            // The last particles must still fall from the top of the space to its bottom. With a
            // distance of 15, a speed of 4.5 and a period of 20 that takes 30 / 4.5 + 20, about
            // 26.7 seconds, or more if another fade is longer.
            if (t > 2 * m_maxDistance / m_fallingSpeed + period && t > longest)
                Stop();
            else
                ApplyFade();
            return 0;
        }
        m_fadingIn = false;
    }
    if (m_fadingIn)
        return period > 0 ? t / period : 1;
    if (m_fadingOut)
        return period > 0 ? 1 - t / period : 0;
    return 1;
}

void RainFall::ApplyFade() {
    if (!m_saved)
        return;
    const double t = Now() - m_startTime;
    const bool fading = m_fadingIn || m_fadingOut;
    // m_fadingIn follows the particles' period alone, so fog, light or glass with a longer one go
    // on until their own time is over.
    if (!fading && t >= m_fogFadeTime && t >= m_lightFadeTime && t >= m_dropsFadeTime && t >= m_tricklesFadeTime)
        return;

    const double f = Share(t, m_fogFadeTime, m_fadingOut);
    m_view.fogDensity = Blend(m_before.fogDensity, m_fogDensity, f);
    m_skyFogDensity = Blend(m_savedSkyFogDensity, m_fogDensity, f);
    m_view.fogColor = Blend(m_before.fogColor, m_fogColor, f);
    // A mode cannot be blended, so it switches with the first step of the fade;
    // RestoreViewLighting brings the old one back.
    m_view.fogMode = FogMode::Exponential;
    m_view.ApplyFog();

    const double g = Share(t, m_lightFadeTime, m_fadingOut);
    m_view.ambient = Blend(m_before.ambient, m_lightAmbient, g);
    m_view.globalAmbient = Blend(m_before.globalAmbient, m_lightGlobalAmbient, g);
    m_view.specular = Blend(m_before.specular, m_lightSpecular, g);
    m_view.diffuse = Blend(m_before.diffuse, m_lightDiffuse, g);
    SetLightsInGL();

    // Drops come once the square of the share passes 0.07 / 1.07, trickles once it passes 1/3.
    const double d = Share(t, m_dropsFadeTime, m_fadingOut);
    const double k = Share(t, m_tricklesFadeTime, m_fadingOut);
    // Shares of 0.5 give 0.1975 for drops but -0.125 for trickles, so with equal fade times the
    // drops come first and the trickles leave first.
    m_windscreen.dropDensity = float(d * d * 1.07 - 0.07);
    m_windscreen.trickleDensity = float(k * k * 1.5 - 0.5);
}

void RainFall::SetLightsInGL() const {
    if (!m_view.windowCreated)
        return;
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, m_view.globalAmbient.data());
    glLightfv(GL_LIGHT0, GL_SPECULAR, m_view.specular.data());
    glLightfv(GL_LIGHT0, GL_DIFFUSE, m_view.diffuse.data());
    glLightfv(GL_LIGHT0, GL_AMBIENT, m_view.ambient.data());
}

int RainFall::ListsToDraw(int lists, double fraction) {
    // Rounds to the nearest count: 8 lists at 0.3 give 2, at 0.05 none. The clamp keeps Draw's
    // loop within the lists.
    return std::clamp(int(std::trunc(lists * fraction + 0.5)), 0, lists);
}

void RainFall::ResetCubes() {
    if (!m_view.windowCreated) {
        // Display lists need an OpenGL context, so only the count is set until OnGLReady calls
        // again.
        m_particleCount = int(std::trunc(m_cubeSize * m_cubeSize * m_cubeSize * m_density));
        return;
    }
    BuildCube();
}

void RainFall::DeleteLists() {
    // glGenLists gave one unbroken range, so its first number and the count cover all the lists.
    if (!m_lists.empty())
        glDeleteLists(m_lists.front(), GLsizei(m_lists.size()));
    m_lists.clear();
}

void RainFall::BuildCube() {
    DeleteLists();
    const int lists = m_listsPerCube;
    // A cube of side 4 at a density of 30 holds 64 * 30 = 1920 particles.
    m_particleCount = int(std::trunc(m_cubeSize * m_cubeSize * m_cubeSize * m_density));
    const GLuint first = glGenLists(lists);
    Random random(kParticleSeed);
    int done = 0;
    for (int i = 1; i <= lists; ++i) {
        m_lists.push_back(first + GLuint(i - 1));
        glNewList(first + GLuint(i - 1), GL_COMPILE);
        glBegin(m_dropLength == 0 ? GL_POINTS : GL_LINES);
        // The lists grow as squares, so that a light shower draws few particles.
        const double share = double(i) / lists;
        // `done` carries over from list to list, so each holds only what the ones before it lack:
        // of 1920 particles in 8 lists, the first ends at 30, the fourth at 480 and the last at
        // 1920.
        const int end = int(std::trunc(share * share * m_particleCount));
        for (; done < end; ++done) {
            const double r1 = random.NextUnit();
            const double r2 = random.NextUnit();
            const double r3 = random.NextUnit();
            const double x = r3 * m_cubeSize;
            const double y = r2 * m_cubeSize;
            const double z = r1 * m_cubeSize;
            glVertex3d(x, y, z);
            if (m_dropLength != 0)
                glVertex3d(x + random.NextUnit() * m_dropLength * 0.25, y + random.NextUnit() * m_dropLength * 0.25,
                           z + random.NextUnit() * m_dropLength);
        }
        glEnd();
        glEndList();
    }
}

void RainFall::OnGLReady() {
    ResetCubes();
}

void RainFall::ApplySettings() {
    ReadSettings(3, false);
}

void RainFall::Draw(FrameSlot slot) {
    if (slot == FrameSlot::Precipitation && m_enabled)
        Draw();
}

void RainFall::Draw() {
    // Averaged over ten calls, so that one slow frame does not jerk the fall: 0.2 seconds for ten
    // gives 0.02.
    if (++m_drawCalls % kFrameTimeCalls == 0) {
        const double now = Now();
        m_frameTime = (now - m_timeTenCallsAgo) / kFrameTimeCalls;
        m_timeTenCallsAgo = now;
    }
    const double fall = m_fallingSpeed * m_frameTime;
    // One entry for each layer, lowest first: a distance of 15 and a cube of 4 give 30 / 4 + 1 =
    // 8.5, cut to 8.
    if (m_fadeHistory.empty())
        m_fadeHistory.assign(std::size_t(std::trunc(2 * m_maxDistance / m_cubeSize + 1)), 0);
    m_fallOffset += fall;
    // The pattern repeats after one cube's height, so the cubes jump back up while each fraction
    // moves one layer down. At 0.09 a frame, a cube of 4 is passed after 45 frames and leaves an
    // offset of 0.05.
    if (m_fallOffset > m_cubeSize) {
        m_fadeHistory.erase(m_fadeHistory.begin());
        m_fadeHistory.push_back(GetFadeFraction());
        m_fallOffset = std::fmod(m_fallOffset, double(m_cubeSize));
    }
    // Tested after the step above, since GetFadeFraction may just have ended the shower.
    if (!m_enabled || m_lists.empty())
        return;

    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_FOG_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_POINT_BIT |
                 GL_LINE_BIT);
    glPushMatrix();
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glColor4fv(m_diffuse.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m_ambient.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m_diffuse.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m_specular.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m_emission.data());
    glEnable(GL_POINT_SMOOTH);
    glDisable(GL_NORMALIZE);
    glNormal3d(-m_view.direction.x, -m_view.direction.y, -m_view.direction.z);

    const Point3d& eye = m_view.position;
    const double w = m_cubeSize;
    // Cuts back to a multiple of the cube size, such as 13 to 12, so the cubes keep their place in
    // the world while the camera moves.
    const auto lowest = [&](double value) { return value - std::fmod(value, w); };
    const double x0 = lowest(eye.x - m_maxDistance);
    const double y0 = lowest(eye.y - m_maxDistance);
    const double z0 = lowest(eye.z - m_maxDistance);
    const double x1 = eye.x + m_maxDistance;
    const double y1 = eye.y + m_maxDistance;
    const double z1 = eye.z + m_maxDistance;
    const std::size_t layers = m_fadeHistory.size();
    for (double x = x0; x <= x1; x += w) {
        // Slabs, then columns, then single cubes are tested, to skip the inner loops early. The
        // boxes reach one cube lower because the particles are drawn up to that far below their
        // cube.
        if (!m_view.IsBoxInAnyFrustum(BoundingBox(x, x + w, y0, y1 + w, z0 - w, z1 + w)))
            continue;
        for (double y = y0; y <= y1; y += w) {
            if (!m_view.IsBoxInAnyFrustum(BoundingBox(x, x + w, y, y + w, z0 - w, z1 + w)))
                continue;
            int layer = 0;
            for (double z = z0; z <= z1; z += w, ++layer) {
                if (!m_view.IsBoxInAnyFrustum(BoundingBox(x, x + w, y, y + w, z - w, z + w)))
                    continue;
                // An eye at height 29 with a distance of 15 gives layers from 12 to 44, nine
                // against eight entries; the extra one shares the top fraction.
                const double fraction = m_fadeHistory[std::min(std::size_t(layer), layers - 1)];
                if (std::fabs(fraction) < 0.0001)
                    continue;
                const double d = (Point3d(x + w / 2, y + w / 2, z + w / 2) - eye).Length();
                // Nearer cubes get larger particles: sizes 0.5 to 1, a distance of 15 and a centre
                // 6 away give 0.8. Beyond the distance the minimum holds.
                const float size =
                    float(m_minSize + (m_maxSize - m_minSize) * std::max(m_maxDistance - d, 0.0) / m_maxDistance);
                // OpenGL rejects a point size or line width of 0.
                glPointSize(std::max(size, 0.1f));
                glLineWidth(std::max(size, 0.1f));
                glPushMatrix();
                glTranslated(x, y, z);
                glTranslated(0, -m_sideWind * m_fallOffset, -m_fallOffset);
                if (std::fabs(m_whirl) >= 0.0001)
                    glRotated(m_whirl * m_fallOffset / w, 0, 0, 1);
                // At a fraction of 0.5, 4 of 8 lists are called, which hold a quarter of the
                // particles.
                const int count = ListsToDraw(int(m_lists.size()), fraction);
                for (int i = 0; i < count; ++i)
                    glCallList(m_lists[std::size_t(i)]);
                glPopMatrix();
            }
        }
    }
    // Restored before ApplyFade, or glPopAttrib, which covers the lighting state, would undo the
    // lights set there.
    glPopMatrix();
    glPopAttrib();
    ApplyFade();
    m_windscreen.Draw(m_frameTime);
}

} // namespace ZanLib
