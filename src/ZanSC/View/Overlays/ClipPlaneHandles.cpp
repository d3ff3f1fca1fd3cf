/*
 * Loads the clip planes into OpenGL and draws the handles by which the mouse moves and turns them.
 * A handle is built in its own units around the plane's origin and scaled by
 * ClipPlane::HandleSize, which grows with the distance from the eye. ApplyClipPlanes has to run
 * before the scene that it cuts, and DrawClipPlaneHandles switches the planes off again so that
 * they do not cut their own handles.
 */
#include "ZanSC/View/Overlays/ClipPlaneHandles.h"

#include "GeomEnts/Angles.h"
#include "ZanSC/View/Overlays/ClipPlanes.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <cmath>

namespace ZanLib {

namespace {

constexpr float kPlaneAlpha = 0.2f;
constexpr float kHandleAlpha = 0.5f;
// The lengths from here to kNormalTip are in handle units, which glScaled turns into world units;
// kPlaneHalfSize is in world units already.
constexpr double kArrowLength = 7;
constexpr double kArrowHalfWidth = 7.0 / 90;
constexpr double kHeadHalfWidth = 0.7;
constexpr double kHeadTip = 9.8;
constexpr double kNormalShaft = 9.6;
constexpr double kNormalTip = 12;
constexpr double kPlaneHalfSize = 50;

struct Rgb {
    float red, green, blue;
};

// Red sits in the lowest byte and blue in the third, so 0xCF0000 gives a blue of 207 / 255, about
// 0.81, and no red.
Rgb ColourOf(std::uint32_t colour) {
    return {(colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, ((colour >> 16) & 0xFF) / 255.0f};
}

void SetMaterial(std::uint32_t colour, float alpha, bool lit) {
    const Rgb rgb = ColourOf(colour);
    const float diffuse[] = {rgb.red, rgb.green, rgb.blue, alpha};
    const float none[] = {0, 0, 0, 1};
    const float glow[] = {0.5f, 1, 0, 1};
    const float specular[] = {0.4f, 0.4f, 0.4f, 0.4f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, diffuse);
    // Emission is set on each call, lit or not, because the material is OpenGL state: a glow left
    // over would light the next part as well.
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, lit ? glow : none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 6);
}

// Lies in the plane z = 0 and points along +x. The caller turns it for the other three directions.
void DrawArrow() {
    glNormal3d(0, 0, 1);
    glBegin(GL_QUADS);
    glVertex3d(0, -kArrowHalfWidth, 0);
    glVertex3d(kArrowLength, -kArrowHalfWidth, 0);
    glVertex3d(kArrowLength, kArrowHalfWidth, 0);
    glVertex3d(0, kArrowHalfWidth, 0);
    glEnd();
    glBegin(GL_TRIANGLES);
    glVertex3d(kArrowLength, -kHeadHalfWidth, 0);
    glVertex3d(kHeadTip, 0, 0);
    glVertex3d(kArrowLength, kHeadHalfWidth, 0);
    glEnd();
}

/// A shaft along the normal and a cone on it, as one tube whose radius steps from the shaft's to the cone's base.
void DrawNormalArrow(const ClipPlane& plane) {
    const GLMatrixScope matrix;
    const Point3d z(0, 0, 1);
    const Point3d axis = CrossProduct(z, plane.normal);
    const double angle = ToDegrees(std::atan2(axis.Length(), DotProduct(z, plane.normal)));
    // The cross product's length is the sine and the dot product the cosine, so atan2 gives the
    // angle from z to the normal. When the two are parallel there is no axis: a normal that points
    // up needs no turn, and one that points down gets half a turn about x.
    if (axis.Length() > 1e-12)
        glRotated(angle, axis.x, axis.y, axis.z);
    else if (plane.normal.z < 0)
        glRotated(180, 1, 0, 0);
    GLUquadric* quadric = gluNewQuadric();
    gluCylinder(quadric, 0.1, 0.1, kNormalShaft, 8, 1);
    glTranslated(0, 0, kNormalShaft);
    // The disk closes the cone's base, so its lit side has to face back along the shaft.
    gluQuadricOrientation(quadric, GLU_INSIDE);
    gluDisk(quadric, 0.1, 0.5, 8, 1);
    gluQuadricOrientation(quadric, GLU_OUTSIDE);
    gluCylinder(quadric, 0.5, 0, kNormalTip - kNormalShaft, 8, 1);
    gluDeleteQuadric(quadric);
}

void DrawHandle(const View& view, const ClipPlane& plane, bool anyInteraction) {
    const ClipPlaneInteraction& state = plane.interaction;
    const double size = plane.HandleSize(view.position);
    glDisable(GL_TEXTURE_2D);
    SetMaterial(plane.colour, kPlaneAlpha, false);
    const GLAttributeScope lighting(GL_LIGHTING_BIT);
    glEnable(GL_LIGHTING);
    {
        const GLMatrixScope matrix;
        GLTranslate(plane.origin);
        // OpenGL applies the last call first. With no turn about y, which is how UpdateEquation
        // leaves the rotation, this turns about x and then z, as UpdateFromRotation does.
        glRotated(plane.rotation.z, 0, 0, 1);
        glRotated(plane.rotation.x, 1, 0, 0);
        glRotated(plane.rotation.y, 0, 1, 0);
        if (anyInteraction) {
            // The translucent sheet must not fill the depth buffer, or it would hide what is drawn
            // behind it later. It comes before glScaled, so it measures 100 by 100 world units at
            // any distance.
            glDepthMask(GL_FALSE);
            glNormal3d(0, 0, 1);
            glBegin(GL_QUADS);
            glVertex3d(-kPlaneHalfSize, -kPlaneHalfSize, 0);
            glVertex3d(kPlaneHalfSize, -kPlaneHalfSize, 0);
            glVertex3d(kPlaneHalfSize, kPlaneHalfSize, 0);
            glVertex3d(-kPlaneHalfSize, kPlaneHalfSize, 0);
            glEnd();
            glDepthMask(GL_TRUE);
        }
        glScaled(size, size, size);
        for (int quarter = 0; quarter < 4; ++quarter) {
            const bool aboutX = quarter == 1 || quarter == 2;
            SetMaterial(plane.colour, kHandleAlpha, state.turning && state.turnAboutX == aboutX);
            const GLMatrixScope arrow;
            glRotated(90.0 * quarter, 0, 0, 1);
            DrawArrow();
        }
    }
    {
        const GLMatrixScope matrix;
        // This part does without the plane's rotation, since DrawNormalArrow finds its turn from
        // the normal itself.
        GLTranslate(plane.origin);
        glScaled(size, size, size);
        SetMaterial(plane.colour, kHandleAlpha, false);
        DrawNormalArrow(plane);
        SetMaterial(plane.colour, kHandleAlpha, state.moving);
        GLUquadric* ball = gluNewQuadric();
        gluSphere(ball, 1, 8, 8);
        gluDeleteQuadric(ball);
    }
    const Rgb rgb = ColourOf(plane.colour);
    {
        const GLAttributeScope points(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
        glDisable(GL_LIGHTING);
        // The dots at the origin and at the end of the shaft pass every depth test, so they show
        // through the model.
        glDepthFunc(GL_ALWAYS);
        glColor3f(rgb.red, rgb.green, rgb.blue);
        glPointSize(4);
        glBegin(GL_POINTS);
        GLVertex(plane.origin);
        glEnd();
        glPointSize(2);
        glBegin(GL_POINTS);
        // No scale is active here, so the handle size is multiplied in by hand.
        GLVertex(plane.origin + plane.normal * (kNormalShaft * size));
        glEnd();
    }
}

} // namespace

// OpenGL transforms the equation by the modelview matrix of the moment, so the camera must be set
// before. It keeps the side that the normal points to: with normal (0, 0, 1) and d = -5, a point
// at z = 7 gives 2 and stays, and one at z = 3 gives -2 and is cut. While the set is suspended,
// even enabled planes are off.
void ApplyClipPlanes(const View& view) {
    const ClipPlanes& planes = *view.clipPlanes;
    for (const ClipPlane& plane : planes.Planes()) {
        if (plane.enabled && !planes.IsSuspended()) {
            const double equation[] = {plane.a, plane.b, plane.c, plane.d};
            glClipPlane(plane.glPlane, equation);
            glEnable(plane.glPlane);
        } else {
            glDisable(plane.glPlane);
        }
    }
}

void DrawClipPlaneHandles(const View& view) {
    const ClipPlanes& planes = *view.clipPlanes;
    if (planes.Planes().IsEmpty())
        return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const ClipPlane& plane : planes.Planes())
        glDisable(plane.glPlane);
    // Handles are filled even in a wireframe view, whose line mode is put back at the end.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const bool anyInteraction = planes.AnyInteraction();
    for (const ClipPlane& plane : planes.Planes())
        if (plane.enabled)
            DrawHandle(view, plane, anyInteraction);
    if (view.wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
}

} // namespace ZanLib
