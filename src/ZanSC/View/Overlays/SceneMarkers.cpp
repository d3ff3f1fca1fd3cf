/*
 * Draws the compass panel with its dial, pitch marker and coordinates, and the ball that marks the
 * pivot. CompassLayout::Make and CompassTexts work out positions and texts without touching
 * OpenGL; DrawCompass then paints them in a flat projection of its own, while the pivot is drawn
 * in the scene's coordinates. Draw chooses between the two by frame slot, and attribute and matrix
 * scopes put the changed state back.
 */
#include "ZanSC/View/Overlays/SceneMarkers.h"

#include "Sc/Model/SCFile.h"
#include "Zan/FormatText.h"
#include "ZanSC/View/Render/Materials/BuiltInImages.h"
#include "ZanSC/View/Render/Materials/TextureLoader.h"
#include "ZanSC/View/Render/Text/DrawText.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ZanLib {

namespace {

constexpr const char* kCompassFont = "Calibri";
constexpr int kCompassFontPixels = 13;
constexpr std::uint32_t kCompassTextColour = 0xEFEFEF;
constexpr std::size_t kMaxCoordinateText = 28;
constexpr std::uint32_t kPivotColour = 0xFF9999;
constexpr std::uint32_t kPivotDotColour = 0xFF0000;
// The pivot ball's radius is the eye's distance divided by this, so it looks about equally large
// from near and far: 250 units away it is 2 units.
constexpr double kPivotShare = 125;

/// A quad from (x0, y0) to (x1, y1) whose texture runs as the compass's images expect.
void TexturedQuad(double x0, double y0, double x1, double y1) {
    glNormal3d(0, 0, 1);
    glBegin(GL_QUADS);
    // t is 0 along y1. The compass's y runs downwards, so that is the lower edge on the screen.
    glTexCoord2d(0, 0);
    glVertex3d(x0, y1, 0);
    glTexCoord2d(0, 1);
    glVertex3d(x0, y0, 0);
    glTexCoord2d(1, 1);
    glVertex3d(x1, y0, 0);
    glTexCoord2d(1, 0);
    glVertex3d(x1, y1, 0);
    glEnd();
}

/// The dial, flat but for a ridge along its middle, which rises towards the eye.
void DrawNeedle(int side) {
    struct Column {
        double x, z, s;
    };
    // Five columns bound four quads, and s is (x + 1) / 2, so the picture is not stretched where
    // the ridge rises. `side` is 1 or -1 and turns the ridge to the other side for the mirrored
    // needle.
    const Column columns[] = {{-1, 0, 0}, {-0.2, 0, 0.4}, {0, 0.2 * side, 0.5}, {0.2, 0, 0.6}, {1, 0, 1}};
    const Point3d normals[] = {{0, 0, 1}, {-0.7, 0, 0.7}, {0.7, 0, 0.7}, {0, 0, 1}};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        const Column& a = columns[i];
        const Column& b = columns[i + 1];
        GLNormal(normals[i]);
        glTexCoord2d(a.s, 0);
        glVertex3d(a.x, -1, a.z);
        glTexCoord2d(b.s, 0);
        glVertex3d(b.x, -1, b.z);
        glTexCoord2d(b.s, 1);
        glVertex3d(b.x, 1, b.z);
        glTexCoord2d(a.s, 1);
        glVertex3d(a.x, 1, a.z);
    }
    glEnd();
}

// Leaves texturing off and the colour changed, so the caller has to save both; only the matrix is
// restored here.
void DrawBall(const Point3d& centre, double radius, std::uint32_t colour) {
    const GLMatrixScope matrix;
    glDisable(GL_TEXTURE_2D);
    GLSetFlatColor(colour);
    GLTranslate(centre);
    GLUquadric* ball = gluNewQuadric();
    gluSphere(ball, radius, 7, 7);
    gluDeleteQuadric(ball);
}

} // namespace

CompassLayout CompassLayout::Make(double x, double y, double size, int height, double pitch) {
    CompassLayout layout;
    // The second term is 14 pixels in percent of the height, enough for the 13 pixel font. With
    // size 10 and height 400 the terms are 3.1 and 3.5, so 3.5 percent, or 14 pixels, wins. The
    // inner maximum prevents a division by zero.
    layout.lineSpacing = std::max(0.31 * size, 1400.0 / std::max(height, 1));
    for (int line = 0; line < 3; ++line)
        layout.textPositions[line] = {x + 2.15 * size, y + (line - 0.7) * layout.lineSpacing};
    layout.centre = {x + 1.1 * size, y};
    // The offset grows with the pitch: 45 degrees give 0.6 and 90 give 1.2. Small pitches are held
    // at 0.15 so that the marker stays clear of the middle line; at exactly level the sign of 0
    // puts it on that line.
    layout.pitchScale = std::max(1.2 * std::fabs(pitch) / 90, 0.15);
    layout.pitchSign = pitch > 0 ? 1 : pitch < 0 ? -1 : 0;
    layout.needleSide = pitch < 0 ? -1 : 1;
    return layout;
}

std::array<std::string, 3> CompassTexts(const Point3d& world) {
    std::array<std::string, 3> texts;
    const char* formats[] = {"X: %3.3f", "Y: %3.3f", "Z: %3.3f"};
    for (int axis = 0; axis < 3; ++axis) {
        texts[axis] = FormatText(formats[axis], world[axis]);
        if (texts[axis].size() > kMaxCoordinateText)
            texts[axis].resize(kMaxCoordinateText);
    }
    return texts;
}

// Each component is divided before it is shifted back, so nothing spills into its neighbour: 0xFF
// * 5 / 8 is 159, and white becomes 0x9F9F9F. The top byte is dropped.
std::uint32_t PositionMarkerDotColour(std::uint32_t colour) {
    std::uint32_t dot = 0;
    for (const int shift : {0, 8, 16})
        dot |= (((colour >> shift) & 0xFF) * 5 / 8) << shift;
    return dot;
}

void DrawPositionMarker(const Point3d& position, std::uint32_t colour, double sizeFactor, double pointSize) {
    GLDrawPointSymbol(position, colour & 0xFFFFFF, PositionMarkerDotColour(colour), float(sizeFactor),
                      float(pointSize));
}

void SceneMarkers::Draw(FrameSlot slot) {
    switch (slot) {
    case FrameSlot::Compass: return DrawCompass();
    case FrameSlot::PivotMarker: return DrawPivotMarker();
    default: return;
    }
}

void SceneMarkers::DrawCompass() {
    if (!m_view.showCompass || !m_view.textures)
        return;
    const double s = m_view.compassSize;
    const CompassLayout layout = CompassLayout::Make(m_view.compassX, m_view.compassY, s, m_view.height, m_view.pitch);

    const GLAttributeScope attributes(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT |
                                      GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_LIGHTING_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // With no depth written and GL_ALWAYS, later parts simply cover earlier ones, so the order of
    // the calls below decides what is in front.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_ALWAYS);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_FOG);
    for (int plane = 0; plane < 6; ++plane)
        glDisable(GL_CLIP_PLANE0 + plane);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_COLOR_MATERIAL);
    const GLMatrixScope projection(GL_PROJECTION);
    glLoadIdentity();
    // y runs downwards. The z range is needed because the dial tilts out of the plane: a corner
    // reaches up to 1.41 times the size, about 14.1 for size 10.
    glOrtho(0, 100, 100, 0, -15, 15);
    const GLMatrixScope modelView;
    glLoadIdentity();

    // The panel goes first, so that it lies behind the coordinates rather than over them.
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1, 1, 1, 1);
    glBindTexture(GL_TEXTURE_2D, m_view.textures->BuiltInTexture(BuiltInImage::CompassPanel));
    const Point3d panel = layout.centre + Point3d(1.5 * s, 0);
    TexturedQuad(panel.x - 0.8 * s, panel.y - 0.55 * s, panel.x + 0.8 * s, panel.y + 0.55 * s);

    const std::array<std::string, 3> texts = CompassTexts(m_view.position + m_view.map->header.origin);
    // The colour must be set before glRasterPos2d, which stores the current colour with the raster
    // position.
    GLSetFlatColor(kCompassTextColour);
    for (int line = 0; line < 3; ++line) {
        glRasterPos2d(layout.textPositions[line].x, layout.textPositions[line].y);
        DrawTextWithFont(kCompassFont, texts[line], kCompassFontPixels);
    }

    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_2D);
    // White again, as the textures are multiplied by the current colour and would otherwise take
    // on the tint of the text.
    glColor4f(1, 1, 1, 1);
    GLTranslate(layout.centre);

    // The marker starts just above the dial, is turned by the heading, and then has its y scaled
    // by the pitch. At heading 0 and pitch 45 it lies 0.612 sizes above the centre, at pitch -45
    // as far below.
    Point3d marker(0, -1.02 * s, 0);
    Point3d::RotateAround(marker, {}, std::numbers::pi * m_view.heading / 180);
    {
        const GLMatrixScope pitchMarker;
        glTranslated(marker.x, layout.pitchSign * layout.pitchScale * marker.y, marker.z);
        glScaled(s, s, s);
        glBindTexture(GL_TEXTURE_2D, m_view.textures->BuiltInTexture(BuiltInImage::PitchMarker));
        TexturedQuad(-0.2, -0.25, 0.2, 0.25);
    }

    const int n = layout.needleSide;
    // OpenGL applies these last to first: size, heading, tilt, mirror. A pitch of 90 leaves the
    // dial flat and 0 turns it edge-on. Mirroring y reverses the sense of a turn, which is why the
    // heading changes sign with it.
    glScaled(1, n, 1);
    glRotated(90 - m_view.pitch, 1, 0, 0);
    glRotated(n * m_view.heading, 0, 0, 1);
    glScaled(s, s, s);
    glBindTexture(GL_TEXTURE_2D, m_view.textures->BuiltInTexture(BuiltInImage::CompassNeedle));
    DrawNeedle(n);
    glDepthFunc(GL_LESS);
}

void SceneMarkers::DrawPivotMarker() {
    // Skipped in the shadow map pass, so that the marker casts no shadow.
    if (!m_view.showPivot || m_view.shadowMapPass)
        return;
    const GLAttributeScope attributes(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT);
    DrawBall(m_view.pivot, Distance(m_view.position, m_view.pivot) / kPivotShare, kPivotColour);
    // The ball follows the depth test as it stands; the dot ignores it, so the pivot can be seen
    // even where something covers the ball.
    const GLAttributeScope dot(GL_DEPTH_BUFFER_BIT | GL_POINT_BIT);
    glDisable(GL_LIGHTING);
    GLSetFlatColor(kPivotDotColour);
    glPointSize(6);
    glEnable(GL_POINT_SMOOTH);
    glDepthFunc(GL_ALWAYS);
    glBegin(GL_POINTS);
    GLVertex(m_view.pivot);
    glEnd();
    glDepthFunc(GL_LESS);
}

} // namespace ZanLib
