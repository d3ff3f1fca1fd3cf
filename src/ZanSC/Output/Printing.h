#pragma once

#include "DataStruct/StringBase.h"
#include "General/Progress.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ZanLib {

class CAVIGenerator;
class OffscreenBuffer;
class View;

/// A picture of the view: 32-bit pixels, blue first, bottom row first, rows of `width` × 4 bytes.
struct BitmapRecord {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t widthBytes = 0;
    std::uint16_t planes = 1;
    std::uint16_t bitsPixel = 32;
    std::vector<std::uint8_t> bits;
};

/// The progress window for one output, with `text` and the bar full, until the end of the scope.
class OutputProgress {
public:
    explicit OutputProgress(std::string_view text);

private:
    ProgressScope m_scope;
};

/// Draws the view at any size into memory, for image files, prints, the clipboard and the frames of a played path.
///
/// Every way draws into a framebuffer in the view's context, since the pixels of a covered window are undefined.
/// "Software" rendering keeps the effects that it has on the picture: no vertex buffers and no sorting thread.
/// An object serves one operation or one playback: `InitializePrint`, `RenderFrame` as often as needed, `Finish`.
/// One exists at a time. Main thread only; the view must have a window and outlive the object.
class Printing {
public:
    explicit Printing(View& view);
    ~Printing();
    Printing(const Printing&) = delete;
    Printing& operator=(const Printing&) = delete;

    /// Prepares frames of `width` × `height`. On failure it has said why and finished. The sizes stay as given.
    /// Every way draws into a framebuffer, so no window is moved, resized or hidden and the screen's size sets no
    /// limit: `tryFramebuffer` only has the missing extension logged, and `askForSoftware` has nothing to ask, as
    /// software rendering would not draw any larger. With `adjustWindows` the view shows the wait cursor and takes
    /// no clicks until `Finish`; keys still pause and stop a played path.
    bool InitializePrint(int& width, int& height, bool software, bool tryFramebuffer, bool adjustWindows,
                         bool askForSoftware, bool preciseOption);
    /// Draws one frame into `Pixels`. With `showOnScreen` the window shows it too.
    void RenderFrame(int width, int height, bool showOnScreen);
    /// Puts the view back as it was. It runs once; the destructor calls it.
    void Finish();

    /// Of the last frame.
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return m_pixels; }
    [[nodiscard]] int FrameWidth() const { return m_width; }
    [[nodiscard]] int FrameHeight() const { return m_height; }

    // The outputs. Each prepares, draws one frame and finishes, and gives false, having said why, when it fails.
    // A null file name asks the user for one.

    /// The library picks the format by the extension: BMP, JPG, PCX, RGB, TGA, TIF or PNG.
    bool SaveImage(const char* fileName, int width, int height, int quality, bool runLengthEncoding, bool software,
                   bool tryFramebuffer);
    bool SaveBitmap(const char* fileName, int width, int height, bool software);
    /// One picture stretched over its own size.
    bool SaveMetafile(const char* fileName, int width, int height, bool software);
    bool RenderToBuffer(BitmapRecord& out, int width, int height, bool software);

    // The frames of a playback, on an object that the player has prepared.

    /// Says nothing of a failure; the player reports it once.
    bool SaveFrameImage(const String& fileName, int width, int height, int quality);
    bool AddMovieFrame(CAVIGenerator& movie, int width, int height);

private:
    class FrameActivity;
    struct SavedView;

    void ReadPixels();

    View& m_view;
    std::unique_ptr<OffscreenBuffer> m_buffer;
    std::unique_ptr<FrameActivity> m_activity;
    std::unique_ptr<SavedView> m_saved;
    std::vector<std::uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
    bool m_software = false;
    bool m_preciseFrames = true;
    bool m_firstFrameDone = false;
};

/// The image formats that `SaveImage` writes, by extension in any letter case. False for any other.
[[nodiscard]] bool IsSavedImageExtension(std::string_view extension);

} // namespace ZanLib
