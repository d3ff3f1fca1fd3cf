#include "GeomEnts/PolyArray.h"
#include "GeomEnts/PolyLine.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Render/Materials/MaterialState.h"
#include "ZanSC/View/Render/Materials/ShadowProjector.h"
#include "ZanSC/View/Render/Model/Band.h"
#include "ZanSC/View/Render/Model/ListCache.h"
#include "ZanSC/View/Render/Model/ShapeLists.h"
#include "ZanSC/View/Render/Transparency/TransparencySorter.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <cmath>
#include <numbers>

// A fence is one band of quads along its line, from its foot to its top.

namespace ZanLib {

namespace {

constexpr float kFenceAlphaLimit = 0.001f;
constexpr double kSame = 0.0001;
/// An upright band leans its normals up a little, so that its faces catch light from above.
constexpr double kUprightNormalZ = 0.25;

bool HasNaN(const Point3d& point) {
    return std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z);
}

/// The lengths of the segments advance u in steps of a quarter.
double RoundedLength(double length) {
    const double rounded = std::round(length * 4) / 4;
    return rounded < 0.1 ? length : rounded;
}

/// The foot and top of the band at every point, in order.
std::vector<BandVertex> FenceBand(const SCFence& fence, const SCFile& model, double repeatWidth) {
    const std::size_t n = fence.line.size();
    std::vector<Point3d> points;
    for (const uint32_t index : fence.line)
        points.push_back(index < model.Count<SCPoint>() ? Point3d(model.At<SCPoint>(index)) : Point3d(NAN, 0, 0));
    double length = 0;
    for (std::size_t i = 1; i < n; ++i)
        length += (points[i] - points[i - 1]).Length();

    double slope = 1;
    double normalZ = kUprightNormalZ;
    // A leaning fence's tops lie on its line moved sideways, to the left, by the sine of the lean; each top goes
    // to the corner of that line nearest its post, as the fence's own surface does for collisions.
    PolyLine leaning;
    const bool leans = fence.flags & FenceFlag::Leans;
    if (leans) {
        const double angle = std::numbers::pi * fence.leanAngle / 180;
        slope = std::cos(angle);
        normalZ = -std::sin(angle);
        const PolyLine line = fence.GetLine(model);
        const PolyArray outlines = line.Offset(-std::sin(angle), true, true);
        leaning = outlines.IsEmpty() ? line : *outlines[0];
    }
    const double sx = repeatWidth;
    const bool heights = !fence.pointHeights.empty();
    std::vector<BandVertex> band;
    Point3d normal(1, 0, 0);
    double u = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point3d& p = points[i];
        const Point3d& r = points[i == 0 ? n - 1 : i - 1];
        const double horizontal = std::hypot(p.x - r.x, p.y - r.y);
        if (std::fabs(p.x - r.x) >= kSame || std::fabs(p.y - r.y) >= kSame)
            normal = {slope * (p.y - r.y) / horizontal, slope * (r.x - p.x) / horizontal, normalZ};
        const Point3d unit = normal.Normalized();
        const double h = heights && i < fence.pointHeights.size() ? fence.pointHeights[i] : fence.height;
        const bool sunk = (i == 0 && (fence.flags & FenceFlag::SinkFirstPost)) ||
                          (i == n - 1 && (fence.flags & FenceFlag::SinkLastPost));
        const double b = sunk ? -h : 0;
        if (!HasNaN(p)) {
            // An upright fence has no displacement to look for.
            Point3d d;
            if (leans)
                if (const int nearest = leaning.FindNearest(p); nearest >= 0)
                    d = {leaning[uint32_t(nearest)].x - p.x, leaning[uint32_t(nearest)].y - p.y, 0};
            const auto v = float(sx != 0 ? u / sx : u);
            band.push_back({{p.x + h * d.x, p.y + h * d.y, p.z + h * slope + b}, unit, {v, 0.99f}});
            band.push_back({{p.x, p.y, p.z + b}, unit, {v, 0.01f}});
        }
        if (i + 1 < n) {
            const double segment = (points[i + 1] - p).Length();
            if (fence.flags & FenceFlag::TexturePerSegment)
                u += sx;
            else if (fence.flags & FenceFlag::TextureStretched)
                u += length > 0 ? segment / length * sx : 0;
            else
                u += fence.sectionLength != 0 ? RoundedLength(segment) / fence.sectionLength : 0;
        }
    }
    return band;
}

} // namespace

void CompileFence(View& view, SCFence& fence, SCFile& model, ListCache& cache) {
    if (cache.list == 0)
        cache.list = glGenLists(1);
    view.ApplyMaterial(nullptr);
    glNewList(cache.list, GL_COMPILE);
    view.ApplyMaterialByIndex(fence.material);
    const SCMaterial& material = model.GetModelMaterial(fence.material);
    const std::vector<BandVertex> band = FenceBand(fence, model, view.materials->repeatWidth);
    BoundingBox box;
    for (const BandVertex& vertex : band)
        box.Include(vertex.position);

    TransparencySorter& sorter = *view.transparency;
    if (material.UsesAlpha() && !view.shadowReceivingPass && sorter.IsActive()) {
        SortQuadStrip(sorter, band, fence.material, fence.groupId);
    } else {
        glAlphaFunc(GL_GEQUAL, kFenceAlphaLimit);
        view.shadowProjector->DrawReceiver([&] { DrawQuadStrip(band); });
    }
    glEndList();
    if (!cache.box.IsSet() && box.IsSet()) {
        cache.box = box;
        model.ExtendBounds(box);
    }
}

} // namespace ZanLib
