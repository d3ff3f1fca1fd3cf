/*
 * Builds a band of triangles along a line of model points and answers geometry, bounds and
 * collision queries from that one cached strip. The strip is made on first demand from the points,
 * heights, lean, texture settings, material and group, so a change to one of these shows only
 * after DropCaches. Setting the fence on the ground rewrites the points and, when it follows the
 * ground, the stored heights, then drops the strip itself. The point positions belong to the
 * model; the fence holds only their indices.
 */
#include "Sc/Model/Objects/SCFence.h"

#include "General/DebugLog.h"
#include "GeomEnts/PolyArray.h"
#include "GeomEnts/PolyLine.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/Collision/TriangleTests.h"
#include "Sc/Model/Objects/PointChain.h"
#include "Sc/Model/Objects/SCPoint.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/SceneContext.h"

#include <cfloat>
#include <cmath>
#include <numbers>
#include <utility>

namespace ZanLib {
namespace {

// Serves both as the least sideways offset worth applying and as the tolerance for a world height
// of zero.
constexpr double kTiny = 0.0001;
/// The top of a fence lies a little beside its foot, so that the two never meet in plan.
constexpr Point3d kTopShift = {0.001, 0.0014, 0};

// Turns zero, infinity and NaN into 1, so that a fence of no length or a section of length 0 still
// gets finite texture coordinates.
double Divisor(double value) {
    return std::isfinite(value) && value != 0 ? value : 1;
}

/// The first outline of `line` moved sideways, or `line` itself when there is none.
PolyLine Shifted(const PolyLine& line, double distance, bool splitLoops) {
    const PolyArray outlines = line.Offset(distance, splitLoops, splitLoops);
    return outlines.IsEmpty() ? line : *outlines[0];
}

} // namespace

SCFence::SCFence() = default;
SCFence::~SCFence() = default;

SCPoint* SCFence::GetPoint(size_t i, const SCFile& model) const {
    return i < line.size() ? model.Find<SCPoint>(line[i]) : nullptr;
}

PolyLine SCFence::GetLine(const SCFile& model) const {
    return PointChain(line, model);
}

double SCFence::GetLength(const SCFile& model) const {
    return line.size() < 2 ? 0 : GetLine(model).Length3D();
}

// Stored heights count only while the flag is set. An array that is too short falls back to the
// common height.
double SCFence::HeightAt(size_t i) const {
    return (flags & FenceFlag::HasPointHeights) && i < pointHeights.size() ? pointHeights[i] : height;
}

const Surface* SCFence::Strip(const SCFile& model) {
    if (m_strip)
        return m_strip.get();
    const size_t n = line.size();
    // The loop below needs a position for each entry, so one missing point rejects the whole line.
    // Nothing is cached then, and the next call tries again. An empty line fails without a log
    // entry.
    if (n == 0 || !model.HasPoints(line)) {
        if (n != 0 && !std::exchange(m_reportedBadLine, true))
            DebugLogWrite("Warning: fence %s names a missing point\n", GetDescription(&model).CStr());
        return nullptr;
    }

    const PolyLine points = GetLine(model);
    PolyLine leaning = points;
    double lean = 1;
    const bool leans = flags & FenceFlag::Leans;
    // The line is offset by the sine of the angle, which is the shift for a height of 1; the loop
    // scales it by each height. At 30 degrees a straight fence 4 high has its top 2 to the side
    // and 3.46 up.
    if (leans) {
        const double angle = std::numbers::pi * leanAngle / 180;
        lean = std::cos(angle);
        leaning = Shifted(points, -std::sin(angle), true);
    }
    const double total = Divisor(points.Length3D());
    const SCMaterial& look = model.GetMaterial(material);
    const double width = Divisor(look.GetTextureWidth());

    auto strip = std::make_unique<Surface>();
    strip->AllocateTexCoords();
    double u = 0;
    for (size_t k = 0; k < n; ++k) {
        const Point3d& p = points[uint32_t(k)];
        // The last point wraps to the first. That step only changes u after the last vertices are
        // laid, so it has no effect.
        const Point3d& r = points[uint32_t((k + 1) % n)];
        const double h = HeightAt(k);
        // A sunk post goes down by its own height: upright, 2 high and at z 10, it runs from 8 to
        // 10.
        const double sink =
            ((flags & FenceFlag::SinkFirstPost) && k == 0) || ((flags & FenceFlag::SinkLastPost) && k == n - 1) ? -h
                                                                                                                : 0;
        // An upright fence stands on its own line, so only a leaning one needs the search.
        Point3d d;
        // The offset outline need not have one vertex for each point, so the partner is searched
        // by distance, not by index.
        if (leans) {
            const int nearest = leaning.FindNearest(p);
            if (nearest >= 0)
                d = {leaning[uint32_t(nearest)].x - p.x, leaning[uint32_t(nearest)].y - p.y, 0};
        }
        // Each point lays its top at index 2k and its foot at 2k + 1. The triangles below rely on
        // this order: for k = 1 they are 2, 3, 1 and 1, 0, 2. A single point gives two vertices
        // and no triangle.
        strip->Append({p.x + d.x * h + kTopShift.x, p.y + d.y * h + kTopShift.y, p.z + h * lean + sink});
        strip->Append({p.x, p.y, p.z + sink});
        const float U = float(u / width);
        strip->texCoords->Append({U, 0.999f});
        strip->texCoords->Append({U, 0.001f});

        const double length = Distance2D(p, r);
        // Rounds to the nearest quarter: 3.3 becomes 3.25, which is 0.31 of a section of 10.5.
        // Lengths below 0.125 would round to 0 and keep their own value.
        double step = std::trunc(length * 4 + 0.5) * 0.25;
        if (step < 0.1)
            step = length;
        step /= Divisor(sectionLength);
        // One whole section per segment takes precedence when both texture flags are set.
        u += (flags & FenceFlag::TexturePerSegment) ? 1 : (flags & FenceFlag::TextureStretched) ? length / total : step;
        if (k >= 1) {
            const auto k2 = uint32_t(2 * k);
            for (const uint32_t index : {strip->AddTriangle(k2, k2 + 1, k2 - 1, uint32_t(material)),
                                         strip->AddTriangle(k2 - 1, k2 - 2, k2, uint32_t(material))}) {
                strip->triangles[index].info = infoIndex;
                strip->triangles[index].group = groupId;
            }
        }
    }
    m_strip = std::move(strip);
    return m_strip.get();
}

int SCFence::GenerateGeometry(Surface& surface, const SCFile& model) {
    const Surface* strip = Strip(model);
    if (!strip)
        return 0;
    // Vertices already there without coordinates get zero pairs first, so that coordinates and
    // vertices stay in step: 10 vertices with 6 coordinates get 4 pairs.
    if (surface.texCoords)
        while (surface.texCoords->Amount() < surface.Amount())
            surface.texCoords->Append({0, 0});
    surface.Merge(*strip, false);
    return int(strip->triangles.Amount());
}

BoundingBox SCFence::GetBounds(const SCFile& model, bool /*fullExtent*/) {
    const Surface* strip = Strip(model);
    return strip ? strip->GetBoundingBox() : GetLine(model).GetBoundingBox();
}

void SCFence::DropCaches() {
    SCShape::DropCaches();
    m_strip.reset();
}

int SCFence::InterpolateToGround(SCFile& model) {
    const size_t n = line.size();
    if (flags & FenceFlag::Absolute)
        return int(n);
    if (n == 0 || !model.HasPoints(line))
        return 0;
    const bool follow = flags & FenceFlag::FollowGround;
    // Sizes the array before the loop writes to it by index; added entries start at the common
    // height.
    if (follow && pointHeights.size() != n)
        pointHeights.resize(n, height);

    // Comes before the ground is looked up, so that the height is taken under the moved points.
    // The outline may differ in count, and points beyond it stay where they are.
    if (std::abs(offsetDistance) >= kTiny) {
        const PolyLine shifted = Shifted(GetLine(model), offsetDistance, false);
        const size_t count = std::min<size_t>(n, shifted.Amount());
        for (size_t i = 0; i < count; ++i)
            GetPoint(i, model)->Position() = shifted[uint32_t(i)];
    }

    const double originZ = model.header.origin.z;
    for (size_t i = 0; i < n; ++i) {
        SCPoint& p = *GetPoint(i, model);
        // A point counts as unset when its world height is zero: with the origin at 100, that is a
        // stored z of -100.
        const bool unset = std::abs(p.z + originZ) < kTiny;
        const bool sunk =
            ((flags & FenceFlag::SinkFirstPost) && i == 0) || ((flags & FenceFlag::SinkLastPost) && i == n - 1);
        if (!unset && !sunk && !(follow && !(flags & FenceFlag::HasPointHeights)))
            continue;
        const double ground = model.InterpolateZ({p.x, p.y, p.z}, nullptr, nullptr, follow);
        // Only a following fence gets here, so the array has n entries. The point's z was the top:
        // with no ground offset, z 55 over ground 50 stores height 5 and leaves the foot at 50.
        if (!unset && !sunk)
            pointHeights[i] = p.z - ground + groundOffset;
        p.z = ground + groundOffset;
    }
    // Set after the loop, which reads the flag as still clear for each point. From then on a
    // following fence leaves points that are neither unset nor sunk alone.
    if (!pointHeights.empty())
        flags |= FenceFlag::HasPointHeights;
    DropCaches();
    return int(n);
}

Containment SCFence::ClassifyInArea(const PolyLine& area, const SCFile& model) {
    // The box of the strip settles distant fences before the costlier outline test, which sees
    // only the foot line.
    if (area.ClassifyBox2D(GetBounds(model)) == Containment::Outside)
        return Containment::Outside;
    switch (GetLine(model).Relation(area)) {
    case PolygonRelation::Apart: return Containment::Outside;
    case PolygonRelation::Inside: return Containment::Inside;
    default: return Containment::OnBoundary;
    }
}

int SCFence::Transform(const SCFile& /*model*/, const Point3d& /*offset*/) {
    DropCaches();
    return int(line.size());
}

bool SCFence::DetectCollision(const Point3d& start, const Point3d& end, Point3d& hit, const SCFile& model,
                              uint32_t mode, Point3d* normal, int32_t* material_) {
    if (!IsVisible(model) || !SceneContext::Current().showBlocks)
        return false;
    const BoundingBox segmentBox = BoundingBox::FromPoints({start, end});
    const Surface* strip = Strip(model);
    if (!strip || !strip->GetBoundingBox().Intersects(segmentBox))
        return false;

    // The incoming hit limits the search: only a crossing nearer to start replaces it, so a caller
    // can pass one hit through several objects. Without a nearer crossing it stays unchanged.
    double best = Distance(start, hit);
    const Triangle* kept = nullptr;
    for (const Triangle& triangle : strip->triangles) {
        const Triangle3d corners = triangle.Corners(*strip);
        if (!BoundingBox::FromPoints({corners.p0, corners.p1, corners.p2}).Intersects(segmentBox))
            continue;
        Point3d crossing;
        Point3d result;
        if (!IntersectSegmentTriangle(start, end, corners.p0, corners.p1, corners.p2, crossing, result, 0, nullptr))
            continue;
        if (Distance(start, crossing) >= best)
            continue;
        best = Distance(start, crossing);
        hit = crossing;
        kept = &triangle;
    }
    if (!kept)
        return false;
    if (material_)
        *material_ = material;

    const Triangle3d corners = kept->Corners(*strip);
    Point3d n(0, 0, 1);
    TriangleNormal(corners.p0, corners.p1, corners.p2, n);
    n = FacingStart(n, start, end);
    if (normal)
        *normal = n;
    // Pushes the end back along the normal. Starting 2 in front of the fence and ending 1 behind
    // it, straight on, the result is 3 back from the end, at the start. Respond takes precedence
    // over Snap, which moves the hit to the nearest strip vertex.
    if (mode & CollisionMode::Respond) {
        const double beyond = std::abs(DotProduct(end - corners.p0, n));
        hit = end + n * (Distance(start, hit) + beyond);
    } else if (mode & CollisionMode::Snap) {
        const int nearest = strip->FindNearest(hit);
        if (nearest >= 0)
            hit = (*strip)[uint32_t(nearest)];
    }
    return true;
}

} // namespace ZanLib
