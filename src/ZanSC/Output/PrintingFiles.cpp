/*
 * Turns rendered frames into files: the image library encodes the common formats, while bitmaps
 * and metafiles are put together here byte by byte. A single output settles the file name first,
 * then prepares the view, draws one frame into `m_pixels`, writes it and calls `Finish` before any
 * message about the writing. `SaveFrameImage` instead works on an object already prepared for a
 * playback, leaves it open and reports failure only by its result. File contents pass through a
 * `SafeFileWriter` and count as saved only after its `Commit`.
 */
#include "ZanSC/Output/Printing.h"

#include "General/DebugLog.h"
#include "General/Files/PathText.h"
#include "General/InputBox.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/RunMode.h"
#include "General/Translator.h"
#include "Platform/Folders.h"
#include "Platform/SafeFileWriter.h"
#include "Platform/SystemInfo.h"
#include "Sc/Model/File/ImageLibrary.h"
#include "Zan/CaseFolding.h"
#include "ZanSC/View/View.h"

#include <IL/il.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <optional>

namespace ZanLib {
namespace {

struct ImageFormat {
    std::string_view extension;
    ILenum type;
};

// Extensions stand without the dot and in lower case; two spellings may share a type, as "jpg" and
// "jpeg" do.
constexpr std::array kImageFormats = {
    ImageFormat{"bmp", IL_BMP},  ImageFormat{"jpg", IL_JPG}, ImageFormat{"jpeg", IL_JPG}, ImageFormat{"pcx", IL_PCX},
    ImageFormat{"rgb", IL_SGI},  ImageFormat{"sgi", IL_SGI}, ImageFormat{"tga", IL_TGA},  ImageFormat{"tif", IL_TIF},
    ImageFormat{"tiff", IL_TIF}, ImageFormat{"png", IL_PNG},
};

std::optional<ILenum> ImageTypeOf(std::string_view path) {
    const String extension = GetFileExtension(path);
    for (const ImageFormat& format : kImageFormats)
        if (EqualsAsciiNoCase(extension.View(), format.extension))
            return format.type;
    return std::nullopt;
}

/// The image library's picture of one frame, gone with the object.
class LibraryImage {
public:
    LibraryImage(const std::vector<std::uint8_t>& pixels, int width, int height) {
        // Opaque whatever the framebuffer's alpha, and with the bottom row first as it was read.
        ilTexImage(width, height, 1, 4, IL_BGRA, IL_UNSIGNED_BYTE, const_cast<std::uint8_t*>(pixels.data()));
        ilRegisterOrigin(IL_ORIGIN_LOWER_LEFT);
        ilConvertImage(IL_RGB, IL_UNSIGNED_BYTE);
    }

private:
    // A member, so it exists before the constructor's body runs, whose library calls act on the
    // bound image.
    BoundImage m_image;
};

/// Writes the bound image beside the file and then puts it in the file's place. The library's error, or errno.
struct SaveResult {
    bool saved = false;
    // Shown only when `systemError` is 0.
    ILenum libraryError = IL_NO_ERROR;
    int systemError = 0;
};

SaveResult SaveBoundImage(std::string_view path, ILenum type, int quality, bool runLengthEncoding) {
    ilEnable(IL_FILE_OVERWRITE);
    // Quality is held within 1 to 99: 0 is saved as 1 and 100 as 99.
    ilSetInteger(IL_JPG_QUALITY, std::clamp(quality, 1, 99));
    // These switches are the library's global state, so each is set either way; otherwise a choice
    // would carry over into the next save.
    for (const ILenum option : {IL_TGA_RLE, IL_BMP_RLE, IL_SGI_RLE})
        runLengthEncoding ? ilEnable(option) : ilDisable(option);
    // Older errors are emptied from the library's queue, so that the one read after writing
    // belongs to this image.
    while (ilGetError() != IL_NO_ERROR) {
    }
    SafeFileWriter writer(path);
    if (!writer.IsOpen())
        return {false, IL_NO_ERROR, writer.Error()};
    // Successful calls do not clear errno, so an old value would pass for the reason of a failed
    // write.
    errno = 0;
    const bool written = WriteBoundImage(type, writer);
    const ILenum error = ilGetError();
    if (!written)
        // A write that failed leaves the system's reason ("No space left on device"), which says more.
        return errno != 0 ? SaveResult{false, IL_NO_ERROR, errno}
                          : SaveResult{false, error == IL_NO_ERROR ? IL_FILE_WRITE_ERROR : error, 0};
    // The last step can fail too, and only after it is the image in place.
    if (!writer.Commit())
        return {false, IL_NO_ERROR, writer.Error()};
    return {true};
}

void ShowImageError(const SaveResult& result) {
    // `SaveImage` passes this code itself when the file name has no known extension; nothing has
    // been drawn then.
    if (result.libraryError == IL_INVALID_EXTENSION) {
        ShowError(Tr("Error"), "%s",
                  Tr("Unrecognized image format. Supported extensions are:\n.BMP, .JPG, .PCX, .RGB, .TGA and .TIF.\n"));
        return;
    }
    const std::string cause = result.systemError != 0
                                  ? GetSystemErrorText(result.systemError)
                                  : String::Formatted(Tr("image library error 0x%04x"), result.libraryError).CStr();
    ShowError(Tr("Error"), Tr("Saving the image failed:\n%s\n"), cause.c_str());
}

/// The model's folder and name with `extension`, or in the temporary folder for a model read from afar.
std::string OfferedName(const char* extension) {
    const std::string& model = RunMode::Current().modelPath;
    const String name = GetFileTitle(model) + extension;
    if (model.starts_with("http://") || model.starts_with("https://"))
        return JoinPath(GetTemporaryFolder(), name).CStr();
    return JoinPath(GetModelFolder(), name).CStr();
}

/// The given name, or the user's choice; empty after Cancel.
std::string ChosenFile(const char* given, const char* title, const char* filter, const char* extension) {
    if (given)
        return std::string(given).substr(0, 511);
    std::string chosen = AskForFile({FileQuestion::Purpose::Save, title, OfferedName(extension), filter});
    // Only a chosen name without an extension is completed: "view" becomes "view.jpg", while
    // "view.png" stays and selects PNG.
    if (!chosen.empty() && GetFileExtension(chosen).IsEmpty())
        chosen += extension;
    return chosen;
}

// Appends the value lowest byte first, whatever the machine's own order: the 16-bit 0x0F43 gives
// 43 0F. A negative number keeps its two's complement form, because widening extends the sign and
// only the low bytes are taken.
template <class Value>
void Put(std::string& bytes, Value value) {
    for (size_t i = 0; i < sizeof(Value); ++i)
        bytes += static_cast<char>(static_cast<std::uint64_t>(value) >> (8 * i) & 0xFF);
}

/// The header of a device-independent bitmap of 32 bits, without a colour table.
void PutBitmapHeader(std::string& bytes, int width, int height) {
    // The header's own length: the fields below add up to 40 bytes.
    Put<std::uint32_t>(bytes, 40);
    Put<std::int32_t>(bytes, width);
    // A positive height declares the bottom row first, which is the order in which the pixels were
    // read.
    Put<std::int32_t>(bytes, height);
    Put<std::uint16_t>(bytes, 1);
    Put<std::uint16_t>(bytes, 32);
    Put<std::uint32_t>(bytes, 0); // uncompressed
    Put<std::uint32_t>(bytes, static_cast<std::uint32_t>(std::int64_t{width} * height * 4));
    // Resolution across and down, then the colours used and the important ones, all left
    // unspecified.
    for (int i = 0; i < 4; ++i)
        Put<std::uint32_t>(bytes, 0);
}

// The chain stops at the first failure, so `Commit` is reached only when header, pixels and
// trailer were all accepted.
bool WriteFile(const std::string& path, const std::string& header, const std::vector<std::uint8_t>& pixels,
               std::string_view trailer = {}) {
    SafeFileWriter writer(path);
    return writer.Write(header) && writer.Write(pixels.data(), pixels.size()) && writer.Write(trailer) &&
           writer.Commit();
}

int Milliseconds(std::chrono::steady_clock::time_point since) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count());
}

} // namespace

OutputProgress::OutputProgress(std::string_view text) {
    Progress::Main().SetTotalProgress(100);
    Progress::Main().SetText(text);
    // Painted before the frame takes the processor.
    Progress::Main().PumpMessages();
}

bool IsSavedImageExtension(std::string_view extension) {
    // The made-up name sends the extension through the same lookup that `SaveImage` uses: "PNG"
    // becomes "x.PNG" and is found.
    return ImageTypeOf(String("x.") + extension).has_value();
}

bool Printing::SaveImage(const char* fileName, int width, int height, int quality, bool runLengthEncoding,
                         bool software, bool tryFramebuffer) {
    if (m_view.IsActive(Activity::HeadMounted))
        return false;
    const std::string path = ChosenFile(fileName, "", "", ".jpg");
    if (path.empty())
        return false;
    // Checked before the view is prepared, so an unknown format costs no rendering.
    const std::optional<ILenum> type = ImageTypeOf(path);
    if (!type) {
        ShowImageError({false, IL_INVALID_EXTENSION, 0});
        return false;
    }
    const OutputProgress progress(std::string(Tr("Saving a view from SC file  to image file ")) + path + "...");
    if (!InitializePrint(width, height, software, tryFramebuffer, true, false, false))
        return false;
    RenderFrame(width, height, false);
    SaveResult result;
    {
        // The scope ends the library's copy of the picture before the view is restored.
        const LibraryImage image(m_pixels, m_width, m_height);
        result = SaveBoundImage(path, *type, quality, runLengthEncoding);
    }
    // `Finish` comes before the message, so the wait cursor is gone and the view takes clicks
    // again when the box opens. The same order holds in the other single outputs.
    Finish();
    if (!result.saved)
        ShowImageError(result);
    return result.saved;
}

bool Printing::SaveFrameImage(const String& fileName, int width, int height, int quality) {
    const auto started = std::chrono::steady_clock::now();
    const std::optional<ILenum> type = ImageTypeOf(fileName.View());
    RenderFrame(width, height, /*showOnScreen*/ true);
    // `RenderFrame` returns without drawing when the size is not the prepared one. Without this
    // test the previous frame would be saved under the new name.
    if (!type || m_width != width || m_height != height)
        return false;
    const LibraryImage image(m_pixels, m_width, m_height);
    const bool saved = SaveBoundImage(fileName.View(), *type, quality, false).saved;
    DebugPrint("Printed image frame in %d\n", Milliseconds(started));
    return saved;
}

bool Printing::SaveBitmap(const char* fileName, int width, int height, bool software) {
    const std::string path =
        ChosenFile(fileName, Tr("Save Bitmap"), Tr("Windows Bitmaps (*.bmp)|*.bmp|All Files (*.*)|*.*||"), ".bmp");
    if (path.empty())
        return false;
    const OutputProgress progress(std::string(Tr("Saving a view from SC file to BMP file ")) + path + "...");
    if (!InitializePrint(width, height, software, true, true, false, false))
        return false;
    RenderFrame(width, height, false);

    // File header and bitmap header together, 54 bytes, which is also where the pixels begin.
    constexpr std::uint32_t kHeadersSize = 14 + 40;
    std::string header = "BM";
    // Length of the whole file: 800 × 600 gives 54 + 1,920,000 = 1,920,054.
    Put<std::uint32_t>(header, static_cast<std::uint32_t>(kHeadersSize + m_pixels.size()));
    // Two reserved 16-bit fields, written as one zero.
    Put<std::uint32_t>(header, 0);
    Put<std::uint32_t>(header, kHeadersSize);
    PutBitmapHeader(header, m_width, m_height);
    // The pixels go out as they are: with 4 bytes a pixel every row already ends on the 4-byte
    // boundary that the format demands.
    const bool written = WriteFile(path, header, m_pixels);
    Finish();
    if (!written)
        ShowError(Tr("Error"), "%s", Tr("Unable to write bitmap file."));
    return written;
}

bool Printing::SaveMetafile(const char* fileName, int width, int height, bool software) {
    const std::string path = ChosenFile(fileName, Tr("Save Windows metafile"),
                                        Tr("Windows Metafiles (*.wmf)|*.wmf|All Files (*.*)|*.*||"), ".wmf");
    if (path.empty())
        return false;
    // The record gives its sizes in 16 bits and its length in 16-bit words.
    constexpr int kLargest = 32767;
    // Each side may fit and the picture still be too big: 32767 × 16384 needs 2,147,418,112 bytes
    // and passes, one row more exceeds 2^31 and is refused. The product is taken in 64 bits so
    // that it cannot overflow.
    if (width > kLargest || height > kLargest || std::int64_t{width} * height * 4 > (std::int64_t{1} << 31)) {
        ShowError(Tr("Error"), "%s", Tr("Unable to write metafile."));
        return false;
    }
    const OutputProgress progress(std::string(Tr("Saving a view from SC file  to WMF file ")) + path + "...");
    if (!InitializePrint(width, height, software, true, true, false, false))
        return false;
    RenderFrame(width, height, false);

    constexpr std::uint16_t kStretchDib = 0x0F43;
    constexpr std::uint32_t kSourceCopy = 0x00CC0020;
    constexpr std::uint32_t kHeaderWords = 9;
    // The closing record is a 4-byte length and a 2-byte function, 3 words.
    constexpr std::uint32_t kEndWords = 3;
    // Length, function, raster operation, colour use and eight coordinates, all counted in bytes, then the bitmap.
    constexpr std::uint32_t kRecordHeadBytes = 4 + 2 + 4 + 2 + 8 * 2;
    // For 100 × 100 this is (28 + 40 + 40,000) / 2 = 20,034 words. Each part is even, so the
    // division loses nothing.
    const std::uint32_t recordWords = static_cast<std::uint32_t>((kRecordHeadBytes + 40 + m_pixels.size()) / 2);

    std::string bytes;
    Put<std::uint16_t>(bytes, 1); // in a file
    Put<std::uint16_t>(bytes, kHeaderWords);
    Put<std::uint16_t>(bytes, 0x0300);
    // Length of the file in words; the example gives 9 + 20,034 + 3 = 20,046.
    Put<std::uint32_t>(bytes, kHeaderWords + recordWords + kEndWords);
    Put<std::uint16_t>(bytes, 0); // objects
    // The header wants the longest record, and the bitmap's is far longer than the closing one.
    Put<std::uint32_t>(bytes, recordWords);
    Put<std::uint16_t>(bytes, 0);

    Put<std::uint32_t>(bytes, recordWords);
    Put<std::uint16_t>(bytes, kStretchDib);
    Put<std::uint32_t>(bytes, kSourceCopy);
    Put<std::uint16_t>(bytes, 0); // the colours are RGB
    // The record lists the coordinates in reverse: source height, width, y and x, then the same
    // for the target. Equal sizes keep the picture unscaled.
    for (const int value : {m_height, m_width, 0, 0, m_height, m_width, 0, 0})
        Put<std::int16_t>(bytes, static_cast<std::int16_t>(value));
    PutBitmapHeader(bytes, m_width, m_height);

    std::string end;
    Put<std::uint32_t>(end, kEndWords);
    Put<std::uint16_t>(end, 0);
    // The pixels are written straight from `m_pixels` between the two strings, which spares a
    // second copy of a picture that may take up to 2 GiB.
    const bool written = WriteFile(path, bytes, m_pixels, end);
    Finish();
    if (!written)
        ShowError(Tr("Error"), "%s", Tr("Unable to write metafile."));
    return written;
}

} // namespace ZanLib
