/*
 * Runs the requests of remote peers and puts off their costly view work until the requests pause.
 * `Dispatch` passes a request to `DispatchAt`, which handles batches and processing blocks itself
 * and finds a handler for the other codes; `RunBatch` calls back into `DispatchAt` for each entry.
 * Work queued meanwhile collects as bits in `m_deferred`, and `Rearm` sets the timer that leads to
 * `RunDeferred`. An open processing block holds back both that work and the view's frames. Replies
 * outside a request find their peer by id in `m_requesters`, so a peer that has left is skipped.
 */
#include "ZanSC/Remote/RemoteDispatcher.h"

#include "Config/Settings.h"
#include "Config/ZanSCConfiguration.h"
#include "General/DebugLog.h"
#include "General/Progress.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/Remote/RemoteCodes.h"
#include "ZanSC/Remote/RemoteViewWatch.h"
#include "ZanSC/View/Frame/ViewTimer.h"
#include "ZanSC/View/Render/Transparency/TransparencySorter.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewHost.h"
#include "ZanSC/View/ViewSettings.h"

#include <algorithm>
#include <utility>

namespace ZanLib {

namespace {

/// The header of one entry of a batch: code, length, a reserved word and a pointer slot that senders leave 0.
constexpr std::size_t kBatchEntryHeader = 24;

// Fills ten doubles, bytes 0 to 79, so the reply must have at least `kRemoteCameraSize` bytes;
// `ReplyWriter` does not check. The view's position is relative to the model's origin, which is
// added to make it absolute.
void WriteCamera(ReplyWriter& reply, const View& view) {
    const Point3d& origin = view.map->header.origin;
    const Point3d position = view.position + origin;
    reply.Write<double>(0, position.x);
    reply.Write<double>(8, position.y);
    reply.Write<double>(16, position.z);
    reply.Write<double>(24, view.direction.x);
    reply.Write<double>(32, view.direction.y);
    reply.Write<double>(40, view.direction.z);
    reply.Write<double>(48, view.up.x);
    reply.Write<double>(56, view.up.y);
    reply.Write<double>(64, view.up.z);
    reply.Write<double>(72, static_cast<double>(view.cameraSpeed));
}

RemoteDispatcher* g_current = nullptr;

} // namespace

void ClearRemoteObjectCallBacks(bool alsoDeferred) {
    if (RemoteDispatcher* remote = RemoteDispatcher::Current())
        remote->ClearObjectCallBacks(alsoDeferred);
}

// The dispatcher is looked up when the posted call runs, not when it is queued, so one destroyed
// in between is not touched.
void QueueDeferredViewTimer() {
    EventLoop::Current().Post([] {
        if (RemoteDispatcher* remote = RemoteDispatcher::Current())
            remote->QueueDeferredViewTimer();
    });
}

// Without a view the reply is left as it is, and a new `ReplyWriter` is all zero.
void FillRemoteCamera(ReplyWriter& reply) {
    if (theView)
        WriteCamera(reply, *theView);
}

RemoteDispatcher::RemoteDispatcher()
    : holdBack([] { return Progress::Main().IsShown(); }), quit([] { ViewHost::Current().QuitProgram(); }) {
    g_current = this;
    // A found order of the transparent triangles comes to the screen with the peers' waiting work.
    TransparencySorter::SetOrderFoundNotice(&ZanLib::QueueDeferredViewTimer);
}

RemoteDispatcher::~RemoteDispatcher() {
    if (m_processing)
        HoldFrames(false);
    // A dispatcher that is no longer the current one must not take away its successor's
    // registration or notice.
    if (g_current == this) {
        g_current = nullptr;
        TransparencySorter::SetOrderFoundNotice(nullptr);
    }
}

RemoteDispatcher* RemoteDispatcher::Current() {
    return g_current;
}

// The map holds a plain pointer and does not own the requester, which must call `RemoveRequester`
// before it is destroyed.
void RemoteDispatcher::AddRequester(RemoteRequester& requester) {
    m_requesters[requester.Id()] = &requester;
}

// The id stays among the camera listeners, where it does no harm: `NotifyCameraListeners` finds no
// requester for it and goes on.
void RemoteDispatcher::RemoveRequester(RemoteRequester& requester) {
    m_requesters.erase(requester.Id());
    // A block whose owner has gone would hold the frames and the deferred work for good.
    if (m_processing && m_processingOwner == requester.Id()) {
        // Cleared before `Rearm`, which would otherwise still treat the block as open and skip its
        // limit on the waiting time.
        m_processing = false;
        HoldFrames(false);
        Rearm(kDeferredMilliseconds);
    }
}

std::int32_t RemoteDispatcher::Dispatch(RemoteRequester& from, std::uint64_t code, std::span<const std::byte> payload) {
    // A view made since the last request has not been watched yet.
    WatchViewForRemote();
    const std::int32_t result = DispatchAt(from, code, payload, 0);
    // Each request replaces the timer and so pushes the deferred work back, up to the limit that
    // `Rearm` keeps.
    Rearm(kDeferredMilliseconds);
    return result;
}

std::int32_t RemoteDispatcher::DispatchAt(RemoteRequester& from, std::uint64_t code, std::span<const std::byte> payload,
                                          int depth) {
    DebugPrint(
        "ZanLib::DispatchRemoteAPIRequestInternal: At frame %i, Got WM_COPYDATA.\n\n  lParam = 0x%08x\n  wParam = "
        "0x%08x\n\n  cds->dwData = %i, cds->dbData = %i\n\n",
        theView ? theView->frameCount : 0, 0u, static_cast<unsigned>(from.Id()), static_cast<int>(code),
        static_cast<int>(payload.size()));
    // A batch counts as one request and each of its entries as another. With the counter at 10, a
    // batch of three plain entries takes 11, its entries take 12 to 14, and the batch returns 14.
    ++m_counter;

    std::int32_t value = 0;
    if (code == RemoteCode::Batch) {
        value = RunBatch(from, PayloadReader(payload), depth + 1);
    } else if (code == RemoteCode::BeginProcessing) {
        // Set on every begin, so the peer that began last is the one whose leaving ends the block.
        m_processingOwner = from.Id();
        value = BeginProcessing();
    } else if (code == RemoteCode::EndProcessing) {
        value = EndProcessing();
    } else if (const RemoteHandlerEntry* entry = FindRemoteHandler(code)) {
        if (entry->needsView && !View::IsReady())
            return -1;
        value = entry->handler(*this, RemoteRequest{code, PayloadReader(payload), from});
    }
    // Only 1 turns into the serial number. Other values, such as -1 for failure or 0, go back
    // unchanged.
    return value == 1 ? static_cast<std::int32_t>(m_counter) : value;
}

// Runs the entries in order. A plain entry that fails does not stop the batch, and entries that
// ran before a broken one stay done. A count of zero or less runs nothing and succeeds.
std::int32_t RemoteDispatcher::RunBatch(RemoteRequester& from, const PayloadReader& payload, int depth) {
    if (depth > kMaxBatchDepth)
        return -1;
    const auto count = payload.Read<std::int32_t>(0);
    if (!count)
        return -1;
    // The first entry follows the 4-byte count. If its body has 10 bytes, the header is at 4, the
    // body at 28 and the next header at 38.
    std::size_t offset = 4;
    for (std::int32_t i = 0; i < *count; ++i) {
        const auto code = payload.Read<std::uint64_t>(offset);
        const auto length = payload.Read<std::uint32_t>(offset + 8);
        if (!code || !length)
            return -1;
        const auto body = payload.ReadBytes(offset + kBatchEntryHeader, *length);
        if (!body)
            return -1;
        // A nested batch that fails fails the whole, so that no deeper level runs past a broken entry.
        if (DispatchAt(from, *code, *body, depth) == -1 && *code == RemoteCode::Batch)
            return -1;
        offset += kBatchEntryHeader + *length;
    }
    return 1;
}

void RemoteDispatcher::HoldFrames(bool hold) {
    // Returning when nothing changes means that only a real release posts a redisplay and arms the
    // timer.
    if (!theView || theView->framesHeld == hold)
        return;
    theView->framesHeld = hold;
    if (!hold && theView->window) {
        theView->PostRedisplay();
        theView->ArmTimer(0);
    }
}

std::int32_t RemoteDispatcher::BeginProcessing() {
    // A second begin only restarts the block; there is nothing else to undo.
    m_processing = true;
    HoldFrames(true);
    DebugPrintSetMode(0);
    return 1;
}

std::int32_t RemoteDispatcher::EndProcessing() {
    // An end without an open block is an ordinary success and returns the serial number. Closing a
    // block returns 0 and restarts the count, so the next request is number 1.
    if (!m_processing)
        return 1;
    m_processing = false;
    HoldFrames(false);
    m_counter = 0;
    return 0;
}

// The time is taken only when the first work arrives, so later additions cannot extend the wait.
// No timer starts here: `Dispatch` arms it after the request, and a caller outside one must do so
// itself, as `QueueDeferredViewTimer` does.
void RemoteDispatcher::QueueDeferred(std::uint32_t actions) {
    if (!m_deferred && actions)
        m_deferredSince = std::chrono::steady_clock::now();
    m_deferred |= actions;
}

void RemoteDispatcher::QueueSettingsApply() {
    // Copies just the camera part of the view, which `RunDeferred` compares with the camera of
    // that moment.
    if (theView)
        m_cameraInSettings = static_cast<const Camera&>(*theView);
    QueueDeferred(RemoteDeferred::ApplySettings | RemoteDeferred::PostRedisplay);
}

void RemoteDispatcher::QueueDeferredViewTimer() {
    QueueDeferred(RemoteDeferred::ViewTimer);
    Rearm(kDeferredMilliseconds);
}

void RemoteDispatcher::ForgetAnimationNamesUnlessOf(const Animation* animation) {
    if (animation == m_namedAnimation)
        return;
    startedInstances.clear();
    placedInstances.clear();
    m_namedAnimation = animation;
}

void RemoteDispatcher::ClearObjectCallBacks(bool alsoDeferred) {
    callBacks.Clear();
    if (alsoDeferred) {
        m_deferred = 0;
        m_timer.reset();
    }
}

// Gives true once the entry is found, even if its peer has left and `SendTo` drops the message.
bool RemoteDispatcher::FireObjectCallBack(const SCObject& object, std::size_t position) {
    const std::vector<RemoteObjectCallBack>& entries = callBacks.Of(object);
    if (position >= entries.size())
        return false;
    const RemoteObjectCallBack& entry = entries[position];
    ReplyWriter reply(12);
    reply.Write<std::uint32_t>(0, entry.type);
    reply.Write<std::uint32_t>(4, entry.index);
    reply.Write<std::uint32_t>(8, entry.value);
    SendTo(entry.requester, RemoteCode::AddObjectCallBack, reply.Bytes());
    return true;
}

void RemoteDispatcher::SendTo(std::uint64_t requester, std::uint64_t code, std::span<const std::byte> bytes) {
    if (const auto found = m_requesters.find(requester); found != m_requesters.end())
        found->second->SendReply(code, bytes);
}

// Replaces any running timer, or drops it when no work waits. Outside a block the delay shrinks as
// the work ages: with 25 asked for, work that has waited 40 ms gets 25, after 90 ms it gets 10,
// and after 100 ms or more it gets 0.
void RemoteDispatcher::Rearm(int milliseconds) {
    if (!m_deferred) {
        m_timer.reset();
        return;
    }
    // A processing block holds the work however long it lasts.
    if (!m_processing) {
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_deferredSince);
        milliseconds =
            static_cast<int>(std::clamp<long long>(kLongestDeferralMilliseconds - waited.count(), 0, milliseconds));
    }
    m_timer = EventLoop::Current().StartTimer(milliseconds, EventLoop::Repeat::Once, [this] { RunDeferred(); });
}

void RemoteDispatcher::RunDeferred() {
    if (m_processing) {
        Rearm(kHeldMilliseconds);
        return;
    }
    // Taken and cleared first, so that work queued by the steps below is kept for a later run. It
    // also means that view work is dropped, not kept, when there is no ready view with a window.
    const std::uint32_t actions = m_deferred;
    m_deferred = 0;
    if (actions & RemoteDeferred::ApplySettings) {
        // Applying the settings puts the camera at their viewpoint, which must not undo a later move.
        const std::optional<Camera> taken = std::exchange(m_cameraInSettings, std::nullopt);
        // Only position and direction decide whether the camera has moved; a change of up vector
        // or speed alone does not store it again.
        if (taken && theView && (taken->position != theView->position || taken->direction != theView->direction))
            StoreCameraInSettings(Settings());
        // Stands before the check for a window, so settings are applied even when nothing can be
        // drawn.
        Settings().ApplyToViewer(false);
    }
    // Without a window the view can neither rebuild nor draw, and a redisplay would end the program.
    if (!View::IsReady() || !theView->window)
        return;
    // The ground is built again from its squares as they are: sorting it anew would reset the model's areas.
    if (actions & RemoteDeferred::RebuildGround)
        theView->Update(UpdateFlag::Ground | UpdateFlag::KeepCamera);
    if ((actions & RemoteDeferred::ViewTimer) && theView->timer)
        theView->timer->ArmTick(0);
    // Drawing comes after the settings and the ground, so that the picture shows both.
    if (actions & RemoteDeferred::Redraw)
        theView->Redraw(false);
    if (actions & RemoteDeferred::PostRedisplay)
        theView->PostRedisplay();
}

// One record is built and sent to all listeners. The check for a ready view comes first because
// `WriteCamera` reads the view and its map.
void RemoteDispatcher::NotifyCameraListeners() {
    if (m_cameraListeners.empty() || !View::IsReady())
        return;
    ReplyWriter reply(kRemoteCameraSize);
    WriteCamera(reply, *theView);
    for (const std::uint64_t id : m_cameraListeners)
        if (const auto found = m_requesters.find(id); found != m_requesters.end())
            found->second->SendReply(RemoteCode::CameraChanged, reply.Bytes());
}

} // namespace ZanLib
