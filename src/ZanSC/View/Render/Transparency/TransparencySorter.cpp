/*
 * Gathers transparent triangles, finds an order to draw them in for the current eye, and draws
 * them blended in runs of one material. BeginFrame opens the gathering, AddTriangle fills it, and
 * Draw closes it, starts or collects a sort and draws. The first order of new triangles is found
 * within the frame; later ones come from a worker thread that works on a snapshot of the view.
 * There are two orders: the worker fills one while frames draw the other, and Draw swaps them once
 * the new one is complete.
 */
#include "ZanSC/View/Render/Transparency/TransparencySorter.h"

#include "Config/Settings.h"
#include "DataStruct/Array.h"
#include "Platform/EventLoop.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Render/Transparency/TriangleOrder.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLExtensions.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace ZanLib {

namespace {

constexpr double kResortDistance = 30;
constexpr double kResortAngle = std::numbers::pi / 4;
// Counted in calls of Draw that have triangles to draw.
constexpr std::uint32_t kResortPeriod = 30;
/// In vertices.
constexpr std::size_t kLeastBufferCapacity = 1000000;

std::array<float, 3> ToFloats(const Point3d& point) {
    return {float(point.x), float(point.y), float(point.z)};
}

Point3d ToPoint(const std::array<float, 3>& floats) {
    return {floats[0], floats[1], floats[2]};
}

double AngleBetween(const Point3d& a, const Point3d& b) {
    const double lengths = a.Length() * b.Length();
    if (lengths == 0)
        return 0;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives no number.
    return std::acos(std::clamp((a.x * b.x + a.y * b.y + a.z * b.z) / lengths, -1.0, 1.0));
}

/// A sorted triangle; plain bytes, as the array moves it.
struct SortEntry {
    DepthTriangle triangle;
    std::uint32_t index = 0;
};

/// Thrown by the compares to leave a sort that is no longer wanted.
struct SortAbandoned {};

/// From any thread: the main thread draws a frame soon.
void RequestRedraw(EventLoop& loop) {
    // Posted, so the redisplay is asked for on the loop's own thread; the view is looked up only
    // then, as it may have gone in the meantime.
    loop.Post([] {
        if (theView)
            theView->PostRedisplay();
    });
}

} // namespace

// A std::thread destroyed while still joinable ends the program, and the worker uses this object's
// members.
TransparencySorter::~TransparencySorter() {
    StopWorker();
}

// Blocks until the worker has ended. The exit flag is set before the join, so that a running sort
// gives up instead of finishing. A thread that has ended but was not joined counts as well. The
// abort flag keeps the next Draw from just repeating the old order.
void TransparencySorter::StopWorker() {
    if (m_state != Idle || m_worker.joinable()) {
        m_exit = true;
        if (m_worker.joinable())
            m_worker.join();
        m_state = Idle;
        m_abort = true;
    }
}

void TransparencySorter::JoinWorker() {
    if (m_worker.joinable())
        m_worker.join();
    m_state = Idle;
}

void TransparencySorter::BeginFrame(bool collect) {
    m_collecting = collect && IsActive();
    // The worker reads the triangles and vertices without a lock, so it must have ended before
    // AddTriangle can make those arrays grow and move.
    if (m_collecting)
        StopWorker();
}

void TransparencySorter::Reset() {
    // Comes first, as the worker may still be reading the arrays and writing an order.
    StopWorker();
    DeleteBuffer();
    m_vertices.clear();
    m_triangles.clear();
    for (Order& order : m_orders) {
        order.indices.clear();
        order.runs.clear();
    }
    m_current = 0;
    m_hasDrawn = false;
    m_swapPending = false;
    m_stale = false;
}

void TransparencySorter::AddTriangle(const std::array<Point3d, 3>& positions, const std::array<Point3d, 3>& normals,
                                     const std::array<std::array<float, 2>, 3>& texCoords, int32_t material,
                                     std::uint32_t group, std::uint8_t layer) {
    if (!IsCollecting())
        return;
    // Triangle i owns the vertices 3 * i to 3 * i + 2. Sort and the indices it writes rely on
    // this, so triangles and vertices must be added and cleared together.
    Triangle& triangle = m_triangles.emplace_back();
    for (int corner = 0; corner < 3; ++corner) {
        m_vertices.push_back({ToFloats(positions[corner]), ToFloats(normals[corner]), texCoords[corner]});
        triangle.box.Include(positions[corner]);
    }
    triangle.material = material;
    triangle.group = group;
    triangle.layer = layer;
    // Gathered triangles are first drawn in an order found within the frame.
    m_hasDrawn = false;
}

// Gives 0 when the last order still serves, else the first cause that holds: the eye moved too
// far, the view turned by more than 45 degrees, the period came round, or the camera has just
// stopped.
int TransparencySorter::ResortReason(const View& view) const {
    if ((view.position - m_sortEye).Length() > kResortDistance)
        return 1;
    const Point3d turn = view.direction - m_sortDirection;
    // An unchanged direction is settled by cheap compares, without the arc cosine.
    if ((std::fabs(turn.x) >= 0.0001 || std::fabs(turn.y) >= 0.0001 || std::fabs(turn.z) >= 0.0001) &&
        AngleBetween(view.direction, m_sortDirection) > kResortAngle)
        return 2;
    if (m_frameCounter % kResortPeriod == 0)
        return 3;
    if (view.justStopped)
        return 4;
    return 0;
}

// Copies all that a sort needs from the view, the model and the settings, so the worker need not
// touch them while the main thread changes them.
TransparencySorter::Snapshot TransparencySorter::TakeSnapshot(const View& view) const {
    Snapshot snapshot;
    snapshot.eye = view.position;
    snapshot.direction = view.direction;
    for (const Viewport& viewport : view.viewports)
        if (viewport.enabled)
            snapshot.frustums.push_back(viewport.frustum);
    for (const SCGroup& group : view.map->Objects<SCGroup>())
        snapshot.groupShown.push_back(group.IsShown());
    snapshot.showBlocks = view.showBlocks;
    snapshot.showTexBoards = view.showTexBoards;
    snapshot.method = SortMethodFromText(Settings().GetText("rendering.enable_transparency_sort_method"));
    return snapshot;
}

// Runs on the main thread or the worker. It drops triangles that are hidden or out of view, sorts
// the rest, and writes the indices. False means that the exit flag stopped it; the order is then
// untouched, as it is written only after the sort.
bool TransparencySorter::Sort(const Snapshot& snapshot, Order& order) {
    m_state = Collecting;
    const Point3d& eye = snapshot.eye;
    Array<SortEntry> sorted;
    for (std::uint32_t i = 0; i < m_triangles.size(); ++i) {
        if (m_exit)
            return false;
        const Triangle& triangle = m_triangles[i];
        if ((triangle.layer & SortLayer::Blocks && !snapshot.showBlocks) ||
            (triangle.layer & SortLayer::Boards && !snapshot.showTexBoards))
            continue;
        // Without groups in the model nothing is filtered; otherwise a triangle whose group number
        // is out of range counts as hidden.
        if (!snapshot.groupShown.empty() &&
            (triangle.group >= snapshot.groupShown.size() || !snapshot.groupShown[triangle.group]))
            continue;
        // A triangle around the eye is kept without asking the frustums. Others need to meet only
        // one of them, as one order serves all enabled viewports.
        if (!triangle.box.Contains(eye)) {
            bool seen = false;
            for (const Frustum& frustum : snapshot.frustums)
                seen = seen || frustum.IntersectsBox(triangle.box, false);
            if (!seen)
                continue;
        }
        SortEntry entry;
        entry.index = i;
        Point3d centre;
        for (int corner = 0; corner < 3; ++corner) {
            const Point3d position = ToPoint(m_vertices[3 * i + corner].position);
            // Corners are relative to the eye, so the compares can take the eye as the origin.
            entry.triangle.corners[corner] = position - eye;
            centre += position;
        }
        const Point3d toCentre = centre / 3 - eye;
        // The distance along the view direction, not the straight one: with the eye at the origin
        // looking along (0, 1, 0), a centre at (3, 7, 0) has depth 7.
        entry.triangle.depth =
            toCentre.x * snapshot.direction.x + toCentre.y * snapshot.direction.y + toCentre.z * snapshot.direction.z;
        sorted.Append(entry);
    }

    m_state = Sorting;
    const auto compare = [this, method = snapshot.method](const SortEntry* a, const SortEntry* b) {
        // Throwing is the way out of the middle of DoSort; the catch below turns it into false.
        if (m_exit)
            throw SortAbandoned();
        switch (method) {
        case SortMethod::Overlap: return CompareByOverlap(a->triangle, b->triangle);
        case SortMethod::Plane: return CompareByPlane(a->triangle, b->triangle);
        case SortMethod::Depth: break;
        }
        return CompareByDepth(a->triangle, b->triangle);
    };
    try {
        DoSort(sorted, SortMode::KeepAll, compare);
    } catch (const SortAbandoned&) {
        return false;
    }

    order.indices.clear();
    order.runs.clear();
    for (const SortEntry& entry : sorted) {
        const int32_t material = m_triangles[entry.index].material;
        // Only neighbours share a run, as merging further would break the order. Materials 2, 2,
        // 5, 2 give three runs, with first and count of 0 and 6, 6 and 3, 9 and 3.
        if (order.runs.empty() || order.runs.back().material != material)
            order.runs.push_back({material, std::uint32_t(order.indices.size()), 0});
        for (std::uint32_t corner = 0; corner < 3; ++corner)
            order.indices.push_back(3 * entry.index + corner);
        order.runs.back().count += 3;
    }
    m_state = Built;
    return true;
}

// Needs the previous worker joined: it resets the flags and the snapshot that a worker reads, and
// assigning to a joinable thread ends the program.
void TransparencySorter::StartSort(const View& view) {
    m_abort = false;
    m_snapshot = TakeSnapshot(view);
    m_sortEye = m_snapshot.eye;
    m_sortDirection = m_snapshot.direction;
    m_exit = false;
    m_state = Started;
    m_sortStart = std::chrono::steady_clock::now();
    // The order not being drawn, 0 or 1, so frames can go on drawing the current one during the
    // sort.
    m_target = m_current ^ 1;
    if (!m_hasDrawn) {
        // The first order of these triangles is wanted in this very frame.
        m_state = InFrame;
        // Leaves the swap to Draw, which makes it before drawing in the same call.
        m_swapPending = Sort(m_snapshot, m_orders[m_target]);
        m_state = Idle;
        return;
    }
    m_workerEnded = false;
    EventLoop& loop = EventLoop::Current();
    m_worker = std::thread([this, &loop] {
        // Complete is set only for a finished sort, but the notice goes out after an abandoned one
        // too, so that a further Draw can join the thread.
        if (Sort(m_snapshot, m_orders[m_target]))
            m_state = Complete;
        if (const OrderFoundNotice notice = s_orderFound)
            notice();
        else
            RequestRedraw(loop);
        // Set last, so a Draw that sees it can join almost without waiting.
        m_workerEnded = true;
    });
}

void TransparencySorter::Draw(View& view, bool rebuilt) {
    // What is compiled after the pass is missing from the triangles; the next pass gathers them again.
    m_collecting = false;
    if (!IsActive() || m_triangles.empty())
        return;
    ++m_frameCounter;
    const int reason = ResortReason(view);
    // The short way: nothing new to show and no cause to sort, so the current order is drawn
    // again.
    if (!rebuilt && m_hasDrawn && m_state != Complete && !m_abort && reason == 0) {
        DrawRuns(view, m_orders[m_current]);
        return;
    }

    if (m_worker.joinable()) {
        // Read before the time limit can set the flag, so a worker told to stop in this call is
        // joined by a later one. A result that arrives after a request to exit is dropped.
        const bool exitWasRequested = m_exit;
        const int state = m_state;
        if (!m_exit && state != Idle && state != Complete &&
            std::chrono::steady_clock::now() - m_sortStart > kSortTimeLimit)
            m_exit = true;
        if (exitWasRequested && m_workerEnded)
            JoinWorker();
    }

    // Comes before StartSort, since a newly made buffer clears m_hasDrawn and so makes the sort
    // run within the frame.
    UploadVertices();
    if (!m_worker.joinable()) {
        StartSort(view);
    } else if (reason != 0) {
        // The order being found is already out of date.
        m_exit = true;
        // A new sort can start only once this worker is joined. The flag keeps the requested frame
        // off the short way above, so that it gets there even if it finds no reason of its own.
        m_abort = true;
        RequestRedraw(EventLoop::Current());
    } else if (m_state == Complete && !m_exit) {
        JoinWorker();
        m_swapPending = true;
    }

    // No worker is running here: the order came from this frame or from a thread just joined.
    // After starting a worker, the old order is drawn until a later call.
    if (m_swapPending) {
        m_swapPending = false;
        m_current = m_target;
        m_hasDrawn = true;
    }
    DrawRuns(view, m_orders[m_current]);
}

void TransparencySorter::DrawRuns(View& view, const Order& order) const {
    if (order.indices.empty())
        return;
    // The indices stay in our own memory, so no element buffer may be bound, or their pointers
    // would be taken as offsets into it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    // From the buffer the pointers are offsets; without one they point into the vertices themselves.
    EnableInterleavedArrays(m_buffer != 0 ? nullptr : m_vertices.data());
    RunDriverWorkaround();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    view.SetTwoSidedLighting(false);
    // The lists called before have left a material that the view does not know of.
    view.ApplyMaterial(nullptr);
    view.ApplyMaterialByIndex(0);
    for (const Run& run : order.runs) {
        view.ApplyMaterialByIndex(run.material);
        glDrawElements(GL_TRIANGLES, GLsizei(run.count), GL_UNSIGNED_INT, order.indices.data() + run.first);
    }
    glDisable(GL_BLEND);
    DisableInterleavedArrays();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    RunDriverWorkaround();
}

// Makes a new buffer when there is none or the vertices outgrew it, else sends only those added
// since the last upload; vertices already sent must not change. Without buffer support it does
// nothing, and DrawRuns reads the vertices from memory.
void TransparencySorter::UploadVertices() {
    if (!GetGLExtensions().bufferObjects)
        return;
    constexpr GLsizeiptr kStride = sizeof(SortVertex);
    // For 300000 vertices the least capacity of 1000000 is taken; for 600000 it is 1200000.
    if (m_buffer == 0 || m_vertices.size() > m_capacity) {
        DeleteBuffer();
        // Room for twice as many, so that later growth is an append.
        m_capacity = std::max(kLeastBufferCapacity, 2 * m_vertices.size());
        m_uploaded = m_vertices.size();
        glGenBuffers(1, &m_buffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_capacity) * kStride, nullptr, GL_STATIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m_uploaded) * kStride, m_vertices.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        m_hasDrawn = false;
        RunDriverWorkaround();
    } else if (m_vertices.size() > m_uploaded) {
        glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
        glBufferSubData(GL_ARRAY_BUFFER, GLsizeiptr(m_uploaded) * kStride,
                        GLsizeiptr(m_vertices.size() - m_uploaded) * kStride, m_vertices.data() + m_uploaded);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        m_uploaded = m_vertices.size();
        RunDriverWorkaround();
    }
}

void TransparencySorter::DeleteBuffer() {
    // Without a window there is no context to delete in, but the fields are cleared all the same,
    // so the next upload makes a new buffer.
    if (m_buffer != 0 && theView && theView->windowCreated)
        glDeleteBuffers(1, &m_buffer);
    m_buffer = 0;
    m_uploaded = 0;
    m_capacity = 0;
}

} // namespace ZanLib
