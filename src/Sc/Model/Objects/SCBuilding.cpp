/*
 * Turns a footprint of model points, wall heights and roof triangles into walls, an optional
 * plinth and a roof, and works out area, floorage and volume from the same data. WalkGeometry does
 * the walk and hands its results to a sink: walls first, then the plinth if a base height is set,
 * then the roof. GenerateGeometry gives it a SurfaceSink, which makes triangles, and GetBounds
 * keeps the box of that surface until DropCaches. BuildingLevels and LevelZ turn stored heights
 * into world heights according to the flags, for walls and roof respectively.
 */
#include "Sc/Model/Objects/SCBuilding.h"

#include "Sc/Model/Objects/BuildingGeometry.h"
#include "Sc/Model/Objects/BuildingLevels.h"
#include "Sc/Model/Objects/PointChain.h"

#include "General/DebugLog.h"
#include "General/Translator.h"
#include "GeomEnts/PolyLine.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/Objects/SCPoint.h"
#include "Sc/Model/SCFile.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <utility>

namespace ZanLib {
namespace {

constexpr double kTiny = 0.0001;

/// A divisor of texture coordinates: 0 counts as 1, so that a material without a size gives no NaN.
double Divisor(double value) {
    return std::isfinite(value) && value != 0 ? value : 1;
}

/// Keeps one texture coordinate for each point of a surface that has them, before `count` more are appended.
void PadTexCoords(Surface& surface, uint32_t count) {
    while (surface.texCoords->Amount() < count)
        surface.texCoords->Append({0, 0});
}

/// Lays the walls and plinth as strips of triangles between pairs of points, and the roof as its triangles.
class SurfaceSink final : public BuildingGeometrySink {
public:
    SurfaceSink(Surface& surface, const SCBuilding& building) : m_surface(surface), m_building(building) {}

    // The next pair starts a new strip, so the plinth is not joined to the walls.
    void BeginWalls(const std::vector<Point3d>& /*ring*/) override { m_started = false; }
    void BeginPlinth() override { m_started = false; }

    void AddPair(const WallPair& pair) override {
        const uint32_t t = m_surface.Append(pair.top);
        const uint32_t b = m_surface.Append(pair.bottom);
        if (m_surface.texCoords) {
            PadTexCoords(m_surface, t);
            m_surface.texCoords->Append({pair.topTex[0], pair.topTex[1]});
            m_surface.texCoords->Append({pair.bottomTex[0], pair.bottomTex[1]});
        }
        // The previous pair lies two indices back, which holds only while nothing else is appended
        // between pairs. Points 0, 1 and 2, 3 give the triangles 2, 1, 3 and 2, 0, 1, both in the
        // later pair's material.
        if (m_started) {
            // Both walking orders go round the footprint counter-clockwise, so one winding faces outward.
            AddTriangle(t, b - 2, b, pair.material);
            AddTriangle(t, t - 2, b - 2, pair.material);
        }
        m_started = true;
    }

    void AddRoofTriangle(const std::array<Point3d, 3>& corners, const std::array<TexCoord, 3>& texCoords,
                         const Point3d& /*normal*/, int32_t material) override {
        uint32_t indices[3];
        for (int c = 0; c < 3; ++c) {
            indices[c] = m_surface.Append(corners[c]);
            if (m_surface.texCoords) {
                PadTexCoords(m_surface, indices[c]);
                m_surface.texCoords->Append({texCoords[c][0], texCoords[c][1]});
            }
        }
        AddTriangle(indices[0], indices[1], indices[2], material);
    }

    [[nodiscard]] int Count() const { return m_count; }

private:
    void AddTriangle(uint32_t p0, uint32_t p1, uint32_t p2, int32_t material) {
        const uint32_t index = m_surface.AddTriangle(p0, p1, p2, uint32_t(material));
        Triangle& triangle = m_surface.triangles[index];
        triangle.group = m_building.groupId;
        triangle.info = m_building.infoIndex;
        ++m_count;
    }

    Surface& m_surface;
    const SCBuilding& m_building;
    bool m_started = false;
    int m_count = 0;
};

struct TextureSize {
    double width;
    double height;
};

TextureSize TextureSizeOf(const SCFile& model, int32_t material) {
    const SCMaterial& m = model.GetMaterial(material);
    return {Divisor(m.GetTextureWidth()), Divisor(m.GetTextureHeight())};
}

void AddRoof(const SCBuilding& building, const SCFile& model, std::pair<double, double> ground,
             BuildingGeometrySink& sink);

} // namespace

// Levels

BuildingLevels::BuildingLevels(const SCBuilding& building, double maxZ, double minZ)
    : maxZ(maxZ), minZ(minZ), baseSet(std::abs(building.baseHeight) >= kTiny) {
    // With ground from 10 to 12, a height of 8 and a base height of 1, the walls stand at 13 and
    // end at 21; `AbsoluteTop` takes the base out again, and they end at 20. Without a base they
    // stand at 10 and end at 18, or with `AbsoluteTop` alone at 20, because `lift` adds the 2 of
    // the slope.
    const bool relative = building.flags & (BuildingFlag::AbsoluteTop | BuildingFlag::RoofGiven);
    bottom = baseSet ? maxZ + building.baseHeight : minZ;
    baseOffset = baseSet && relative ? building.baseHeight : 0;
    lift = !baseSet && (building.flags & BuildingFlag::AbsoluteTop) && !(building.flags & BuildingFlag::Absolute)
               ? maxZ - minZ
               : 0;
}

double SCBuilding::HeightAt(size_t i) const {
    return i < pointHeights.size() ? pointHeights[i] : height;
}

double BuildingLevels::Top(const SCBuilding& building, size_t i) const {
    return building.HeightAt(i) + lift + bottom - baseOffset;
}

// Takes a roof height to the world; `a` is the highest and `b` the lowest ground. Without flags, z
// counts from the top of walls of the common height: z 3, height 8, lowest ground 10 and no base
// give 21. Under `Absolute` z is returned as stored, whatever the other flags say.
double SCBuilding::LevelZ(double z, double a, double b, double m) const {
    const bool baseSet = std::abs(baseHeight) >= kTiny;
    const double x = baseSet ? a * m + baseHeight : b * m;
    const double extra = !baseSet && (flags & BuildingFlag::AbsoluteTop) ? a - b : 0;
    if (flags & BuildingFlag::Absolute)
        return z;
    if (flags & (BuildingFlag::AbsoluteTop | BuildingFlag::RoofGiven))
        return z - (baseSet ? baseHeight : a - b) + extra;
    return z + height + x + extra;
}

// Footprint

SCPoint* SCBuilding::GetPoint(size_t i, const SCFile& model) const {
    return i < footprint.size() ? model.Find<SCPoint>(footprint[i]) : nullptr;
}

bool SCBuilding::HasValidFootprint(const SCFile& model) const {
    if (model.HasPoints(footprint))
        return true;
    // The exchange sets the mark while it reads it, so repeated walks over the same building warn
    // once.
    if (!std::exchange(m_reportedBadFootprint, true))
        DebugLogWrite("Warning: building %s names a missing point\n", GetDescription(&model).CStr());
    return false;
}

PolyLine SCBuilding::GetFootprint(const SCFile& model) const {
    return PointChain(footprint, model);
}

// The higher value comes first in the pair. Missing points are passed over, and a footprint
// without any found point gives 0, 0 instead of the starting extremes.
std::pair<double, double> SCBuilding::GetGroundRange(const SCFile& model) const {
    double high = -DBL_MAX;
    double low = DBL_MAX;
    for (size_t i = 0; i < footprint.size(); ++i) {
        if (const SCPoint* point = GetPoint(i, model)) {
            high = std::max(high, point->z);
            low = std::min(low, point->z);
        }
    }
    return high < low ? std::pair(0.0, 0.0) : std::pair(high, low);
}

// The direction of the longest edge plus a quarter turn; of equally long edges the first wins, by
// the margin of 1e-7. The closing edge counts only if the footprint repeats its first point.
// AddRoof lines up the texture of level roofs with it.
double SCBuilding::GetMainDirection(const SCFile& model) const {
    const PolyLine line = GetFootprint(model);
    double best = 0;
    double angle = 0;
    for (uint32_t i = 1; i < line.Amount(); ++i) {
        const double length = Distance(line[i - 1], line[i]);
        if (length > best + 1e-7) {
            best = length;
            angle = Point3d::DirectionAngle2D(line[i - 1], line[i]) + std::numbers::pi / 2;
        }
    }
    return angle;
}

// Figures

SCBuilding::Heights SCBuilding::GetHeights(const SCFile& /*model*/) const {
    Heights result{floorHeight, height};
    // Heights given per point replace both figures by the lowest of them less the base, which
    // makes the building one floor high: 9, 7 and 8 with base 1 give 6 and 6.
    if ((flags & BuildingFlag::AbsoluteTop) && !(flags & BuildingFlag::Absolute) && !pointHeights.empty()) {
        const double lowest = *std::min_element(pointHeights.begin(), pointHeights.end());
        result.floorHeight = result.height = lowest - baseHeight;
    }
    return result;
}

double SCBuilding::GetArea(const SCFile& model) const {
    return std::abs(GetFootprint(model).Area2D());
}

// The number of floors is not rounded: an area of 200 with height 10 and floors of 4 gives 500. A
// floor height of 0 gives 0 instead of a division by it.
double SCBuilding::GetFloorage(const SCFile& model) const {
    const Heights heights = GetHeights(model);
    return heights.floorHeight == 0 ? 0 : GetArea(model) * heights.height / heights.floorHeight;
}

double SCBuilding::GetVolume(const SCFile& model) const {
    return GetArea(model) * GetHeights(model).height;
}

String SCBuilding::GetInfoText(const SCFile& model) const {
    const Heights heights = GetHeights(model);
    const double floors = heights.floorHeight == 0 ? 0 : heights.height / heights.floorHeight;
    String text;
    text.AppendFormat("\n");
    text.AppendFormat("%s: %g\n", Tr("Height"), heights.height);
    text.AppendFormat("%s: %g\n", Tr("Floor height"), heights.floorHeight);
    text.AppendFormat("%s: %g\n", Tr("Base height"), baseHeight);
    text.AppendFormat("\n");
    text.AppendFormat("%s: %2.1f\n", Tr("Area"), GetArea(model));
    text.AppendFormat("%s: %g\n", Tr("Number of floors"), floors);
    text.AppendFormat("%s: %2.1f\n", Tr("Floorage"), GetFloorage(model));
    text.AppendFormat("%s: %2.1f\n", Tr("Volume"), GetVolume(model));
    return text;
}

String SCBuilding::GetDescription(const SCFile* model) const {
    if (!model)
        model = SCFile::Current();
    if (const SCPoint* first = model ? GetPoint(0, *model) : nullptr)
        return String::Formatted("Building at %f,%f,%f", first->x, first->y, first->z);
    return SCShape::GetDescription(model);
}

Containment SCBuilding::ClassifyInArea(const PolyLine& area, const SCFile& model) {
    // The box rules out distant buildings before the outlines are compared. What is neither inside
    // nor apart counts as on the boundary, and so does an area that lies within the building.
    if (area.ClassifyBox2D(GetBounds(model)) == Containment::Outside)
        return Containment::Outside;
    PolyLine outline = GetFootprint(model);
    outline.Close();
    if (outline.Relation(area) == PolygonRelation::Inside)
        return Containment::Inside;
    return area.Relation(outline) == PolygonRelation::Apart ? Containment::Outside : Containment::OnBoundary;
}

// Geometry

int SCBuilding::GenerateGeometry(Surface& surface, const SCFile& model) {
    SurfaceSink sink(surface, *this);
    WalkGeometry(sink, model);
    return sink.Count();
}

bool SCBuilding::WalkGeometry(BuildingGeometrySink& sink, const SCFile& model) {
    const size_t n = footprint.size();
    // From here on GetPoint cannot return null for this footprint, which the loop below relies on.
    if (n < 2 || !HasValidFootprint(model))
        return false;

    std::vector<Point3d> points;
    points.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        SCPoint& point = *GetPoint(i, model);
        // Must come before GetGroundRange, so that heights are worked out from finite numbers. The
        // 0 is written to the model's point and stays there.
        if (!std::isfinite(point.z))
            point.z = 0;
        points.push_back(point.Position());
    }
    const auto [maxZ, minZ] = GetGroundRange(model);
    const BuildingLevels levels(*this, maxZ, minZ);
    const bool hasGroups = (flags & BuildingFlag::HasWallGroups) && wallGroups.size() >= n;
    const bool hasWallMaterials = (flags & BuildingFlag::HasWallMaterials) && wallMaterials.size() >= n;
    const bool perWall = flags & BuildingFlag::FacadePerWall;
    const bool stretched = flags & BuildingFlag::FacadeStretched;

    // The figures of the facade textures.
    double perimeter = 0;
    double highest = -DBL_MAX;
    for (size_t i = 0; i < n; ++i) {
        highest = std::max(highest, HeightAt(i));
        if (i > 0)
            perimeter += Distance(points[i - 1], points[i]);
    }
    // Wall i - 1 runs from point i - 1 to point i and belongs to the group stored at its start.
    // Groups index these lists, so numbers of `n` or more are passed over. Two walls of 6 and 4 in
    // one group add up to 10, and the group's top is the highest of their ends.
    std::vector<double> groupLength(hasGroups ? n : 0, 0.0);
    std::vector<double> groupTop(hasGroups ? n : 0, -DBL_MAX);
    if (hasGroups) {
        for (size_t i = 1; i < n; ++i) {
            const uint32_t g = wallGroups[i - 1];
            if (g >= n || wallGroups[i] >= n)
                continue;
            groupLength[g] += Distance2D(points[i - 1], points[i]);
            groupTop[g] = std::max({groupTop[g], HeightAt(i - 1), HeightAt(i)});
        }
    }
    const auto groupSize = [&](uint32_t g, const std::vector<double>& values) {
        return g < values.size() && values[g] > -DBL_MAX ? values[g] : 0.0;
    };

    // A repeated closing point is left out of the ring: five points of a closed square leave four.
    const size_t m = n > 2 && IsSamePoint(points[n - 1], points[0], kTiny) ? n - 1 : n;
    const std::vector<Point3d> ring(points.begin(), points.begin() + std::ptrdiff_t(m));
    PolyLine outline(static_cast<uint32_t>(m));
    for (const Point3d& point : ring)
        outline.Append(point);
    const bool clockwise = outline.IsClockwise();

    sink.BeginWalls(ring);
    int32_t current = wallMaterial;
    TextureSize texture = TextureSizeOf(model, current);
    double u = 0;
    double d = 0;
    double previousTop = 0;
    struct Recorded {
        double distance;
        size_t point;
        size_t next;
    };
    bool anyPair = false;
    std::vector<Recorded> recorded;
    recorded.reserve(m + 1);

    // The first corner comes up again at the end to close the strip with its own texture
    // coordinates. A clockwise ring is walked backwards, so four corners come as 0, 3, 2, 1, 0 and
    // the sinks see one direction.
    for (size_t k = 0; k <= m; ++k) {
        const size_t i = clockwise ? m - k : k;
        const size_t a = i % m;
        const size_t next = clockwise ? (a + m - 1) % m : (a + 1) % m;
        const size_t previous = clockwise ? (a + 1) % m : (a + m - 1) % m;
        // The group of the wall just walked, which is stored at its lower end in the stored order:
        // the previous corner going forwards, this one going backwards.
        const uint32_t group = hasGroups ? wallGroups[clockwise ? a : previous] : 0;
        const Point3d& p = ring[a];

        const double length = Distance2D(p, ring[next]);
        const double r = length / Divisor(facadeWidth);
        // A wall of almost no length is dropped here, so its corner adds no pair.
        if (std::abs(r) < kTiny)
            continue;
        // Rounds the repeats along the wall to whole steps of 1 / width, with one step at the
        // least: at width 100, 2.346 repeats become 2.35 and 0.001 become 0.01.
        const double uStep = std::max(std::trunc(texture.width * r + 0.5) / texture.width, 1 / texture.width);
        const double h = levels.lift + HeightAt(a) - levels.baseOffset;
        const double top = levels.Top(*this, a);
        // Counted in floors at first; `emit` divides by the texture height, so the branches below
        // that want a plain share multiply by it beforehand.
        double vTop =
            (flags & BuildingFlag::Absolute) ? h / Divisor(floorHeight) : h / Divisor(floorHeight - levels.baseOffset);
        const double fromPrevious = Distance2D(ring[previous], p);

        // Reads `u`, `current` and `texture` when called, so the order of calls and changes below
        // matters.
        const auto emit = [&](double v) {
            sink.AddPair({{p.x, p.y, top},
                          {p.x, p.y, levels.bottom},
                          {float(u), float(v / texture.height)},
                          {float(u), 0.0f},
                          current,
                          a,
                          next});
            anyPair = true;
        };

        // Per wall, u moves on before the corner is emitted: by 1, or by the wall's share of its
        // group, so walls of 6 and 4 add 0.6 and 0.4.
        if (perWall)
            u += hasGroups && k >= 1 ? fromPrevious / Divisor(groupSize(group, groupLength)) : 1;
        else if (stretched)
            vTop = texture.height * h / Divisor(highest + levels.lift);

        if (perWall && hasGroups) {
            const uint32_t following = k == 0 ? wallGroups[0] : wallGroups[(a + 1) % n];
            vTop = texture.height * h / Divisor(levels.lift + groupSize(following, groupTop));
            const double vThis = texture.height * h / Divisor(levels.lift + groupSize(group, groupTop));
            // Where the scale of the height changes, the corner gets two pairs in the same place:
            // this one ends the wall behind, and the next starts with `vTop`.
            if (std::abs(vTop - vThis) >= kTiny && previousTop >= kTiny)
                emit(vThis);
        }

        if (hasWallMaterials) {
            const size_t entry = hasGroups ? wallGroups[a] : a;
            const int32_t own = entry < wallMaterials.size() ? int32_t(wallMaterials[entry]) : current;
            if (own != current) {
                // A wall takes the material of the pair that ends it, so the corner is first
                // emitted in the old one. The first corner has no wall behind it.
                if (anyPair)
                    emit(vTop);
                const double oldHeight = texture.height;
                current = own;
                texture = TextureSizeOf(model, current);
                // Keeps the share of the texture height that `emit` works out the same under the
                // new texture.
                if (perWall || stretched)
                    vTop = texture.height * vTop / oldHeight;
                // Moves up to the next whole repeat, so the new texture starts at its edge: 2.3
                // becomes 3, and 2 stays 2.
                if (perWall)
                    u = std::trunc(u + 0.99999);
            }
        }

        emit(vTop);
        recorded.push_back({d, a, next});
        previousTop = vTop;

        const double advance = perWall ? fromPrevious : length;
        if (stretched)
            u += advance / Divisor(perimeter);
        else if (!perWall)
            u += uStep;
        d += advance;
    }

    // The plinth reaches from the foot of the walls to the lowest ground. It uses the recorded
    // corners, one pair each, without the doubled ones at texture changes. Its v comes from the
    // height itself: a foot at 13 and ground at 10 with a texture height of 2 give 6.5 and 5.
    if (levels.baseSet) {
        const TextureSize base = TextureSizeOf(model, baseMaterial);
        sink.BeginPlinth();
        for (const Recorded& entry : recorded) {
            const Point3d& p = ring[entry.point];
            const float s = float(entry.distance / base.width);
            sink.AddPair({{p.x, p.y, levels.bottom},
                          {p.x, p.y, minZ},
                          {s, float(levels.bottom / base.height)},
                          {s, float(minZ / base.height)},
                          baseMaterial,
                          entry.point,
                          entry.next});
        }
    }

    AddRoof(*this, model, {maxZ, minZ}, sink);
    return true;
}

namespace {

// Places the stored roof triangles at their world height. Texture coordinates come from the stored
// corners and are measured from one common point, so the pattern runs on across triangles of the
// same direction. One or two points left over at the end are ignored.
void AddRoof(const SCBuilding& building, const SCFile& model, std::pair<double, double> ground,
             BuildingGeometrySink& sink) {
    const auto [maxZ, minZ] = ground;
    const TextureSize texture = TextureSizeOf(model, building.roofMaterial);
    const Point3d first = building.GetFirstRoofPoint();
    const double flatAngle = -building.GetMainDirection(model);
    const std::vector<Point3d>& roof = building.roofPoints;
    for (size_t t = 0; t + 2 < roof.size(); t += 3) {
        Point3d corners[3] = {roof[t], roof[t + 1], roof[t + 2]};
        Point3d normal = CrossProduct(corners[1] - corners[0], corners[2] - corners[0]);
        if (normal.z < 0)
            normal = -normal;
        if (normal.Length() >= kTiny)
            normal.Normalize();
        double angle = flatAngle;
        if (std::abs(normal.x) >= kTiny || std::abs(normal.y) >= kTiny) {
            // On a sloping triangle the texture is turned so that the level part of the normal
            // points along y; the angle is then brought into the range from 0 to a full turn.
            angle = Point3d::DirectionAngle2D({}, {0, 1, 0}) - Point3d::DirectionAngle2D({}, normal);
            if (angle < 0)
                angle += 2 * std::numbers::pi;
        }
        // Clockwise corners as seen from above are taken in reverse, so the winding agrees with
        // the normal turned upward before.
        const bool reversed = CrossProduct2D(corners[1] - corners[0], corners[2] - corners[0]) < 0;
        std::array<Point3d, 3> placed;
        std::array<BuildingGeometrySink::TexCoord, 3> texCoords;
        for (int c = 0; c < 3; ++c) {
            const Point3d& corner = corners[reversed ? 2 - c : c];
            placed[c] = {corner.x, corner.y, building.LevelZ(corner.z, maxZ, minZ, 1.0)};
            Point3d local = corner - first;
            Point3d::RotateAround(local, {}, angle, 0);
            texCoords[c] = {float(local.x / texture.width), float(local.y / texture.height)};
        }
        sink.AddRoofTriangle(placed, texCoords, normal, building.roofMaterial);
    }
}

} // namespace

// A building that yields no triangles, such as one with a missing point, falls back to the box of
// the footprint points that are found.
BoundingBox SCBuilding::GetBounds(const SCFile& model, bool /*fullExtent*/) {
    if (!m_bounds) {
        Surface surface;
        if (GenerateGeometry(surface, model) > 0)
            m_bounds = surface.GetBoundingBox();
        else
            m_bounds = GetFootprint(model).GetBoundingBox();
    }
    return *m_bounds;
}

// Needed after a change of points, heights or flags, or GetBounds goes on returning the old box.
void SCBuilding::DropCaches() {
    SCShape::DropCaches();
    m_bounds.reset();
}

} // namespace ZanLib
