// The edges that triangles share, which make neighbours, and those that they do not, which make the outline.

#include "General/Progress.h"
#include "GeomStructs/Surface.h"
#include "Zan/Exceptions.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace ZanLib {
namespace {

/// The edges of a surface between its distinct positions, whatever the indices of their points.
class EdgeList {
public:
    struct Edge {
        uint64_t ends; ///< The numbers of the two positions, the smaller in the upper half.
        uint32_t triangle;

        auto operator<=>(const Edge&) const = default;
    };

    explicit EdgeList(const Surface& surface) : m_surface(surface), m_positionOf(surface.Amount()) {
        NumberPositions();
        m_edges.reserve(3 * size_t{surface.triangles.Amount()});
    }

    void AddEdgesOf(uint32_t triangle) {
        const auto& points = m_surface.triangles[triangle].points;
        for (int corner = 0; corner < 3; ++corner) {
            const auto [low, high] = std::minmax(m_positionOf[points[corner]], m_positionOf[points[(corner + 1) % 3]]);
            m_edges.push_back({uint64_t{low} << 32 | high, triangle});
        }
    }

    /// Equal edges lie together.
    const std::vector<Edge>& Sorted() {
        std::sort(m_edges.begin(), m_edges.end());
        return m_edges;
    }

    [[nodiscard]] Line OrderedLine(const Edge& edge) const {
        return {m_positions[edge.ends >> 32], m_positions[uint32_t(edge.ends)], true};
    }

private:
    /// Sorts as the bytes of the coordinates do. Adding zero makes the two zeros one.
    static uint64_t SortKey(double coordinate) { return __builtin_bswap64(std::bit_cast<uint64_t>(coordinate + 0.0)); }

    void NumberPositions() {
        std::vector<std::pair<std::array<uint64_t, 3>, uint32_t>> keyed;
        keyed.reserve(m_surface.Amount());
        for (const Point3d& point : m_surface)
            keyed.push_back({{SortKey(point.x), SortKey(point.y), SortKey(point.z)}, uint32_t(keyed.size())});
        std::sort(keyed.begin(), keyed.end());
        for (size_t i = 0; i < keyed.size(); ++i) {
            if (i == 0 || keyed[i].first != keyed[i - 1].first)
                m_positions.push_back(m_surface[keyed[i].second]);
            m_positionOf[keyed[i].second] = uint32_t(m_positions.size() - 1);
        }
    }

    const Surface& m_surface;
    std::vector<Point3d> m_positions;
    std::vector<uint32_t> m_positionOf;
    std::vector<Edge> m_edges;
};

void AddNeighbour(Triangle& triangle, uint32_t neighbour) {
    const auto vacant = std::ranges::find_if(triangle.neighbours, [](int32_t index) { return index < 0; });
    if (vacant != std::end(triangle.neighbours))
        *vacant = int32_t(neighbour);
}

} // namespace

void Surface::Neighbourize() {
    if (neighboursValid)
        return;
    EdgeList list(*this);
    for (uint32_t i = 0; i < triangles.Amount(); ++i) {
        std::ranges::fill(triangles[i].neighbours, Triangle::kNoNeighbour);
        list.AddEdgesOf(i);
    }
    const auto& edges = list.Sorted();
    for (size_t i = 1; i < edges.size(); ++i) {
        if (edges[i].ends == edges[i - 1].ends) {
            AddNeighbour(triangles[edges[i].triangle], edges[i - 1].triangle);
            AddNeighbour(triangles[edges[i - 1].triangle], edges[i].triangle);
        }
    }
    neighboursValid = true;
}

PolyArray Surface::Outline() const {
    constexpr uint32_t kTrianglesPerReport = 3000;
    constexpr double kJointTolerance = 0.001;
    EdgeList list(*this);
    for (uint32_t i = 0; i < triangles.Amount(); ++i) {
        list.AddEdgesOf(i);
        if (i % kTrianglesPerReport == 0) {
            Progress::Main().SetProgress(100.0 * i / triangles.Amount());
            if (Progress::Main().PumpMessages())
                throw ZanExpActionCancelled();
        }
    }

    // Identical edges cancel first, which is cheap and leaves few for the compare with a tolerance.
    LineArray unshared;
    const auto& edges = list.Sorted();
    for (size_t i = 0; i < edges.size(); ++i) {
        if (i + 1 < edges.size() && edges[i].ends == edges[i + 1].ends)
            ++i;
        else
            unshared.Append(list.OrderedLine(edges[i]));
    }
    unshared.CancelShared();
    return {unshared, false, kJointTolerance};
}

} // namespace ZanLib
