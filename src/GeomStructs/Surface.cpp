/*
 * Builds, joins and searches triangulated surfaces whose triangles name their points by index.
 * Appending from another surface therefore goes through `AppendPointOf` and `AppendTriangleOf`,
 * with the corner indices translated in between. The box and the trees are derived from the two
 * arrays: `BuildQuadTree` files the active triangles within the box, and `BuildPointTree` takes
 * its area from that tree. Both trees are told anew by `SetBase` where their array starts, because
 * appending may move it. `DropCaches` clears the triangle tree and the boxes but leaves the point
 * tree standing.
 */
#include "GeomStructs/Surface.h"

#include <algorithm>
#include <vector>

namespace ZanLib {
namespace {

/// What `BuildFromSurfaces` takes from one source.
struct Selection {
    std::vector<uint32_t> triangles;
    std::vector<uint32_t> points; ///< Ascending.

    // Marks the points that accepted triangles use, then collects the marks in index order, so a
    // shared point is taken once. Triangles (5, 2, 7) and (7, 2, 9) give points 2, 5, 7, 9.
    Selection(const Surface& source, const Surface::TriangleFilter& filter) {
        std::vector<bool> used(source.Amount());
        for (uint32_t i = 0; i < source.triangles.Amount(); ++i) {
            const Triangle& triangle = source.triangles[i];
            if (!triangle.active || (filter && !filter(triangle, source)))
                continue;
            triangles.push_back(i);
            for (uint32_t point : triangle.points)
                used[point] = true;
        }
        for (uint32_t i = 0; i < source.Amount(); ++i)
            if (used[i])
                points.push_back(i);
    }
};

} // namespace

Surface::Surface(const Surface& source)
    : PointData(static_cast<const PointData&>(source)), triangles(source.triangles), texCoords(source.texCoords),
      neighboursValid(source.neighboursValid), ownerType(source.ownerType), ownerIndex(source.ownerIndex),
      m_trianglesSorted(source.m_trianglesSorted) {}

Surface& Surface::operator=(const Surface& source) {
    if (this != &source) {
        // The copy is finished before this surface changes, so an exception while copying leaves
        // it as it was. The copy has no trees, and the move thus also drops those made for the old
        // arrays.
        Surface copy(source);
        copy.extraPoint = source.extraPoint;
        // Lent to the copy, because the move takes everything and would otherwise replace these
        // polylines with an empty array.
        copy.polylines = std::move(polylines);
        *this = std::move(copy);
    }
    return *this;
}

void Surface::Clear() {
    PointData::Clear();
    triangles.Clear();
    DropCaches();
    DropPointTree();
}

void Surface::Sort() {
    if (!m_trianglesSorted) {
        // Three compares sort the corners: x of 5, 3, 1 becomes 3, 5, 1, then 1, 5, 3, then 1, 3,
        // 5.
        for (Triangle& triangle : triangles)
            for (const auto& [first, second] : {std::pair(0, 1), std::pair(0, 2), std::pair(1, 2)})
                if (data[triangle.points[second]].x < data[triangle.points[first]].x)
                    std::swap(triangle.points[first], triangle.points[second]);
        DoSort(triangles, SortMode::KeepAll, [this](const Triangle& a, const Triangle& b) {
            return CompareNumbers(&data[a.points[0]].x, &data[b.points[0]].x);
        });
        triangles.sorted = true;
        m_triangleTree.reset(); // It names triangles by their place.
        // Triangles refer to points by index, so the points may change places only when there are
        // no triangles.
        if (triangles.IsEmpty())
            PointData::Sort();
        m_trianglesSorted = true;
        // Neighbours are indices of triangles too, and those have just changed.
        neighboursValid = false;
    }
    sorted = true;
}

uint32_t Surface::AddTriangle(Point3d a, Point3d b, Point3d c, uint32_t attribute) {
    // Read before the append: with 12 points there, the corners become 12, 13 and 14.
    const uint32_t first = Amount();
    AppendValues({a, b, c});
    return AddTriangle(first, first + 1, first + 2, -1, -1, -1, attribute);
}

uint32_t Surface::FindOrAddPoint(Point3d point) {
    if (!m_pointTree) {
        // Runs from the newest point back, so the last of several matches wins. Testing before the
        // decrement ends the unsigned count after index 0.
        for (uint32_t i = Amount(); i-- > 0;)
            if (IsSamePoint(data[i], point, kFineTolerance))
                return i;
        return Append(point);
    }

    const Point3d* found = nullptr;
    m_pointTree->SetBase(data);
    m_pointTree->ForEach(BoundingBox(point, point).Grown(kLookupMargin), [&](const Point3d* candidate) {
        if (!found && IsSamePoint(*candidate, point, kFineTolerance))
            found = candidate;
    });
    if (found)
        return uint32_t(found - data);
    const uint32_t index = Append(point);
    // `Append` may have moved the array, and the offset of the new point has to be measured from
    // where the array now starts.
    m_pointTree->SetBase(data);
    m_pointTree->Insert(&data[index]);
    return index;
}

Array<Surface::TexCoord>& Surface::AllocateTexCoords() {
    return texCoords.emplace(Amount());
}

void Surface::AppendPointOf(const Surface& source, uint32_t index) {
    const Point3d point = source[index];
    if (texCoords) {
        // A point without a mapping gets its plan position, as (3, 4, 9) gives u 3 and v 4, which
        // keeps one entry for each point.
        const bool mapped = source.texCoords && index < source.texCoords->Amount();
        texCoords->Append(mapped ? (*source.texCoords)[index] : TexCoord{float(point.x), float(point.y)});
    }
    Append(point);
}

void Surface::AppendTriangleOf(const Triangle& source, const uint32_t (&points)[3], uint32_t attribute) {
    // Starts from a fresh triangle, not a copy, because the neighbours of the source are indices
    // into another array.
    Triangle triangle;
    std::ranges::copy(points, triangle.points);
    triangle.attribute = attribute;
    triangle.material = source.material;
    triangle.group = source.group;
    triangle.info = source.info;
    triangles.Append(triangle);
}

void Surface::Merge(const Surface& other, bool dropCaches) {
    // The counts are taken before anything is appended, so the loops end even if `other` is this
    // surface.
    const uint32_t base = Amount();
    const uint32_t pointCount = other.Amount();
    const uint32_t triangleCount = other.triangles.Amount();
    polylines.InsertArray(other.polylines);
    EnsurePhysicalLength(size_t{base} + pointCount);
    triangles.EnsurePhysicalLength(size_t{triangles.Amount()} + triangleCount);

    // Unused points come along too, so an index shifts by `base` alone: with 100 points here,
    // corners 0, 4, 2 become 100, 104, 102.
    for (uint32_t i = 0; i < pointCount; ++i)
        AppendPointOf(other, i);
    for (const Triangle& t : other.triangles.Span().first(triangleCount))
        if (t.active)
            AppendTriangleOf(t, {base + t.points[0], base + t.points[1], base + t.points[2]}, t.attribute);
    // A caller that passes false has to do this before the next lookup, or a tree built earlier
    // lacks the new triangles.
    if (dropCaches)
        DropCaches();
}

void Surface::BuildFromSurfaces(std::span<const Surface> surfaces, bool dropCaches, const TriangleFilter& filter) {
    std::vector<Selection> selections;
    size_t pointCount = Amount();
    size_t triangleCount = triangles.Amount();
    size_t polylineCount = polylines.Amount();
    // The first pass only selects and counts, so that room is made once for all sources.
    for (const Surface& source : surfaces) {
        const Selection& selection = selections.emplace_back(source, filter);
        pointCount += selection.points.size();
        triangleCount += selection.triangles.size();
        polylineCount += source.polylines.Amount();
    }
    EnsurePhysicalLength(pointCount);
    triangles.EnsurePhysicalLength(triangleCount);
    polylines.EnsurePhysicalLength(polylineCount);

    std::vector<uint32_t> newIndex;
    for (size_t k = 0; k < surfaces.size(); ++k) {
        const Surface& source = surfaces[k];
        if (source.IsEmpty() && source.triangles.IsEmpty())
            continue;
        polylines.InsertArray(source.polylines);
        newIndex.resize(source.Amount());
        for (uint32_t point : selections[k].points) {
            // Entries of unselected points may be left from an earlier source, but no selected
            // triangle reads them. With 10 points here and 2, 5, 7 selected, these become 10, 11,
            // 12, and triangle (7, 2, 5) becomes (12, 10, 11).
            newIndex[point] = Amount();
            AppendPointOf(source, point);
        }
        // Type 3 and index 5 give 0x03000005. The mask keeps an index above 24 bits from running
        // into the type.
        const uint32_t owner = source.ownerType << 24 | (source.ownerIndex & 0xFFFFFF);
        for (uint32_t index : selections[k].triangles) {
            const Triangle& t = source.triangles[index];
            AppendTriangleOf(t, {newIndex[t.points[0]], newIndex[t.points[1]], newIndex[t.points[2]]}, owner);
        }
    }
    if (dropCaches)
        DropCaches();
}

void Surface::Translate(Point3d offset) {
    PointData::Translate(offset);
    DropCaches();
}

const BoundingBox& Surface::GetFloatBox(bool pad) const {
    if (!m_floatBox) {
        BoundingBox box;
        for (const Point3d& point : *this)
            box.Include(point);
        m_floatBox = pad ? box.Grown(kLookupMargin) : box;
    }
    return *m_floatBox;
}

QuadTree<Triangle>& Surface::BuildQuadTree(bool rebuild, int depth) {
    constexpr int kTrianglesPerLeaf = 14;
    constexpr int kMaxDepth = 12;
    if (rebuild || !m_triangleTree) {
        // Freed first, so that the old and the new tree are not held together and a failure leaves
        // none instead of an outdated one.
        m_triangleTree.reset();
        // Rounds down, so leaves tend to hold more than 14: 14,000 triangles give log4(1000) =
        // 4.98, hence depth 4, or 256 leaves of about 55.
        if (depth < 0)
            depth = TreeDepthFor(triangles.Amount(), kTrianglesPerLeaf, 4, 1, kMaxDepth);
        auto tree = std::make_unique<QuadTree<Triangle>>(GetFloatBox(true), depth, true);
        tree->SetBase(triangles.data);
        for (Triangle& triangle : triangles)
            if (triangle.active)
                tree->Insert(&triangle, *this);
        m_triangleTree = std::move(tree);
    }
    // Needed for a tree that was there already, as `triangles` may have moved since. Triangles
    // appended in the meantime are not in it until a rebuild.
    m_triangleTree->SetBase(triangles.data);
    return *m_triangleTree;
}

void Surface::BuildPointTree() {
    constexpr int kDepth = 4;
    // Builds the triangle tree as well if there is none, just for its box.
    auto tree = std::make_unique<QuadTree<Point3d>>(BuildQuadTree().Box(), kDepth, true);
    tree->SetBase(data);
    for (Point3d& point : *this)
        tree->Insert(&point);
    m_pointTree = std::move(tree);
}

void Surface::DropCaches() {
    m_triangleTree.reset();
    m_floatBox.reset();
    // Each triangle caches a box of its own, which goes stale when points move.
    for (Triangle& triangle : triangles)
        triangle.DropBoundingBox();
    InvalidateBoundingBox();
}

LineArray Surface::CutByLine(const Line& line) {
    Array<Triangle*> candidates;
    // The tree narrows the choice, and `DrapeLine` then decides for each candidate whether there
    // is a piece. The candidates point into `triangles`, which must not grow before the loop ends.
    BuildQuadTree().LookupLine(line, candidates, *this);
    LineArray pieces;
    for (const Triangle* triangle : candidates)
        if (Line piece; triangle->DrapeLine(line, piece, *this))
            pieces.Append(piece);
    return pieces;
}

} // namespace ZanLib
