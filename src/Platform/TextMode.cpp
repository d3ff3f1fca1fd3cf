#include "Platform/TextMode.h"

#include "Platform/File.h"
#include "Platform/SafeFileWriter.h"

#include <algorithm>

namespace ZanLib {

void DecodeTextMode(std::string& bytes) {
    const size_t end = std::min(bytes.find(kEndOfTextFile), bytes.size());
    size_t length = std::min(bytes.find('\r'), end);
    for (size_t i = length; i < end; ++i) {
        if (bytes[i] != '\r' || bytes[i + 1] != '\n')
            bytes[length++] = bytes[i];
    }
    bytes.resize(length);
}

bool WriteTextMode(std::FILE* file, std::string_view text) {
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find('\n'));
        if (std::fwrite(line.data(), 1, line.size(), file) != line.size())
            return false;
        if (line.size() == text.size())
            break;
        if (std::fputs("\r\n", file) == EOF)
            return false;
        text.remove_prefix(line.size() + 1);
    }
    return true;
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
    return file && WriteTextMode(file.get(), text) && CloseChecked(std::move(file));
}

} // namespace ZanLib
