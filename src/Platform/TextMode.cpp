/*
 * Converts between LF in memory and CR LF on disk, for whole files and for pieces of text. Both
 * writers share WriteLines, which cuts the text into views and hands them to a callable, so the
 * conversion itself needs no buffer.
 */
#include "Platform/TextMode.h"

#include "Platform/File.h"
#include "Platform/SafeFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace ZanLib {

void DecodeTextMode(std::string& bytes) {
    const size_t end = std::min(bytes.find(kEndOfTextFile), bytes.size());
    size_t length = std::min(bytes.find('\r'), end);
    // `length` never passes `i`, so the bytes still to be read are intact. `a\r\nb\rc` becomes
    // `a\nb\rc`: only a CR right before an LF is dropped. At the last byte `i + 1` reads the
    // string's closing null.
    for (size_t i = length; i < end; ++i) {
        if (bytes[i] != '\r' || bytes[i + 1] != '\n')
            bytes[length++] = bytes[i];
    }
    bytes.resize(length);
}

namespace {

/// Writes each line with `put` and a CR LF after each LF of `text`; false when a write fails.
template <class Put>
bool WriteLines(std::string_view text, Put put) {
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find('\n'));
        if (!put(line))
            return false;
        // No LF is left, so the last piece gets no line end.
        if (line.size() == text.size())
            break;
        if (!put("\r\n"))
            return false;
        text.remove_prefix(line.size() + 1);
    }
    return true;
}

} // namespace

bool WriteTextMode(std::FILE* file, std::string_view text) {
    return WriteLines(
        text, [file](std::string_view part) { return std::fwrite(part.data(), 1, part.size(), file) == part.size(); });
}

bool WriteTextModeDirectly(int descriptor, std::string_view text) {
    return WriteLines(text, [descriptor](std::string_view part) {
        while (!part.empty()) {
            const ssize_t written = write(descriptor, part.data(), part.size());
            // A signal came before anything was written, so the same part is tried again; a short
            // write goes on with the rest.
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            part.remove_prefix(static_cast<size_t>(written));
        }
        return true;
    });
}

std::optional<std::string> ReadTextFile(std::string_view path) {
    std::optional<std::string> text = ReadBinaryFile(path);
    if (text)
        DecodeTextMode(*text);
    return text;
}

bool WriteTextFile(std::string_view path, std::string_view text) {
    SafeFileWriter writer(path, FileMode::Text);
    writer.Write(text);
    return writer.Commit();
}

bool AppendTextFile(std::string_view path, std::string_view text) {
    FileHandle file = OpenForAppending(path);
    // `fwrite` may only fill the buffer, so a full disk can show up as late as the closing, whose
    // result therefore counts too.
    return file && WriteTextMode(file.get(), text) && CloseChecked(std::move(file));
}

} // namespace ZanLib
