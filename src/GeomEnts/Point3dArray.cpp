/*
 * Searches, sorts, reads, moves and measures a list of points. The measures take the points either
 * as an open chain, for the lengths, or as a closed ring, for areas, winding and centroid. Each
 * sort sets `sorted`, which switches both searches from a scan of all points to a narrowed one, so
 * the flag has to match the order of the points. The box is computed on first request and kept
 * while `m_boxValid` is set.
 */
#include "GeomEnts/Point3dArray.h"

#include <algorithm>
#include <bit>

namespace ZanLib {
namespace {

static_assert(std::endian::native == std::endian::little, "Point blocks are read as they lie in the file");

/// The sum of the cross products round a ring: a normal twice as long as the ring's area. Measuring from the first
/// point keeps the digits that survey coordinates would swallow.
Point3d AreaVector(const Point3dArray& ring) {
    Point3d sum;
    // Each step adds the triangle that the first point spans with one edge. The unit square gives
    // 1 + 1 = 2, twice its area. Fewer than three points give zero.
    for (uint32_t i = 2; i < ring.Amount(); ++i)
        sum += CrossProduct(ring[i - 1] - ring[0], ring[i] - ring[0]);
    return sum;
}

/// The normal of a large triangle among the points of `ring`.
Point3d SpanningNormal(const Point3dArray& ring) {
    const Point3d& first = ring.First();
    const Point3d& farthest = *std::ranges::max_element(ring, {}, [&](const Point3d& p) { return Distance(p, first); });
    Point3d third = first;
    double longestDetour = Distance(first, farthest);
    for (const Point3d& point : ring) {
        // A point on the stretch between the two makes no detour, so it cannot become `third`. If
        // there is no other, the normal is zero and `Area3D` does without it.
        const double detour = Distance(point, first) + Distance(point, farthest);
        if (detour > longestDetour && !IsSamePoint(point, first) && !IsSamePoint(point, farthest)) {
            longestDetour = detour;
            third = point;
        }
    }
    return CrossProduct(farthest - first, third - first);
}

double ChainLength(const Point3dArray& points, double (*distance)(const Point3d&, const Point3d&)) {
    double length = 0;
    for (uint32_t i = 1; i < points.Amount(); ++i)
        length += distance(points[i - 1], points[i]);
    return length;
}

} // namespace

Point3dArray::Point3dArrayBase(uint32_t step) : Point3dArrayBase(Array<Point3d>(step)) {}

Point3dArray::Point3dArrayBase(Array<Point3d> points) : Array(std::move(points)) {
    compare = [](const Point3d* a, const Point3d* b) { return ComparePoint3dStepwise(*a, *b); };
    plainData = true;
}

void Point3dArray::Clear() {
    Array::Clear();
    m_boxValid = false;
    extraPoint = {};
}

void Point3dArray::UpdateBoundingBox() const {
    if (m_boxValid)
        return;
    // An empty array stays invalid, so the box is computed afresh once points have come.
    m_boxValid = !IsEmpty();
    const Point3d first = IsEmpty() ? Point3d() : First();
    // Starts from the first point, since a box that began at zero would take in the origin.
    m_box = {first, first};
    for (const Point3d& point : *this)
        m_box.Include(point);
}

const BoundingBoxBase<double>& Point3dArray::GetExtents() const {
    UpdateBoundingBox();
    return m_box;
}

int Point3dArray::NearestIn(const Point3d& point, int first, int end) const {
    // The range must hold at least one point. Of equally near points the first wins.
    const auto distance = [&](const Point3d& candidate) { return SquaredDistance(candidate, point); };
    return int(std::ranges::min_element(data + first, data + end, {}, distance) - data);
}

int Point3dArray::FindPoint(const Point3d& point, bool nearest) const {
    if (IsEmpty())
        return nearest && !sorted ? 0 : -1;

    int first = 0;
    int end = int(Amount());
    if (sorted) {
        // The points were sorted by another compare than the search uses, so it may land a few places off.
        constexpr int kWindow = 10;
        const int landed = BinarySearch(point, true);
        // This ends the search even when `nearest` is asked for.
        if (landed < 0 || landed >= end)
            return -1;
        if (compare(&data[landed], &point) == 0 && IsSamePoint(data[landed], point))
            return landed;
        // Landing at 25 of 100 searches 15 to 34. From here on, the nearest is the nearest within
        // this window.
        first = std::max(landed - kWindow, 0);
        end = std::min(landed + kWindow, end);
        for (int i = first; i < end; ++i)
            if (compare(&data[i], &point) == 0)
                return i;
    }
    const int best = NearestIn(point, first, end);
    return nearest || IsSamePoint(data[best], point) ? best : -1;
}

int Point3dArray::FindNearest(const Point3d& point) const {
    if (IsEmpty())
        return -1;
    if (!sorted)
        return NearestIn(point, 0, int(Amount()));

    const auto order = [&](int i) { return ComparePoint3dStepwise(data[i], point); };
    int low = 0;
    int high = int(Amount()) - 1;
    // A middle that ties becomes `low` and ends the loop. A point that falls between two
    // neighbours gets the later one, whichever is nearer: for x at 1, 3, 5, 9 and a search for 4,
    // the loop ends with `low` 1 and `high` 2, and the result is 2.
    while (order(high) > 0 && order(low) < 0 && high - low >= 2) {
        const int middle = low + (high - low) / 2;
        (order(middle) <= 0 ? low : high) = middle;
    }
    return order(low) == 0 ? low : high;
}

void Point3dArray::Sort() {
    DoSort(*this, SortMode::KeepAll, ComparePoint3d);
    sorted = true;
}

void Point3dArray::SortUnique() {
    DoSort(*this, SortMode::Unique, ComparePoint3dFine);
    sorted = true;
}

// The reference is taken by value, because one of these points passed by reference would change as
// the sort moves them.
void Point3dArray::SortByDistanceFrom(Point3d reference) {
    DoSort(*this, SortMode::KeepAll,
           [&](const Point3d& a, const Point3d& b) { return CompareByDistance(reference, a, b); });
    sorted = true;
}

int Point3dArray::Read(std::FILE* file, int maximum, bool withBox) {
    uint32_t count = 0;
    double bounds[6] = {};
    // The file holds the count, then the box if `withBox` says so, then the points. If the count
    // or the box cannot be read, the array stays as it was.
    if (std::fread(&count, sizeof count, 1, file) != 1 || (withBox && std::fread(bounds, sizeof bounds, 1, file) != 1))
        return -1;
    // A negative maximum sets no limit.
    if (maximum >= 0)
        count = std::min(count, uint32_t(maximum));

    // The count is only a claim, so the array grows with the points that really come.
    SetLogicalLength(0);
    for (Point3d point; Amount() < count && std::fread(&point, sizeof point, 1, file) == 1;)
        Append(point);

    m_boxValid = withBox;
    // The bounds come as pairs for x, y and z, so the even places form one corner and the odd ones
    // the other.
    if (withBox)
        m_box = m_box.FromPoints({{bounds[0], bounds[2], bounds[4]}, {bounds[1], bounds[3], bounds[5]}});
    return int(Amount());
}

// By value for the same reason as in the sort: an offset that is one of these points would change
// halfway.
void Point3dArray::Translate(Point3d offset) {
    for (Point3d& point : *this)
        point += offset;
    if (m_boxValid)
        m_box.Translate(offset);
}

void Point3dArray::Rotate(Point3d centre, double heading, double pitch) {
    for (Point3d& point : *this)
        Point3d::RotateAround(point, centre, heading, pitch);
}

void Point3dArray::RemoveNear2DDuplicates(double tolerance) {
    uint32_t kept = 0;
    // Compares with the last point kept, not with the one before: with a tolerance of 1, x at 0,
    // 0.6 and 1.2 keeps 0 and 1.2.
    for (const Point3d& point : *this)
        if (kept == 0 || !IsSamePoint2D(point, data[kept - 1], tolerance))
            data[kept++] = point;
    std::fill(begin() + kept, end(), Point3d());
    SetLogicalLength(kept);
}

double Point3dArray::Length2D() const {
    return ChainLength(*this, Distance2D);
}

double Point3dArray::Length3D() const {
    return ChainLength(*this, Distance);
}

double Point3dArray::Area2D() const {
    return std::fabs(AreaVector(*this).z) / 2;
}

double Point3dArray::Area3D() const {
    if (Amount() < 3)
        return 0;
    // The ring need not be flat, so its area vector is measured along the normal of a large
    // triangle. The sign depends on which way that normal points and is dropped.
    const Point3d normal = SpanningNormal(*this);
    const Point3d area = AreaVector(*this) / 2;
    return normal.Length() < kTolerance ? area.Length() : std::fabs(DotProduct(normal.Normalized(), area));
}

bool Point3dArray::IsClockwise() const {
    // A ring without area, such as one of two points, is not clockwise.
    return AreaVector(*this).z < 0;
}

bool Point3dArray::Centroid2D(Point3d& centroid) const {
    Point3d moment;
    double weights = 0;
    for (uint32_t i = 2; i < Amount(); ++i) {
        const Point3d a = data[i - 1] - First();
        const Point3d b = data[i] - First();
        moment += (a + b) * CrossProduct2D(a, b);
        weights += CrossProduct2D(a, b);
    }
    if (weights == 0)
        return false;
    // Seen from the first point, a + b is three times the centroid of a triangle. For (0, 0), (3,
    // 0), (0, 3) the moment is (27, 27) and the weight 9, which gives 27 / 27 and so (1, 1).
    centroid = First() + moment / (3 * weights);
    centroid.z = 0;
    return true;
}

} // namespace ZanLib
