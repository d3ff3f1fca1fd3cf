#pragma once

#include "DataStruct/StringBase.h"
#include "Platform/SafeFileWriter.h"

#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace ZanLib {

/// Composes an export file in memory and writes it in chunks beside its target, which it replaces only on a good
/// `Commit`. Numbers print as "%f" and "%i" print them in the "C" locale.
class ExportFile {
public:
    /// Text mode writes every LF as CR LF.
    ExportFile(std::string_view path, FileMode mode);
    ~ExportFile();

    /// False, with `error` set, when the file could not be created beside its target.
    [[nodiscard]] bool Open(String* error);

    ExportFile& operator<<(std::string_view text) {
        if (text.size() >= kChunk) {
            WriteChunk();
            if (m_writer)
                m_writer->Write(text);
            return *this;
        }
        m_buffer.append(text);
        if (m_buffer.size() >= kChunk)
            WriteChunk();
        return *this;
    }
    ExportFile& operator<<(char c) {
        m_buffer.push_back(c);
        return *this;
    }
    /// Six decimals, as "%f".
    ExportFile& Fixed(double value);
    ExportFile& Int(int64_t value);

    /// Writes the rest, closes and renames. False, with `error` set and the old target as it was, on any failure.
    [[nodiscard]] bool Commit(String* error);

    [[nodiscard]] const std::string& Path() const { return m_path; }

private:
    static constexpr size_t kChunk = 1 << 20;
    void WriteChunk();

    std::string m_path;
    FileMode m_mode;
    std::unique_ptr<SafeFileWriter> m_writer;
    std::string m_buffer;
};

/// Appends the text of "%f" (six decimals) in the "C" locale.
void AppendFixed(std::string& text, double value);

/// Escapes "&", "<" and ">", and with `attribute` also the double quote. Every other byte stays as it is.
[[nodiscard]] std::string XmlText(std::string_view text, bool attribute = false);

/// The escape of model texts: line ends become one LF, the five XML characters their entities, the tab and bytes
/// from 0x80 on their numeric references. Other control bytes, which XML cannot carry, are left out.
[[nodiscard]] std::string EscapedXml(std::string_view text);

/// An XML identifier (an NCName) made of UTF-8 `text`: letters, digits, "_", "-" and "." of ASCII stay, every other
/// character becomes "_", and one that may not begin a name gets a "_" before it. A valid name comes back unchanged.
[[nodiscard]] std::string XmlId(std::string_view text);

/// Hands out identifiers that differ from all it gave before: the first use of a name as it is, later ones with
/// "_2", "_3", ... after it.
class XmlIdSet {
public:
    /// The base of a family of ids, each the base and one of `suffixes` (the base alone for ""): none of them is one
    /// that the set gave before, and all of them are taken.
    [[nodiscard]] std::string Take(std::string_view text, std::span<const std::string_view> suffixes);

private:
    std::set<std::string> m_taken;
};

/// The text with "A" to "Z" in lower case.
[[nodiscard]] std::string LowerAscii(std::string_view text);

/// The system's text for `errno`-style error numbers.
[[nodiscard]] String SystemErrorText(int error);

/// The name of the user who runs the program, or empty.
[[nodiscard]] String CurrentUserName();

} // namespace ZanLib
