#pragma once

#include <cstdint>
#include <string>

namespace ZanLib {

class View;

/// The places in a frame at which features draw, in their order.
enum class FrameSlot {
    FrameStart, ///< Before anything else, to choose the framebuffer.
    Background, ///< Over the cleared window, for `currentEye`.

    // For each viewport and eye.
    ViewportBackground, ///< Over the cleared viewport, before its camera is set.
    HeadMountedCamera,  ///< In place of the usual matrices, from `currentCamera`.
    ClipPlanes,
    Sky,

    // Within the model pass, which the shadow map runs too.
    ModelPassStart,
    Shaders,
    Lights, ///< Only for a viewport with `extraLights`.
    PointCloud,
    Clashes,
    Annotations,
    ModelPassEnd,

    // For each viewport and eye, after the model.
    Animations,
    Vehicles,
    Selection,
    PivotMarker,
    CollisionProbes,
    ToolOverlay,
    Markers,
    Precipitation, ///< Only for a viewport with `showWeatherEffects`.
    ClipPlaneHandles,
    MarkerLabels,
    Clouds,
    Dashboard, ///< Only for a viewport with `showDashboard`.
    Compass,   ///< Only for a viewport with `showCompass`.

    // After the buffers were swapped.
    Swapped,      ///< To arm timers. Still within the frame.
    ShadowMap,    ///< Outside the frame, before it is counted.
    Present,      ///< After it is counted.
    AfterDisplay, ///< Only for a frame that the window asked for.
};

/// What features are busy with, as bits. The frame and the timer go by them.
namespace Activity {
enum : std::uint32_t {
    Joystick = 1 << 0,
    PathPlaying = 1 << 1,
    PathPaused = 1 << 2,
    PathRecording = 1 << 3,
    Capturing = 1 << 4,          ///< The frames of a path go into a movie, so there is no status line.
    CapturingOffscreen = 1 << 5, ///< They are not swapped to the window either.
    AnimationLoaded = 1 << 6,
    AnimationPlaying = 1 << 7,
    Driving = 1 << 8,
    Traffic = 1 << 9,
    Precipitation = 1 << 10,
    HeadMounted = 1 << 11,
};
}

/// The texts to which features contribute.
enum class StatusText {
    Player,     ///< Within the status line.
    Caption,    ///< Under the status line, also while that is hidden.
    Statistics, ///< Lines for the control window.
};

/// Something that takes part in the view's life: the sky, the weather, an overlay, the vehicles. It overrides the
/// calls that concern it and gets them from its construction to its destruction, after the features made before it.
/// It must not outlive the view. Main thread only.
///
/// The constructor runs before there is a window, and batch runs never have one: outside `OnGLReady` and `Draw`, ask
/// `windowCreated` before calling OpenGL. If it is set, the context is current, in the destructor too.
class ViewFeature {
public:
    explicit ViewFeature(View& view);
    ViewFeature(const ViewFeature&) = delete;
    ViewFeature& operator=(const ViewFeature&) = delete;
    virtual ~ViewFeature();

    /// The context exists and has its initial state. The model's textures are loaded next.
    virtual void OnGLReady() {}
    /// The view has been built and is about to show: time to load what the settings name.
    virtual void OnStarted() {}

    /// The view's own data, viewports and camera have just been taken from the settings.
    virtual void ApplySettings() {}
    /// Writes what the user can change in the view back into the settings.
    virtual void StoreSettings() {}

    /// The model is about to be deleted: drop all that points into it or was compiled from it.
    virtual void OnModelClosing() {}
    /// The model is new or has changed as a whole.
    virtual void OnModelChanged() {}
    /// `UpdateFlag::Textures` has loaded the model's textures.
    virtual void OnTexturesUpdated() {}

    virtual void OnCameraChanged() {}
    virtual void OnWindowResized() {}
    /// The view timer, before it moves the camera.
    virtual void OnTick() {}
    /// The camera has come `metres` since the last frame.
    virtual void OnTravelled(double /*metres*/) {}

    /// A button went down or up at the window pixel (`x`, `y`), from the top left. True when the feature took it, so
    /// that neither later features nor the navigation see it.
    virtual bool OnMouseButton(int /*button*/, bool /*pressed*/, int /*x*/, int /*y*/) { return false; }
    /// The pointer moved with no button held.
    virtual void OnPointerMoved(int /*x*/, int /*y*/) {}

    /// Called for every slot. Leave the OpenGL state as it was, unless setting it is the slot's purpose.
    virtual void Draw(FrameSlot /*slot*/) {}

    /// `Activity` bits.
    [[nodiscard]] virtual std::uint32_t Activities() const { return 0; }
    virtual void AppendText(StatusText /*kind*/, std::string& /*text*/) const {}

protected:
    View& m_view;
};

} // namespace ZanLib
