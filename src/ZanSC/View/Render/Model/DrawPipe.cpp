/*
 * Compiles a pipe into its OpenGL display list and estimates its triangle count. CompilePipe
 * chooses the way: a pipe with an alpha material goes through SortTube while the sorter is active
 * and no shadow receiving pass runs, any other through BuildTube inside the shadow projector's
 * receiver drawing. BuildTube sets the material and line state, then hands the model a table of
 * OpenGL calls, so that what the model sends is recorded in the open list. The box kept in the
 * cache also widens the model's bounds.
 */
#include "GeomStructs/Surface.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Tubes/GLEntryTable.h"
#include "ZanSC/View/Render/Materials/ShadowProjector.h"
#include "ZanSC/View/Render/Model/ListCache.h"
#include "ZanSC/View/Render/Model/ShapeLists.h"
#include "ZanSC/View/Render/Transparency/TransparencySorter.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <cmath>

// A pipe is a tube along its line, or only the line when it has no radius.

namespace ZanLib {

namespace {

constexpr double kSame = 0.0001;
constexpr int kUsualSides = 6;

/// Where the tube's geometry goes: straight to OpenGL.
const GLEntryTable& OpenGLTable() {
    // Built on the first call and shared from then on. The entries capture nothing, so they reach
    // whatever context is current when they are called.
    static const GLEntryTable table = [] {
        GLEntryTable entries;
        entries.vertex3dv = [](const double* v) { glVertex3dv(v); };
        entries.vertex3fv = [](const float* v) { glVertex3fv(v); };
        entries.normal3dv = [](const double* n) { glNormal3dv(n); };
        entries.normal3fv = [](const float* n) { glNormal3fv(n); };
        entries.begin = [](uint32_t mode) { glBegin(mode); };
        entries.end = [] { glEnd(); };
        entries.color3fv = [](const float* c) { glColor3fv(c); };
        entries.matrixMode = [](uint32_t mode) { glMatrixMode(mode); };
        entries.loadIdentity = [] { glLoadIdentity(); };
        entries.pushMatrix = [] { glPushMatrix(); };
        entries.popMatrix = [] { glPopMatrix(); };
        entries.rotatef = [](float degrees, float x, float y, float z) { glRotatef(degrees, x, y, z); };
        entries.scalef = [](float x, float y, float z) { glScalef(x, y, z); };
        entries.multMatrixf = [](const float* m) { glMultMatrixf(m); };
        entries.multMatrixd = [](const double* m) { glMultMatrixd(m); };
        entries.loadMatrixf = [](const float* m) { glLoadMatrixf(m); };
        entries.loadMatrixd = [](const double* m) { glLoadMatrixd(m); };
        entries.texCoord2f = [](float s, float t) { glTexCoord2f(s, t); };
        entries.texCoord2d = [](double s, double t) { glTexCoord2d(s, t); };
        return entries;
    }();
    return table;
}

// A point without an entry in `radii` counts as 0, and a single radius of at least 0.0001 in size
// makes the pipe a tube.
bool HasRadius(const SCPipe& pipe) {
    for (std::size_t i = 0; i < pipe.line.size(); ++i)
        if (std::fabs(i < pipe.radii.size() ? pipe.radii[i] : 0) >= kSame)
            return true;
    return false;
}

/// The pipe's material, lit on both sides, and for a line its width. The model sends the tube itself.
void BuildTube(View& view, const SCPipe& pipe, const SCFile& model) {
    view.ApplyMaterialByIndex(pipe.material, true, false);
    view.SetTwoSidedLighting(true);
    // Only a bare line is widened. A width of 1 needs no call, as it is the width restored below.
    const bool widened = !HasRadius(pipe) && (pipe.flags & PipeFlag::UseLineWidth) && pipe.lineWidth > 0.5f &&
                         pipe.lineWidth < 50 && pipe.lineWidth != 1;
    if (widened)
        glLineWidth(pipe.lineWidth);
    // The query runs at once, even while a list is compiled, whereas the glShadeModel calls are
    // recorded. The list therefore restores the mode that was set when it was compiled.
    GLint shadeModel = GL_SMOOTH;
    glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
    if (pipe.flags & PipeFlag::Flat)
        glShadeModel(GL_FLAT);
    pipe.BuildTube(model, OpenGLTable(), !view.shadowReceivingPass);
    glShadeModel(GLenum(shadeModel));
    if (widened)
        glLineWidth(1);
}

/// A transparent tube goes to the sorter as the triangles of its surface, and its list stays empty.
void SortTube(TransparencySorter& sorter, SCPipe& pipe, const SCFile& model) {
    // Triangles are added only while the sorter collects. At other times it is marked stale and
    // this call adds nothing.
    if (!sorter.IsCollecting()) {
        sorter.MarkStale();
        return;
    }
    Surface surface;
    pipe.GenerateGeometry(surface, model);
    const uint32_t points = surface.Amount();
    for (const Triangle& triangle : surface.triangles) {
        // A triangle that refers past the surface's points is left out before its corners are
        // read.
        const auto [i0, i1, i2] = triangle.points;
        if (i0 >= points || i1 >= points || i2 >= points)
            continue;
        const std::array<Point3d, 3> corners = {surface[i0], surface[i1], surface[i2]};
        // All three corners share the face's normal: corners (0,0,0), (1,0,0) and (0,1,0) give
        // (0,0,1).
        const Point3d normal = CrossProduct(corners[1] - corners[0], corners[2] - corners[0]).Normalized();
        std::array<std::array<float, 2>, 3> texCoords;
        for (int c = 0; c < 3; ++c)
            texCoords[c] = {float(corners[c].x), float(corners[c].y)};
        sorter.AddTriangle(corners, {normal, normal, normal}, texCoords, pipe.material, pipe.groupId,
                           SortLayer::Blocks);
    }
}

} // namespace

// The line needs at least one point, because `n - 1` is unsigned; DrawPipe turns away lines of
// fewer than two. With 6 sides and 3 points, k is 6 and the result is 6 / 2 * 6 * 3 + 2 * 6 = 66.
uint32_t PipeTriangleEstimate(const SCPipe& pipe) {
    const auto n = uint32_t(pipe.line.size());
    const auto sides = uint32_t(pipe.sideCount > 0 ? pipe.sideCount : kUsualSides);
    // An empty contour is taken as one point, which gives k = 0 instead of wrapping below zero. A
    // contour of 5 points gives 4.
    const uint32_t k = (pipe.flags & PipeFlag::SectionMask) == PipeFlag::ContourSection
                           ? uint32_t(std::max<std::size_t>(pipe.contour.size(), 1) - 1)
                           : sides;
    return k / 2 * sides * n + (n - 1) * k;
}

void CompilePipe(View& view, SCPipe& pipe, SCFile& model, ListCache& cache) {
    if (cache.list == 0)
        cache.list = glGenLists(1);
    // Compiling again under the same name replaces the list's old contents, so the name is
    // generated only once.
    glNewList(cache.list, GL_COMPILE);
    TransparencySorter& sorter = *view.transparency;
    if (model.GetModelMaterial(pipe.material).UsesAlpha() && !view.shadowReceivingPass && sorter.IsActive())
        SortTube(sorter, pipe, model);
    else
        view.shadowProjector->DrawReceiver([&] { BuildTube(view, pipe, model); });
    glEndList();
    // A box already set is kept when the list is compiled again. If GetBounds gives none, the next
    // compile asks again.
    if (!cache.box.IsSet()) {
        cache.box = pipe.GetBounds(model);
        if (cache.box.IsSet())
            model.ExtendBounds(cache.box);
    }
}

} // namespace ZanLib
