#pragma once

#include "GeomEnts/BoundingBox.h"
#include "GeomEnts/Frustum.h"
#include "GeomEnts/Point3d.h"
#include "ZanSC/View/Render/InterleavedVertex.h"
#include "ZanSC/View/Render/Transparency/TriangleOrder.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <span>
#include <thread>
#include <vector>

namespace ZanLib {

class View;

/// What a collected triangle belongs to, as bits: hidden with the blocks or with the boards.
namespace SortLayer {
enum : std::uint8_t { Blocks = 1, Boards = 2 };
}

/// A corner as the sorter keeps it.
using SortVertex = InterleavedVertex;

/// Gathers the transparent triangles of the model while it is compiled, and draws them after everything else, from
/// far to near. The order is found again when the camera has moved far or turned much, every 30 frames, and when the
/// camera comes to rest.
///
/// The first order after the triangles were gathered is found within the frame; later ones on a worker thread, while
/// the frames go on drawing the last order found. The worker reads only the triangles, which change only once it has
/// been stopped, and a snapshot of what it needs of the view; it writes only the order that is not being drawn, and
/// asks for a redraw when that is complete. Everything else is for the main thread, whose context must be current for
/// `Draw`.
class TransparencySorter {
public:
    /// A sort that takes longer than this is abandoned, and a later frame starts another.
    static constexpr std::chrono::milliseconds kSortTimeLimit{20000};

    /// What the worker calls, on its own thread, when it has found an order. Null asks for a redisplay instead.
    using OrderFoundNotice = void (*)();
    /// Set by whoever brings the frames on their own way, for example together with its other waiting work.
    static void SetOrderFoundNotice(OrderFoundNotice notice) { s_orderFound = notice; }

    TransparencySorter() = default;
    TransparencySorter(const TransparencySorter&) = delete;
    TransparencySorter& operator=(const TransparencySorter&) = delete;
    ~TransparencySorter();

    /// Whether triangles are to be handed over at all: sorting is wanted and the view is not drawing off screen.
    [[nodiscard]] bool IsActive() const { return m_wanted && !m_offscreen; }
    void SetWanted(bool wanted) { m_wanted = wanted; }
    void SetOffscreen(bool offscreen) { m_offscreen = offscreen; }

    /// Forgets every triangle.
    void Reset();
    /// Starts a model pass. Only in a pass begun with `collect` are triangles taken, until `Draw`.
    void BeginFrame(bool collect);
    /// Waits for the worker, if there is one, to end. The order it was finding is lost.
    void StopWorker();
    /// Whether an order is being found on the worker thread.
    [[nodiscard]] bool IsSorting() const { return m_worker.joinable(); }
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
    /// The buffer object that holds the vertices, 0 when they are drawn from memory.
    [[nodiscard]] std::uint32_t VertexBuffer() const { return m_buffer; }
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

    /// What a sort needs of the view, copied when it starts.
    struct Snapshot {
        Point3d eye;
        Point3d direction;
        std::vector<Frustum> frustums; ///< Of the enabled viewports.
        std::vector<bool> groupShown;  ///< By group index; empty when the model has no groups.
        bool showBlocks = true;
        bool showTexBoards = true;
        SortMethod method = SortMethod::Overlap;
    };
    /// One order, as it is drawn.
    struct Order {
        std::vector<std::uint32_t> indices;
        std::vector<Run> runs;
    };
    enum State : int { Idle = 0, Started = 1, Collecting = 2, Sorting = 3, Built = 4, Complete = 5, InFrame = -1 };

    [[nodiscard]] int ResortReason(const View& view) const;
    [[nodiscard]] Snapshot TakeSnapshot(const View& view) const;
    void StartSort(const View& view);
    /// Fills `order` from the snapshot. False, with `order` unfinished, when `m_exit` was raised meanwhile.
    bool Sort(const Snapshot& snapshot, Order& order);
    /// Forgets a worker that has ended.
    void JoinWorker();
    void DrawRuns(View& view, const Order& order) const;
    /// Into one buffer object, where the card has them; the vertices added since only are appended.
    void UploadVertices();
    void DeleteBuffer();

    bool m_wanted = false;
    bool m_offscreen = false;
    bool m_collecting = false;
    bool m_suspended = false;
    bool m_stale = false;
    bool m_hasDrawn = false;    ///< An order has been drawn since the triangles were gathered.
    bool m_swapPending = false; ///< A complete order waits to be drawn.
    bool m_abort = false;       ///< The last sort was stopped; the next frame starts another.
    std::uint32_t m_frameCounter = std::uint32_t(-1);
    Point3d m_sortEye;
    Point3d m_sortDirection;

    std::vector<SortVertex> m_vertices;
    std::vector<Triangle> m_triangles;
    std::array<Order, 2> m_orders;
    int m_current = 0; ///< The order that is drawn.
    int m_target = 1;  ///< The order that the running sort fills.

    std::uint32_t m_buffer = 0; ///< Of the vertices; 0 for none, when they are drawn from memory.
    std::size_t m_uploaded = 0; ///< Vertices in the buffer.
    std::size_t m_capacity = 0; ///< Vertices that fit.

    Snapshot m_snapshot;
    std::thread m_worker;
    static inline std::atomic<OrderFoundNotice> s_orderFound{nullptr};
    std::atomic<bool> m_exit{false};
    std::atomic<bool> m_workerEnded{false};
    std::atomic<int> m_state{Idle};
    std::chrono::steady_clock::time_point m_sortStart;
};

} // namespace ZanLib
