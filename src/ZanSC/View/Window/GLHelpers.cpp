/*
 * Draws small marks, panels and boxes with fixed-function OpenGL, and sets up the scopes that put
 * state back. A drawing function first opens an attribute scope, then sets its flat colour and
 * other state, then sends its vertices. The scope has to come first, because the colour functions
 * leave their changes behind. Matrices are not among the attribute groups, so whoever moves them
 * needs a GLMatrixScope as well.
 */
#include "ZanSC/View/Window/GLHelpers.h"

#include "GeomEnts/Angles.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLExtensions.h"
#include "ZanSC/View/Window/RenderWindow.h"

#include <algorithm>

namespace ZanLib {

namespace {

constexpr int kUserClipPlanes = 6;
// A helper that changes state outside these groups has to add the group, or the change leaks to
// the caller. The blend function belongs to the colour buffer group, the depth function and mask
// to the depth buffer group.
constexpr GLbitfield kFlatDrawingState = GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_DEPTH_BUFFER_BIT |
                                         GL_COLOR_BUFFER_BIT | GL_POINT_BIT | GL_LINE_BIT | GL_POLYGON_BIT;

void BeginFlatColor() {
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
}

void SetColor(std::uint32_t color, GLubyte alpha) {
    // Red is the lowest byte: 0x80FF0000 gives red 0, green 0 and blue 255. Its top byte, 0x80, is
    // ignored here, as alpha comes separately.
    glColor4ub(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF, alpha);
}

void BeginBlending() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void DrawPrimitive(GLenum mode, std::initializer_list<Point3d> points) {
    glBegin(mode);
    for (const Point3d& point : points)
        GLVertex(point);
    glEnd();
}

void SwapIf(bool swap) {
    if (swap && IsViewWindowCreated())
        theView->window->SwapBuffers();
}

} // namespace

GLMatrixScope::GLMatrixScope(GLenum mode) : m_mode(mode) {
    glMatrixMode(mode);
    glPushMatrix();
}

GLMatrixScope::~GLMatrixScope() {
    // The code within the scope may have selected another matrix, and the pop would then hit the
    // wrong stack.
    glMatrixMode(m_mode);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// The members have saved the attributes and both matrices before this body overwrites them. They
// end in reverse order, so the attributes come back last, and with them the caller's matrix mode.
GLPixelSpace::GLPixelSpace(int width, int height) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The near plane lies slightly behind zero, so that vertices at z = 0 are inside the volume
    // and not on its edge, where rounding could clip them.
    glOrtho(0, width, 0, height, -0.001, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (const GLenum capability : {GL_LIGHTING, GL_TEXTURE_2D, GL_FOG, GL_DEPTH_TEST, GL_CULL_FACE, GL_ALPHA_TEST})
        glDisable(capability);
    for (int plane = 0; plane < kUserClipPlanes; ++plane)
        glDisable(GL_CLIP_PLANE0 + plane);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void GLSetFlatColor(std::uint32_t color) {
    GLSetFlatColorAlpha(color, false);
}

void GLSetFlatColorAlpha(std::uint32_t color, bool useAlpha) {
    BeginFlatColor();
    SetColor(color, useAlpha ? color >> 24 : 0xFF);
}

void GLSetFlatColorF(float red, float green, float blue) {
    BeginFlatColor();
    glColor3f(red, green, blue);
}

void GLDrawPointOnTop(const Point3d& point, std::uint32_t color, bool swap, bool useAlpha, float size) {
    const GLAttributeScope attributes(kFlatDrawingState);
    GLSetFlatColorAlpha(color, useAlpha);
    glDepthFunc(GL_ALWAYS);
    BeginBlending();
    glEnable(GL_POINT_SMOOTH);
    glPointSize(size);
    DrawPrimitive(GL_POINTS, {point});
    SwapIf(swap);
}

void GLDrawLineOnTop(const Point3d& start, const Point3d& end, std::uint32_t color, bool swap) {
    const GLAttributeScope attributes(kFlatDrawingState);
    GLSetFlatColor(color);
    glDepthFunc(GL_ALWAYS);
    DrawPrimitive(GL_LINES, {start, end});
    // A line may leave out its last pixel; the points fill both ends, and show something even
    // where start and end coincide.
    DrawPrimitive(GL_POINTS, {start, end});
    SwapIf(swap);
}

void GLDrawPin(double width, double height, const Point3d& point, std::uint32_t color) {
    const GLAttributeScope attributes(kFlatDrawingState);
    GLSetFlatColor(color);
    // The triangles are seen from both sides, so neither side may be culled.
    glDisable(GL_CULL_FACE);
    const Point3d top = point + Point3d(0, 0, height);
    for (const Point3d& side : {Point3d(width / 2, 0), Point3d(0, width / 2)})
        DrawPrimitive(GL_TRIANGLES, {point, top + side, top - side});
}

void GLDrawPointSymbol(const Point3d& point, std::uint32_t ballColor, std::uint32_t dotColor, float ballSize,
                       float dotSize) {
    constexpr int kSegments = 7;
    constexpr double kBallScale = 4.5;
    // Half the height of the view, in world units, at the point's distance. Dividing by the height
    // in pixels below cancels the distance: with a vertical field of view, a `ballSize` of 4 gives
    // a radius of 4 * 4.5 / 2 = 9 pixels, near or far.
    const double viewHalfHeight = std::tan(theView->GetFieldOfView() / 2) * Distance(theView->position, point);
    {
        const GLAttributeScope attributes(kFlatDrawingState);
        const GLMatrixScope matrix;
        GLSetFlatColor(ballColor);
        GLTranslate(point);
        GLUquadric* ball = gluNewQuadric();
        gluSphere(ball, viewHalfHeight * ballSize * kBallScale / theView->height, kSegments, kSegments);
        gluDeleteQuadric(ball);
    }
    // The block above has ended its translation, so the dot takes the full point again.
    GLDrawPointOnTop(point, dotColor, false, false, dotSize);
}

void GLDrawRoundedRect(float x, float y, float width, float height, const std::uint8_t* rgba, float radius) {
    static constexpr std::uint8_t kPaleBlue[] = {156, 207, 255, 128};
    constexpr int kSegments = 8;
    if (radius == 0)
        radius = 0.1f * std::min(width, height);

    const GLAttributeScope attributes(kFlatDrawingState);
    BeginFlatColor();
    BeginBlending();
    glColor4ubv(rgba ? rgba : kPaleBlue);
    const Point3d centres[] = {{x + width - radius, y + height - radius},
                               {x + radius, y + height - radius},
                               {x + radius, y + radius},
                               {x + width - radius, y + radius}};
    glBegin(GL_TRIANGLE_FAN);
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kSegments; ++step) {
            // Corners run counterclockwise from the top right, a quarter turn each: corner 1 at
            // step 4 is at 90 * 12 / 8 = 135 degrees. Both ends of an arc are included, so the fan
            // joins neighbouring arcs with straight edges. The outline stays convex, as the fan
            // needs, while the radius is at most half the shorter side.
            const double angle = ToRadians(90.0 * (corner * kSegments + step) / kSegments);
            GLVertex(centres[corner] + Point3d(std::cos(angle), std::sin(angle)) * radius);
        }
    }
    glEnd();
}

const char* GLErrorText(GLenum error) {
    const GLubyte* text = gluErrorString(error);
    return text ? reinterpret_cast<const char*>(text) : "unknown error";
}

void Frustum::ExtractFromGL() {
    float projection[16];
    float modelView[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    Extract(projection, modelView);
}

template <class T>
void BoundingBoxBase<T>::Draw(std::uint32_t colour, float lineWidth, float alpha) const {
    // Each row has to go round its face, since the same order serves the line loop and the quad.
    static constexpr int kFaces[6][4] = {{0, 1, 5, 4}, {1, 3, 7, 5}, {3, 2, 6, 7},
                                         {2, 0, 4, 6}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    const auto drawFaces = [this](GLenum mode) {
        for (const auto& [a, b, c, d] : kFaces)
            DrawPrimitive(mode, {GetCorner(a), GetCorner(b), GetCorner(c), GetCorner(d)});
    };

    RunDriverWorkaround();
    const GLAttributeScope attributes(kFlatDrawingState);
    GLSetFlatColor(colour);
    glLineWidth(lineWidth);
    drawFaces(GL_LINE_LOOP);
    if (alpha != 0) {
        SetColor(colour, static_cast<GLubyte>(std::clamp(alpha, 0.0f, 1.0f) * 255));
        BeginBlending();
        // The translucent faces must not write depth, or the first ones drawn would hide those
        // behind them.
        glDepthMask(GL_FALSE);
        drawFaces(GL_QUADS);
    }
    RunDriverWorkaround();
}

template void BoundingBoxBase<float>::Draw(std::uint32_t, float, float) const;

} // namespace ZanLib
