// The requests that let the user pick points and polylines for a peer, and that draw a peer's lines.

#include "Sc/Model/SCFile.h"
#include "ZanSC/Remote/RemoteCodes.h"
#include "ZanSC/Remote/RemoteHandlers.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/View.h"

#include <cmath>

namespace ZanLib {

namespace {

constexpr std::size_t kAnnotationLineSize = 80;
constexpr double kClosingDistance = 0.0001;

} // namespace

std::int32_t HandleSetAnnotationLine(RemoteDispatcher& remote, const RemoteRequest& request) {
    const PayloadReader& payload = request.payload;
    // This one check covers the reads below, which dereference their results untested: the last
    // field is the byte at 72.
    if (payload.Size() < kAnnotationLineSize)
        return -1;
    const auto id = *payload.Read<std::int32_t>(68);
    // A nonzero byte here deletes the line with this id, and the rest of the payload is ignored.
    if (*payload.Read<std::uint8_t>(72) != 0) {
        remote.AnnotationLines().erase(id);
        return 1;
    }
    const Point3d& origin = theView->map->header.origin;
    AnnotationLine line;
    // Peers send world coordinates, while the view works relative to the model's origin. Replies
    // with points add the origin back.
    line.start = *ReadRemotePoint(payload, 0) - origin;
    line.end = *ReadRemotePoint(payload, 24) - origin;
    for (std::size_t i = 0; i < 4; ++i)
        line.colour[i] = *payload.Read<std::uint8_t>(48 + i);
    line.width = *payload.Read<double>(56);
    line.onTop = *payload.Read<std::uint8_t>(64) != 0;
    // An id that is already in use has its line replaced, so a peer moves a line by sending it
    // again.
    remote.AnnotationLines()[id] = line;
    remote.QueueDeferred(RemoteDeferred::Redraw);
    return 1;
}

// Sends one picked point to the peer that asked. `pending` is cleared but not tested, so a tool
// that calls back several times yields a reply each time, until a new request changes the
// requester.
void RemoteDispatcher::OnPickedPoint(SCObject* object, const Point3d& point, bool ended) {
    m_pointPick.pending = false;
    // StartPointPick does nothing while `busy` is set, so a request that came in during the send
    // of an ended pick could not start the tool again. Both ways out reset it.
    m_pointPick.busy = ended;
    const View* view = View::IsReady() ? theView : nullptr;
    if (!m_pointPick.requester || !view) {
        m_pointPick.busy = false;
        return;
    }
    ReplyWriter reply(40);
    reply.Write<std::uint32_t>(0, m_pointPick.id);
    reply.Write<std::uint8_t>(4, ended ? 1 : 0);
    WriteRemotePoint(reply, 8, point + view->map->header.origin);
    // A point that hit no object is sent with type 0xFFFFFFFF and index -1.
    reply.Write<std::uint32_t>(32, object ? std::uint32_t(object->GetTypeId()) : 0xFFFFFFFFu);
    reply.Write<std::int32_t>(36, object ? FindObjectIndex(*view, *object) : -1);
    SendTo(m_pointPick.requester, RemoteCode::PickPoint, reply.Bytes());
    m_pointPick.busy = false;
}

// Answers a polyline pick once: the first call clears `pending`, and later calls return at the top
// until another pick starts.
void RemoteDispatcher::OnPickedPolyline(const std::vector<Point3d>& points, bool cancelled) {
    if (!m_polylinePick.pending)
        return;
    m_polylinePick.pending = false;
    m_polylinePick.busy = cancelled;
    const View* view = View::IsReady() ? theView : nullptr;
    if (m_polylinePick.requester && view) {
        const Point3d& origin = view->map->header.origin;
        // A header of 16 bytes, then three doubles per point: 3 points make 16 + 72 = 88 bytes.
        ReplyWriter reply(16 + 24 * points.size());
        reply.Write<std::uint32_t>(0, m_polylinePick.id);
        reply.Write<std::uint32_t>(4, cancelled ? 1u : 0u);
        reply.Write<std::uint32_t>(8, std::uint32_t(points.size()));
        // The size test comes first because front and back need a point, and because a single
        // point would lie at distance 0 from itself and count as closed.
        const bool closed = points.size() >= 2 && (points.back() - points.front()).Length() <= kClosingDistance;
        reply.Write<std::uint8_t>(12, closed ? 1 : 0);
        for (std::size_t i = 0; i < points.size(); ++i)
            WriteRemotePoint(reply, 16 + 24 * i, points[i] + origin);
        SendTo(m_polylinePick.requester, RemoteCode::PickPolyline, reply.Bytes());
    }
    m_polylinePick.busy = false;
}

std::int32_t HandlePickPoint(RemoteDispatcher& remote, const RemoteRequest& request) {
    const auto id = request.payload.Read<std::uint32_t>(0);
    if (!id)
        return -1;
    // The id is not interpreted, only sent back with the picks so that the peer can match them to
    // its request.
    remote.StartPointPick(request.from.Id(), *id);
    return 1;
}

std::int32_t HandlePickPolyline(RemoteDispatcher& remote, const RemoteRequest& request) {
    const auto id = request.payload.Read<std::uint32_t>(0);
    const auto flags = request.payload.Read<std::uint32_t>(4);
    if (!id || !flags)
        return -1;
    remote.StartPolylinePick(request.from.Id(), *id, *flags);
    return 1;
}

void RemoteDispatcher::StartPointPick(std::uint64_t requester, std::uint32_t id) {
    if (m_pointPick.busy || !theView->navigator)
        return;
    // The view may outlive the dispatcher: its picks reach whichever one exists.
    theView->navigator->EnterToolMode([](SCObject* object, const Point3d& point, int flags) {
        if (RemoteDispatcher* remote = Current())
            remote->OnPickedPoint(object, point, (flags & ToolFlag::Ended) != 0);
    });
    // Set after the tool is entered: if entering it made the old pick call back, that reply would
    // still carry the old requester and id.
    m_pointPick.requester = requester;
    m_pointPick.id = id;
    m_pointPick.pending = true;
}

void RemoteDispatcher::StartPolylinePick(std::uint64_t requester, std::uint32_t id, std::uint32_t flags) {
    if (m_polylinePick.busy || !theView->navigator)
        return;
    // The two bits are the pick's own: a closed polyline, and snapping to vertices.
    theView->navigator->StartPolylinePick(
        [](const std::vector<Point3d>& points, bool cancelled) {
            if (RemoteDispatcher* remote = Current())
                remote->OnPickedPolyline(points, cancelled);
        },
        flags & (PolylinePickFlag::Closed | PolylinePickFlag::SnapToVertices));
    // Stored last for the same reason as in StartPointPick. A cancel called from within the start
    // would also clear `pending`, which is then set again for the new pick.
    m_polylinePick.requester = requester;
    m_polylinePick.id = id;
    m_polylinePick.pending = true;
    m_polylinePick.busy = false;
}

} // namespace ZanLib
