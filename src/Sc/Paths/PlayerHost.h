#pragma once

#include "Sc/Paths/Path.h"

#include <memory>
#include <string_view>
#include <utility>

namespace ZanLib {

class SCFile;

/// What to make of the frames of a playback.
struct CaptureSettings {
    static constexpr int kAskTheUser = -1;

    bool saveImages = false;
    bool saveMovie = false;
    int width = 0;
    int height = 0;
    bool softwareRendering = false;

    String imageBaseName;  ///< A path without extension; the frame's number is appended.
    String imageExtension; ///< Without the dot.
    int imageQuality = 0;  ///< 0 to 100, for JPEG.

    String movieFileName;
    String codec; ///< Four characters, or empty to ask the user.
    int codecQuality = kAskTheUser;
    int codecDataRate = kAskTheUser;

    [[nodiscard]] bool IsWanted() const { return saveImages || saveMovie; }
};

/// Draws frames off screen for one playback. Destroying it closes the movie and gives the view back.
class FrameCapture {
public:
    virtual ~FrameCapture() = default;

    /// Both draw the view from the camera as it now stands. On failure `errno` tells why, or is 0.
    virtual bool SaveFrameImage(const String& path) = 0;
    virtual bool AddMovieFrame() = 0;
};

/// Times a playback.
class PlaybackBenchmark {
public:
    virtual ~PlaybackBenchmark() = default;

    /// Gives how often the path is to be played.
    virtual int Start() = 0;
    virtual void BeforeFrame() = 0;
    virtual void AfterFrame() = 0;
    virtual void Finish() = 0;
};

/// What the player needs of the view. This class is also the default: there is no view.
class PlayerHost {
public:
    virtual ~PlayerHost() = default;

    virtual void SetCamera(const CameraPose& /*pose*/) {}
    /// The height of the surface under or over `point` that lies nearest to it.
    [[nodiscard]] virtual std::optional<double> SurfaceHeight(const Point3d& /*point*/) { return std::nullopt; }
    /// How long a frame usually takes; 0 while that is unknown.
    [[nodiscard]] virtual double FrameSeconds() const { return 0; }

    virtual void OnPlayingStarted() {}
    /// The camera stays where the path left it. Called after the player's own callback.
    virtual void OnPlayingStopped() {}
    virtual void OnRecordingStopped() {}

    // What the viewpoints need of the view besides.

    [[nodiscard]] virtual bool HasView() const { return false; }
    /// In model coordinates.
    [[nodiscard]] virtual CameraPose GetCamera() const { return {{}, {1, 0, 0}}; }
    /// Pixels of the view's window.
    [[nodiscard]] virtual std::pair<int, int> WindowSize() const { return {0, 0}; }
    /// The model whose groups a viewpoint shows and hides; null without one.
    [[nodiscard]] virtual SCFile* Model() { return nullptr; }
    /// The groups' visibility or highlight changed.
    virtual void OnGroupStatesChanged() {}
    /// The text form of the user's clip planes; the empty text for none.
    [[nodiscard]] virtual String GetClipPlanes() const { return {}; }
    virtual void SetClipPlanes(std::string_view /*text*/) {}
    virtual void PushViewpointHistory() {}
    virtual void FlyTo(const CameraPose& /*target*/, double /*seconds*/) {}
    /// Draws a frame soon.
    virtual void Redraw() {}
    /// Starts the timer that steps a playback.
    virtual void StartMovementTimer() {}
};

} // namespace ZanLib
