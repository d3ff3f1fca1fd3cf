/*
 * Plays a camera path step by step, in real time or at a fixed frame rate, and captures the frames
 * if wanted. Play checks the options, opens the capture and sets the first pose. PlayStep then has
 * to be called for each frame: it moves the camera, captures the frame and advances the time, in
 * that order. The end of the last loop, a stop request and a movie error go through StopPlaying,
 * which closes the capture and calls those waiting for the end. Pausing halts capture and time,
 * while the camera is still set.
 */
#include "Sc/Paths/PathStatus.h"

#include "Config/Settings.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/SystemInfo.h"

#include <cerrno>
#include <climits>
#include <utility>

namespace ZanLib {

// Shows the first complaint that applies. The rates are tested by negated comparisons, so one that
// is not a number is refused too. At 0.5 frames per second a fixed rate alone passes, but a movie
// does not.
bool PathStatus::CheckOptions() const {
    const CaptureSettings& capture = options.capture;
    const char* complaint = nullptr;
    if (options.fixedRate && !(options.fps > 0 && std::isfinite(options.fps)))
        complaint = Tr("The number of frames per second must be above 0.");
    else if (capture.saveMovie && !(options.fps >= 1))
        complaint = Tr("A movie needs at least 1 frame per second.");
    else if (capture.IsWanted() && (capture.width <= 0 || capture.height <= 0))
        complaint = Tr("The width and the height of a frame must be above 0.");
    if (complaint)
        ShowError(Tr("Error"), "%s", complaint);
    return !complaint;
}

// Closes an earlier capture before a new one is opened. A start that fails still ends in
// StopPlaying, so a finished callback runs even though nothing was played.
void PathStatus::Play(bool quiet) {
    ReleaseCapture();
    if (IsEmpty() || !CheckOptions())
        return StopPlaying();
    if (options.capture.IsWanted() && !(openCapture && (m_capture = openCapture(options.capture, options.fps))))
        return StopPlaying();

    m_state = State::Playing;
    m_stopWanted = false;
    Rewind();
    if (benchmark) {
        // The benchmark's own count of loops holds, so that the run ends and reports even where the settings loop.
        options.loopsLeft = benchmark->Start();
        options.loopForever = false;
        options.fixedRate = false;
    }
    if (!IsSinglePoint() && !quiet)
        ShowProgress(/*withPause*/ !m_capture);
    m_host.OnPlayingStarted();
    MoveCamera(path.PoseOf(0), path.First().z);
}

void PathStatus::Rewind() {
    m_time = 0;
    m_frameCount = 0;
    // Without a last clock reading the next Advance counts no elapsed time, so each run starts at
    // 0 however long ago the last frame was.
    m_lastClock.reset();
}

bool PathStatus::HasReachedEnd() const {
    // In real time the last pose is held for a frame.
    constexpr double kHold = 0.04;
    // The comparison is strict, so a fixed rate still shows the frame that falls on the end: 2
    // seconds at 10 frames per second give frames 0 to 20, and only 2.1 is past it.
    return m_time > path.GetDuration() + (options.fixedRate ? 0 : kHold);
}

CameraPose PathStatus::GetCurrentPose() const {
    const double duration = path.GetDuration();
    // A path without duration would divide by zero, so its last pose is taken. During the hold the
    // fraction is above 1, which gives the last pose as well.
    return path.GetPoseAt(duration == 0 ? 1 : m_time / duration);
}

bool PathStatus::PlayStep(double cameraHeight) {
    if (!IsPlayingOrPaused())
        return false;
    if (m_stopWanted || IsEmpty()) {
        StopPlaying();
        return false;
    }
    if (benchmark)
        benchmark->BeforeFrame();

    if (HasReachedEnd()) {
        // The count drops at the end of a pass, so 3 gives three passes, and 1 or less gives one.
        // Looping forever leaves it alone.
        if (!options.loopForever && --options.loopsLeft <= 0) {
            // In real time a frame seldom falls exactly on the end, so the camera is put there
            // before the playback stops.
            MoveCamera(path.GetPoseAt(1), cameraHeight);
            StopPlaying();
            return false;
        }
        Rewind();
    }

    MoveCamera(GetCurrentPose(), cameraHeight);
    if (m_frameCount > 0 && path.GetDuration() > 0) {
        m_progress.SetText(ProgressText());
        m_progress.SetTotalProgress(m_time / path.GetDuration() * 100);
    }
    if (m_state == State::Playing) {
        // On failure CaptureFrame has already stopped the playback, so nothing more may be done in
        // this step.
        if (!CaptureFrame())
            return false;
        Advance();
    }
    if (benchmark)
        benchmark->AfterFrame();
    return true;
}

void PathStatus::Advance() {
    constexpr double kHiccup = 3;

    ++m_frameCount;
    if (options.fixedRate) {
        // Worked out anew from the frame count, so that rounding errors do not add up over a long
        // path.
        m_time = m_frameCount / options.fps;
        return;
    }
    const double now = m_clock.Seconds();
    const double elapsed = now - std::exchange(m_lastClock, now).value_or(now);
    const double usual = m_host.FrameSeconds();
    const bool smoothOver =
        usual > 0 && elapsed > kHiccup * usual && Settings().IsFeatureEnabled("control.use_improved_flyto");
    // With the feature on, a single slow frame does not make the camera jump: where 0.02 seconds
    // are usual, a frame of 0.5 is over the limit of 0.06 and moves the time by 0.02 only.
    m_time += smoothOver ? usual : elapsed;
}

/// Where a relative path has no surface under it, the camera keeps its height.
void PathStatus::MoveCamera(CameraPose pose, double cameraHeight) {
    Point3d& location = pose.location;
    if (path.relative) {
        const std::optional<double> surface = m_host.SurfaceHeight({location.x, location.y, cameraHeight});
        // On a relative path z is a height above the surface: 1.7 over a surface at 12 puts the
        // camera at 13.7.
        location.z = surface ? *surface + location.z : cameraHeight;
    }
    // Blending two directions seldom gives unit length, so the direction is normalised here.
    m_host.SetCamera({location, pose.direction.Normalized()});
}

String PathStatus::ProgressText() const {
    const double duration = path.GetDuration();
    if (m_state == State::Paused)
        return String::Formatted(Tr("Paused: %2.1f/%2.1f sec, %ith frame"), m_time, duration, m_frameCount);
    if (!options.fixedRate)
        return String::Formatted(Tr("Playing movement path: %2.1f/%2.1f sec, %ith frame"), m_time, duration,
                                 m_frameCount);
    // The frame total is capped because converting a double beyond the range of int is undefined.
    return String::Formatted(
        Tr("Playing movement path: %2.1f/%2.1f sec, %ith/%i frame\nElapsed %2.1f, remaining %2.1f"), m_time, duration,
        m_frameCount, static_cast<int>(std::min<double>(duration * options.fps, INT_MAX)), m_time, duration - m_time);
}

/// False when the movie has failed, which stops the playback. A failed image is reported at the end.
bool PathStatus::CaptureFrame() {
    const CaptureSettings& capture = options.capture;
    if (m_capture && capture.saveImages) {
        // The number is the frame count from 0, with at least four digits: frame 7 of "shot" as
        // png is "shot-0007.png".
        const String name =
            String::Formatted("%s-%04i.%s", capture.imageBaseName.CStr(), m_frameCount, capture.imageExtension.CStr());
        if (!m_capture->SaveFrameImage(name) && m_firstUnsavedImage.IsEmpty())
            m_firstUnsavedImage = name;
    }
    if (!m_capture || !capture.saveMovie || m_capture->AddMovieFrame())
        return true;

    // Read at once, since later calls may overwrite errno.
    const int cause = errno;
    String text = String::Formatted(Tr("An error occurred while writing frame %d to %s\n\n"), m_frameCount + 1,
                                    capture.movieFileName.CStr());
    if (cause != 0)
        text.AppendFormat(Tr("Possible cause of error: %s"), GetSystemErrorText(cause).c_str());
    // Stops first, so that the movie is closed and the state idle before the message appears.
    StopPlaying();
    ShowError(Tr("Error"), "%s", text.CStr());
    return false;
}

void PathStatus::ReleaseCapture() {
    m_capture.reset();
    // Taking the name out of the member means that a failure is reported once, although Play and
    // StopPlaying both come here.
    if (const String image = std::exchange(m_firstUnsavedImage, {}); !image.IsEmpty())
        ShowError(Tr("Error"), Tr("Unable to save some of the images, the first being \"%s\"."), image.CStr());
}

void PathStatus::StopPlaying() {
    // Noted before the state changes. A Play that failed its checks also comes here, and the
    // benchmark must not finish a run that it did not start.
    const bool wasPlaying = IsPlayingOrPaused();
    m_state = State::Idle;
    m_progress.Hide();
    ReleaseCapture();
    if (benchmark && wasPlaying)
        benchmark->Finish();

    // The callback may set another.
    if (const Callback finished = std::exchange(m_onPlayingFinished, nullptr))
        finished();
    m_host.OnPlayingStopped();
}

void PathStatus::AddFinishedCallback(Callback callback) {
    if (!m_onPlayingFinished) {
        m_onPlayingFinished = std::move(callback);
        return;
    }
    // Wraps the earlier callback and the new one in a single function, so they run in the order in
    // which they were added.
    m_onPlayingFinished = [first = std::move(m_onPlayingFinished), then = std::move(callback)] {
        first();
        then();
    };
}

void PathStatus::SetPauseCaption(const char* caption) {
    // Changes the caption only where a button is already present, so none appears in a run that
    // was started without one.
    if (!m_progress.State().extraCaption.empty())
        m_progress.SetExtraButton(caption, [this] { OnPauseButton(); });
}

void PathStatus::Pause() {
    if (m_state != State::Playing)
        return;
    m_state = State::Paused;
    SetPauseCaption(Tr("Continue"));
    m_progress.SetText(Tr("Paused..."));
}

void PathStatus::Continue() {
    if (m_state != State::Paused)
        return;
    m_state = State::Playing;
    SetPauseCaption(Tr("Pause"));
    // Forgets the clock reading from before the pause, or the whole pause would count as played
    // time and the camera would leap ahead.
    m_lastClock.reset();
}

// When idle this ends in Continue, which then does nothing.
void PathStatus::OnPauseButton() {
    if (m_state == State::Playing)
        Pause();
    else
        Continue();
}

} // namespace ZanLib
