#include "ZanSC/Output/Printing.h"

#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Zan/CaseFolding.h"
#include "ZanSC/Output/AVIGenerator.h"
#include "ZanSC/Output/OffscreenBuffer.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewFeature.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/GLExtensions.h"
#include "ZanSC/View/Window/RenderWindow.h"

#include <chrono>

namespace ZanLib {

/// Tells the view, while a frame is drawn for us, that the frame is not to be swapped to the window, and keeps the
/// user's clicks from the view while the windows are held.
class Printing::FrameActivity : public ViewFeature {
public:
    using ViewFeature::ViewFeature;
    [[nodiscard]] std::uint32_t Activities() const override {
        return drawing ? std::uint32_t{Activity::CapturingOffscreen} : 0;
    }
    bool OnMouseButton(int /*button*/, bool /*pressed*/, int /*x*/, int /*y*/) override { return holdsWindows; }

    bool drawing = false;
    bool holdsWindows = false;
};

/// What a frame of ours changes in the view, to be put back.
struct Printing::SavedView {
    int width = 0;
    int height = 0;
    bool offscreenRendering = false;
};

Printing::Printing(View& view) : m_view(view) {}

Printing::~Printing() {
    Finish();
}

bool Printing::InitializePrint(int& width, int& height, bool software, bool tryFramebuffer, bool adjustWindows,
                               bool /*askForSoftware*/, bool preciseOption) {
    Finish();
    if (!m_view.windowCreated || !m_view.window) {
        ShowError(Tr("Error"), "%s", Tr("Unable to initialize GL Framebuffer Object."));
        return false;
    }
    if (tryFramebuffer && !OffscreenBuffer::IsSupported())
        DebugPrint("Warning: FBO is not supporting. Reverting to screen printing.\n");

    m_view.window->MakeCurrent();
    m_buffer = std::make_unique<OffscreenBuffer>();
    if (!m_buffer->Create(width, height)) {
        Finish();
        return false;
    }
    m_buffer->Unbind();
    m_saved = std::make_unique<SavedView>(SavedView{m_view.width, m_view.height, m_view.offscreenRendering});
    m_software = software;
    m_firstFrameDone = false;
    m_width = width;
    m_height = height;
    m_pixels.assign(static_cast<size_t>(std::int64_t{width} * height * 4), 0);
    m_preciseFrames =
        !preciseOption || EqualsAsciiNoCase(Settings().GetText("optimization.export_video_precise"), "yes");
    m_activity = std::make_unique<FrameActivity>(m_view);
    if (adjustWindows) {
        // The frames go into the framebuffer, so the windows stay where they are; the view only waits.
        m_activity->holdsWindows = true;
        m_view.SetCursor(CursorShape::Wait);
    }
    return true;
}

void Printing::RenderFrame(int width, int height, bool showOnScreen) {
    if (!m_buffer || !m_saved || width != m_width || height != m_height)
        return;
    const auto started = std::chrono::steady_clock::now();
    m_view.window->MakeCurrent();

    m_activity->drawing = true;
    const bool statusText = std::exchange(m_view.showStatusText, false);
    const bool stereo = std::exchange(m_view.stereoState.stereo, false);
    m_view.width = width;
    m_view.height = height;
    m_view.offscreenRendering = m_software;

    m_buffer->Bind();
    m_view.Redraw(/*force*/ !m_firstFrameDone || m_preciseFrames);
    m_firstFrameDone = true;
    DebugPrint(
        "Printed frame in %d\n",
        static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count()));
    glFinish();
    ReadPixels();

    if (showOnScreen && OffscreenBuffer::CanBlit()) {
        // Shown as far as it fits, so that the user sees the capture go on.
        m_buffer->CopyToWindow(width, height, std::min(width, m_saved->width), std::min(height, m_saved->height));
        m_view.window->SwapBuffers();
    }
    m_buffer->Unbind();

    m_view.width = m_saved->width;
    m_view.height = m_saved->height;
    m_view.offscreenRendering = m_saved->offscreenRendering;
    m_view.stereoState.stereo = stereo;
    m_view.showStatusText = statusText;
    m_activity->drawing = false;
}

void Printing::ReadPixels() {
    m_buffer->BindForReading(m_width, m_height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, m_width, m_height, GL_BGRA, GL_UNSIGNED_BYTE, m_pixels.data());
    m_buffer->Bind();
}

void Printing::Finish() {
    if (m_buffer) {
        m_view.window->MakeCurrent();
        m_buffer->Unbind();
        m_buffer.reset();
    }
    if (m_activity && m_activity->holdsWindows)
        m_view.SetCursor(CursorShape::ForMode);
    m_activity.reset();
    if (m_saved) {
        m_view.width = m_saved->width;
        m_view.height = m_saved->height;
        m_view.offscreenRendering = m_saved->offscreenRendering;
        m_saved.reset();
        // The lists that gather the ground and the objects were recorded for our frame's size and are gathered again
        // for the window's, else the window shows parts of the wrong frame until the camera moves.
        m_view.groundChanged = m_view.texBoardsChanged = true;
        m_view.PostRedisplay();
    }
}

bool Printing::RenderToBuffer(BitmapRecord& out, int width, int height, bool software) {
    if (!InitializePrint(width, height, software, true, true, false, false))
        return false;
    RenderFrame(width, height, false);
    out = {width, height, width * 4, 1, 32, m_pixels};
    Finish();
    return true;
}

bool Printing::AddMovieFrame(CAVIGenerator& movie, int width, int height) {
    RenderFrame(width, height, /*showOnScreen*/ true);
    return m_width == width && m_height == height && movie.Width() <= width && movie.Height() <= height &&
           movie.AddFrame(m_pixels.data(), std::ptrdiff_t{width} * 4);
}

} // namespace ZanLib
