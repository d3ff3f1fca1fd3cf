#pragma once

#include "GeomEnts/BoundingBox.h"
#include "GeomEnts/Point3d.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace ZanLib {

class View;

/// What a collected triangle belongs to, as bits: hidden with the blocks or with the boards.
namespace SortLayer {
enum : std::uint8_t { Blocks = 1, Boards = 2 };
}

/// A corner as the sorter keeps it: 32 bytes, as OpenGL reads them.
struct SortVertex {
    std::array<float, 3> position;
    std::array<float, 3> normal;
    std::array<float, 2> texCoord;
};
static_assert(sizeof(SortVertex) == 32);

/// Gathers the transparent triangles of the model while it is compiled, and draws them after everything else, from
/// far to near. The order is found again when the camera has moved far or turned much, every 30 frames, and when the
/// camera comes to rest. Main thread only; the context must be current for `Draw`.
class TransparencySorter {
public:
    /// Whether triangles are to be handed over at all: sorting is wanted and the view is not drawing off screen.
    [[nodiscard]] bool IsActive() const { return m_wanted && !m_offscreen; }
    void SetWanted(bool wanted) { m_wanted = wanted; }
    void SetOffscreen(bool offscreen) { m_offscreen = offscreen; }

    /// Forgets every triangle.
    void Reset();
    /// Starts a model pass. Only in a pass begun with `collect` are triangles taken.
    void BeginFrame(bool collect) { m_collecting = collect && IsActive(); }
    /// Whether objects compiled now should hand their transparent triangles over.
    [[nodiscard]] bool IsCollecting() const { return m_collecting && !m_suspended && IsActive(); }
    /// For the boards, which never enter the sorter.
    void Suspend(bool suspended) { m_suspended = suspended; }

    /// An object was compiled outside a collecting pass, so its triangles are missing: the next pass collects anew.
    void MarkStale() { m_stale = true; }
    [[nodiscard]] bool IsStale() const { return m_stale; }

    /// Positions are relative to the model's origin. `layer` is `SortLayer` bits.
    void AddTriangle(const std::array<Point3d, 3>& positions, const std::array<Point3d, 3>& normals,
                     const std::array<std::array<float, 2>, 3>& texCoords, int32_t material, std::uint32_t group,
                     std::uint8_t layer);

    [[nodiscard]] std::size_t TriangleCount() const { return m_triangles.size(); }
    /// Three for each triangle, in the order they were handed over.
    [[nodiscard]] std::span<const SortVertex> Vertices() const { return m_vertices; }

    /// After all other drawing of the model pass. `rebuilt` sorts again whatever the camera did.
    void Draw(View& view, bool rebuilt);

private:
    struct Triangle {
        BoundingBox box;
        int32_t material = 0;
        std::uint32_t group = 0;
        std::uint8_t layer = 0;
    };
    struct Run {
        int32_t material = 0;
        std::uint32_t first = 0; ///< Index of the first index.
        std::uint32_t count = 0; ///< Indices.
    };

    [[nodiscard]] int ResortReason(const View& view) const;
    void Sort(const View& view);
    void DrawRuns(View& view) const;

    bool m_wanted = false;
    bool m_offscreen = false;
    bool m_collecting = false;
    bool m_suspended = false;
    bool m_stale = false;
    bool m_sorted = false;
    std::uint32_t m_frameCounter = 0;
    Point3d m_sortEye;
    Point3d m_sortDirection;

    std::vector<SortVertex> m_vertices;
    std::vector<Triangle> m_triangles;
    std::vector<std::uint32_t> m_indices;
    std::vector<Run> m_runs;
};

} // namespace ZanLib
