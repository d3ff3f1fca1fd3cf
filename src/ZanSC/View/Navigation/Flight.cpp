/*
 * Wraps a path player that calls back into this object as its host to set the camera and to report
 * the end. Start builds a new player for each flight, Step advances it, and Stop or Finish ends it
 * early. The player stays after a flight ends, so IsActive asks for its state and not just whether
 * it exists.
 */
#include "ZanSC/View/Navigation/Flight.h"

#include "General/DebugLog.h"
#include "Sc/Paths/PathStatus.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/View.h"

namespace ZanLib {

Flight::Flight(View& view) : m_view(view) {}

Flight::~Flight() {
    // Its host is this object, which must not be told of a stop while it goes.
    if (m_player)
        m_player->Reset();
}

void Flight::Start(const Pose& target, double seconds, const Clock& clock) {
    Stop();
    m_target = target;
    // The base is private, so the conversion is made here, where it is accessible; `make_unique`
    // could not make it.
    PlayerHost& host = *this;
    m_player = std::make_unique<PathStatus>(host, clock);
    Path& path = m_player->path;
    path.relative = false;
    path.AddPoint(m_view.position, m_view.direction, 0);
    path.AddPoint(target.position, target.direction, seconds);
    m_player->Play(/*quiet*/ true);
}

bool Flight::Step() {
    return m_player && m_player->PlayStep(m_view.position.z);
}

void Flight::Stop() {
    if (IsActive())
        m_player->StopPlaying();
}

void Flight::Finish() {
    // Without this check, a late call would pull the camera back to the target of a flight that is
    // already over.
    if (!IsActive())
        return;
    Stop();
    SetCamera({m_target.position, m_target.direction});
}

bool Flight::IsActive() const {
    return m_player && m_player->IsPlayingOrPaused();
}

void Flight::SetCamera(const CameraPose& pose) {
    m_view.position = pose.location;
    m_view.direction = pose.direction;
    m_view.DirectionToAngles();
    m_view.cameraChanged = true;
    m_view.justStopped = false;
}

void Flight::OnPlayingStopped() {
    m_view.justStopped = true;
    const Point3d& eye = m_view.position;
    DebugLogWriteLine("The flight ended at (%.3f, %.3f, %.3f).", eye.x, eye.y, eye.z);
    // The camera has come to rest.
    m_view.SaveLastSessionViewpoint();
    if (m_view.frameStatistics)
        m_view.frameStatistics->NoteRest();
}

double Flight::FrameSeconds() const {
    return m_view.frameSeconds;
}

} // namespace ZanLib
