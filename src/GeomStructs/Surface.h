#pragma once

#include "GeomEnts/PolyArray.h"
#include "GeomEnts/Triangle.h"
#include "GeomStructs/QuadTree.h"

#include <functional>
#include <memory>
#include <optional>

namespace ZanLib {

/// The context is the surface.
template <>
struct QuadTreeTraits<Triangle> : QuadTreeDefaults {
    using Points = Triangle::Points;
    static constexpr bool kDivides = false;
    static constexpr bool kStaysInBox = true;
    static BoundingBox Box(const Triangle& t, const Points& s) { return t.Corners(s).GetBoundingBox(); }
    static bool Meets(const Triangle& t, const BoundingBox& box, const Points& s) { return t.IntersectsBox2D(box, s); }
    static bool Meets3D(const Triangle& t, const BoundingBox& box, const Points& s) {
        return t.IntersectsBox3D(box, s);
    }
    static bool MeetsLine(const Triangle& t, const Line& line, const Points& s) {
        return t.ClassifyLine2D(line, s) != Contact::None;
    }
};

/// The points of a surface.
class PointData : public Point3dArray {
public:
    using Point3dArray::Point3dArray;
};

/// A triangulated surface: an array of points, and triangles that refer to them by index.
/// The boxes and the triangle tree are made on first use. **Whoever changes points or triangles after that calls
/// `DropCaches`.**
class Surface : public PointData {
public:
    struct TexCoord {
        float u;
        float v;
    };

    /// Decides whether a triangle of the given surface is used.
    using TriangleFilter = std::function<bool(const Triangle&, const Surface&)>;

    Surface() = default;
    /// Takes the points only.
    explicit Surface(const PolyLine& polyline) : PointData(Array<Point3d>(polyline)) {}

    /// Neither a copy nor a copy assignment takes the polylines or the trees along. A move takes everything.
    Surface(const Surface& source);
    Surface& operator=(const Surface& source);
    Surface(Surface&&) = default;
    Surface& operator=(Surface&&) = default;

    /// Drops points, triangles and trees. Keeps polylines, texture coordinates, flags and owner.
    void Clear() override;

    /// Orders the corners of each triangle by x, which may flip it, and the triangles by their first corner. Sorts the
    /// points only when there are no triangles, yet always marks them `sorted`.
    void Sort() override;

    /// Appends a triangle on existing points and gives its index.
    uint32_t AddTriangle(uint32_t p0, uint32_t p1, uint32_t p2, int32_t n0, int32_t n1, int32_t n2,
                         uint32_t attribute) {
        return triangles.Append(Triangle(p0, p1, p2, n0, n1, n2, attribute));
    }
    uint32_t AddTriangle(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t attribute) {
        constexpr int32_t kNone = Triangle::kNoNeighbour;
        return AddTriangle(p0, p1, p2, kNone, kNone, kNone, attribute);
    }

    /// Appends three new points and a triangle on them.
    uint32_t AddTriangle(Point3d a, Point3d b, Point3d c, uint32_t attribute);

    /// The index of the point within `kFineTolerance`, which is appended if need be. Slow without the point tree.
    uint32_t FindOrAddPoint(Point3d point);

    /// Starts `texCoords` afresh. The caller appends one for each point.
    Array<TexCoord>& AllocateTexCoords();

    /// Appends the points, active triangles and polylines of `other`. Equal points are not joined.
    void Merge(const Surface& other, bool dropCaches);

    /// Appends the active triangles that `filter` accepts (all, without one), the points that they use, and all
    /// polylines. Each triangle's attribute becomes its source's `ownerType` << 24 | `ownerIndex`.
    void BuildFromSurfaces(std::span<const Surface> surfaces, bool dropCaches, const TriangleFilter& filter = {});

    /// Moves the points, but neither the polylines nor the point tree. The triangle tree and the boxes are made anew
    /// on their next use: floats that were rounded at survey coordinates are too coarse near the origin.
    void Translate(Point3d offset);

    /// The box of the points. `pad` widens it by a millimetre, but only on the call that measures it.
    const BoundingBox& GetFloatBox(bool pad = false) const;

    /// Gives the tree of the active triangles, building it first if there is none or with `rebuild`. A negative `depth`
    /// suits their number. Its lookups take this surface as context. Ask again after `triangles` has grown.
    QuadTree<Triangle>& BuildQuadTree(bool rebuild = false, int depth = -1);

    /// Keeps an index of the points for `FindOrAddPoint`, over the area of the triangle tree, until it is dropped.
    void BuildPointTree();
    void DropPointTree() { m_pointTree.reset(); }

    /// Forgets the triangle tree and all boxes.
    void DropCaches();

    /// Links the triangles that share an edge, going by exact coordinates. Does nothing while `neighboursValid`.
    void Neighbourize();

    /// The edges that no two triangles share in plan, chained. Throws `ZanExpActionCancelled` when the user cancels.
    [[nodiscard]] PolyArray Outline() const;

    /// The pieces of `line` on the surface, one for each triangle under or over it, in no order.
    [[nodiscard]] LineArray CutByLine(const Line& line);

    /// The segments along which two surfaces cut each other, with the flag set. Until the first of those is found, also
    /// the connections across gaps narrower than `tolerance`, with the flag clear.
    ///
    /// A positive `maxCount` limits the lines, a negative one does not, and 0 asks for all cuts and no connections.
    /// `minDistance` receives 0 after a cut, else the shortest connection, else the largest double. It is left alone
    /// when the boxes lie apart or the user cancels, which gives the lines found so far.
    [[nodiscard]] static LineArray Intersect(Surface& a, Surface& b, bool ignoreSharedEdges = false,
                                             double tolerance = 0, double* minDistance = nullptr, int maxCount = 0);

    Array<Triangle> triangles;
    Array<PolyLine> polylines = Array<PolyLine>(0); ///< Outlines and other lines that the builder attaches.
    std::optional<Array<TexCoord>> texCoords;       ///< One for each point.
    bool neighboursValid = false;

    /// The model object that this surface was made from: its type id and its index in its block.
    uint32_t ownerType = 0;
    uint32_t ownerIndex = 0;

private:
    void AppendPointOf(const Surface& source, uint32_t index);
    void AppendTriangleOf(const Triangle& source, const uint32_t (&points)[3], uint32_t attribute);

    std::unique_ptr<QuadTree<Triangle>> m_triangleTree;
    std::unique_ptr<QuadTree<Point3d>> m_pointTree;
    mutable std::optional<BoundingBox> m_floatBox;
    bool m_trianglesSorted = false;
};

} // namespace ZanLib
