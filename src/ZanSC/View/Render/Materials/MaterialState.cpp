/*
 * Turns materials, fog, shadow planes and texture filtering into fixed-function OpenGL state. The
 * two index variants look up a material and pass it to ApplyMaterial, which picks a textured or a
 * plain form. The view's MaterialState is shared by these calls: it remembers the last material
 * and filter mode, so that repeats can be skipped, and holds the repeat sizes of the material last
 * set. Calls that set OpenGL state need the view's context to be current.
 */
#include "ZanSC/View/Render/Materials/MaterialState.h"

#include "ZanSC/View/Render/Materials/ShadowProjector.h"

#include "Config/Settings.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLExtensions.h"
#include "ZanSC/View/Window/GLHelpers.h"
#include "ZanSC/View/Window/RenderWindow.h"

#include <cmath>

namespace ZanLib {

namespace {

constexpr double kLargestRepeat = 1e8;

Rgba ToRgba(const ColorBytes& bytes) {
    return {ColorByte(bytes[0]), ColorByte(bytes[1]), ColorByte(bytes[2]), ColorByte(bytes[3])};
}

// Maps 0 to 1, 128 to 64.5 and 255 to about 127.5, which stays within OpenGL's limit of 128.
float Shininess(std::uint8_t byte) {
    return byte / 256.0f * 127 + 1;
}

// Zero, negative, huge and NaN sizes all give 1, so a repeat size is always positive and finite.
double RepeatSize(double size) {
    return size > 0 && size < kLargestRepeat ? size : 1;
}

// A texture that is just a solid colour is drawn in the plain form unless shaders are on.
bool UsesTexturedForm(const View& view, const SCMaterial& material) {
    return view.showTextures && material.texture.state != TextureState::None &&
           (!material.texture.solidColor || view.enableShaders);
}

void SetCommonColors(const SCMaterial& material) {
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, ToRgba(material.specular).data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, ToRgba(material.emission).data());
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, Shininess(material.shininess));
}

void ApplyTextured(View& view, const SCMaterial& material, bool clamp) {
    const float opacity = (256.0f - view.globalTransparency) / 256;
    glEnable(GL_TEXTURE_2D);
    // The material's own ambient and diffuse colours are not used in this form. The alpha here
    // carries the view's transparency alone (64 gives 0.75); the material's own goes into the
    // environment colour's alpha below.
    const Rgba white = {1, 1, 1, opacity};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, white.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white.data());
    SetCommonColors(material);
    if (material.reflective) {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    }
    // Set for every textured material, on or off, so that a reflective one does not leave its
    // generated coordinates to the next.
    GLSetEnabled(GL_TEXTURE_GEN_S, material.reflective);
    GLSetEnabled(GL_TEXTURE_GEN_T, material.reflective);
    const Rgba environment = {-1, -1, -1, (256.0f - material.transparency) / 256};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, environment.data());
    glBindTexture(GL_TEXTURE_2D, material.texture.name);
    // Mesa's GL_CLAMP blends in the border colour, which fringes boards.
    const GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    // Wrapping is stored in the bound texture object, so the bind has to come first.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    view.materials->repeatWidth = RepeatSize(material.defaultWidth);
    view.materials->repeatHeight = RepeatSize(material.defaultHeight);
}

void ApplyPlain(View& view, const SCMaterial& material) {
    glDisable(GL_TEXTURE_2D);
    // Combines both transparencies, rounded down to a step of 1/256: 128 for the material and 64
    // for the view give 128 * 192 / 256 = 96, an alpha of 0.375.
    const float alpha = std::floor((256.0f - material.transparency) * (256.0f - view.globalTransparency) / 256) / 256;
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ToRgba(material.ambient).data());
    Rgba diffuse = ToRgba(material.diffuse);
    diffuse[3] = alpha;
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse.data());
    SetCommonColors(material);
    view.materials->repeatWidth = view.materials->repeatHeight = 1;
}

} // namespace

// True only when OpenGL's material state was set. The repeat check compares just the pointer, so a
// material that was edited, or is wanted with another `clamp`, needs `force`. Any global
// transparency turns the check off.
bool View::ApplyMaterial(const SCMaterial* material, bool force, bool clamp) {
    MaterialState& state = *materials;
    if (material == state.lastApplied && !force && globalTransparency == 0)
        return false;
    state.lastApplied = material;
    if (!material || shadowReceivingPass)
        return false;
    if (UsesTexturedForm(*this, *material))
        ApplyTextured(*this, *material, clamp);
    else
        ApplyPlain(*this, *material);
    return true;
}

bool View::ApplyMaterialByIndex(int index, bool force, bool clamp) {
    return ApplyMaterial(&map->GetModelMaterial(index), force, clamp);
}

bool View::ApplyViewMaterial(int index, bool force, bool clamp) {
    return ApplyMaterial(&map->GetMaterial(index), force, clamp);
}

// Answers without touching OpenGL or the shared state. Plain materials give 1 by 1 and still
// return true; false means the shadow-receiving pass, where ApplyMaterial sets no material either.
bool View::GetMaterialTextureScale(int index, double& repeatWidth, double& repeatHeight) const {
    repeatWidth = repeatHeight = 1;
    if (shadowReceivingPass)
        return false;
    const SCMaterial& material = map->GetModelMaterial(index);
    if (UsesTexturedForm(*this, material)) {
        repeatWidth = RepeatSize(material.defaultWidth);
        repeatHeight = RepeatSize(material.defaultHeight);
    }
    return true;
}

void View::SetTwoSidedLighting(bool on) {
    if (twoSidedLighting)
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, on ? GL_TRUE : GL_FALSE);
}

void View::ApplyFog() {
    if (!windowCreated)
        return;
    if (!fogEnabled || fogMode == FogMode::None) {
        glDisable(GL_FOG);
        return;
    }
    glEnable(GL_FOG);
    // Fog stays enabled here, but its mode, colour and range are left as they stand.
    if (IsActive(Activity::Precipitation) && simulatedSky)
        return;
    // The enumerators are handed over as they are, so their values must be OpenGL's own fog modes.
    glFogi(GL_FOG_MODE, static_cast<GLint>(fogMode));
    glFogfv(GL_FOG_COLOR, fogColor.data());
    glFogf(GL_FOG_DENSITY, fogDensity);
    glFogf(GL_FOG_START, fogStart);
    glFogf(GL_FOG_END, fogEnd);
    glHint(GL_FOG_HINT, GL_NICEST);
}

void View::LoadShadowTexturePlanes() {
    if (!shadows || shadowMapPass || !shadowProjector->IsActive())
        return;
    const ShadowProjector::Planes planes = shadowProjector->TexturePlanes();
    const GLenum coordinates[] = {GL_S, GL_T, GL_R, GL_Q};
    for (int i = 0; i < 4; ++i) {
        glTexGeni(coordinates[i], GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        // OpenGL multiplies an eye plane by the inverse of the modelview matrix in force at this
        // call, so that matrix must be the intended one. Generation itself is not enabled here.
        glTexGenfv(coordinates[i], GL_EYE_PLANE, planes[i].data());
    }
}

void ApplyTextureFiltering(View& view, int mode, bool force) {
    MaterialState& state = *view.materials;
    const int anisotropy = Settings().GetInt("rendering.anisotrophic filtering");
    // With anisotropy set, the textures are gone through on every call, even if the mode is the
    // same.
    if (mode == state.filterMode && anisotropy == 0 && !force)
        return;
    state.filterMode = mode;
    float level = 0;
    if (anisotropy != 0 && HasGLExtension("GL_EXT_texture_filter_anisotropic")) {
        float largest = 0;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &largest);
        // The setting is capped by what the card offers: 16 asked with 8 available gives 8. A
        // level of 0 means that the parameter is not written below.
        level = std::trunc(std::min<float>(anisotropy, largest));
    }
    const SCFile& model = *view.map;
    for (std::uint32_t i = 0; i < model.GetMaterialCount(); ++i) {
        const MaterialTexture& texture = model.GetMaterial(int32_t(i)).texture;
        if (texture.name == 0)
            continue;
        glBindTexture(GL_TEXTURE_2D, texture.name);
        GLint secondWidth = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &secondWidth);
        // A second level without width means no mipmaps; a mipmap filter would then leave the
        // texture incomplete, so plain linear is used.
        const bool mipmapped = secondWidth > 0;
        const GLint minify = mode == 0 ? GL_NEAREST : mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode == 0 ? GL_NEAREST : GL_LINEAR);
        if (level != 0)
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, level);
    }
    view.groundChanged = view.geometryChanged = true;
    view.PostRedisplay();
}

} // namespace ZanLib
