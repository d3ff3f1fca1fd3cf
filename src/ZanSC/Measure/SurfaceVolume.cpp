/*
 * Computes the volumes between two triangulated surfaces by cutting both along the same lines and
 * comparing them triangle by triangle. VolumeBetween moves both near the origin, gathers their
 * intersection, outlines and the border as cutting lines, and divides the triangles on them. After
 * that a triangle's centroid can speak for the whole triangle, so VolumeBetweenOne sorts each one
 * as above, below or level with the other surface. The sums go into the result table under built
 * keys, from which the later steps read them back. Both surfaces must be cut before either is
 * summed.
 */
#include "ZanSC/Measure/SurfaceVolume.h"

#include "General/Progress.h"
#include "General/Translator.h"
#include "GeomStructs/Surface.h"
#include "Zan/Exceptions.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace ZanLib {
namespace {

constexpr double kSmallValue = 0.0001;
// Heights closer than this count as level, so that rounding does not put coinciding surfaces above
// or below each other.
constexpr double kLevelTolerance = 1e-9;

/// Lets the progress window work at most every few hundredths of a second, for loops whose steps are short.
class Pacer {
public:
    [[nodiscard]] bool IsDue() {
        const auto now = std::chrono::steady_clock::now();
        if (now - m_last < std::chrono::milliseconds(30))
            return false;
        m_last = now;
        return true;
    }

private:
    std::chrono::steady_clock::time_point m_last{};
};

// The long loops here just return early when cancelled; the call that follows them in
// VolumeBetween or SumSurface turns that into an exception which ends the run.
void ThrowIfCancelled() {
    if (Progress::Main().PumpMessages())
        throw ZanExpActionCancelled();
}

/// The height of `surface` under `point`, from a triangle that holds it strictly, else from one that has it on an
/// edge. A point that lies on a shared edge belongs to two triangles, and both give the same height there.
bool HeightUnder(Surface& surface, const Point3d& point, Array<Triangle*>& candidates, double& height) {
    // The caller owns this list and passes it in again for each point, so its storage can be
    // reused.
    candidates.SetLogicalLength(0);
    surface.BuildQuadTree().LookupPoint(point, candidates, surface);
    const Triangle* onEdge = nullptr;
    const Triangle* inside = nullptr;
    for (const Triangle* triangle : candidates) {
        // Triangles that were cut stay in the surface as inactive ones, and their pieces cover the
        // same ground.
        if (!triangle->active)
            continue;
        const Containment place = triangle->PointInTriangle2D(point, surface, true);
        if (place == Containment::Inside) {
            inside = triangle;
            break;
        }
        if (place == Containment::OnBoundary && !onEdge)
            onEdge = triangle;
    }
    const Triangle* chosen = inside ? inside : onEdge;
    if (!chosen)
        return false;
    // The plane through the corners, unclamped; an upright triangle gives the mean of their heights.
    height = chosen->InterpolateZ(point, surface);
    return true;
}

/// Sums with the rounding error carried along, so that a million small prisms add up as well as one large one.
class Sum {
public:
    void Add(double value) {
        const double total = m_total + value;
        // The error is what rounding lost from the smaller of the two numbers. Adding 1e16, 1 and
        // -1e16 leaves a total of 0 and an error of 1, so Value gives 1. Compiling with relaxed
        // floating-point rules could reduce this term to zero.
        m_error += std::abs(m_total) >= std::abs(value) ? (m_total - total) + value : (value - total) + m_total;
        m_total = total;
    }
    [[nodiscard]] double Value() const { return m_total + m_error; }

private:
    double m_total = 0;
    double m_error = 0;
};

// The sums for the triangles of one height class: above, below or level.
struct ClassSums {
    Sum volume;
    Sum area;
};

void AppendLines(LineArray& lines, const PolyLine& polyline) {
    for (const Line& line : polyline.GetLines())
        lines.Append(line);
}

void AppendOutline(LineArray& lines, const Surface& surface, const Point3d& shift) {
    PolyArray outline = surface.Outline();
    for (PolyLine* polyline : outline) {
        polyline->extraPoint = shift;
        AppendLines(lines, *polyline);
    }
}

std::string Key(std::string_view prefix, std::string_view name) {
    return std::string(prefix) + std::string(name);
}

// Gives for example "TIN1UVO_LAL". It must match the keys that VolumeBetweenOne writes with the
// prefix "TIN1".
std::string ClassKey(int surface, std::string_view what, std::string_view kind) {
    return "TIN" + std::to_string(surface) + std::string(what) + "_" + std::string(kind);
}

} // namespace

// Cuts each active triangle that a line crosses and appends the pieces, which later lines can cut
// again. If triangle 5 of 10 falls into three pieces, they become 10, 11 and 12 and 5 turns
// inactive.
void DivideTrianglesOnLines(Surface& surface, const LineArray& lines) {
    surface.BuildQuadTree();
    Pacer pacer;
    Array<Triangle*> found;
    Array<uint32_t> candidates;
    Array<Triangle> pieces;
    const uint32_t count = lines.Amount();
    for (uint32_t k = 0; k < count; ++k) {
        if (pacer.IsDue()) {
            Progress::Main().SetProgress(double(k) * 100 / count);
            // A cancelled run leaves the surface only partly divided, so the caller has to check
            // before using it.
            if (Progress::Main().PumpMessages())
                return;
        }
        const Line& line = lines[k];
        found.SetLogicalLength(0);
        surface.BuildQuadTree().LookupLine(line, found, surface);
        candidates.SetLogicalLength(0);
        // Indices are kept instead of pointers, because appending pieces below may move the
        // triangle array.
        for (const Triangle* triangle : found)
            candidates.Append(uint32_t(triangle - surface.triangles.data));
        const BoundingBox lineBox = line.GetBoundingBox();
        for (const uint32_t index : candidates) {
            const Triangle& candidate = surface.triangles[index];
            if (!candidate.active || !candidate.GetBoundingBox(surface).Intersects2D(lineBox))
                continue;
            pieces.SetLogicalLength(0);
            // A copy, as the reference may dangle once pieces are appended, and the attribute is
            // still needed then.
            const Triangle whole = candidate;
            // One piece or none means that the line does not divide the triangle, which then stays
            // as it is.
            if (whole.SplitBySegment(pieces, line.GetStart(), line.GetEnd(), surface, HeightMode::Plane, 0, nullptr,
                                     false) <= 1)
                continue;
            // Switched off rather than removed, so the indices of the other triangles stay valid.
            surface.triangles[index].active = false;
            for (const Triangle& piece : pieces) {
                if (!piece.active)
                    continue;
                const uint32_t added = surface.triangles.Append(piece);
                surface.triangles[added].attribute = whole.attribute;
                // Without this the lookups for later lines would miss the new pieces.
                surface.BuildQuadTree().Insert(&surface.triangles[added], surface);
            }
        }
    }
}

// The point tree is needed only during the cutting and is dropped again even when that was
// cancelled.
void Triangulate(Surface& surface, const LineArray& lines) {
    surface.BuildPointTree();
    DivideTrianglesOnLines(surface, lines);
    surface.DropPointTree();
}

// Sums the prisms between the surface and height 0. The plain volume and areas take every active
// triangle; the classed sums take only those whose centroid lies inside the border, if there is
// one, and over or under the other surface. On cancelling it returns false before any figure is
// set.
bool VolumeBetweenOne(const Surface& surface, ResultTable& table, std::string_view prefix, Surface& other,
                      const PolyLine* border) {
    if (border)
        border->UpdateBoundingBox();
    Sum volume, area2d, area3d;
    ClassSums above, below, level;
    Array<Triangle*> candidates(10);
    Pacer pacer;
    const uint32_t count = surface.triangles.Amount();
    for (uint32_t i = 0; i < count; ++i) {
        // The clock is read only once in 1000 triangles, since a single step is very short.
        if (i % 1000 == 0 && pacer.IsDue()) {
            Progress::Main().SetProgress(double(i) * 100 / count);
            if (Progress::Main().PumpMessages())
                return false;
        }
        const Triangle& triangle = surface.triangles[i];
        if (!triangle.active)
            continue;
        const Triangle3d corners = triangle.Corners(surface);
        const Point3d centroid = corners.Centroid();
        const double planArea = corners.Area2D();
        // Plan area times mean corner height: an area of 50 with heights 1, 2 and 3 gives 50 * 6 /
        // 3 = 100. Ground below height 0 counts as negative.
        const double prism = planArea * (corners.p0.z + corners.p1.z + corners.p2.z) / 3;
        volume.Add(prism);
        area2d.Add(planArea);
        area3d.Add(corners.Area3D());

        if (border && border->ContainsPoint(centroid) != Containment::Inside)
            continue;
        double height = 0;
        // Where the other surface has no triangle there is nothing to compare with, so the
        // triangle stays out of the classes.
        if (!HeightUnder(other, centroid, candidates, height))
            continue;
        ClassSums& sums = std::abs(centroid.z - height) < kLevelTolerance ? level : centroid.z > height ? above : below;
        sums.volume.Add(prism);
        sums.area.Add(planArea);
    }

    table.Set(Key(prefix, "VOL"), volume.Value());
    table.Set(Key(prefix, "AREA2D"), area2d.Value());
    table.Set(Key(prefix, "AREA3D"), area3d.Value());
    table.Set(Key(prefix, "UVO_INB"), above.volume.Value() + below.volume.Value() + level.volume.Value());
    table.Set(Key(prefix, "UVO_LAL"), above.volume.Value());
    table.Set(Key(prefix, "UVO_LBL"), below.volume.Value());
    table.Set(Key(prefix, "UVO_LSL"), level.volume.Value());
    table.Set(Key(prefix, "UA_INB"), above.area.Value() + below.area.Value() + level.area.Value());
    table.Set(Key(prefix, "UA_LAL"), above.area.Value());
    table.Set(Key(prefix, "UA_LBL"), below.area.Value());
    table.Set(Key(prefix, "UA_LSL"), level.area.Value());
    return true;
}

// Two areas near zero agree, hence 1. If only the second is near zero, the huge result fails the
// 5% test in AdjustVolumeByAreaRatio, just as a ratio of 0 does.
double AreaRatio(const ResultTable& table, std::string_view a, std::string_view b) {
    const double valueA = table.Get(a);
    const double valueB = table.Get(b);
    if (std::abs(valueB) < kSmallValue)
        return std::abs(valueA) < kSmallValue ? 1.0 : std::numeric_limits<double>::max();
    return valueA / valueB;
}

// Evens out small differences between the plan areas that the two surfaces found for the same
// ground. Beyond 5% the areas are taken as not comparable, and the volumes stay as they were.
void AdjustVolumeByAreaRatio(ResultTable& table, std::string_view kind, double ratio, std::string_view label) {
    if (ratio < 0.95 || ratio > 1.05) {
        std::printf("Alert: %s ratio mismatch (>5%%)!\n", std::string(label).c_str());
        return;
    }
    // Where one surface lies above, the other lies below, so these two classes are paired
    // crosswise; "INB" and "LSL" pair with themselves.
    const std::string_view partner = kind == "LAL" ? "LBL" : kind == "LBL" ? "LAL" : kind;
    // Both surfaces are adjusted from the areas as they were before either changed; areas never change here.
    for (int i = 1; i <= 2; ++i) {
        const std::string volumeKey = ClassKey(i, "UVO", kind);
        const double own = table.Get(ClassKey(i, "UA", kind));
        const double theirs = table.Get(ClassKey(3 - i, "UA", partner));
        double value = table.Get(volumeKey);
        std::printf("Adjusting %s: %f -> ", std::string(kind).c_str(), value);
        // Volume over own area is the mean height, which is then applied to the mean of both
        // areas: 200 over 100, against a partner area of 102, gives 2 * 202 * 0.5 = 202. An area
        // near zero leaves the volume alone, which avoids dividing by it.
        if (std::abs(own) >= kSmallValue)
            value = value / own * (own + theirs) * 0.5;
        std::printf("%f\n", value);
        table.Set(volumeKey, value);
    }
}

namespace {

/// `VolumeBetweenOne` of surface `number` against the other, with its counts before the run.
void SumSurface(int number, Surface& surface, Surface& other, ResultTable& table, double share, uint32_t points,
                uint32_t triangles, const PolyLine* border) {
    // The second text has always had two blanks; the catalogues know it so.
    static const char* const kTexts[] = {"Calculating volume (mesh 1)... ", "Calculating  volume (mesh 2)... "};
    static const char* const kJobs[] = {"surface1.VolumeBetweenOne()", "surface2.VolumeBetweenOne()"};
    const std::string prefix = "TIN" + std::to_string(number);
    {
        Progress::Main().SetText(Tr(kTexts[number - 1]));
        ProgressJob job(10 * share, kJobs[number - 1]);
        VolumeBetweenOne(surface, table, prefix, other, border);
    }
    // The first two counts were taken before the cutting. The third is taken now and includes the
    // pieces as well as the inactive triangles they replaced.
    table.Set(prefix + "_NRPNTS", points);
    table.Set(prefix + "_NRTRIS", triangles);
    table.Set(prefix + "_NRTRIS_A", surface.triangles.Amount());
    ThrowIfCancelled();
}

} // namespace

// Changes what it is given: both surfaces come back cut and moved, and the border closed and
// moved. Cancelling leaves by ZanExpActionCancelled, so a return means that the figures are
// complete.
bool VolumeBetween(Surface& surface1, ResultTable& table, Surface& surface2, PolyLine* border) {
    Progress& progress = Progress::Main();
    const uint32_t triangles1 = surface1.triangles.Amount();
    const uint32_t points1 = surface1.Amount();
    const uint32_t triangles2 = surface2.triangles.Amount();
    const uint32_t points2 = surface2.Amount();
    // Progress is shared out by triangle count: 1000 and 3000 triangles give 0.25 and 0.75. The
    // steps weigh 33, 4, 53 and 10, together 100. Two empty surfaces get half each, which avoids
    // dividing by zero.
    const double all = double(triangles1) + triangles2;
    const double share1 = all > 0 ? triangles1 / all : 0.5;
    const double share2 = all > 0 ? triangles2 / all : 0.5;

    Point3d shift = surface1.extraPoint;
    // A shift already noted in extraPoint is used again, and surface 1 is then not moved.
    // Otherwise the middle of its extents becomes the origin: x from 600000 to 600200 gives a
    // shift of 600100 and then runs from -100 to 100, which leaves more digits for the fractions.
    if (std::abs(shift.x) < kSmallValue && std::abs(shift.y) < kSmallValue && std::abs(shift.z) < kSmallValue) {
        shift = surface1.IsEmpty() ? Point3d() : (surface1.GetExtents().Min() + surface1.GetExtents().Max()) / 2;
        // Heights are not shifted, because the prisms are measured from height 0.
        shift.z = 0;
        surface1.Translate(-shift);
        surface1.extraPoint = shift;
    }
    // Surface 2 takes the same shift as surface 1, as the two are compared by their coordinates.
    surface2.Translate(-shift);
    surface2.extraPoint = shift;

    LineArray cuts;
    {
        progress.SetText(Tr("Calculating intersection... "));
        ProgressJob job(33, "surface1.Intersection(surface2)");
        cuts = Surface::Intersect(surface1, surface2, true, 0, nullptr, 0);
        ThrowIfCancelled();
    }
    {
        progress.SetText(Tr("Calculating mesh bounds (mesh 1)... "));
        ProgressJob job(4 * share1, "surface1.Bounds()");
        // The outlines are cutting lines too, so that no triangle lies partly over the edge of the
        // other surface, where its centroid could not speak for all of it.
        AppendOutline(cuts, surface1, shift);
    }
    {
        progress.SetText(Tr("Calculating mesh bounds (mesh 2)... "));
        ProgressJob job(4 * share2, "surface2.Bounds()");
        AppendOutline(cuts, surface2, shift);
        cuts.Normalize(true, false, false);
    }
    ThrowIfCancelled();

    if (border) {
        border->Close();
        // The cutting lines are already in shifted coordinates, so the border has to follow before
        // its lines join them.
        border->Translate(-shift);
        AppendLines(cuts, *border);
    }

    {
        progress.SetText(Tr("Dividing triangles on bounds (mesh 1)... "));
        ProgressJob job(53 * share1, "surface1.Triangulate()");
        surface1.DropCaches();
        Triangulate(surface1, cuts);
    }
    ThrowIfCancelled();
    {
        progress.SetText(Tr("Dividing triangles on bounds (mesh 2)... "));
        ProgressJob job(53 * share2, "surface2.Triangulate()");
        surface2.DropCaches();
        Triangulate(surface2, cuts);
    }
    ThrowIfCancelled();

    // With fewer than three points after closing, the border encloses nothing and the sums are
    // taken without one.
    const PolyLine* usedBorder = border && border->Amount() >= 3 ? border : nullptr;
    SumSurface(1, surface1, surface2, table, share1, points1, triangles1, usedBorder);
    SumSurface(2, surface2, surface1, table, share2, points2, triangles2, usedBorder);

    const double total = AreaRatio(table, "TIN1UA_INB", "TIN2UA_INB");
    // Ground where surface 1 is above must be the ground where surface 2 is below, so these ratios
    // should be near 1.
    const double aboveRatio = AreaRatio(table, "TIN1UA_LAL", "TIN2UA_LBL");
    const double belowRatio = AreaRatio(table, "TIN1UA_LBL", "TIN2UA_LAL");
    const double levelRatio = AreaRatio(table, "TIN1UA_LSL", "TIN2UA_LSL");
    std::printf("arearatio: %f\n", total);
    std::printf("aboveratio: %f\n", aboveRatio);
    std::printf("belowratio: %f\n", belowRatio);
    std::printf("samezratio: %f\n", levelRatio);
    AdjustVolumeByAreaRatio(table, "INB", total, "total area");
    AdjustVolumeByAreaRatio(table, "LAL", aboveRatio, "above area");
    AdjustVolumeByAreaRatio(table, "LBL", belowRatio, "below area");
    AdjustVolumeByAreaRatio(table, "LSL", levelRatio, "samez area");

    // Where surface 1 is higher, the prisms under it less those under surface 2 leave the body
    // between them. Over an area of 100 with heights 5 and 3 that is 500 - 300 = 200 to dig. Fill
    // is the same with the surfaces exchanged. This comes after the adjustment, so that both
    // prisms stand on matching areas.
    const double dig = table.Get("TIN1UVO_LAL") - table.Get("TIN2UVO_LBL");
    const double fill = table.Get("TIN2UVO_LAL") - table.Get("TIN1UVO_LBL");
    // The difference keeps its sign, while the two amounts are stored without theirs: a fill of 50
    // and a dig of 200 give -150.
    table.Set("VOL_DIF", fill - dig);
    table.Set("FILL", std::abs(fill));
    table.Set("DIG", std::abs(dig));
    return true;
}

} // namespace ZanLib
