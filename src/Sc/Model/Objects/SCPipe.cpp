/*
 * Turns a line of shared points, with a radius at each, into a tube. BuildTube makes the stations
 * and sends OpenGL-style calls to a table, which records them as triangles for GenerateGeometry or
 * as a box for ComputeTubeBounds. The recording goes through static functions of GLGenerateGeom,
 * so one recording has to end before the next begins. GetBounds keeps the box until DropCaches,
 * which must follow a change to the points, radii or section. The collision test works from the
 * line and radii and uses the box only to reject early.
 */
#include "Sc/Model/Objects/SCPipe.h"

#include "General/DebugLog.h"
#include "GeomEnts/PolyArray.h"
#include "GeomEnts/PolyLine.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/Collision/TriangleTests.h"
#include "Sc/Model/Objects/PointChain.h"
#include "Sc/Model/Objects/SCPoint.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/SceneContext.h"
#include "Sc/Model/Tubes/GLGenerateGeom.h"
#include "Sc/Model/Tubes/Tube.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace ZanLib {
namespace {

constexpr double kTiny = 0.0001;
/// Keeps two stations of a tube apart in plan, which the tube builder needs.
constexpr double kNudge = 0.000003;
/// A pipe is hit within this distance of its line, however thin it is.
constexpr double kSmallestRadius = 0.15;
/// The tube builder squares lengths and meets its cut planes by division, so a station or radius much larger than
/// any model gives it infinities, on which its cap tessellator faults. Metres from the origin.
constexpr double kLargestExtent = 1e9;

// NaN fails a `<=`, so it is refused here; the opposite test with `>` would let it through.
bool IsWithinReach(const Point3d& point) {
    return std::abs(point.x) <= kLargestExtent && std::abs(point.y) <= kLargestExtent &&
           std::abs(point.z) <= kLargestExtent;
}

/// Whether the tube builder can take these stations and this section; false for infinities and NaN too.
bool IsBuildable(std::span<const TubeStation> path, std::span<const std::array<double, 2>> contour) {
    const auto within = [](double value) { return std::abs(value) <= kLargestExtent; };
    for (const TubeStation& station : path)
        if (!IsWithinReach(station.point) || !within(station.radius) || !within(station.secondRadius))
            return false;
    return std::ranges::all_of(contour, [&](const auto& p) { return within(p[0]) && within(p[1]); });
}

// Where several bits of a group are set, the first test that matches wins: CutJoins with
// RoundJoins gives Cut. With none set, joins are Angle and normals Edge.
TubeStyle StyleOf(uint32_t flags, int32_t sides, bool emit) {
    TubeStyle style;
    style.join = flags & PipeFlag::RawJoins     ? TubeStyle::Join::Raw
                 : flags & PipeFlag::AngleJoins ? TubeStyle::Join::Angle
                 : flags & PipeFlag::CutJoins   ? TubeStyle::Join::Cut
                 : flags & PipeFlag::RoundJoins ? TubeStyle::Join::Round
                                                : TubeStyle::Join::Angle;
    style.normals = flags & PipeFlag::FacetNormals      ? TubeStyle::Normals::Facet
                    : flags & PipeFlag::EdgeNormals     ? TubeStyle::Normals::Edge
                    : flags & PipeFlag::PathEdgeNormals ? TubeStyle::Normals::PathEdge
                                                        : TubeStyle::Normals::Edge;
    style.caps = flags & PipeFlag::EndCaps;
    style.sides = sides;
    style.mapping = !emit                      ? TubeStyle::Mapping::None
                    : (flags & PipeFlag::Flat) ? TubeStyle::Mapping::Flat
                                               : TubeStyle::Mapping::Cylinder;
    return style;
}

} // namespace

SCPoint* SCPipe::GetPoint(size_t i, const SCFile& model) const {
    return i < line.size() ? model.Find<SCPoint>(line[i]) : nullptr;
}

PolyLine SCPipe::GetLine(const SCFile& model) const {
    return PointChain(line, model);
}

double SCPipe::GetLength(const SCFile& model) const {
    return line.size() < 2 ? 0 : GetLine(model).Length3D();
}

void SCPipe::BuildTube(const SCFile& model, const GLEntryTable& table, bool emit) const {
    const size_t n = line.size();
    if (n < 2)
        return;
    const uint32_t section = flags & PipeFlag::SectionMask;
    // HasPoints has to pass before the loop below, which dereferences GetPoint without a null
    // test.
    if (!model.HasPoints(line) || (section != PipeFlag::RoundSection && section != PipeFlag::ContourSection)) {
        DebugLogWrite("Warning: pipe %s names a missing point or has a section of kind %u\n",
                      GetDescription(&model).CStr(), section);
        return;
    }

    // The stations, with one more at each end that sets the slant of the ends.
    std::vector<TubeStation> path(n + 2);
    bool allZero = true;
    for (size_t i = 0; i < n; ++i) {
        // A coordinate that is no number puts the point at the origin.
        const SCPoint& point = *GetPoint(i, model);
        const bool finite = std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
        Point3d p = finite ? point.Position() : Point3d();
        // Point i is stored at `path[i + 1]`, so `path[i]` is the station before it, already
        // nudged. The shifts go round a tiny square and do not add up: on a vertical pipe points 1
        // to 4 move by -y, +x, +y and -x, so neighbours differ in plan.
        if (i > 0 && std::abs(p.x - path[i].point.x) < kTiny && std::abs(p.y - path[i].point.y) < kTiny) {
            const double nudge = (i & 3) < 2 ? -kNudge : kNudge;
            (i % 2 == 0 ? p.x : p.y) += nudge;
        }
        path[i + 1].point = p;
        // A missing radius counts as 0; a missing second radius copies the first.
        path[i + 1].radius = i < radii.size() ? radii[i] : 0;
        path[i + 1].secondRadius = i < secondRadii.size() ? secondRadii[i] : path[i + 1].radius;
        allZero = allZero && std::abs(path[i + 1].radius) < kTiny;
    }
    // Each extra station continues the end segment straight on by its own length: first points at
    // x 0 and 10 put one at -10. At least two points are needed for these indices.
    path[0].point = 2 * path[1].point - path[2].point;
    path[n + 1].point = 2 * path[n].point - path[n - 1].point + Point3d(kNudge, -kNudge, 0);
    path[0].radius = path[1].radius;
    path[0].secondRadius = path[1].secondRadius;
    path[n + 1].radius = path[n].radius;
    path[n + 1].secondRadius = path[n].secondRadius;
    // Tested after the extra stations are made, because they can pass the limit when the points do
    // not: x of 9e8 and 0 puts `path[0]` at 1.8e9. Nothing has reached the table yet, so returning
    // leaves no state to undo.
    if (!IsBuildable(path, contour)) {
        DebugLogWrite("Warning: pipe %s lies too far from the origin or is too thick to be drawn\n",
                      GetDescription(&model).CStr());
        return;
    }

    table.matrixMode(GLValue::ModelView);
    // Returns before the texture matrix is pushed, so there is nothing to pop. The strip runs
    // through the pipe's own points, 1 to n, without the extra stations.
    if (allZero) {
        table.begin(GLValue::LineStrip);
        for (size_t i = 1; i <= n; ++i) {
            const double vertex[] = {path[i].point.x, path[i].point.y, path[i].point.z};
            table.vertex3dv(vertex);
        }
        table.end();
        return;
    }

    // Dividing by the texture's size turns lengths into repeats: 5 along a texture 2 wide gives
    // 2.5. A size of 0 is taken as 1 to avoid a division by zero. As OpenGL applies the last call
    // first, coordinates are scaled and then turned a quarter.
    if (emit) {
        const SCMaterial& look = model.GetMaterial(material);
        const double sx = look.GetTextureWidth() != 0 ? look.GetTextureWidth() : 1;
        const double sy = look.GetTextureHeight() != 0 ? look.GetTextureHeight() : 1;
        table.matrixMode(GLValue::Texture);
        table.pushMatrix();
        table.loadIdentity();
        table.rotatef(90, 0, 0, 1);
        table.scalef(float(1 / sx), float(1 / sy), 1);
        table.matrixMode(GLValue::ModelView);
    }

    // Without the two extra stations, the pipe's own first and last points take over their part.
    const std::span<const TubeStation> stations =
        (flags & PipeFlag::NoEndExtensions) ? std::span(path).subspan(1, n) : std::span<const TubeStation>(path);
    const TubeStyle style = StyleOf(flags, sideCount, emit);
    if (section == PipeFlag::RoundSection) {
        EmitRoundTube(stations, style, table);
    } else {
        std::vector<Point3d> outline;
        for (const auto& [x, y] : contour)
            outline.push_back({x, y});
        EmitContourTube(stations, outline, style, table);
    }

    // Pops what the first `emit` block pushed; the two conditions must stay the same to keep the
    // matrix stack balanced.
    if (emit) {
        table.matrixMode(GLValue::Texture);
        table.popMatrix();
        table.matrixMode(GLValue::ModelView);
    }
}

// The reset clears the box of an earlier recording, and the result is read before End. Texture
// coordinates have no effect on a box, so `emit` is off. A pipe that BuildTube refuses adds no
// vertices, which is why DetectCollision asks IsSet.
BoundingBox SCPipe::ComputeTubeBounds(const SCFile& model) const {
    GLGenerateGeom::ResetBounds();
    GLEntryTable table;
    GLGenerateGeom::InitBoundsTable(table);
    BuildTube(model, table, false);
    const BoundingBox box = GLGenerateGeom::GetBounds();
    GLGenerateGeom::End();
    return box;
}

// The surface may already hold other geometry, so the old counts mark where this pipe's begins.
// The result counts triangles only: a pipe drawn as a line gives 0.
int SCPipe::GenerateGeometry(Surface& surface, const SCFile& model) {
    const uint32_t firstTriangle = surface.triangles.Amount();
    const uint32_t firstLine = surface.polylines.Amount();
    // Coordinates go with points by index, so points that have none are filled up first: 10 points
    // with 7 coordinates get three pairs of (0, 0).
    if (surface.texCoords)
        while (surface.texCoords->Amount() < surface.Amount())
            surface.texCoords->Append({0, 0});
    GLEntryTable table;
    GLGenerateGeom::InitSurfaceTable(table, surface);
    BuildTube(model, table, true);
    GLGenerateGeom::EndSurface();

    for (uint32_t t = firstTriangle; t < surface.triangles.Amount(); ++t) {
        Triangle& triangle = surface.triangles[t];
        triangle.attribute = uint32_t(material);
        triangle.material = uint16_t(material);
        triangle.info = infoIndex;
        triangle.group = groupId;
    }
    for (uint32_t l = firstLine; l < surface.polylines.Amount(); ++l)
        surface.polylines[l].tag = material;
    return int(surface.triangles.Amount() - firstTriangle);
}

BoundingBox SCPipe::GetBounds(const SCFile& model, bool /*fullExtent*/) {
    if (!m_bounds)
        m_bounds = ComputeTubeBounds(model);
    return *m_bounds;
}

void SCPipe::DropCaches() {
    SCShape::DropCaches();
    m_bounds.reset();
}

// Moves the shared points themselves, so whatever else names them sees the move. Each call applies
// the shifts again. An empty line or a missing point gives 0 and changes nothing.
int SCPipe::InterpolateToGround(SCFile& model) {
    const size_t n = line.size();
    if (n == 0)
        return 0;
    if (!model.HasPoints(line))
        return 0;
    if (std::abs(offsetDistance) >= kTiny || std::abs(heightShift) >= kTiny) {
        PolyArray outlines =
            std::abs(offsetDistance) >= kTiny ? GetLine(model).Offset(offsetDistance, false, false) : PolyArray();
        // A copy, complete before any point is written. Without a sideways offset, or when Offset
        // yields no outline, it is the line as it stands.
        const PolyLine shifted = outlines.IsEmpty() ? GetLine(model) : *outlines[0];
        // An outline never makes the pipe longer than its list of points.
        const size_t count = std::min<size_t>(n, shifted.Amount());
        for (size_t i = 0; i < count; ++i)
            GetPoint(i, model)->Position() = shifted[uint32_t(i)] + Point3d(0, 0, heightShift);
        // A shorter outline drops the last entries: 5 points and an outline of 4 keep the first 4.
        line.resize(count);
    }
    if (followGround)
        for (size_t i = 0; i < line.size(); ++i) {
            SCPoint& point = *GetPoint(i, model);
            // Replaces z instead of adding to it, so the height shift applied above does not count
            // twice: ground at 100 and a shift of 2 give 102.
            point.z = model.InterpolateZ({point.x, point.y, 0}, nullptr, nullptr, true) + heightShift;
        }
    DropCaches();
    return int(line.size());
}

// One triangle that is not outside makes the whole pipe Inside, so partial overlap is not told
// apart. The box test spares building the tube for areas far away.
Containment SCPipe::ClassifyInArea(const PolyLine& area, const SCFile& model) {
    if (area.ClassifyBox2D(GetBounds(model)) == Containment::Outside)
        return Containment::Outside;
    Surface tube;
    GenerateGeometry(tube, model);
    for (const Triangle& triangle : tube.triangles)
        if (triangle.ClassifyByPolygon(area, tube, true) != Containment::Outside)
            return Containment::Inside;
    return Containment::Outside;
}

// The position lies in the points, which SCPoint::Transform moves; adding the offset here too
// would move them twice. Only what was derived from them is dropped.
int SCPipe::Transform(const SCFile& /*model*/, const Point3d& /*offset*/) {
    DropCaches();
    return 1;
}

bool SCPipe::DetectCollision(const Point3d& start, const Point3d& end, Point3d& hit, const SCFile& model, uint32_t mode,
                             Point3d* normal, int32_t* material_) {
    if (!IsVisible(model) || !SceneContext::Current().showBlocks)
        return false;
    // The box of a thin pipe is smaller than the reach of the test.
    const BoundingBox box = GetBounds(model);
    if (!box.IsSet() || !box.Grown(kSmallestRadius).Intersects(BoundingBox::FromPoints({start, end})) ||
        !model.HasPoints(line))
        return false;

    const Line query(start, end);
    // `hit` is read as well as written: on entry it sets the farthest distance from `start` that
    // still counts, so the caller must fill it first.
    double best = SquaredDistance(start, hit);
    bool found = false;
    Point3d lastNormal;
    Point3d axisFoot;
    double lastRadius = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        const Point3d a = GetPoint(i - 1, model)->Position();
        const Point3d b = GetPoint(i, model)->Position();
        const Line axis(a, b);
        Point3d onAxis;
        Point3d onQuery;
        const double distance = axis.SegmentDistance3D(query, &onAxis, &onQuery);
        // A segment is tested with one radius, the larger of its two ends: 0.1 and 0.3 give 0.3,
        // while 0.05 and 0.05 give 0.15.
        const double r =
            std::max({i - 1 < radii.size() ? radii[i - 1] : 0.0, i < radii.size() ? radii[i] : 0.0, kSmallestRadius});
        if (r <= distance)
            continue;

        // Where the two cross in plan, at their mean height; where they do not, the query's nearest point.
        Point3d point;
        if (query.Intersect2DWithZ(axis, point, ZMode::Mean) == Contact::None)
            point = onQuery;
        // `best` is kept apart from `hit`, which snapping may move to an end of the segment. At
        // equal distance the later segment wins.
        if (SquaredDistance(start, point) > best)
            continue;
        best = SquaredDistance(start, point);
        hit = point;
        if (material_)
            *material_ = material;

        if (normal || (mode & CollisionMode::Respond)) {
            double along = 0;
            const double dXY = axis.Distance2D(start, &along);
            const double length = axis.Length2D();
            // The fraction of the segment beside `start`, held to its ends; a vertical segment has
            // no length in plan and uses `a`.
            const double t = length > 0 ? std::clamp(along / length, 0.0, 1.0) : 0;
            const double zAxis = a.z + t * (b.z - a.z);
            Point3d n = WallNormal(a, b, start, end);
            // Right above or below the axis there is no sideways direction and the slope would
            // divide by zero, so the normal is vertical. Otherwise a start 4 to the side and 3
            // above gets z 0.75, tilting the normal upwards.
            if (dXY < 1e-9)
                n = {0, 0, start.z >= zAxis ? 1.0 : -1.0};
            else
                n.z = (start.z - zAxis) / dXY;
            lastNormal = n.Normalized();
            axisFoot = onAxis;
            lastRadius = r;
        } else if (mode & CollisionMode::Snap) {
            hit = SquaredDistance(point, a) <= SquaredDistance(point, b) ? a : b;
        }
        found = true;
        // Without Nearest the first segment hit in line order ends the search, even if a later one
        // is closer.
        if (!(mode & CollisionMode::Nearest))
            break;
    }
    if (!found)
        return false;
    if (normal)
        *normal = lastNormal;
    // Puts the point 1 cm outside the radius, measured from the axis: 0.31 for a radius of 0.3.
    if (mode & CollisionMode::Respond)
        hit = axisFoot + lastNormal * (lastRadius + 0.01);
    return true;
}

} // namespace ZanLib
