/*
 * Feeds a played path's frames to image files, a movie or both through one `Printing`, which is
 * prepared once and kept for the whole playback. `OpenFrameCapture` must succeed before a frame is
 * asked for; each request then draws the view anew at the size fixed at the start.
 */
#include "ZanSC/Output/PathCapture.h"

#include "ZanSC/Output/AVIGenerator.h"
#include "ZanSC/Output/Printing.h"

namespace ZanLib {
namespace {

class PrintedFrames final : public FrameCapture {
public:
    PrintedFrames(View& view, const CaptureSettings& settings) : m_printing(view), m_settings(settings) {}

    bool Open(double fps) {
        if (m_settings.saveMovie) {
            // Rounded before the buffer is made, since `RenderFrame` draws only at the prepared
            // size: 1923 becomes 480 × 4 = 1920.
            m_settings.width = m_settings.width / 4 * 4;
            m_settings.height = m_settings.height / 4 * 4;
        }
        if (!m_printing.InitializePrint(m_settings.width, m_settings.height, m_settings.softwareRendering,
                                        /*tryFramebuffer*/ true, /*adjustWindows*/ true, /*askForSoftware*/ true,
                                        /*preciseOption*/ true))
            return false;
        if (!m_settings.saveMovie)
            return true;
        m_movie = std::make_unique<CAVIGenerator>();
        m_movie->SetBitmapHeader(m_settings.width, m_settings.height);
        m_movie->fileName = m_settings.movieFileName;
        m_movie->SetFileExtension();
        // The fraction is dropped, so 29.97 becomes 29.
        m_movie->rate = static_cast<std::uint32_t>(fps);
        // A null codec makes the movie ask the user.
        return m_movie->InitEngine(m_settings.codec.IsEmpty() ? nullptr : m_settings.codec.CStr(),
                                   m_settings.codecQuality, m_settings.codecDataRate);
    }

    bool SaveFrameImage(const String& path) override {
        return m_printing.SaveFrameImage(path, m_settings.width, m_settings.height, m_settings.imageQuality);
    }

    bool AddMovieFrame() override {
        return m_movie && m_printing.AddMovieFrame(*m_movie, m_settings.width, m_settings.height);
    }

private:
    Printing m_printing;
    CaptureSettings m_settings;
    std::unique_ptr<CAVIGenerator> m_movie; ///< Closed before the view is given back.
};

} // namespace

std::unique_ptr<FrameCapture> OpenFrameCapture(View& view, const CaptureSettings& settings, double fps) {
    auto frames = std::make_unique<PrintedFrames>(view, settings);
    // On failure `frames` is destroyed here, and the destructor of its `Printing` puts the view
    // back.
    if (!frames->Open(fps))
        return nullptr;
    return frames;
}

} // namespace ZanLib
