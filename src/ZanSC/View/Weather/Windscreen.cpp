/*
 * Draws water on a pane of glass in front of the camera: drops that grow and burst, and trickles
 * that a burst drop may start. Draw loads the images if needed, advances the shared clock, sets up
 * a projection of its own and draws the drops, then the trickles. Both live in fixed slots, which
 * their active flag frees for reuse, and are placed in glass coordinates that start at the pane's
 * lower left corner.
 */
#include "ZanSC/View/Weather/Windscreen.h"

#include "Config/Settings.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GL.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ZanLib {

namespace {

constexpr ColorBytes kWaterGrey = {192, 192, 192, 255};
constexpr ColorBytes kNoSpecular = {0, 0, 0, 255};
constexpr std::uint8_t kWaterTransparency = 127;
constexpr std::uint8_t kWaterShininess = 127;
constexpr float kGlassDistance = 1.5f;
constexpr float kGlassTilt = 40;
constexpr float kOffGlass = 0.2f;
constexpr int kTrickleSteps = 15;

// Shared by all windscreens and advanced by Draw. A trickle's age is this less its birthTime, so a
// change here moves running trickles too.
float g_clock = 0;

} // namespace

float Windscreen::Clock() {
    return g_clock;
}

void Windscreen::SetClock(float seconds) {
    g_clock = seconds;
}

Windscreen::Windscreen(View& view) : drops(kDropSlots), trickles(kTrickleSlots), m_view(view) {
    const ZanSCConfiguration& settings = Settings();
    dropMinSize = settings.GetFloat("weather.windscreen_drop_min_size");
    dropMaxSize = settings.GetFloat("weather.windscreen_drop_max_size");
    dropDensity = settings.GetFloat("weather.windscreen_drop_density");
    trickleDensity = settings.GetFloat("weather.windscreen_trickle_density");
    dropTexture = settings.GetText("weather.windscreen_drop_texture");
    trickleTexture = settings.GetText("weather.windscreen_trickle_texture");
}

bool Windscreen::LoadMaterial(int& index, const char* name, const std::string& texture, const char* message, bool quiet,
                              const std::string& path) {
    SCFile& model = *m_view.map;
    // -1 marks a material that is not made yet. A later forced call keeps the material and loads
    // its image again.
    if (index == -1) {
        index = int(model.GetMaterialCount());
        SCMaterial& made = model.AddViewMaterial();
        made.SetFileName(texture);
        made.name = String(name);
        made.color = made.ambient = made.diffuse = made.emission = kWaterGrey;
        made.specular = kNoSpecular;
        made.transparency = kWaterTransparency;
        made.shininess = kWaterShininess;
    }
    SCMaterial& material = model.GetMaterial(index);
    model.IncMaterialUseCount(std::uint16_t(index));
    material.SetFileName(texture.empty() ? std::string_view(name) : std::string_view(texture));
    // Cleared so that the state after OpenTextureFile tells whether this load worked.
    material.texture.state = TextureState::None;
    model.OpenTextureFile(material, true, false, false);
    if (material.texture.state == TextureState::None && !quiet)
        ShowError(Tr("Error"), message, std::string(material.fileName.View()).c_str(), path.c_str());
    return material.texture.state != TextureState::None;
}

bool Windscreen::LoadTextures(bool force, bool quiet) {
    // The index is set even when the image fails to load, so Draw, which asks each time, does not
    // repeat the error message.
    if (dropMaterial >= 0 && !force)
        return true;
    std::string path;
    for (const String& folder : m_view.map->GetTextureSearchFolders())
        path.append(path.empty() ? "" : "; ").append(folder.View());
    // Both loads run before the results are joined; within one `&&` a missing drop image would
    // skip the trickle's material.
    const bool drop =
        LoadMaterial(dropMaterial, "waterdrop", dropTexture,
                     Tr("Unable to load the water drop image \"%s\"\nfrom texture path \"%s\"."), quiet, path);
    const bool trickle =
        LoadMaterial(trickleMaterial, "watertrickle", trickleTexture,
                     Tr("Unable to load the water trickle image \"%s\"\nfrom texture path \"%s\"."), quiet, path);
    return drop && trickle;
}

void Windscreen::Draw(double frameTime) {
    if (!active || (!dropsOn && !tricklesOn))
        return;
    LoadTextures(false, false);
    g_clock += float(frameTime);

    const double fov = m_view.GetFieldOfView();
    const double aspect = m_view.height > 0 ? double(m_view.width) / m_view.height : 1;
    // Worked out only while the width is 0. A field of view of 0.8 and an aspect of 1.5 give about
    // 1.64 by 1.86. The cap keeps half the angle below a right angle, where the tangent grows
    // without limit.
    if (std::fabs(glassWidth) < 0.0001f) {
        const float across = float(std::min(aspect * fov, std::numbers::pi / 1.05));
        glassWidth = std::tan(across / 2) * 2.4f;
        glassHeight = std::tan(float(fov) / 2) * 4.4f;
    }

    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_FOG_BIT | GL_LIGHTING_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(fov * 180 / std::numbers::pi, aspect, 0.01, 10);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    gluLookAt(0, 0, 0, 0, 1, 0, 0, 0, 1);
    glEnable(GL_ALPHA_TEST);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glAlphaFunc(GL_GEQUAL, 0.15f);
    // The last of these calls acts first: the pane tilts about its lower edge, top towards the
    // eye, then moves half its width left, half its height down and 1.5 away.
    glTranslatef(0, kGlassDistance, -glassHeight / 2);
    glTranslatef(-glassWidth / 2, 0, 0);
    glRotatef(kGlassTilt, 1, 0, 0);
    glDisable(GL_LIGHTING);

    const double speed = m_view.frameStatistics ? m_view.frameStatistics->speed : 0;
    if (dropsOn) {
        m_view.ApplyViewMaterial(dropMaterial, true, false);
        m_view.SetTwoSidedLighting(true);
        glColor4f(1, 1, 1, 1);
        // A speed of 144 doubles the rate: 144 / 3.6 / 40 + 1 = 2.
        dropRate = float((speed / 3.6 / 40 + 1) * dropDensity);
        // All drops in one batch.
        glBegin(GL_QUADS);
        // A drop is drawn before its update, so a new one shows from the next frame. Update must
        // not change OpenGL state, since the batch is still open.
        for (Drop& drop : drops) {
            drop.Draw();
            drop.Update(*this);
        }
        glEnd();
    }
    if (tricklesOn) {
        m_view.ApplyViewMaterial(trickleMaterial, true, false);
        glColor4f(1, 1, 1, 1);
        // Negative below a speed of 10, where trickles run down the glass; above it they are
        // driven up.
        const float trickleSpeed = float((speed - 10) / 3.6 / 59);
        for (int i = 0; i < kTrickleSlots; ++i) {
            Trickle& trickle = trickles[std::size_t(i)];
            trickle.Draw(*this);
            // Keeps the start of StartTrickleAt's search from lying beyond a freed slot.
            if (!trickle.active && i < firstFreeTrickle)
                firstFreeTrickle = i;
            trickle.speed = trickleSpeed;
        }
    }

    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    // glPopAttrib does not restore matrices, so each stack is popped in its own mode, the model
    // view last so that it stays selected.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

// Within the batch of quads that the windscreen opened.
void Windscreen::Drop::Draw() const {
    if (!active)
        return;
    const float h = size / 2;
    glTexCoord2f(0, 0);
    glVertex3f(x - h, 0, z - h);
    glTexCoord2f(1, 0);
    glVertex3f(x + h, 0, z - h);
    glTexCoord2f(1, 1);
    glVertex3f(x + h, 0, z + h);
    glTexCoord2f(0, 1);
    glVertex3f(x - h, 0, z + h);
}

void Windscreen::Drop::Update(Windscreen& glass) {
    if (!active && glass.dropRate > glass.Chance()) {
        active = true;
        x = glass.Chance() * glass.glassWidth;
        z = glass.Chance() * glass.glassHeight;
        size = (glass.Chance() + 1) * glass.dropMinSize / 10;
        const float fps = glass.m_view.frameStatistics ? glass.m_view.frameStatistics->framesPerSecond : 0;
        // The factor for one frame, such that half a second multiplies the size by (max - min) /
        // min. Sizes 0.01 and 0.05 at 40 frames a second give 4 to the power 1/20, about 1.072. It
        // exceeds 1 only if the maximum is more than twice the minimum.
        growth =
            std::pow((glass.dropMaxSize - glass.dropMinSize) / glass.dropMinSize, 1 / (std::max(fps, 10.0f) * 0.5f));
    }
    size *= growth;
    if (size > glass.dropMaxSize) {
        // A burst drop keeps its size, and asks for a trickle at its place on every update until it is born again.
        active = false;
        glass.StartTrickleAt(x, z);
    }
}

void Windscreen::StartTrickleAt(float atX, float atZ) {
    for (int i = std::max(firstFreeTrickle, 0); i < kTrickleSlots; ++i) {
        Trickle& trickle = trickles[std::size_t(i)];
        if (trickle.active)
            continue;
        trickle.x = atX;
        trickle.z = atZ;
        // Only one free slot is tried for each call, even when chance refuses the trickle.
        if (trickle.Start(*this, false))
            ++firstFreeTrickle;
        return;
    }
}

bool Windscreen::Trickle::Start(Windscreen& glass, bool randomPlace) {
    if (glass.Chance() > glass.trickleDensity)
        return false;
    active = true;
    if (randomPlace) {
        x = glass.Chance() * glass.glassWidth;
        z = glass.Chance() * glass.glassHeight;
    }
    // Left of 80 % of the glass they lean to the left, right of it to the right.
    dx = (x - glass.glassWidth * 0.5f * 1.6f) / glass.glassWidth * 0.2f + (glass.Chance() * 0.08f - 0.04f);
    dz = 1;
    width = glass.Chance() * 0.01f + 0.06f;
    birthTime = g_clock;
    maxLength = glass.Chance() * 0.07f + 0.07f;
    return true;
}

void Windscreen::Trickle::Draw(const Windscreen& glass) {
    if (!active)
        return;
    const float age = g_clock - birthTime;
    const float wobble = std::sin(age / 80) / 5;
    const float travel = speed * age;
    // A rising trickle first grows out of its starting point, then keeps its full length, give or
    // take the wobble. With a negative speed the travel is negative too, and the length equals it.
    const float length = maxLength > travel ? travel : maxLength + wobble;
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= kTrickleSteps; ++i) {
        const float s = length / kTrickleSteps * float(i) + travel;
        // s is negative on the way down; the changed sign keeps the lean to the same side in both
        // directions.
        const float along = speed < 0 ? -dx * s : dx * s;
        // The waver depends on the place along the path and not on time, so the strand slides
        // along a fixed curve.
        const float cx = x + along + 0.001f * std::sin(150 * s) * std::sin(10 * s);
        const float cz = z + dz * s;
        // One point beyond the edge by more than 0.2 frees the slot, though this frame's strip is
        // still finished.
        if (cz > glass.glassHeight + kOffGlass || cz < -kOffGlass)
            active = false;
        const float v = float(i) / kTrickleSteps;
        glTexCoord2f(1, v);
        glVertex3f(cx + width / 2, 0, cz);
        glTexCoord2f(0, v);
        glVertex3f(cx - width / 2, 0, cz);
    }
    glEnd();
}

} // namespace ZanLib
