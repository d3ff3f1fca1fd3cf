/*
 * Carries out requested changes to the view and then has a frame drawn, and can fly the camera
 * round a circle as a test. Update works down its flags in a fixed order: ground squares, textures
 * and window state, then the change marks, PublishScene, the camera and the model. TestFlight
 * bypasses the flags: it sets position and direction itself and redraws at each step.
 */
#include "Config/Settings.h"
#include "General/Progress.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/ScopedValue.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/RenderWindow.h"

namespace ZanLib {

namespace {

constexpr int kDemoOrbitMilliseconds = 7;

void ReloadTextures(View& view) {
    view.groundTexture = View::FindMaterialByName(*view.map, Settings().GetText("rendering.ground_texture"));
    view.skyTexture = View::FindMaterialByName(*view.map, Settings().GetText("rendering.sky_texture"));
    view.LoadTextures(true, nullptr, false, true);
    view.Notify(&ViewFeature::OnTexturesUpdated);
}

void NoteModelChange(View& view) {
    ++view.map->changeCount;
    view.ForgetHoveredObjects();
    view.MarkAllChanged();
    view.ComputeHorizonDistance();
    view.ApplyViewportGroupFilters();
    view.Notify(&ViewFeature::OnModelChanged);
    view.ArmTimer(0);
}

} // namespace

void View::Update(std::uint32_t flags, bool immediate) {
    MakeViewContextCurrent();
    if (flags & UpdateFlag::GroundSquares) {
        CreateGroundSquares(ConfiguredGroundSquares());
        map->BuildPointTriangleLists();
        map->CalculateNormals();
        // New ground squares count as a changed model, so NoteModelChange runs below, while the
        // camera stays where it is.
        flags |= UpdateFlag::KeepCamera | UpdateFlag::Model;
    }
    if (flags & UpdateFlag::Textures)
        ReloadTextures(*this);
    if (demoOrbit)
        ArmTimer(kDemoOrbitMilliseconds);
    if (flags & UpdateFlag::FillMode && windowCreated)
        glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
    if (flags & UpdateFlag::FullScreen)
        ViewHost::Current().SetFullScreen(fullScreen);

    // The marks are added to those already pending, so an earlier request is not lost.
    geometryChanged |= (flags & UpdateFlag::Geometry) != 0;
    groundChanged |= (flags & (UpdateFlag::Geometry | UpdateFlag::Ground)) != 0;
    texBoardsChanged |= (flags & (UpdateFlag::Ground | UpdateFlag::TexBoards)) != 0;
    PublishScene();

    if (!(flags & UpdateFlag::KeepCamera))
        UpdateCamera(false);
    if (flags & UpdateFlag::Model)
        NoteModelChange(*this);

    // Within a running frame a direct Redraw would start a second one, so the request is only
    // posted.
    if (immediate && !m_drawingFrame)
        Redraw();
    else
        PostRedisplay();
}

void View::TestFlight(int frames) {
    constexpr double kRadius = 100;
    constexpr double kAltitude = 15;
    constexpr int kStepsAhead = 10;
    constexpr double kDip = 1.4;
    // A step is 1/180 radian, so a full circle takes about 1131 frames.
    const auto onCircle = [](int step, double z) {
        return Point3d(kRadius * std::cos(step / 180.0), kRadius * std::sin(step / 180.0), z);
    };

    const ScopedValue inMotion(moving, true);
    const ScopedValue onGround(followGround, FollowGround::On);
    const double z = map->InterpolateZ(onCircle(0, 0)) + kAltitude;
    for (int step = 0; step < frames; ++step) {
        Progress::Main().SetProgress(100.0 * step / frames);
        position = onCircle(step, z);
        // Looks ten steps ahead, about 5.6 units along the circle, and 1.4 lower.
        direction = onCircle(step + kStepsAhead, z - kDip) - position;
        DirectionToAngles();
        Redraw();
    }
}

} // namespace ZanLib
