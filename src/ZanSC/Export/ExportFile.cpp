/*
 * Collects export text in a buffer, passes it to a SafeFileWriter in large pieces, and supplies
 * the number, escape and identifier helpers for that text. The order is Open, then the output,
 * then one Commit. Output calls report no failure; without an open writer their text is dropped,
 * and the caller learns the outcome from Commit.
 */
#include "ZanSC/Export/ExportFile.h"

#include "Zan/CaseFolding.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

namespace ZanLib {

ExportFile::ExportFile(std::string_view path, FileMode mode) : m_path(path), m_mode(mode) {
    // The string output flushes once kChunk is reached, and the extra room lets small pieces cross
    // that mark without a reallocation. Fixed, Int and single characters do not flush; they wait
    // for the next string or for Commit.
    m_buffer.reserve(kChunk + 4096);
}

ExportFile::~ExportFile() = default;

bool ExportFile::Open(String* error) {
    m_writer = std::make_unique<SafeFileWriter>(m_path, m_mode);
    if (m_writer->IsOpen())
        return true;
    if (error)
        error->Format("Could not open file '%s': %s", m_path.c_str(), SystemErrorText(m_writer->Error()).CStr());
    // Dropped after its error was read. A null writer is what makes later output vanish and Commit
    // fail.
    m_writer.reset();
    return false;
}

ExportFile& ExportFile::Fixed(double value) {
    AppendFixed(m_buffer, value);
    return *this;
}

ExportFile& ExportFile::Int(int64_t value) {
    // The longest value, -9223372036854775808, has 20 characters, so to_chars cannot run out of
    // room.
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    m_buffer.append(text, end);
    return *this;
}

void ExportFile::WriteChunk() {
    if (m_writer)
        m_writer->Write(m_buffer);
    m_buffer.clear();
}

bool ExportFile::Commit(String* error) {
    if (!m_writer) {
        // Keeps the reason that Open has already put there.
        if (error && error->IsEmpty())
            error->Format("Could not open file '%s'", m_path.c_str());
        return false;
    }
    WriteChunk();
    const bool written = m_writer->Commit();
    if (!written && error)
        error->Format("Failed to write to file '%s': %s", m_path.c_str(), SystemErrorText(m_writer->Error()).CStr());
    // A second Commit finds no writer and returns false.
    m_writer.reset();
    return written;
}

void AppendFixed(std::string& text, double value) {
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // makes 317 characters, so the result needs no check.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    text.append(buffer, result.ptr);
}

std::string XmlText(std::string_view text, bool attribute) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += attribute ? "&quot;" : "\""; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string XmlId(std::string_view text) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    std::string id;
    id.reserve(text.size() + 1);
    // The first character is still handled by the loop, so "3D wall" becomes "_3D_wall" and " a"
    // becomes "__a".
    if (text.empty() || !isLetter(text[0]))
        id += '_';
    for (char c : text) {
        if (isLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.')
            id += c;
        else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) // one mark for the whole of a UTF-8 sequence
            id += '_';
    }
    return id;
}

// With suffixes "" and "-mesh", the first "Wall" takes "Wall" and "Wall-mesh", and the second
// returns "Wall_2". A candidate is passed over if even one of its suffixed forms is taken. Without
// suffixes nothing is recorded.
std::string XmlIdSet::Take(std::string_view text, std::span<const std::string_view> suffixes) {
    const std::string base = XmlId(text);
    const auto free = [&](const std::string& id) {
        return std::none_of(suffixes.begin(), suffixes.end(),
                            [&](std::string_view suffix) { return m_taken.contains(id + std::string(suffix)); });
    };
    std::string id = base;
    for (int n = 2; !free(id); ++n)
        id = base + "_" + std::to_string(n);
    for (std::string_view suffix : suffixes)
        m_taken.insert(id + std::string(suffix));
    return id;
}

std::string EscapedXml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 on would be negative and be dropped below as
        // control bytes.
        const auto byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
        case '\n':
        case '\r':
            escaped += '\n';
            if (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r'))
                ++i;
            break;
        case '"': escaped += "&quot;"; break;
        case '&': escaped += "&amp;"; break;
        case '\'': escaped += "&apos;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default:
            // XML 1.0 has no character for the other control bytes, not even as a reference: a reader would refuse
            // the whole document, so they are left out.
            if (byte < 0x20 && byte != '\t')
                break;
            // The number is that of the byte, not of the character: a two-byte UTF-8 sequence
            // gives two references.
            if (byte == '\t' || byte >= 0x80)
                escaped += "&#" + std::to_string(byte) + ";";
            else
                escaped += char(byte);
        }
    }
    return escaped;
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = AsciiLower(c);
    return lower;
}

String SystemErrorText(int error) {
    // Zero would give a text that speaks of success, so a failure without a number is reported as
    // an input/output error.
    return String(std::strerror(error != 0 ? error : EIO));
}

String CurrentUserName() {
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
        return String(entry->pw_name);
    return {};
}

} // namespace ZanLib
