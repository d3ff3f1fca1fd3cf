#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Tubes/Tube.h"
#include "ZanSC/View/Render/Materials/ShadowProjector.h"
#include "ZanSC/View/Render/Model/GLObjectRenderer.h"
#include "ZanSC/View/Render/Model/ListCache.h"
#include "ZanSC/View/Render/Transparency/TransparencySorter.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <cmath>

// A pipe is a tube along its line, or only the line when it has no radius.

namespace ZanLib {

namespace {

/// Keeps two points of a path that coincide in plan apart, so that the tube can find its direction.
constexpr double kNudge = 0.000003;
constexpr double kSame = 0.0001;
constexpr int kUsualSides = 6;

/// Where the tube's geometry goes: straight to OpenGL.
const GLEntryTable& OpenGLTable() {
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

TubeStyle StyleOf(const SCPipe& pipe) {
    TubeStyle style;
    const uint32_t f = pipe.flags;
    style.join = f & PipeFlag::RawJoins     ? TubeStyle::Join::Raw
                 : f & PipeFlag::AngleJoins ? TubeStyle::Join::Angle
                 : f & PipeFlag::CutJoins   ? TubeStyle::Join::Cut
                 : f & PipeFlag::RoundJoins ? TubeStyle::Join::Round
                                            : TubeStyle::Join::Angle;
    style.caps = f & PipeFlag::EndCaps;
    style.normals = f & PipeFlag::FacetNormals      ? TubeStyle::Normals::Facet
                    : f & PipeFlag::EdgeNormals     ? TubeStyle::Normals::Edge
                    : f & PipeFlag::PathEdgeNormals ? TubeStyle::Normals::PathEdge
                                                    : TubeStyle::Normals::Edge;
    style.mapping = f & PipeFlag::Flat ? TubeStyle::Mapping::Flat : TubeStyle::Mapping::Cylinder;
    style.sides = pipe.sideCount;
    return style;
}

double RadiusAt(const std::vector<double>& radii, std::size_t i) {
    return radii.empty() ? 0 : radii[std::min(i, radii.size() - 1)];
}

/// The pipe's points with an extension before the first and after the last, which set the slant of the ends.
std::vector<TubeStation> PathOf(const SCPipe& pipe, SCFile& model) {
    const std::size_t n = pipe.line.size();
    std::vector<TubeStation> path(n + 2);
    for (std::size_t i = 0; i < n; ++i) {
        SCPoint& point = model.At<SCPoint>(pipe.line[i]);
        if (std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z))
            point.Position() = Point3d();
        Point3d p = point;
        const Point3d& previous = i == 0 ? p : path[i].point;
        if (i > 0 && std::fabs(p.x - previous.x) < kSame && std::fabs(p.y - previous.y) < kSame) {
            const double nudge = (i & 3) <= 1 ? -kNudge : kNudge;
            (i % 2 == 0 ? p.x : p.y) += nudge;
        }
        path[i + 1] = {p, RadiusAt(pipe.radii, i), RadiusAt(pipe.secondRadii, i)};
    }
    path[0] = {path[1].point * 2 - path[2].point, path[1].radius, path[1].secondRadius};
    path[n + 1] = {path[n].point * 2 - path[n - 1].point + Point3d(kNudge, -kNudge, 0), path[n].radius,
                   path[n].secondRadius};
    return path;
}

/// A contour without repeated points, so that every edge has a direction for its normal.
std::vector<Point3d> ContourOf(const SCPipe& pipe) {
    std::vector<Point3d> contour;
    for (const auto& [x, y] : pipe.contour)
        if (contour.empty() || std::fabs(contour.back().x - x) >= kSame || std::fabs(contour.back().y - y) >= kSame)
            contour.emplace_back(x, y, 0);
    return contour;
}

void DrawLine(const SCPipe& pipe, const std::vector<TubeStation>& path) {
    const bool widened =
        (pipe.flags & PipeFlag::UseLineWidth) && pipe.lineWidth > 0.5f && pipe.lineWidth < 50 && pipe.lineWidth != 1;
    if (widened)
        glLineWidth(pipe.lineWidth);
    glBegin(GL_LINE_STRIP);
    for (std::size_t i = 1; i + 1 < path.size(); ++i)
        GLVertex(path[i].point);
    glEnd();
    if (widened)
        glLineWidth(1);
}

void BuildTube(View& view, SCPipe& pipe, SCFile& model, BoundingBox& box) {
    if (pipe.line.size() < 2)
        return;
    view.ApplyMaterialByIndex(pipe.material, true, false);
    const std::vector<TubeStation> path = PathOf(pipe, model);
    BoundingBox radii;
    bool allZero = true;
    for (const TubeStation& station : path) {
        box.Include(station.point);
        radii.Include(Point3d(station.radius, station.radius, station.radius));
        radii.Include(Point3d(-station.radius, -station.radius, -station.radius));
        allZero &= std::fabs(station.radius) < kSame;
    }
    view.SetTwoSidedLighting(true);
    if (allZero) {
        DrawLine(pipe, path);
        return;
    }

    double repeatWidth = 1;
    double repeatHeight = 1;
    const bool textureMatrix = !view.shadowReceivingPass;
    if (textureMatrix) {
        view.GetMaterialTextureScale(pipe.material, repeatWidth, repeatHeight);
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glLoadIdentity();
        glRotated(90, 0, 0, 1);
        glScaled(1 / repeatWidth, 1 / repeatHeight, 1);
        glMatrixMode(GL_MODELVIEW);
    }
    GLint shadeModel = GL_SMOOTH;
    glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
    if (pipe.flags & PipeFlag::Flat)
        glShadeModel(GL_FLAT);

    std::span<const TubeStation> stations(path);
    if (pipe.flags & PipeFlag::NoEndExtensions)
        stations = stations.subspan(1, path.size() - 2);
    const TubeStyle style = StyleOf(pipe);
    switch (pipe.flags & PipeFlag::SectionMask) {
    case PipeFlag::RoundSection: EmitRoundTube(stations, style, OpenGLTable()); break;
    case PipeFlag::ContourSection: {
        const std::vector<Point3d> contour = ContourOf(pipe);
        for (const Point3d& point : contour)
            for (const TubeStation& station : path)
                radii.Include(Point3d(point.x * station.radius, point.y * station.secondRadius, 0));
        EmitContourTube(stations, contour, style, OpenGLTable());
        break;
    }
    default: break;
    }

    glShadeModel(GLenum(shadeModel));
    if (textureMatrix) {
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    if (radii.IsSet())
        box = {box.Min() + radii.Min(), box.Max() + radii.Max()};
}

uint32_t Estimate(const SCPipe& pipe) {
    const auto n = uint32_t(pipe.line.size());
    const auto sides = uint32_t(pipe.sideCount > 0 ? pipe.sideCount : kUsualSides);
    const uint32_t k = (pipe.flags & PipeFlag::SectionMask) == PipeFlag::ContourSection
                           ? uint32_t(std::max<std::size_t>(pipe.contour.size(), 1) - 1)
                           : sides;
    return k / 2 * sides * n + (n - 1) * k;
}

} // namespace

uint32_t GLObjectRenderer::DrawPipe(SCPipe& pipe, SCFile& model) {
    if (pipe.hidden || pipe.line.size() < 2)
        return 0;
    const bool transparentRefresh =
        model.GetMaterial(pipe.material).UsesAlpha() && (m_view.allChanged || m_view.groundChanged);
    ListCache& cache = ListCache::Of(pipe);
    if (!m_view.geometryChanged && !transparentRefresh) {
        if (!pipe.IsVisible(model))
            return 0;
        if (cache.box.IsSet() && !m_view.IsBoxVisible(cache.box, m_view.blockCutoffDistance))
            return 0;
    }
    if (cache.list != 0 && !m_view.geometryChanged) {
        if (!pipe.IsVisible(model))
            return 0;
        pipe.BeginHighlight(*this);
        glCallList(cache.list);
        pipe.EndHighlight(*this);
        return Estimate(pipe);
    }
    if (cache.list == 0)
        cache.list = glGenLists(1);
    BoundingBox box;
    glNewList(cache.list, GL_COMPILE);
    m_view.shadowProjector->DrawReceiver([&] { BuildTube(m_view, pipe, model, box); });
    glEndList();
    if (!cache.box.IsSet() && box.IsSet()) {
        cache.box = box;
        model.ExtendBounds(box);
    }
    return Estimate(pipe);
}

} // namespace ZanLib
