/*
 * Draws the model for one viewport: backdrop, lights, texts, ground, then pipes, buildings, meshes
 * and fences, and last the sorted transparent triangles. The view's change flags steer it: they
 * are read and sometimes raised along the way, and cleared at the end. For an object class
 * `geometryChanged` doubles as a switch, true to compile and false to draw, and is put back
 * afterwards for the next class. Pipes and meshes are also gathered into one combined list each,
 * replayed while nothing changes.
 */
#include "ZanSC/View/Render/Model/ModelPass.h"

#include "Config/Settings.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Render/Ground/LODs.h"
#include "ZanSC/View/Render/Model/GLObjectRenderer.h"
#include "ZanSC/View/Render/Model/MeshLists.h"
#include "ZanSC/View/Render/Transparency/TransparencySorter.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/DriverBlocklist.h"
#include "ZanSC/View/Window/GLExtensions.h"
#include "ZanSC/View/Window/GLHelpers.h"

namespace ZanLib {

namespace {

/// Above this speed a frame counts as moving, whatever the input says.
constexpr float kMovingSpeed = 0.3f;
/// The combined lists are recorded again every so many frames while nothing changes.
constexpr std::uint32_t kCombinedListPeriod = 8;

/// Compiles every object of the class without drawing it, then draws them. Gives the triangles drawn.
template <class Object, class Draw>
std::uint32_t RunClassPass(View& view, ModelPass::ClassPass& pass, Draw&& draw) {
    // Kept because both loops below borrow the flag; the classes drawn after this one must find it
    // as it was.
    const bool geometryChanged = view.geometryChanged;
    // The first draw compiles even if nothing is marked as changed, since no object of the class
    // has been through a compiling pass yet.
    if (pass.firstDraw || geometryChanged) {
        view.geometryChanged = true;
        pass.rebuildCount = 0;
        for (Object& object : view.map->Objects<Object>())
            pass.rebuildCount += draw(object);
        view.geometryChanged = false;
    }
    pass.drawCount = 0;
    for (Object& object : view.map->Objects<Object>())
        pass.drawCount += draw(object);
    view.geometryChanged = geometryChanged;
    pass.firstDraw = false;
    return pass.drawCount;
}

bool MustRecord(const View& view, std::uint32_t typeBit, bool geometryChanged) {
    // The shadow map pass records anew whatever the flags say.
    if (view.shadowMapPass)
        return true;
    // Later viewports of a frame replay what the first one recorded.
    if (!view.firstViewportPass)
        return false;
    // With a cut-off distance set, the objects in range depend on where the camera has come to
    // rest, so stopping calls for a new recording as well.
    return view.groundChanged || geometryChanged || view.texBoardsChanged || (view.dirtyObjectTypes & typeBit) ||
           (view.blockCutoffDistance > 0 && view.justStopped);
}

/// Draws a class through the list that gathers it, which is recorded again when something changed and every eighth
/// frame. Without shared lists every object is drawn by itself.
template <class DrawAll>
void DrawThroughCombinedList(View& view, ModelPass::CombinedList& combined, int typeId, bool geometryChanged,
                             DrawAll&& drawAll) {
    const bool usable = view.CanShareObjectLists();
    bool record = MustRecord(view, 1u << typeId, geometryChanged);
    if (record) {
        // The counter is tested before it is raised, so the next seven frames find 1 to 7 and
        // replay the list, and the one that finds 8 records it again. Viewports after the first do
        // not count.
        combined.cadence = 1;
    } else if (!usable) {
        // With 0 the first frame that can share lists again records at once instead of replaying
        // an old list.
        combined.cadence = 0;
        drawAll();
        return;
    } else if (combined.list == 0) {
        // Nothing has been recorded yet, so there is nothing to replay.
        record = true;
    } else if (!view.firstViewportPass || combined.cadence++ % kCombinedListPeriod != 0) {
        if (combined.recordedCount != 0)
            glCallList(combined.list);
        return;
    }

    if (usable) {
        if (combined.list == 0)
            combined.list = glGenLists(1);
        // The list is only compiled here and called after it is closed. `drawAll` must not compile
        // any object's list meanwhile, as GL does not allow one list to be opened inside another.
        glNewList(combined.list, GL_COMPILE);
    }
    // Without shared lists this draws straight to the screen.
    combined.recordedCount = drawAll();
    if (usable) {
        glEndList();
        if (combined.recordedCount != 0)
            glCallList(combined.list);
    }
}

/// Every change, and every so many frames while the camera moves. At rest only when the view is not as it was at the
/// last recording at rest, as the same squares would be gathered again.
bool MustRecordGround(View& view, bool forceRebuild) {
    if (view.groundChanged || view.geometryChanged || view.texBoardsChanged || forceRebuild)
        return true;
    RestRecording& atRest = view.modelPass->groundAtRest;
    if (!view.moving || view.standingStill)
        return atRest.MustRecord(view);
    // A recording at rest from before the movement no longer counts, so the next rest starts
    // afresh.
    atRest.Forget();
    // One frame in each period, halfway through it: a period of 8 records at counts 4, 12 and 20.
    // The period must not be 0.
    return view.rebuildCounter % view.rebuildPeriod == view.rebuildPeriod / 2;
}

} // namespace

ModelPass::~ModelPass() {
    // Deleting lists needs the window's GL context, so without a window they are left alone.
    if (!theView || !theView->windowCreated)
        return;
    for (const std::uint32_t list : {meshList.list, pipeList.list, skyList, groundPlaneList})
        if (list != 0)
            glDeleteLists(list, 1);
}

void View::DrawModel(bool forceRebuild) {
    if (!modelPass || !lods)
        return;
    TransparencySorter& sorter = *transparency;
    sorter.SetWanted(transparencySorting);
    sorter.SetOffscreen(offscreenRendering);
    // Switched off, the triangles are drawn from the lists again; the sorter lets go of its own.
    if (!transparencySorting && sorter.TriangleCount() != 0)
        sorter.Reset();
    // Emptying the sorter means that every transparent triangle must be handed over again, by objects and ground.
    const bool collect =
        sorter.IsActive() && (allChanged || forceRebuild || geometryChanged || groundChanged || sorter.IsStale());
    if (collect) {
        // The objects hand over their transparent triangles while they are compiled, so both flags
        // are raised to make objects and ground go through that again.
        sorter.Reset();
        geometryChanged = groundChanged = true;
    }
    sorter.BeginFrame(collect);

    LoadShadowTexturePlanes();
    // Counts frames and not viewports, so that periods measured with it do not depend on how many
    // viewports are open.
    if (firstViewportPass)
        ++rebuildCounter;
    const bool wasMoving = moving;
    // Holds for this pass only; the value from the input is put back at the end.
    if (cameraSpeed > kMovingSpeed)
        moving = true;

    // With the depth test off GL writes no depth either, so whatever follows covers the backdrop.
    glDisable(GL_DEPTH_TEST);
    DrawBackdrop();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    RunDriverWorkaround();

    DrawSlot(FrameSlot::Shaders);
    if (currentViewport->extraLights) {
        DrawSlot(FrameSlot::Lights);
        // With extra lights, the first light stays on unless shaders are enabled both for the view
        // and for this viewport.
        GLSetEnabled(GL_LIGHT0, !(enableShaders && currentViewport->shaders));
    } else {
        for (const GLenum light : {GL_LIGHT5, GL_LIGHT6, GL_LIGHT7})
            glDisable(light);
        glEnable(GL_LIGHT0);
    }

    if (allChanged || forceRebuild || groundChanged) {
        // Gets the flag as it was, before the next line raises it. Raised, it makes
        // `MustRecordGround` record the ground from the new buffer.
        lods->BuildVertexBuffer(groundChanged);
        groundChanged = true;
    }
    if (debugNormals)
        DrawDebugNormals();
    // A change takes the texts through this step even while blocks are hidden.
    if (showBlocks || geometryChanged || forceRebuild || groundChanged) {
        GLSetEnabled(GL_BLEND, realAlpha);
        DrawTexts();
        glDisable(GL_BLEND);
    }
    DrawSlot(FrameSlot::PointCloud);

    if (firstViewportPass && MustRecordGround(*this, forceRebuild))
        frameCounts[FrameCount::Ground] = int(lods->BuildGroupDisplayLists());
    RunDriverWorkaround();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    DrawOpaqueObjects();
    glDisable(GL_CULL_FACE);
    DrawBillboardBundles(rebuildCounter, rebuildPeriod, false, -1, false);
    glDisable(GL_CULL_FACE);
    if (showBlocks)
        DrawFences();
    // Comes after the opaque objects, so that their depth and colours are there for transparent
    // triangles to be tested against and blended with.
    sorter.Draw(*this, allChanged || forceRebuild || groundChanged);
    DrawSlot(FrameSlot::Clashes);
    DrawSlot(FrameSlot::Annotations);
    DrawSlot(FrameSlot::ModelPassEnd);
    RunDriverWorkaround();

    justStopped = false;
    // Cleared after each pass, so a change is acted on by one viewport's pass and not repeated by
    // the next.
    groundChanged = geometryChanged = texBoardsChanged = allChanged = false;
    dirtyObjectTypes = 0;
    moving = wasMoving;
}

void View::DrawOpaqueObjects() {
    if (realAlpha) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
    }
    if (shadowMapPass) {
        glEnable(GL_CULL_FACE);
        SetCullFace(*this, GL_BACK, false);
    }
    if (showBlocks)
        DrawPipes();
    frameCounts[FrameCount::GroundDrawn] = int(lods->DrawGroups());
    RunDriverWorkaround();
    if (showBlocks) {
        DrawBuildings();
        // Culling goes off before the meshes, which are lit on both sides, so that their back
        // faces show.
        glDisable(GL_CULL_FACE);
        DrawMeshes();
    }
    glDisable(GL_BLEND);
}

void View::DrawBuildings() {
    GLObjectRenderer& renderer = *objectRenderer;
    std::uint32_t drawn = RunClassPass<SCBuilding>(*this, modelPass->buildings,
                                                   [&](SCBuilding& building) { return building.Draw(*map, renderer); });
    (void)drawn;
    glShadeModel(gouraud ? GL_SMOOTH : GL_FLAT);
}

void View::DrawFences() {
    GLObjectRenderer& renderer = *objectRenderer;
    ApplyMaterial(nullptr);
    glShadeModel(GL_FLAT);
    SetTwoSidedLighting(true);
    GLSetEnabled(GL_BLEND, realAlpha);
    if (showTextures) {
        glEnable(GL_ALPHA_TEST);
        // Drops pixels with an alpha below 0.3. They leave no depth either, so what lies behind
        // the gaps in a fence can still be seen.
        glAlphaFunc(GL_GEQUAL, 0.3f);
        // The texture is multiplied by the lit material, so white leaves its colours as they are.
        const Rgba white = {1, 1, 1, 1};
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, white.data());
    }
    RunClassPass<SCFence>(*this, modelPass->fences, [&](SCFence& fence) { return fence.Draw(*map, renderer); });
    SetTwoSidedLighting(false);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glShadeModel(gouraud ? GL_SMOOTH : GL_FLAT);
}

void View::DrawMeshes() {
    // Works in three steps whose order matters: compile what changed, compile what still lacks a
    // list, then draw through the combined list. The first two must be over before that list is
    // opened.
    ModelPass::ClassPass& pass = modelPass->meshes;
    const bool geometryWasChanged = geometryChanged;
    ApplyMaterial(nullptr);
    if (pass.firstDraw || geometryChanged) {
        geometryChanged = true;
        pass.rebuildCount = 0;
        for (SCMesh& mesh : map->Objects<SCMesh>())
            pass.rebuildCount += BuildMeshDisplayList(*this, mesh, *map);
        geometryChanged = false;
    }
    // A mesh that came after the last compiling pass is compiled now: never while the gathering list is open.
    for (SCMesh& mesh : map->Objects<SCMesh>())
        if (!mesh.hidden)
            EnsureMeshList(*this, mesh, *map);

    // Passes the saved flag, since the view's own is false by now so that the meshes draw.
    DrawThroughCombinedList(*this, modelPass->meshList, SCMesh::kTypeId, geometryWasChanged, [&] {
        SetTwoSidedLighting(true);
        std::uint32_t count = 0;
        // Moving meshes are left out, as the list would hold them at the pose they had when it was
        // recorded.
        for (SCMesh& mesh : map->Objects<SCMesh>())
            if (!(mesh.flags & MeshFlag::Moving))
                count += BuildMeshDisplayList(*this, mesh, *map);
        SetTwoSidedLighting(false);
        return count;
    });
    pass.drawCount = modelPass->meshList.recordedCount;
    frameCounts[FrameCount::ObjectsDrawn] = int(pass.drawCount);
    geometryChanged = geometryWasChanged;
    pass.firstDraw = false;
}

void View::DrawPipes() {
    // Leaves `firstDraw` set, so the first pipes to appear still get their compiling pass.
    if (map->Count<SCPipe>() == 0)
        return;
    GLObjectRenderer& renderer = *objectRenderer;
    ModelPass::ClassPass& pass = modelPass->pipes;
    const bool geometryWasChanged = geometryChanged;
    if (pass.firstDraw || geometryChanged) {
        geometryChanged = true;
        pass.rebuildCount = 0;
        for (SCPipe& pipe : map->Objects<SCPipe>())
            pass.rebuildCount += pipe.Draw(*map, renderer);
        // Must be false before the drawing below, or the pipes would be compiled again while the
        // combined list is open.
        geometryChanged = false;
    }
    ApplyMaterial(nullptr);
    DrawThroughCombinedList(*this, modelPass->pipeList, SCPipe::kTypeId, geometryWasChanged, [&] {
        std::uint32_t count = 0;
        for (SCPipe& pipe : map->Objects<SCPipe>())
            count += pipe.Draw(*map, renderer);
        return count;
    });
    geometryChanged = geometryWasChanged;
    pass.firstDraw = false;
}

// Tells whether one recorded list can serve all enabled viewports. The answer is kept until the
// signature of the enabled viewports or the settings count changes.
bool View::CanShareObjectLists() {
    std::uint32_t signature = 0xEFACAE11;
    for (std::uint32_t i = 0; i < viewports.size(); ++i) {
        const std::uint32_t enabled = viewports[i].enabled ? 1 : 0;
        signature ^= ((i + 13) * enabled * 0xE20) | (0xA918 + i * 0x1828);
    }
    ModelPass& pass = *modelPass;
    const std::uint32_t settingsCount = Settings().ChangeCount();
    if (pass.shareComputed && pass.shareSignature == signature && pass.shareSettingsCount == settingsCount)
        return pass.canShare;
    pass.shareComputed = true;
    pass.shareSignature = signature;
    pass.shareSettingsCount = settingsCount;

    // Viewports that show different groups cannot replay the same list. With one enabled viewport,
    // or none, there is nothing to differ from and sharing is allowed.
    const Viewport* first = nullptr;
    pass.canShare = true;
    for (const Viewport& viewport : viewports) {
        if (!viewport.enabled)
            continue;
        if (!first)
            first = &viewport;
        else if (viewport.groupFlags != first->groupFlags)
            pass.canShare = false;
    }
    return pass.canShare;
}

// 2 stands for buffer objects, the value `CompileMesh` tests for, and 1 for drawing without them.
// Offscreen rendering takes the second way even where buffers are supported.
int View::VertexBufferMode() const {
    return GetGLExtensions().bufferObjects && !offscreenRendering && !Blacklist::Instance().IsBlacklisted("VBO") ? 2
                                                                                                                 : 1;
}

void View::DrawDebugNormals() {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    std::uint32_t i = 0;
    for (const SCPoint& point : map->Objects<SCPoint>()) {
        // Counted for skipped points too, so the shape drawn at a point does not change as others
        // come into view.
        const std::uint32_t index = i++;
        if (!IsPointInAnyViewport(point))
            continue;
        // Sixteen directions in turn, from 0 to 15 * 0.0625 * 1.5 = 1.40625 radians, so that
        // neighbouring spikes do not all face the same way.
        const double angle = (index & 15) * 0.0625 * 1.5;
        const Point3d side(1 + std::cos(angle), std::sin(angle), 0);
        glBegin(GL_TRIANGLES);
        // A spike 5 units long along the normal. At angle 0 `side` is (2, 0, 0), so its base
        // reaches 1.2 to either side of the point.
        GLVertex(point + point.normal * 5);
        GLVertex(point + side * 0.6);
        GLVertex(point - side * 0.6);
        glEnd();
    }
    glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
}

} // namespace ZanLib
