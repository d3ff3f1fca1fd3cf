// The edges that triangles share, which make neighbours, and those that they do not, which make the outline.

#include "General/Progress.h"
#include "GeomStructs/Surface.h"
#include "Zan/Exceptions.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <vector>

namespace ZanLib {
namespace {

/// The bits of the coordinates. Adding zero makes the two zeros one.
std::array<uint64_t, 3> BitsOf(const Point3d& point) {
    return std::bit_cast<std::array<uint64_t, 3>>(point + Point3d());
}

uint32_t HashOf(const Point3d& point) {
    uint64_t hash = 0;
    for (const uint64_t bits : BitsOf(point))
        hash = (std::rotl(hash, 31) ^ bits ^ bits >> 32) * 0x9E3779B97F4A7C15;
    return uint32_t(hash >> 32);
}

/// For each point, the index of the first point with the very same coordinates.
std::vector<uint32_t> FirstOfEqualPoints(const Surface& surface) {
    // An open table of bare indices is small enough to stay in the cache, where a map of nodes is not.
    constexpr uint32_t kVacant = ~0u;
    std::vector<uint32_t> table(std::bit_ceil(2 * size_t{surface.Amount()}), kVacant);
    const size_t mask = table.size() - 1;
    std::vector<uint32_t> first(surface.Amount());
    for (uint32_t i = 0; i < surface.Amount(); ++i) {
        size_t slot = HashOf(surface[i]) & mask;
        while (table[slot] != kVacant && BitsOf(surface[table[slot]]) != BitsOf(surface[i]))
            slot = (slot + 1) & mask;
        first[i] = table[slot] = std::min(table[slot], i);
    }
    return first;
}

/// The edges of a surface, each filed under the lower of its two points. Equal points count as one.
class EdgeList {
public:
    struct Edge {
        uint32_t higherPoint;
        uint32_t triangle;

        auto operator<=>(const Edge&) const = default;
    };

    /// Calls `visit` with the index of each triangle as it is filed.
    EdgeList(const Surface& surface, const auto& visit)
        : m_edges(3 * size_t{surface.triangles.Amount()}), m_runStart(surface.Amount() + 1) {
        const std::vector<uint32_t> first = FirstOfEqualPoints(surface);
        const auto endsOf = [&](const Triangle& triangle, int edge) {
            return std::minmax({first[triangle.points[edge]], first[triangle.points[(edge + 1) % 3]]});
        };
        for (const Triangle& triangle : surface.triangles)
            for (int edge = 0; edge < 3; ++edge)
                ++m_runStart[endsOf(triangle, edge).first];
        std::partial_sum(m_runStart.begin(), m_runStart.end(), m_runStart.begin());
        for (uint32_t i = 0; i < surface.triangles.Amount(); ++i) {
            visit(i);
            for (int edge = 0; edge < 3; ++edge) {
                const auto [lower, higher] = endsOf(surface.triangles[i], edge);
                m_edges[--m_runStart[lower]] = {higher, i};
            }
        }
    }

    /// The edges whose lower point is `point`; equal ones lie together.
    std::span<const Edge> SortedFrom(uint32_t point) {
        const std::span run(m_edges.begin() + m_runStart[point], m_edges.begin() + m_runStart[point + 1]);
        std::sort(run.begin(), run.end());
        return run;
    }

private:
    std::vector<Edge> m_edges;
    std::vector<uint32_t> m_runStart;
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
    EdgeList list(*this, [this](uint32_t i) { std::ranges::fill(triangles[i].neighbours, Triangle::kNoNeighbour); });
    for (uint32_t point = 0; point < Amount(); ++point) {
        const auto edges = list.SortedFrom(point);
        for (size_t i = 1; i < edges.size(); ++i) {
            if (edges[i].higherPoint == edges[i - 1].higherPoint) {
                AddNeighbour(triangles[edges[i].triangle], edges[i - 1].triangle);
                AddNeighbour(triangles[edges[i - 1].triangle], edges[i].triangle);
            }
        }
    }
    neighboursValid = true;
}

PolyArray Surface::Outline() const {
    constexpr uint32_t kTrianglesPerReport = 3000;
    constexpr double kJointTolerance = 0.001;
    EdgeList list(*this, [this](uint32_t i) {
        if (i % kTrianglesPerReport != 0)
            return;
        Progress::Main().SetProgress(100.0 * i / triangles.Amount());
        if (Progress::Main().PumpMessages())
            throw ZanExpActionCancelled();
    });

    // Identical edges cancel first, which is cheap and leaves few for the compare with a tolerance.
    LineArray unshared;
    for (uint32_t point = 0; point < Amount(); ++point) {
        const auto edges = list.SortedFrom(point);
        for (size_t i = 0; i < edges.size(); ++i) {
            if (i + 1 < edges.size() && edges[i].higherPoint == edges[i + 1].higherPoint)
                ++i;
            else
                unshared.Append({data[point], data[edges[i].higherPoint], true});
        }
    }
    unshared.CancelShared();
    return {unshared, false, kJointTolerance};
}

} // namespace ZanLib
