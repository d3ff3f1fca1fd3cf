/*
 * Draws the picture boards from display lists that hold quads computed for the camera at the time
 * of recording. The boards are split into bundles, with one list per group in each, so that the
 * work of turning them to the camera is spread over many frames. View::DrawBillboardBundles picks
 * the set of bundles and decides whether recording is forced; BoardBundles::Draw then has each
 * bundle either replayed by CallBundle or compiled by RecordBundle. Culling, materials and the
 * alpha test are fixed in a list until it is recorded again.
 */
#include "ZanSC/View/Render/Boards/BoardBundles.h"

#include "Config/Settings.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/Render/Boards/BoardGeometry.h"
#include "ZanSC/View/Render/Materials/MaterialState.h"
#include "ZanSC/View/Render/Materials/ShadowProjector.h"
#include "ZanSC/View/Render/Model/GLObjectRenderer.h"
#include "ZanSC/View/Render/Transparency/TransparencySorter.h"
#include "ZanSC/View/ScopedValue.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLExtensions.h"
#include "ZanSC/View/Window/GLHelpers.h"
#include "ZanSC/View/Window/RenderWindow.h"

#include <cmath>

namespace ZanLib {

namespace {

constexpr float kBlendedAlphaLimit = 0.15f;
constexpr float kCutAlphaLimit = 0.5f;
constexpr float kSecondStyleAlphaLimit = 0.95f;

bool IsAtRest(const View& view) {
    return !view.moving && view.standingStill && !view.IsActive(Activity::PathPlaying);
}

// A paused path counts here, whereas IsAtRest rules out only a playing one.
bool HasPath(const View& view) {
    return view.IsActive(Activity::PathPlaying | Activity::PathPaused);
}

BoardView BoardViewOf(const View& view) {
    return {view.position, view.direction, view.materials->repeatWidth, view.materials->repeatHeight};
}

/// Anticlockwise as seen from where the normal points, so that the side that faces the viewer is OpenGL's front face
/// and is lit by its own normal, whether the back faces are lit too or not.
void Emit(const BoardQuad& quad, bool textured) {
    // Sends four vertices with textures and three without, so the caller must have opened GL_QUADS
    // or GL_TRIANGLES to match. The triangle's tip is the middle between corners 2 and 3, and both
    // shapes run in the same direction.
    GLNormal(quad.normal);
    if (!textured) {
        GLVertex(quad.corners[0]);
        GLVertex((quad.corners[2] + quad.corners[3]) / 2);
        GLVertex(quad.corners[1]);
        return;
    }
    for (const int corner : {0, 3, 2, 1}) {
        glTexCoord2fv(quad.texCoords[corner].data());
        GLVertex(quad.corners[corner]);
    }
}

/// Only the texels of the second style that are nearly opaque show; else the faint ones are blended in with
/// `blended`, or cut off at one half.
void SetAlphaTest(bool secondStyle, bool blended) {
    // Blending is switched on in one case and off in none; callers switch it off when they are
    // done.
    glEnable(GL_ALPHA_TEST);
    if (secondStyle) {
        glAlphaFunc(GL_GEQUAL, kSecondStyleAlphaLimit);
    } else if (blended) {
        glAlphaFunc(GL_GEQUAL, kBlendedAlphaLimit);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
    } else {
        glAlphaFunc(GL_GEQUAL, kCutAlphaLimit);
    }
}

/// In a primitive of its own.
void EmitAlone(const std::optional<BoardQuad>& quad, bool textured) {
    if (!quad)
        return;
    glBegin(textured ? GL_QUADS : GL_TRIANGLES);
    Emit(*quad, textured);
    glEnd();
}

/// Wide enough for any way that the board may turn.
BoundingBox BoardBox(const SCTexBoard& board) {
    // A board of width 4 and height 10 gets a reach of 10, that is, a box of 20 along each axis.
    // The absolute values keep the box the right way round for negative sizes.
    const double reach = std::max(std::fabs(board.width) / 2, std::fabs(board.height));
    const Point3d& p = board.position;
    return {p.x - reach, p.x + reach, p.y - reach, p.y + reach, p.z - reach, p.z + reach};
}

} // namespace

BoardBundles::BoardBundles(View& view, std::uint32_t bundles)
    : m_view(view), m_boardCount(view.map->Count<SCTexBoard>()),
      m_groupCount(std::max<std::uint32_t>(view.map->Count<SCGroup>(), 1)),
      m_bundles(std::max<std::uint32_t>(bundles, 1)) {
    const std::uint32_t count = std::uint32_t(m_bundles.size());
    for (std::uint32_t k = 0; k < count; ++k) {
        Bundle& bundle = m_bundles[k];
        bundle.boards.resize(m_groupCount);
        bundle.lists.resize(m_groupCount, 0);
        bundle.drawn.resize(m_groupCount, 0);
        // Consecutive ranges without gap or overlap: 10 boards in 3 bundles give 0 to 2, 3 to 5
        // and 6 to 9. The product is taken in 64 bits because it could overflow 32.
        const std::uint64_t first = std::uint64_t(k) * m_boardCount / count;
        const std::uint64_t last = std::uint64_t(k + 1) * m_boardCount / count;
        for (std::uint64_t i = first; i < last; ++i) {
            const SCTexBoard& board = view.map->At<SCTexBoard>(std::uint32_t(i));
            // A group that the model lacks is drawn with the first.
            const std::size_t group = board.groupId < m_groupCount ? board.groupId : 0;
            bundle.boards[group].push_back(std::uint32_t(i));
            bundle.box.Include(BoardBox(board));
        }
    }
}

BoardBundles::~BoardBundles() {
    // Without the window there is no context in which to delete the lists.
    if (!m_view.windowCreated)
        return;
    for (const Bundle& bundle : m_bundles)
        for (const std::uint32_t list : bundle.lists)
            if (list != 0)
                glDeleteLists(list, 1);
}

// Uses the constructor's lower limits of 1; without them a model without groups would never fit
// and the set would be made anew in every frame. Only counts are compared, so DrawBillboardBundles
// renews a set whose counts still match only on `allChanged`.
bool BoardBundles::Fits(std::uint32_t bundles) const {
    return m_bundles.size() == std::max<std::uint32_t>(bundles, 1) && m_boardCount == m_view.map->Count<SCTexBoard>() &&
           m_groupCount == std::max<std::uint32_t>(m_view.map->Count<SCGroup>(), 1);
}

bool BoardBundles::IsBundleSeen(const Bundle& bundle) const {
    // A bundle without boards has no box to test and counts as seen.
    return !bundle.box.IsSet() || m_view.IsBoxInAnyFrustum(bundle.box);
}

void BoardBundles::Draw(std::uint32_t frameCounter, bool force, int group, bool compileOnly) {
    // Bundle i has its turn at phase i * kFramesPerBundle. Three bundles at 2 frames each would
    // make a cycle of 6, with turns at phases 0, 2 and 4.
    const std::uint32_t phase = frameCounter % (kFramesPerBundle * std::uint32_t(m_bundles.size()));
    // The loop expects the texture matrix to be current at the start of each round, also after
    // `continue`, so that the push and pop of the sway use the texture stack.
    glMatrixMode(GL_TEXTURE);
    for (std::uint32_t i = 0; i < m_bundles.size(); ++i) {
        Bundle& bundle = m_bundles[i];
        const bool hasLists = bundle.valid;
        // Only a bundle that already has lists may be skipped as unseen. Forced recording, a
        // single group and the shadow map pass go on regardless.
        if (m_view.treeCutoffDistance > 0 && !force && group == -1 && !m_view.shadowMapPass && hasLists &&
            !IsBundleSeen(bundle))
            continue;
        const bool sway = m_view.windSway;
        if (sway) {
            glPushMatrix();
            // s grows by the shear times t: the top of the picture moves, its foot stays.
            const double shear = WindSwayShear(GetTimer(), i);
            // OpenGL reads the matrix by columns, so the fifth entry adds shear * t to s: a shear
            // of 0.1 moves s by 0.1 at t = 1 and by nothing at t = 0. Being set outside the lists,
            // the sway goes on without recording.
            const double matrix[16] = {1, 0, 0, 0, shear, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            glMultMatrixd(matrix);
        }
        glMatrixMode(GL_MODELVIEW);
        // In these cases the recorded lists do not suit the pass, so CallBundle is not even asked.
        // Otherwise its false means that the bundle is due.
        const bool rebuild = force || m_view.groundChanged || group != -1 || m_view.shadowMapPass;
        if (rebuild || !CallBundle(i, phase))
            RecordBundle(bundle, group, !compileOnly);
        glMatrixMode(GL_TEXTURE);
        if (sway)
            glPopMatrix();
    }
    glMatrixMode(GL_MODELVIEW);
    RunDriverWorkaround();
}

// Replays the bundle's lists, or returns false without drawing when it has to be recorded first.
bool BoardBundles::CallBundle(std::uint32_t index, std::uint32_t phase) {
    Bundle& bundle = m_bundles[index];
    // Along a path the boards keep the turn they were recorded with, unless the WhenNotMoving bit
    // is set.
    const bool keepTurn = HasPath(m_view) && !(m_view.cullingBits & Culling::WhenNotMoving);
    // Turns are taken in the first viewport's pass only, so that further viewports do not record
    // the same bundle again in one frame.
    if ((m_view.firstViewportPass && index * kFramesPerBundle == phase && !keepTurn) || !bundle.valid)
        return false;
    for (std::uint32_t g = 0; g < m_groupCount; ++g) {
        // A group may have boards and still no list, as a recording limited to one group also
        // marks the bundle valid.
        if (bundle.boards[g].empty() || bundle.lists[g] == 0)
            continue;
        const SCGroup* group = m_view.map->Find<SCGroup>(g);
        // Tested at replay, so hiding or showing a group needs no recording. The highlight
        // likewise stays outside the list.
        if (group && !group->IsShown())
            continue;
        if (group)
            group->BeginHighlight(*m_view.objectRenderer);
        glCallList(bundle.lists[g]);
        if (group)
            group->EndHighlight(*m_view.objectRenderer);
        m_view.frameCounts[FrameCount::BoardsDrawn] += int(bundle.drawn[g]);
    }
    return true;
}

void BoardBundles::RecordBundle(Bundle& bundle, int groupFilter, bool drawAfter) {
    for (std::uint32_t g = 0; g < m_groupCount; ++g) {
        bundle.drawn[g] = 0;
        if (bundle.boards[g].empty() || (groupFilter >= 0 && std::uint32_t(groupFilter) != g))
            continue;
        const SCGroup* group = m_view.map->Find<SCGroup>(g);
        if (group)
            group->BeginHighlight(*m_view.objectRenderer);
        if (bundle.lists[g] == 0)
            bundle.lists[g] = glGenLists(1);
        // An existing list name is used again; its old contents are replaced at glEndList.
        glNewList(bundle.lists[g], GL_COMPILE);
        SetAlphaTest(secondStyle, m_view.realAlpha);
        // In the shade's light, and again where the sun reaches: boards take shadows like the rest.
        bool counted = false;
        m_view.shadowProjector->DrawReceiver([&] {
            // The projector may run this more than once, for shade and for sun. Only the first
            // run's number is kept, or boards would be counted twice.
            const std::uint32_t drawn = DrawBoards(bundle.boards[g]);
            if (!counted)
                bundle.drawn[g] = drawn;
            counted = true;
        });
        SetAlphaTest(secondStyle, m_view.realAlpha);
        DrawBackLayers(bundle.boards[g]);
        // These resets are part of the list, so each replay ends with the alpha test and blending
        // off as well.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_BLEND);
        glEndList();
        // Lists of hidden groups are compiled too, ready for CallBundle once the group is shown,
        // but are neither drawn nor counted now.
        const bool shown = !group || group->IsShown();
        if (shown && drawAfter)
            glCallList(bundle.lists[g]);
        if (group)
            group->EndHighlight(*m_view.objectRenderer);
        if (shown)
            m_view.frameCounts[FrameCount::BoardsDrawn] += int(bundle.drawn[g]);
    }
    bundle.valid = true;
}

bool BoardBundles::IsBoardCulled(std::uint32_t index) const {
    const SCTexBoard& board = m_view.map->At<SCTexBoard>(index);
    const Point3d centre = BoardCentre(board);
    // The frustum is left out with a path, since lists kept along it may be replayed after the
    // camera has turned to boards that are out of sight now. Without one, a single enabled
    // viewport that sees the board is enough.
    if (m_view.treeCutoffDistance > 0 && !HasPath(m_view)) {
        bool seen = false;
        for (const Viewport& viewport : m_view.viewports)
            seen |= viewport.enabled &&
                    viewport.frustum.IntersectsUprightRect(centre, float(board.width), float(board.height), true);
        if (!seen)
            return true;
    }
    // Beyond the prune distance only every fourth board is left.
    return !m_view.IsPointWithinCutoff(centre, m_view.treeCutoffDistance) ||
           ((index & 3) != 0 && !m_view.IsPointWithinCutoff(centre, m_view.treePruneDistance));
}

// Records the boards' main quads and returns how many were emitted. Hidden and culled boards, and
// those without a quad, are not counted.
std::uint32_t BoardBundles::DrawBoards(const std::vector<std::uint32_t>& boards) {
    m_view.ApplyMaterial(nullptr);
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    const bool textured = m_view.showTextures;
    std::uint32_t drawn = 0;
    bool open = false;
    int32_t lastMaterial = kNoMaterial;
    for (const std::uint32_t index : boards) {
        const SCTexBoard& board = m_view.map->At<SCTexBoard>(index);
        if (board.hidden || IsBoardCulled(index))
            continue;
        const bool twoSided = board.flags & BoardFlag::TwoSided;
        // Neighbours of the same material share one primitive. It has to be closed before the
        // material changes, because OpenGL allows no such state changes between glBegin and glEnd.
        if (!open || board.material != lastMaterial || twoSided) {
            if (open)
                glEnd();
            m_view.ApplyMaterialByIndex(board.material, false, true);
            // Back faces of a two-sided board are dropped here, as DrawBackLayers draws its other
            // side.
            GLSetEnabled(GL_CULL_FACE, twoSided);
            if (m_view.shadowReceivingPass)
                glDisable(GL_FOG);
            glBegin(textured ? GL_QUADS : GL_TRIANGLES);
            open = true;
            lastMaterial = board.material;
        }
        if (const std::optional<BoardQuad> quad = ComputeBoardQuad(board, BoardViewOf(m_view), 0)) {
            Emit(*quad, textured);
            ++drawn;
        }
    }
    // `open` is still false when every board was skipped, and a glEnd without its glBegin is an
    // error.
    if (open)
        glEnd();
    return drawn;
}

// Adds the other side of the two-sided boards, each in primitives of its own because texture and
// depth function change between the layers.
void BoardBundles::DrawBackLayers(const std::vector<std::uint32_t>& boards) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    const bool textured = m_view.showTextures;
    for (const std::uint32_t index : boards) {
        const SCTexBoard& board = m_view.map->At<SCTexBoard>(index);
        if (!(board.flags & BoardFlag::TwoSided) || board.hidden || IsBoardCulled(index))
            continue;
        m_view.ApplyMaterialByIndex(board.backMaterial, false, true);
        const SCMaterial& front = m_view.map->GetModelMaterial(board.material);
        const SCMaterial& back = m_view.map->GetModelMaterial(board.backMaterial);
        // A back with a picture of its own, alpha and all, is drawn alone.
        const bool backAlone = back.texture.state != TextureState::None && back.texture.bytesPerPixel == 4 &&
                               !(back.texture.solidColor && back.transparency == 0);
        const BoardView look = BoardViewOf(m_view);
        if (backAlone) {
            EmitAlone(ComputeBoardQuad(board, look, 1), textured);
            continue;
        }
        // The front's picture over the back's colour, on the same depth.
        glBindTexture(GL_TEXTURE_2D, front.texture.name);
        GLSetEnabled(GL_TEXTURE_2D, textured);
        EmitAlone(ComputeBoardQuad(board, look, 2), textured);
        const bool backTextured = back.texture.state != TextureState::None && !back.texture.solidColor;
        GLSetEnabled(GL_TEXTURE_2D, backTextured);
        if (backTextured)
            glBindTexture(GL_TEXTURE_2D, back.texture.name);
        // The first quad wrote depth only where the front's picture passed the alpha test. Drawing
        // the back with GL_EQUAL touches just those pixels, so it takes on the outline of the
        // front.
        glDepthFunc(GL_EQUAL);
        EmitAlone(ComputeBoardQuad(board, look, 1), textured);
        GLSetEnabled(GL_TEXTURE_2D, textured);
        // The next board's first layer needs the ordinary depth test again.
        glDepthFunc(GL_LESS);
        m_view.ApplyMaterial(nullptr);
    }
    glDisable(GL_CULL_FACE);
}

void DrawBoardOnTop(View& view, SCTexBoard& board) {
    const GLAttributeScope attributes(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_FOG_BIT | GL_LIGHTING_BIT);
    view.ApplyMaterialByIndex(board.material, true, false);
    // Lets the board pass over its own earlier picture at the same depth, where GL_LESS would
    // reject it; nearer things still hide it.
    glDepthFunc(GL_LEQUAL);
    SetAlphaTest(false, view.realAlpha);
    board.BeginHighlight(*view.objectRenderer);
    const bool textured = view.showTextures;
    EmitAlone(ComputeBoardQuad(board, BoardViewOf(view), 0), textured);
    board.EndHighlight(*view.objectRenderer);
    // The attribute scope above saves neither the depth function nor the texture environment, so
    // both are set back by hand.
    glDepthFunc(GL_LESS);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
}

void View::DrawBillboardBundles(std::uint32_t frameCounter, std::uint32_t period, bool force, int group,
                                bool compileOnly) {
    // The counters are set before the early returns, so that the statistics hold even when no
    // board is drawn.
    frameCounts[FrameCount::Boards] = int(map->Count<SCTexBoard>());
    frameCounts[FrameCount::BoardsDrawn] = 0;
    if (!showTexBoards)
        return;
    // The sign travels in an unsigned value: negative asks for the second style, and the magnitude
    // is the number of bundles. 0xFFFFFFFC is -4, so four bundles in the second style.
    const auto signedPeriod = static_cast<std::int32_t>(period);
    if (signedPeriod < 0 && !secondBoardStyle)
        return;
    const std::uint32_t bundles = std::uint32_t(std::abs(signedPeriod));
    if (!texBoardBundles || allChanged || !texBoardBundles->Fits(bundles))
        texBoardBundles.Create(*this, bundles);
    BoardBundles& set = *texBoardBundles;
    // The switch only lets the set of the second style be drawn; the alpha test follows the set.
    if (set.secondStyle != (signedPeriod < 0)) {
        // The alpha test is compiled into the lists, so a change of style makes all of them out of
        // date.
        set.secondStyle = signedPeriod < 0;
        force = true;
    }

    SetTwoSidedLighting(true);
    // At rest the boards turn to the camera once; they are recorded again only when the view has changed since.
    if (IsAtRest(*this) && !IsActive(Activity::PathPaused | Activity::PathRecording))
        force |= set.atRest.MustRecord(*this);
    else
        set.atRest.Forget();
    transparency->Suspend(true);
    set.Draw(frameCounter, force, group, compileOnly);
    transparency->Suspend(false);
    SetTwoSidedLighting(false);
}

void View::RebuildTexBoards() {
    if (!windowCreated)
        return;
    // The lists are made in the view's context, so it has to be current before any OpenGL call
    // here.
    MakeViewContextCurrent();
    if (!twoSidedLighting)
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    // Forces the recording of all groups without drawing them; the Redraw that follows brings the
    // new lists to the screen.
    DrawBillboardBundles(0, rebuildPeriod, true, -1, true);
    Redraw();
}

} // namespace ZanLib
