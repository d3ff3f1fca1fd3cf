#pragma once

#include "DataStruct/StringBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace ZanLib {

/// Writes frames of one size, compressed, as an AVI movie. Main thread only; it compresses on a thread of its own.
///
/// Frames are 32-bit rows, blue first, bottom row first, as the off-screen renderer reads them. The frame size is
/// rounded down to a multiple of 4, so the caller captures at `Width()` × `Height()`.
class CAVIGenerator {
public:
    /// How to compress. A quality of 0 to 10000 (best); a data rate in bytes a second, 0 for no limit.
    struct Compression {
        String codec; ///< A four-character code, such as "MJPG".
        int quality = 7500;
        int dataRate = 0;
    };
    /// Asks the user how to compress, offering `offered`; nothing when the user cancels. Installed by the user
    /// interface.
    using CompressionChooser = std::function<std::optional<Compression>(const Compression& offered)>;
    static void SetCompressionChooser(CompressionChooser chooser);

    CAVIGenerator();
    ~CAVIGenerator();
    CAVIGenerator(const CAVIGenerator&) = delete;
    CAVIGenerator& operator=(const CAVIGenerator&) = delete;

    void SetBitmapHeader(int width, int height);
    /// Appends ".avi" unless the name holds "avi" anywhere.
    void SetFileExtension();

    /// Opens the movie and its encoder. Without a codec, or with a quality or data rate of -1, the user is asked; a
    /// cancelled question fails without a message. Any other failure is shown.
    bool InitEngine(const char* codec, int quality, int dataRate);
    /// `rowBytes` is the distance between rows, at least 4 × `Width()`. The frame counts even when it fails. The frame
    /// is compressed while the caller goes on, so a failure to write it shows at a later call or at `ReleaseEngine`.
    bool AddFrame(const std::uint8_t* pixels, std::ptrdiff_t rowBytes);
    /// Writes what the encoder still holds and closes the file. True also when nothing was open.
    bool ReleaseEngine();

    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    /// In bytes, of one uncompressed frame.
    [[nodiscard]] std::int64_t ImageSize() const { return std::int64_t{m_width} * m_height * 4; }

    String fileName = "Untitled.avi";
    std::uint32_t rate = 30; ///< Frames a second.

private:
    struct Engine;

    bool OpenFile();
    bool OpenEncoder(const Compression& compression);

    int m_width = 0;
    int m_height = 0;
    int m_frameNumber = 0;
    std::unique_ptr<Engine> m_engine;
};

} // namespace ZanLib
