/*
 * Records the camera into the player's one path, saves and loads that path through file dialogs,
 * and words the status line. Record opens a recording, RecordPoint adds to it frame by frame, and
 * StopRecording or TakeRecording closes it. The state, the path, the progress window and the
 * finish callbacks are shared with playback, so Reset has to run before a new recording or file
 * takes them over. Callbacks are moved out of their member before they run, which lets a callback
 * install its successor.
 */
#include "Sc/Paths/PathStatus.h"

#include "General/Files/PathText.h"
#include "General/InputBox.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/RunMode.h"
#include "General/Translator.h"

namespace ZanLib {
namespace {

/// Asks for a path file until `use` succeeds with one.
bool AskForPathFile(FileQuestion question, const char* complaint, const std::function<bool(const std::string&)>& use) {
    question.filter = Tr("Scapelor movement paths (*.pth)|*.pth|All Files (*.*)|*.*||");
    // An empty answer means the user cancelled. The chosen path stays in the question, so a retry
    // after a failure passes that name on again.
    while (!(question.path = AskForFile(question)).empty()) {
        if (use(question.path))
            return true;
        TitledMessageBox(complaint, Tr("Kestrubal Scapelor"), BoxStyle::IconError);
    }
    return false;
}

} // namespace

void PathStatus::Reset() {
    m_state = State::Idle;
    ReleaseCapture();
    m_progress.Hide();
    Rewind();
    path.Clear();
    // The image extension outlives the reset; the other options return to their defaults.
    options = {.capture = {.imageExtension = options.capture.imageExtension}};
    m_onRecordingFinished = m_onPlayingFinished = nullptr;
}

String PathStatus::GetStatusText() const {
    const double duration = path.GetDuration();
    switch (m_state) {
    case State::Recording: return String::Formatted(Tr(" (RECORDING %3.1f sec (press esc to stop)"), duration);
    case State::Paused:
        return String::Formatted(Tr(" PAUSED %3.1f/%3.1f sec (press space to continue)"), m_time, duration);
    case State::Playing:
        return String::Formatted(Tr(" PLAYING %3.1f/%3.1f sec (press space to pause or esc to stop)"), m_time,
                                 duration);
    case State::Idle: break;
    }
    return {};
}

void PathStatus::ShowProgress(bool withPause) {
    m_progress.Show();
    const auto stop = [this] {
        OnProgressClosed();
        return false;
    };
    m_progress.EnableCancel(stop, /*shown*/ true, Tr("Stop"));
    if (withPause)
        m_progress.SetExtraButton(Tr("Pause"), [this] { OnPauseButton(); });
}

// A recording ends right here, question and callback included. For a playback the wish is just
// noted in m_stopWanted, to be acted on at the next step.
void PathStatus::OnProgressClosed() {
    if (m_state == State::Recording)
        StopRecording();
    else
        m_stopWanted = true;
}

// Reset also drops the callbacks, so a finish callback for a cleared recording must be set after
// this call, not before.
void PathStatus::Record(bool clear) {
    if (clear) {
        Reset();
        path.relative = false;
    }
    ShowProgress(/*withPause*/ false);
    m_progress.SetText(Tr("Recording..."));
    m_state = State::Recording;
}

void PathStatus::RecordPoint(const CameraPose& pose, double time) {
    if (m_state != State::Recording)
        return;
    // Times are clamped to the last point's: after a point at 5.0 s, one given as 4.8 s is stored
    // at 5.0 s. The empty check keeps Amount() - 1 from being used without a point.
    if (time < 0)
        time = m_clock.Seconds();

    // A file whose times go back cannot be read again.
    path.AddPoint(pose.location, pose.direction, IsEmpty() ? time : std::max(time, path.TimeOf(path.Amount() - 1)));
}

std::optional<PathStatus::Recording> PathStatus::TakeRecording() {
    if (m_state != State::Recording)
        return std::nullopt;
    m_state = State::Idle;
    m_progress.Hide();
    // The path is copied, but the callback is moved out, so that a later stop of the player cannot
    // run it as well.
    return Recording{path, std::exchange(m_onRecordingFinished, nullptr)};
}

// Reset comes first because it would wipe the restored path and callback. Record must not clear,
// for the same reason.
void PathStatus::ResumeRecording(Recording recording) {
    Reset();
    path = std::move(recording.path);
    Record(/*clear*/ false);
    m_onRecordingFinished = std::move(recording.onFinished);
}

void PathStatus::StopRecording() {
    // The state turns idle before the question appears, so frames drawn while the box is open add
    // no points. Without a recording the question is skipped, yet the callback and the host are
    // still told.
    const bool wasRecording = m_state == State::Recording;
    m_state = State::Idle;
    m_progress.Hide();
    if (wasRecording && TitledMessageBox(Tr("Make path closed (a loop)?"), {},
                                         BoxStyle::YesNo | BoxStyle::IconQuestion) == BoxResult::Yes)
        CloseLoop();

    // The callback may set another.
    if (const Callback finished = std::exchange(m_onRecordingFinished, nullptr))
        finished();
    m_host.OnRecordingStopped();
}

/// The way back to the start is taken at the path's mean speed.
void PathStatus::CloseLoop() {
    const double length = path.Length3D();
    // A path without length has no mean speed, and the division below would be by zero.
    if (length == 0)
        return;
    const auto [location, direction] = path.PoseOf(0);
    // With a length of 20, a duration of 10 s and a gap of 4 to the start, the closing point comes
    // 10 * 4 / 20 = 2 s after the last.
    path.AddPoint(location, direction,
                  path.TimeOf(path.Amount() - 1) + path.GetDuration() * Distance(path.Last(), location) / length);
}

bool PathStatus::SavePathDialog(const Point3d& modelOrigin) {
    const String offered = JoinPath(GetModelFolder(), GetFileTitle(RunMode::Current().modelPath) + ".pth");
    return AskForPathFile({FileQuestion::Purpose::Save, Tr("Save Movement Path File"), offered.CStr()},
                          Tr("Unable to save the movement path file."), [&](const std::string& file) {
                              // The extension is added just where none was typed: "tour" becomes
                              // "tour.pth", while "tour.txt" stays.
                              return path.Write(GetFileExtension(file).IsEmpty() ? file + ".pth" : file, modelOrigin);
                          });
}

bool PathStatus::OpenPathDialog(const Point3d& modelOrigin) {
    return AskForPathFile(
        {FileQuestion::Purpose::Open, Tr("Open Movement Path File"), JoinPath(GetModelFolder(), "*.pth").CStr()},
        Tr("Unable to load the movement path file."), [&](const std::string& file) {
            // This runs once a file is chosen, so cancelling at the first question leaves the
            // player as it was, whereas a failed load has already cost it the old path and
            // callbacks.
            Reset();
            return LoadPath(file, modelOrigin);
        });
}

} // namespace ZanLib
