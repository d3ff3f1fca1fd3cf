#pragma once

#include "General/Progress.h"
#include "Sc/Paths/PlayerHost.h"

#include <functional>
#include <optional>

namespace ZanLib {

/// Records the camera into a path and plays a path back, on screen or into images and a movie.
///
/// The view drives it: `RecordPoint` for each frame while it records, `PlayStep` for each tick while it plays.
/// Main thread only.
class PathStatus {
public:
    enum class State { Idle, Playing, Recording, Paused };
    using Callback = std::function<void()>;

    /// `host` and `clock` must outlive the player.
    explicit PathStatus(PlayerHost& host, const Clock& clock = SystemClock())
        : m_host(host), m_clock(clock), m_progress(clock) {}

    /// Ends all activity without telling anyone, and forgets the points, the options and the callbacks.
    void Reset();

    [[nodiscard]] State GetState() const { return m_state; }
    [[nodiscard]] bool IsPlayingOrPaused() const { return m_state == State::Playing || m_state == State::Paused; }
    [[nodiscard]] bool IsCapturing() const { return m_state == State::Playing && m_capture; }
    [[nodiscard]] bool IsEmpty() const { return path.IsEmpty(); }
    [[nodiscard]] bool IsSinglePoint() const { return path.Amount() == 1; }
    /// For the status line; empty while idle.
    [[nodiscard]] String GetStatusText() const;

    /// The player's own progress window, with Stop and Pause. It must not be modal, since frames and input go on.
    [[nodiscard]] Progress& GetProgress() { return m_progress; }

    // Recording.

    /// Starts a new absolute path, or goes on with the present one.
    void Record(bool clear);
    /// A negative time stands for now.
    void RecordPoint(const CameraPose& pose, double time = -1);
    /// Asks whether to close the path into a loop.
    void StopRecording();
    void SetRecordingFinishedCallback(Callback callback) { m_onRecordingFinished = std::move(callback); }

    /// A recording that other work interrupts, to go on with afterwards.
    struct Recording {
        Path path;
        Callback onFinished;
    };
    /// Ends a recording without asking or telling anyone and hands it over; nothing unless the player records.
    [[nodiscard]] std::optional<Recording> TakeRecording();
    /// Goes on with a recording, the present path and options being lost.
    void ResumeRecording(Recording recording);

    // Playing.

    /// Plays `path` with the options below; quietly means without the progress window.
    void Play(bool quiet);
    /// Moves the camera, which stands at `cameraHeight`, to the next pose. False once the playback has stopped.
    bool PlayStep(double cameraHeight);
    void StopPlaying();
    void Pause();
    void Continue();
    /// Pauses or continues a playback.
    void OnPauseButton();
    /// Stops a recording now, and a playback at its next step.
    void OnProgressClosed();
    /// The path must have a point.
    [[nodiscard]] CameraPose GetCurrentPose() const;
    /// Seconds of the path played so far, from its first point.
    [[nodiscard]] double PlayTime() const { return m_time; }
    /// Each callback runs once, when the playback or recording next ends.
    void SetFinishedCallback(Callback callback) { m_onPlayingFinished = std::move(callback); }
    /// Runs `callback` after the one that is set already.
    void AddFinishedCallback(Callback callback);

    // Files.

    bool LoadPath(std::string_view file, std::optional<Point3d> modelOrigin) { return path.Load(file, modelOrigin); }
    bool ReadPath(std::istream& in, std::optional<Point3d> modelOrigin) { return path.Read(in, modelOrigin); }
    /// Both ask for a file beside the open model until one works. False if the user cancels.
    bool SavePathDialog(const Point3d& modelOrigin);
    bool OpenPathDialog(const Point3d& modelOrigin);

    struct Options {
        bool fixedRate = false; ///< Each step takes 1 / `fps` seconds of the path, however long it really takes.
        double fps = 0;
        bool loopForever = false;
        int loopsLeft = 1;
        double pathSpeed = 0; ///< The view's own; the player does not read it.
        CaptureSettings capture;
    };

    Path path;
    Options options;

    // Installed by the application, and kept by `Reset`.

    /// Prepares for capturing at the given frames per second. It says why when it fails, and gives null.
    std::function<std::unique_ptr<FrameCapture>(const CaptureSettings&, double fps)> openCapture;
    PlaybackBenchmark* benchmark = nullptr;

private:
    void ShowProgress(bool withPause);
    void SetPauseCaption(const char* caption);
    void CloseLoop();
    [[nodiscard]] bool CheckOptions() const;
    [[nodiscard]] bool HasReachedEnd() const;
    void Rewind();
    void Advance();
    void MoveCamera(CameraPose pose, double cameraHeight);
    [[nodiscard]] String ProgressText() const;
    bool CaptureFrame();
    void ReleaseCapture();

    PlayerHost& m_host;
    const Clock& m_clock;
    Progress m_progress;
    State m_state = State::Idle;
    bool m_stopWanted = false;
    double m_time = 0; ///< Seconds since the path's first point.
    std::optional<double> m_lastClock;
    int m_frameCount = 0;
    std::unique_ptr<FrameCapture> m_capture;
    String m_firstUnsavedImage;
    Callback m_onRecordingFinished;
    Callback m_onPlayingFinished;
};

} // namespace ZanLib
