/*
 * Draws the sky dome and the ground plane from two display lists, recorded again when the horizon,
 * the ground or the geometry changes. `DrawBackdrop` prepares the projection and the clip planes,
 * and `DrawBackdropGeometry` then decides what is shown, sets fog and light, and calls the lists.
 * Fog and light are set outside the lists, so they take effect even when a list is reused.
 */
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Render/Materials/MaterialState.h"
#include "ZanSC/View/Render/Model/ModelPass.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Weather/RainFall.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <numbers>

// The sky dome and the ground plane round the model, drawn behind everything else.

namespace ZanLib {

namespace {

constexpr int kSkySlices = 10;
// The plane reaches 1% beyond the dome's radius, so that no gap opens where they meet.
constexpr double kGroundPlaneMargin = 1.01;
constexpr int kGroundPlaneStrips = 10;
constexpr float kSkyAmbient = 0.8f;
/// The dome is a sphere: as high as it is wide.
constexpr double kSkyHeightScale = 1;

/// The model's material, or its default material for -1 and any index past the end.
const SCMaterial& BackdropMaterial(const SCFile& model, int index) {
    return model.GetMaterial(index >= 0 && std::uint32_t(index) < model.GetMaterialCount() ? index : kNoMaterial);
}

/// Records a list once, or again when it may not be reused, and calls it.
template <class Compile>
void CallOrRecord(std::uint32_t& list, bool reuse, Compile&& compile) {
    // A list keeps its name for good; recording again replaces its contents. GL_COMPILE does not
    // draw, so the call below is needed after recording too.
    if (!reuse || list == 0) {
        if (list == 0)
            list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        compile();
        glEndList();
    }
    glCallList(list);
}

} // namespace

void View::DrawBackdrop() {
    // The dome is centred on the origin, so its farthest point is the camera's distance from there
    // plus the radius. With 1000 and 9000 the far plane has to be at 11000, a tenth of it spare.
    const double needed = (position.Length() + horizonDistance) * 1.1;
    const bool widen = GetFarDistance() < needed;
    if (widen) {
        const Viewport& viewport = *currentViewport;
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        // The viewport's proportions are multiplied by the view's: 0.5 by 1 in a view of 1600 by
        // 800 gives an aspect of 1. The cast comes first and keeps the whole chain in floating
        // point.
        gluPerspective(viewport.viewAngle * 180 / std::numbers::pi,
                       double(viewport.width) / viewport.height * width / height, GetNearDistance(), needed);
        glMatrixMode(GL_MODELVIEW);
        // Depths made with the wider projection cannot be compared with those of the model, so
        // none are written until the old projection is back.
        glDepthMask(GL_FALSE);
    }
    {
        // The user's clip planes cut the model, not the sky and the horizon.
        const GLAttributeScope unclipped(GL_ENABLE_BIT);
        for (int plane = 0; plane < 6; ++plane)
            glDisable(GL_CLIP_PLANE0 + plane);
        DrawBackdropGeometry();
    }
    if (widen) {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glDepthMask(GL_TRUE);
    }
}

void View::DrawBackdropGeometry() {
    if (webCameraBackground || !showHorizon || shadowMapPass)
        return;
    // `ComputeHorizonDistance` stands first so that short-circuiting cannot skip it. When it gives
    // true, both lists are recorded again.
    const bool reuse = !ComputeHorizonDistance() && !groundChanged && !geometryChanged;
    // With the simulated sky the dome is left out and the ground plane is drawn in the fog and
    // light already set.
    if (simulatedSky && atmosphere) {
        DrawGroundPlane(reuse);
        return;
    }
    glPushAttrib(GL_ENABLE_BIT | GL_FOG_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    const bool raining = precipitation && precipitation->IsEnabled();
    // Rain decides the sky's fog first, then the user's choice; a density of 0 leaves the dome
    // clear. The ground gets the normal density again below.
    glFogf(GL_FOG_DENSITY, raining ? precipitation->SkyFogDensity() : fogSky ? fogDensity : 0);
    glDisable(GL_LIGHT0);
    DrawSkyDome(reuse);
    glFogf(GL_FOG_DENSITY, fogDensity);
    glEnable(GL_LIGHT0);
    DrawGroundPlane(reuse);
    glPopAttrib();
}

void View::DrawSkyDome(bool reuse) {
    CallOrRecord(modelPass->skyList, reuse, [&] {
        ApplyMaterial(&BackdropMaterial(*map, skyTexture), true);
        // Set after the material, so that this ambient replaces the material's own.
        const Rgba ambient = {kSkyAmbient, kSkyAmbient, kSkyAmbient, 0};
        glMaterialfv(GL_FRONT, GL_AMBIENT, ambient.data());
        GLUquadric* quadric = gluNewQuadric();
        gluQuadricTexture(quadric, GL_TRUE);
        // The normals point inwards, to where the camera is.
        gluQuadricOrientation(quadric, GLU_INSIDE);
        gluQuadricNormals(quadric, GLU_SMOOTH);
        glPushMatrix();
        glScaled(1, 1, kSkyHeightScale);
        gluSphere(quadric, horizonDistance, kSkySlices, kSkySlices);
        glPopMatrix();
        gluDeleteQuadric(quadric);
    });
}

void View::DrawGroundPlane(bool reuse) {
    CallOrRecord(modelPass->groundPlaneList, reuse, [&] {
        const double r = horizonDistance * kGroundPlaneMargin;
        ApplyMaterial(&BackdropMaterial(*map, groundTexture), true);
        // Read after `ApplyMaterial`, which leaves the size of the new texture there.
        const double repeatWidth = materials->repeatWidth;
        const double repeatHeight = materials->repeatHeight;
        glNormal3d(0, 0, 1);
        if (showTextures) {
            // For r = 1000 the step is 200, and each strip has 11 rows from -1000 to 1000.
            const double step = 2 * r / kGroundPlaneStrips;
            // The rows run to y = r inclusive, so that the plane has no gap at its northern edge.
            for (int column = 0; column < kGroundPlaneStrips; ++column) {
                const double x = -r + column * step;
                glBegin(GL_QUAD_STRIP);
                for (int row = 0; row <= kGroundPlaneStrips; ++row) {
                    const double y = -r + row * step;
                    // Texture coordinates come from the position itself, so the pattern runs on
                    // across the strips without a seam.
                    glTexCoord2d(x / repeatWidth, y / repeatHeight);
                    glVertex3d(x, y, groundHeight);
                    glTexCoord2d((x + step) / repeatWidth, y / repeatHeight);
                    glVertex3d(x + step, y, groundHeight);
                }
                glEnd();
            }
        } else {
            glBegin(GL_QUADS);
            glVertex3d(-r, -r, groundHeight);
            glVertex3d(r, -r, groundHeight);
            glVertex3d(r, r, groundHeight);
            glVertex3d(-r, r, groundHeight);
            glEnd();
        }
        // Comes after the vertices, so it does not affect the plane but what is drawn next: an
        // ambient light of 0.2, 0.3, 0.4 leaves a grey of 0.3.
        const float mean = (ambient[0] + ambient[1] + ambient[2]) / 3;
        const Rgba front = {mean, mean, mean, 0};
        glMaterialfv(GL_FRONT, GL_AMBIENT, front.data());
    });
}

} // namespace ZanLib
