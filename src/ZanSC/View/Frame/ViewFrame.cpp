/*
 * Draws one frame, from clearing the window to swapping its buffers. `OnDisplay` calls `Redraw`,
 * which passes the enabled viewports to `DrawViewport`, and that runs `DrawScene` once, or once
 * per eye. The helpers find their viewport and eye in `currentViewport` and `currentEye` of the
 * view, so both must be set before they run. The slots are drawn at fixed points between these
 * steps, and their place decides which matrices and OpenGL state they find.
 */
#include "Config/Settings.h"
#include "GeomEnts/Angles.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Frame/Stereo.h"
#include "ZanSC/View/Frame/ViewTimer.h"
#include "ZanSC/View/ScopedValue.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"
#include "ZanSC/View/Window/GLExtensions.h"
#include "ZanSC/View/Window/GLHelpers.h"
#include "ZanSC/View/Window/RenderWindow.h"

namespace ZanLib {

namespace {

constexpr std::uint32_t kAnchorColor = 0xFF5E69;
constexpr float kAnchorSize = 20;
constexpr std::uint32_t kFocusColor = 0x0000FF;
constexpr std::uint32_t kFocusDotColor = 0x000080;

void SetClearColor(const Viewport& viewport) {
    const auto [red, green, blue] = viewport.backgroundColor;
    glClearColor(red / 255.0f, green / 255.0f, blue / 255.0f, 1);
}

// Runs before `EnsureViewport`, so the list may still be empty; the blue used then matches the
// background that `EnsureViewport` gives: 26 / 255 is about 0.1.
void SetWindowClearColor(const View& view) {
    if (view.IsActive(Activity::Precipitation))
        glClearColor(view.fogColor[0], view.fogColor[1], view.fogColor[2], 1);
    else if (view.viewports.empty())
        glClearColor(0.1f, 0.4f, 1, 1);
    else
        SetClearColor(view.viewports.front());
}

// `LoadCamera` and `DrawViewports` take a viewport for granted, so an empty list gets one of the
// window's full size. The pointer is set anew in each frame, as the list may have changed since.
void EnsureViewport(View& view) {
    if (view.viewports.empty()) {
        Viewport& viewport = view.viewports.emplace_back();
        viewport.width = viewport.height = 1;
        viewport.viewAngle = static_cast<float>(ToRadians(60));
        viewport.backgroundColor = {26, 102, 255};
    }
    view.currentViewport = &view.viewports.front();
}

bool IsFramebufferObjectBound() {
    GLint framebuffer = 0;
    if (GetGLExtensions().framebufferObjects)
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    return framebuffer != 0;
}

/// A framebuffer object has one picture, and no back buffer to choose.
bool DrawsQuadBuffered(const View& view) {
    return view.stereoState.stereo && !IsFramebufferObjectBound();
}

void SelectEyeBuffer(const View& view, Eye eye) {
    // The comparison swaps the buffers when `swapEyes` is set: for the left eye, true != true
    // picks the right one. Not for `Eye::Mono`, which would count as right.
    glDrawBuffer((eye == Eye::Left) != view.stereoState.swapEyes ? GL_BACK_LEFT : GL_BACK_RIGHT);
}

void ClearForEye(View& view, Eye eye) {
    view.currentEye = eye;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    view.DrawSlot(FrameSlot::Background);
}

void ClearWindow(View& view) {
    glViewport(0, 0, view.width, view.height);
    // `glClear` obeys the depth mask, so a mask left off would keep the old depths.
    glDepthMask(GL_TRUE);
    if (!DrawsQuadBuffered(view)) {
        if (!IsFramebufferObjectBound())
            glDrawBuffer(GL_BACK);
        return ClearForEye(view, Eye::Mono);
    }
    glReadBuffer(GL_FRONT_RIGHT);
    MeasureStereoFocusDistance(view);
    for (const Eye eye : {Eye::Left, Eye::Right}) {
        SelectEyeBuffer(view, eye);
        ClearForEye(view, eye);
    }
}

void SetLightsAndFog(View& view) {
    GLSetEnabled(GL_TEXTURE_2D, view.showTextures);
    glLightfv(GL_LIGHT0, GL_SPECULAR, view.specular.data());
    glLightfv(GL_LIGHT0, GL_DIFFUSE, view.diffuse.data());
    glLightfv(GL_LIGHT0, GL_AMBIENT, view.ambient.data());
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, view.globalAmbient.data());
    view.ApplyFog();
}

void DrawViewports(View& view, bool force) {
    // Stays true until an enabled viewport has been drawn, so disabled ones at the head of the
    // list do not use it up.
    view.firstViewportPass = true;
    for (Viewport& viewport : view.viewports) {
        if (!viewport.enabled)
            continue;
        view.currentViewport = &viewport;
        if (!viewport.useViewAmbient)
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, Settings().GetFloat4("lighting.global_ambient", false).data());

        const PixelRect rect = viewport.InPixels(view.width, view.height);
        glViewport(rect.x, rect.y, rect.width, rect.height);
        glScissor(rect.x, rect.y, rect.width, rect.height);
        // `glViewport` alone does not confine clears or wide points and lines, so a viewport of
        // another size than the window is held by the scissor box too.
        GLSetEnabled(GL_SCISSOR_TEST, viewport.IsPartial());
        view.DrawViewport(force, view.firstViewportPass);
        view.firstViewportPass = false;
    }
    // The status text is laid out over the whole window, so the last viewport's box and rectangle
    // must not remain.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, view.width, view.height);
    view.currentViewport = &view.viewports.front();
    view.PublishScene();
}

/// One of several viewports that is not the whole window has a background of its own.
void ClearViewport(const View& view) {
    const Viewport& viewport = *view.currentViewport;
    // A sole viewport, or one that fills the window, keeps the colours that `ClearWindow` laid
    // down. `IsPartial` looks at the size alone, hence the extra test of the corner.
    if (view.viewports.size() > 1 && (viewport.IsPartial() || viewport.left != 0 || viewport.bottom != 0)) {
        const GLAttributeScope attributes(GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        SetClearColor(viewport);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // The depths must go even so: both eyes share them, and those of the first would hide
        // parts of the second's picture.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    RunDriverWorkaround();
}

void LoadCamera(View& view) {
    constexpr double kLeastNear = 0.001;
    const Viewport& viewport = *view.currentViewport;
    EyeCamera& camera = view.currentCamera;
    camera.Aim(view, viewport, view.map->header.origin);
    camera.fieldOfView = ToDegrees(view.GetFieldOfView(&viewport));
    // In a window of 1600 by 800, a viewport 0.5 wide and 1 high gets 2 * 0.5 / 1 = 1. `DrawScene`
    // has turned away empty rectangles, so no divisor is zero.
    camera.aspect = double(view.width) / view.height * viewport.width / viewport.height;
    // A perspective needs 0 < near < far: a near distance of 0 becomes 0.001, and the far one is
    // at least twice the near.
    camera.nearDistance = std::max<double>(view.GetNearDistance(), kLeastNear);
    camera.farDistance = std::max<double>(view.GetFarDistance(), 2 * camera.nearDistance);

    if (view.IsActive(Activity::HeadMounted))
        view.DrawSlot(FrameSlot::HeadMountedCamera);
    else
        StereoCamera(view.stereoState, view.currentEye, camera);

    if (viewport.viewpointLocalCoords) {
        // Multiplied onto the projection, the shift acts on eye coordinates, along the eye's own
        // axes. It must follow the loading of the matrices, which would overwrite it.
        glMatrixMode(GL_PROJECTION);
        GLTranslate(-viewport.viewpointOffset);
    }
    glMatrixMode(GL_MODELVIEW);
}

// Reads the matrices back from OpenGL, so it belongs after `LoadCamera` and before `DrawWorld`
// scales the heights. The frustum follows the eye being drawn; the stored matrices stay those of
// the left or only eye.
void RememberMatrices(const View& view) {
    Viewport& viewport = *view.currentViewport;
    if (!view.shadowMapPass)
        viewport.frustum.ExtractFromGL();
    if (view.currentEye != Eye::Right) {
        glGetDoublev(GL_MODELVIEW_MATRIX, viewport.modelviewMatrix.data());
        glGetDoublev(GL_PROJECTION_MATRIX, viewport.projectionMatrix.data());
    }
}

// OpenGL multiplies the position by the model-view matrix of the moment, so the camera must be
// loaded and the height scale not yet applied. The 1 gives the light a place, not just a
// direction.
void PlaceMainLight(const View& view) {
    const Point3d& place = view.lightPosition;
    const Rgba position = {float(place.x), float(place.y), float(place.z), 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position.data());
}

void DrawWorld(View& view, bool force) {
    const bool weather = view.currentViewport->showWeatherEffects;
    const bool fogWasOn = glIsEnabled(GL_FOG);
    if (!weather)
        glDisable(GL_FOG);
    // Not undone here: the overlays are drawn under the same scale, until the next scene loads its
    // camera.
    if (std::fabs(view.zScale - 1) >= kTolerance)
        glScaled(1, 1, view.zScale);

    view.DrawModel(force);
    for (const FrameSlot slot :
         {FrameSlot::Animations, FrameSlot::Vehicles, FrameSlot::Selection, FrameSlot::PivotMarker,
          FrameSlot::CollisionProbes, FrameSlot::ToolOverlay, FrameSlot::Markers})
        view.DrawSlot(slot);
    if (weather)
        view.DrawSlot(FrameSlot::Precipitation);
    if (fogWasOn)
        glEnable(GL_FOG);
}

void DrawOverlays(View& view) {
    if (view.stereoState.stereoDebug) {
        glDepthMask(GL_FALSE);
        GLDrawPointSymbol(view.stereoState.focusPoint, kFocusColor, kFocusDotColor, 4, 6);
        glDepthMask(GL_TRUE);
    }
    for (const FrameSlot slot : {FrameSlot::ClipPlaneHandles, FrameSlot::MarkerLabels, FrameSlot::Clouds})
        view.DrawSlot(slot);
    if (view.currentViewport->showDashboard)
        view.DrawSlot(FrameSlot::Dashboard);
    if (view.currentViewport->showCompass)
        view.DrawSlot(FrameSlot::Compass);

    if (view.showAnchor) {
        // The anchor counts from the top, OpenGL from the bottom: in a window 600 high, `anchorY`
        // 50 becomes 550.
        const GLPixelSpace pixels(view.width, view.height);
        glViewport(0, 0, view.width, view.height);
        GLDrawPointOnTop(Point3d(view.anchorX, view.height - view.anchorY), kAnchorColor, false, false, kAnchorSize);
    }
}

} // namespace

void View::OnDisplay() {
    if (framesHeld)
        return;
    Redraw();
    DrawSlot(FrameSlot::AfterDisplay);
    if (NeedsContinuousRedraw())
        ArmTimer(0);
}

void View::Redraw(bool force) {
    if (!windowCreated || !initialized || m_drawingFrame)
        return;
    window->MakeCurrent();
    if (!lods)
        CreateGroundSquares(ConfiguredGroundSquares());
    {
        // Turns away a `Redraw` called from within the frame. It ends with the block, so the last
        // two slots run without it.
        const ScopedValue drawing(m_drawingFrame, true);
        DrawSlot(FrameSlot::FrameStart);
        RunDriverWorkaround();
        SetWindowClearColor(*this);
        EnsureViewport(*this);
        ClearWindow(*this);
        SetLightsAndFog(*this);
        DrawViewports(*this, force);
        DrawStatus(false);

        glFlush();
        if (!offscreenRendering && !IsActive(Activity::CapturingOffscreen))
            window->SwapBuffers();
        DrawSlot(FrameSlot::Swapped);
        frameSeconds = timer->MeasureFrameTime();
    }
    DrawSlot(FrameSlot::ShadowMap);
    ++frameCount;
    DrawSlot(FrameSlot::Present);
}

void View::DrawViewport(bool force, bool firstPass) {
    if (m_drawingViewport)
        return;
    const ScopedValue drawing(m_drawingViewport, true);

    const bool headMounted = IsActive(Activity::HeadMounted);
    if (!headMounted && !DrawsQuadBuffered(*this))
        return DrawScene(Eye::Mono, force, firstPass);

    // The headset takes the right eye first.
    const Eye first = headMounted ? Eye::Right : Eye::Left;
    for (const Eye eye : {first, first == Eye::Left ? Eye::Right : Eye::Left}) {
        if (headMounted) {
            glColor4f(1, 0.3f, 0, 0.7f);
            glEnable(GL_LIGHTING);
        } else {
            SelectEyeBuffer(*this, eye);
        }
        // Only the first eye of the first viewport counts as the first pass, so work tied to that
        // flag is not repeated for the second eye.
        DrawScene(eye, force, firstPass && eye == first);
    }
}

void View::DrawScene(Eye eye, bool force, bool firstPass) {
    const PixelRect rect = currentViewport->InPixels(width, height);
    // Also guards `LoadCamera`, which divides by the height and needs an angle above 0.
    if (rect.width == 0 || rect.height == 0 || currentViewport->viewAngle <= 0)
        return;
    currentEye = eye;
    firstViewportPass = firstPass;
    PublishScene();

    ClearViewport(*this);
    DrawSlot(FrameSlot::ViewportBackground);
    LoadCamera(*this);
    DrawSlot(FrameSlot::ClipPlanes);
    glShadeModel(gouraud ? GL_SMOOTH : GL_FLAT);
    DrawSlot(FrameSlot::Sky);
    PlaceMainLight(*this);
    RememberMatrices(*this);
    DrawWorld(*this, force);
    DrawOverlays(*this);
}

} // namespace ZanLib
