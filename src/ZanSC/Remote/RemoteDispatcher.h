#pragma once

#include "Platform/EventLoop.h"
#include "ZanSC/Remote/PayloadReader.h"
#include "ZanSC/Remote/RemoteObjects.h"
#include "ZanSC/View/Render/Lines/AnnotationLines.h"
#include "ZanSC/View/State/Camera.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ZanLib {

class Animation;
class PathStatus;
class ViewpointList;

/// Whoever sent a request: the connection that its replies go back to. Ids are never used twice in a run.
class RemoteRequester {
public:
    virtual ~RemoteRequester() = default;
    [[nodiscard]] virtual std::uint64_t Id() const = 0;
    /// Queues one reply frame. It must not block.
    virtual void SendReply(std::uint64_t code, std::span<const std::byte> reply) = 0;
};

/// What a handler gets.
struct RemoteRequest {
    std::uint64_t code = 0;
    PayloadReader payload;
    RemoteRequester& from;
};

/// The work that requests leave for a quiet moment. Each runs once however often it was queued, in this order.
namespace RemoteDeferred {
enum : std::uint32_t {
    ApplySettings = 1,
    RebuildGround = 2,
    ViewTimer = 4,
    Redraw = 8,
    PostRedisplay = 16,
};
} // namespace RemoteDeferred

/// Runs remote requests from one table: counts them, runs batches, holds the processing block and the deferred
/// work, and knows the camera listeners. Main thread only.
class RemoteDispatcher {
public:
    /// Batches may hold batches down to this depth; a deeper one fails.
    static constexpr int kMaxBatchDepth = 32;
    /// Deferred work runs this long after the last request...
    static constexpr int kDeferredMilliseconds = 25;
    /// ...but no later than this after it was queued, so that a peer that never pauses still sees it done.
    static constexpr int kLongestDeferralMilliseconds = 100;
    /// While a processing block is open, deferred work is looked at again after this long.
    static constexpr int kHeldMilliseconds = 10;

    using Handler = std::int32_t (*)(RemoteDispatcher&, const RemoteRequest&);

    RemoteDispatcher();
    ~RemoteDispatcher();
    RemoteDispatcher(const RemoteDispatcher&) = delete;
    RemoteDispatcher& operator=(const RemoteDispatcher&) = delete;

    /// Runs one request and gives its result: the serial number on success, -1 on failure, 0 for codes without a
    /// handler and for the few that the table says. Re-arms the deferred work.
    std::int32_t Dispatch(RemoteRequester& from, std::uint64_t code, std::span<const std::byte> payload);

    /// A connection announces itself so that notifications can reach it, and leaves when it closes.
    void AddRequester(RemoteRequester& requester);
    void RemoveRequester(RemoteRequester& requester);

    void QueueDeferred(std::uint32_t actions);
    /// Applies the settings as they stand once the requests have paused. The settings hold the camera as it stands
    /// now; a move that comes before they are applied stays, since they then take the camera where it is by that time.
    void QueueSettingsApply();
    /// One tick of the view timer soon, whatever else waits.
    void QueueDeferredViewTimer();
    /// Forgets the objects' menu entries, and with `alsoDeferred` the work that waits. For a new or cleared model.
    void ClearObjectCallBacks(bool alsoDeferred);
    /// Sends the peer that registered the entry its type, index and value. False when the object has no entry there.
    bool FireObjectCallBack(const SCObject& object, std::size_t position);
    /// Sends a reply to a peer outside its requests; nothing when it has gone.
    void SendTo(std::uint64_t requester, std::uint64_t code, std::span<const std::byte> bytes);
    /// Runs the queued work now, unless a processing block holds it.
    void RunDeferred();
    [[nodiscard]] std::uint32_t QueuedDeferred() const { return m_deferred; }

    /// Sends the camera record to every listener, once per registration.
    void NotifyCameraListeners();
    void AddCameraListener(std::uint64_t requester) { m_cameraListeners.push_back(requester); }

    /// The one that exists, or null. There is at most one at a time.
    [[nodiscard]] static RemoteDispatcher* Current();
    [[nodiscard]] bool IsProcessing() const { return m_processing; }

    /// Whether requests wait, unread, for long work to end: while the progress window is shown, by default.
    std::function<bool()> holdBack;
    [[nodiscard]] bool IsHeldBack() const { return holdBack && holdBack(); }

    /// The X11 id of the main window, which request 153 replies.
    std::uint64_t mainWindowId = 0;
    /// What request 108 calls; by default the view host's quit.
    std::function<void()> quit;
    /// What request 107 calls with the model's path or address: opens it here, or in a viewer of its own when a
    /// model is loaded. False for a text that the program would take for a switch or a setting. Unset: false.
    std::function<bool(std::string_view)> openModel;
    /// What request 151 calls: hosts a window, by its X11 id, in a pane with that title. The pane's index, or -1.
    std::function<int(std::uint64_t, std::string_view)> dockWindow;

    /// What some requests need of the program's viewpoints, player and animation, which the application keeps. An
    /// unset one gives nothing; the player and the animation are then the view's own.
    struct Tools {
        std::function<ViewpointList*()> viewpoints;
        std::function<PathStatus*()> player;
        /// Plays the player's loaded path, stepped by the application's timer, as the menu's play command does.
        /// False when it does not play.
        std::function<bool()> playLoadedPath;
        /// With `create`, one is made when there is none.
        std::function<Animation*(bool create)> animation;
        std::function<bool()> copyViewToClipboard;
    };
    Tools tools;

    /// The peers' names for the animated objects that they started and placed, shared by all peers, with what the
    /// instance was made of.
    struct NamedInstance {
        std::int32_t index = -1;
        std::string object;
        std::string movement;
    };
    using InstanceNames = std::unordered_map<std::string, NamedInstance>;
    InstanceNames startedInstances;
    InstanceNames placedInstances;
    /// Forgets the names when `animation` is not the one that they were given in.
    void ForgetAnimationNamesUnlessOf(const Animation* animation);

    /// The peers' numbers for the objects that they inserted.
    RemoteCookieMap cookies;
    /// The menu entries that peers put on objects.
    RemoteObjectCallBacks callBacks;
    /// The peers' lines, in model coordinates, which the view draws. They outlive models and views.
    [[nodiscard]] AnnotationLineSet& AnnotationLines() { return *m_annotationLines; }
    [[nodiscard]] std::shared_ptr<const AnnotationLineSet> SharedAnnotationLines() const { return m_annotationLines; }

    /// Lets the user pick points in the view, each sent to the peer with the id, until the tool mode ends.
    void StartPointPick(std::uint64_t requester, std::uint32_t id);
    /// Lets the user draw a polyline, sent to the peer once finished. `flags` are the pick's own two bits.
    void StartPolylinePick(std::uint64_t requester, std::uint32_t id, std::uint32_t flags);
    /// What the view reports to the picks. Public for the tests, which have no user.
    void OnPickedPoint(SCObject* object, const Point3d& point, bool ended);
    void OnPickedPolyline(const std::vector<Point3d>& points, bool cancelled);

private:
    std::int32_t DispatchAt(RemoteRequester& from, std::uint64_t code, std::span<const std::byte> payload, int depth);
    std::int32_t RunBatch(RemoteRequester& from, const PayloadReader& payload, int depth);
    std::int32_t BeginProcessing();
    /// Stops the view's own frames and ticks, or lets them go on with one of each.
    void HoldFrames(bool hold);
    std::int32_t EndProcessing();
    void Rearm(int milliseconds);

    struct Pick {
        std::uint64_t requester = 0;
        std::uint32_t id = 0;
        bool pending = false;
        bool busy = false;
    };
    const Animation* m_namedAnimation = nullptr;
    std::shared_ptr<AnnotationLineSet> m_annotationLines = std::make_shared<AnnotationLineSet>();
    Pick m_pointPick;
    Pick m_polylinePick;
    std::uint32_t m_counter = 0;
    bool m_processing = false;
    std::uint64_t m_processingOwner = 0; ///< Whose leaving ends the block.
    std::uint32_t m_deferred = 0;
    std::chrono::steady_clock::time_point m_deferredSince; ///< When `m_deferred` last became non-empty.
    std::optional<Camera> m_cameraInSettings;              ///< Where the settings to apply found the camera.
    EventLoop::Handle m_timer;
    std::vector<std::uint64_t> m_cameraListeners;
    std::unordered_map<std::uint64_t, RemoteRequester*> m_requesters;
};

/// Empties the menu entries that peers put on objects, and with `alsoDeferred` the work that requests left. For a new
/// or cleared model. Main thread only; nothing without a dispatcher.
void ClearRemoteObjectCallBacks(bool alsoDeferred);

/// Has the view timer tick once soon, with the peers' other waiting work. From any thread.
void QueueDeferredViewTimer();

/// The camera record of request 104 and of the notification: absolute position, direction, up, speed. All zero
/// without a view.
void FillRemoteCamera(ReplyWriter& reply);

/// The handler of a code, and whether it needs a ready view. Null for codes without one.
struct RemoteHandlerEntry {
    std::uint64_t code;
    bool needsView;
    RemoteDispatcher::Handler handler;
};
[[nodiscard]] const RemoteHandlerEntry* FindRemoteHandler(std::uint64_t code);

} // namespace ZanLib
