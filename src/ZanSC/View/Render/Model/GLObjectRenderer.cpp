/*
 * Draws the model's objects for the view: points and triangles at once, buildings, fences and
 * pipes from display lists. The last three share DrawListed, which culls the shape, calls its list
 * or has it compiled through a callback. The drawing methods that return a count give 0 for an
 * object they skip. Highlighting goes around the drawing as a pair of calls, with
 * `m_colorMaterial` remembering whether there is anything to undo.
 */
#include "ZanSC/View/Render/Model/GLObjectRenderer.h"

#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCPoint.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Render/Boards/BoardBundles.h"
#include "ZanSC/View/Render/Materials/MaterialState.h"
#include "ZanSC/View/Render/Model/ListCache.h"
#include "ZanSC/View/Render/Model/ShapeLists.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <cmath>

namespace ZanLib {

namespace {

constexpr double kSame = 0.0001;
/// Triangles without texture coordinates of their own take a tenth of x and y.
constexpr double kTexCoordUnit = 10;

/// What a highlighted object without a coloured group is drawn in.
constexpr float kHighlight[4] = {1, 0.3f, 0, 0.7f};

bool HasNaN(const Point3d& point) {
    return std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z);
}

} // namespace

uint32_t GLObjectRenderer::DrawPoint(SCPoint& point, SCFile&) {
    if (HasNaN(point))
        return 0;
    point.BeginHighlight(*this);
    glBegin(GL_POINTS);
    GLVertex(point);
    glEnd();
    point.EndHighlight(*this);
    return 1;
}

uint32_t GLObjectRenderer::DrawTriangle(SCTriangle& triangle, SCFile& model) {
    if (triangle.hidden)
        return 0;
    const Triangle3d corners = triangle.Corners(model);
    // One NaN corner drops the whole triangle. The check comes before the highlight and the
    // texture matrix, so leaving here needs no cleaning up.
    for (const Point3d& corner : {corners.p0, corners.p1, corners.p2})
        if (HasNaN(corner))
            return 0;
    triangle.BeginHighlight(*this);
    m_view.ApplyMaterialByIndex(triangle.material);
    // Coordinates are in tenths of metres, so the material's size in metres repeats the texture.
    const double repeatWidth = m_view.materials->repeatWidth;
    const double repeatHeight = m_view.materials->repeatHeight;
    // Sizes near zero are refused because they are divided by below. With a repeat width of 20 the
    // factor is 10 / 20 = 0.5, so a point at x = 40 without coordinates of its own has u = 4 and
    // lands on 2 repeats, which is 40 / 20.
    const bool scaled = m_view.textureScaling && std::fabs(repeatWidth) >= kSame && std::fabs(repeatHeight) >= kSame;
    if (scaled) {
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glScaled(kTexCoordUnit / repeatWidth, kTexCoordUnit / repeatHeight, 1);
        // The matrix mode goes back to GL_MODELVIEW after the push and again after the pop, so
        // that later matrix calls don't change the texture matrix.
        glMatrixMode(GL_MODELVIEW);
    }
    glBegin(GL_TRIANGLES);
    for (const uint32_t index : triangle.Indices()) {
        const SCPoint& point = model.At<SCPoint>(index);
        glTexCoord2d(point.TextureU(), point.TextureV());
        GLNormal(point.normal);
        GLVertex(point);
    }
    glEnd();
    if (scaled) {
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    triangle.EndHighlight(*this);
    return 1;
}

// A triangle drawn a second time has the same depth as before and would fail GL_LESS, so equal
// depths pass for this one call. GL_LESS is set afterwards whatever was set before.
void GLObjectRenderer::DrawTriangleOnTop(SCTriangle& triangle) {
    m_view.ApplyMaterialByIndex(triangle.material, true);
    glDepthFunc(GL_LEQUAL);
    DrawTriangle(triangle, *m_view.map);
    glDepthFunc(GL_LESS);
}

void GLObjectRenderer::DrawTexBoardOnTop(SCTexBoard& board) {
    DrawBoardOnTop(m_view, board);
}

template <class Compile, class Prepare>
uint32_t GLObjectRenderer::DrawListed(SCShape& shape, SCFile& model, bool transparent, uint32_t count,
                                      Compile&& compile, Prepare&& prepare) {
    const bool transparentRefresh = transparent && (m_view.allChanged || m_view.groundChanged);
    ListCache& cache = ListCache::Of(shape);
    // While the geometry changes neither test is made, so shapes out of view are compiled too and
    // can add their boxes to the model's bounds. A shape whose box is still unset passes the box
    // test, as there is nothing to test yet.
    if (!m_view.geometryChanged && !transparentRefresh) {
        if (!shape.IsVisible(model))
            return 0;
        if (cache.box.IsSet() && !m_view.IsBoxVisible(cache.box, m_view.blockCutoffDistance))
            return 0;
    }
    // Comes ahead of both the call and the compile, so the state it sets holds for either.
    prepare(cache);
    if (cache.list != 0 && !m_view.geometryChanged) {
        if (!shape.IsVisible(model))
            return 0;
        // The highlight is set around the list and not recorded in it, so marking a shape needs no
        // new list.
        shape.BeginHighlight(*this);
        glCallList(cache.list);
        shape.EndHighlight(*this);
        return count;
    }
    return compile(cache);
}

uint32_t GLObjectRenderer::DrawBuilding(SCBuilding& building, SCFile& model) {
    if (building.hidden || building.footprint.size() < 2)
        return 0;
    // One alpha material among the three is enough to treat the whole building as transparent.
    bool transparent = false;
    for (const int32_t material : {building.wallMaterial, building.roofMaterial, building.baseMaterial})
        transparent = transparent || model.GetModelMaterial(material).UsesAlpha();
    return DrawListed(
        building, model, transparent, BuildingTriangleEstimate(building),
        [&](ListCache& cache) { return CompileBuilding(m_view, building, model, cache); },
        [&](const ListCache& cache) { SetBuildingFaceCulling(m_view, cache); });
}

uint32_t GLObjectRenderer::DrawFence(SCFence& fence, SCFile& model) {
    if (fence.hidden || fence.line.size() < 2)
        return 0;
    // Counts segments: a line of 5 points gives 4. The check for two points above keeps the
    // subtraction from wrapping.
    const uint32_t count = uint32_t(fence.line.size() - 1);
    return DrawListed(
        fence, model, model.GetModelMaterial(fence.material).UsesAlpha(), count,
        [&](ListCache& cache) {
            CompileFence(m_view, fence, model, cache);
            return count;
        },
        [](const ListCache&) {});
}

uint32_t GLObjectRenderer::DrawPipe(SCPipe& pipe, SCFile& model) {
    if (pipe.hidden || pipe.line.size() < 2)
        return 0;
    // The same estimate is returned whether the list is called or compiled.
    const uint32_t count = PipeTriangleEstimate(pipe);
    return DrawListed(
        pipe, model, model.GetModelMaterial(pipe.material).UsesAlpha(), count,
        [&](ListCache& cache) {
            CompilePipe(m_view, pipe, model, cache);
            return count;
        },
        [](const ListCache&) {});
}

// Objects are compared by address. The hovered object is marked whatever the selection setting,
// while selected ones count only when `highlightSelection` is on.
bool GLObjectRenderer::IsMarked(const SCObject& object) const {
    return (m_view.highlightSelection && m_view.selectedObjects.Contains(&object)) || &object == m_view.hoveredObject ||
           (m_view.infoMode == InfoMode::MarkRecords && object.HasInfo());
}

void GLObjectRenderer::BeginHighlight(const SCObject& object) {
    // A second begin before the end is ignored, so the first colour stays, and the first
    // EndHighlight ends it.
    if (m_colorMaterial)
        return;
    // A group id of 0 means no group, so no lookup is made.
    const SCGroup* group = object.groupId != 0 ? m_view.map->Find<SCGroup>(object.groupId) : nullptr;
    const bool groupColour = group && group->IsHighlighted();
    if (!groupColour && !m_view.highlightSelection)
        return;
    glEnable(GL_COLOR_MATERIAL);
    m_colorMaterial = true;
    // The colour of a highlighted group goes before the general one. Its bytes are scaled to 0 to
    // 1, so 51 becomes 0.2.
    if (groupColour) {
        const ColorBytes& color = group->highlightColor;
        glColor4f(color[0] / 255.0f, color[1] / 255.0f, color[2] / 255.0f, 1);
    } else {
        glColor4fv(kHighlight);
    }
}

void GLObjectRenderer::EndHighlight() {
    if (!m_colorMaterial)
        return;
    m_colorMaterial = false;
    // White is set while the material still follows the current colour; after the disable, the
    // highlight's colour would stay in the material.
    glColor4f(1, 1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
    glShadeModel(m_view.gouraud ? GL_SMOOTH : GL_FLAT);
}

} // namespace ZanLib
