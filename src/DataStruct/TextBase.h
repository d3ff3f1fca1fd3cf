#pragma once

#include "DataStruct/StringBase.h"

#include <optional>

namespace ZanLib {

/// A string that is also a list of lines, and each line a list of words. It exists for `char`.
template <class T>
class TextBase;
template <>
class TextBase<char>;
using Text = TextBase<char>;

/// The lines are cut from the text when they are first needed, or loaded from a file, and then kept until
/// `Clear`: later changes of the text do not reach them.
template <>
class TextBase<char> : public String {
public:
    TextBase();
    explicit TextBase(const String& text);
    /// The text is every line of the stream, each followed by LF.
    explicit TextBase(std::istream& stream);
    /// Loads a *file*, and throws `ZanExpBase` when it cannot.
    explicit TextBase(const char* fileName);

    /// Drops the text and the lines, and restores the separators.
    void Clear() override;

    /// Never null. A final line end is followed by one more, empty, line.
    [[nodiscard]] Array<String>* Lines();
    [[nodiscard]] const Array<String>* Lines() const;
    [[nodiscard]] uint32_t LineCount() const { return Lines()->Amount(); }
    /// A line with the default separators; empty when there is no such line.
    [[nodiscard]] Text GetLine(uint32_t line) const;

    /// A word of the whole text or of one line; empty when there is no such word.
    [[nodiscard]] String GetWord(uint32_t word) const;
    [[nodiscard]] String GetWord(uint32_t line, uint32_t word) const;
    /// Unlike `GetWord`, this counts the empty pieces between adjacent separators.
    [[nodiscard]] uint32_t WordCount() const;

    /// Replaces everything by the lines of a file; the text itself stays empty. After a failure all is cleared.
    bool Load(std::string_view fileName);
    /// Replaces the lines by those of a stream. After a failure they are as they were.
    bool ReadLines(std::istream& stream, uint32_t expectedLines);

    /// Writes each line and a line end, in text mode.
    bool Save(std::string_view fileName, SaveMode mode = SaveMode::Overwrite) const;
    bool Write(std::ostream& stream) const;

    /// Tab and blank.
    Array<String> wordSeparators = DefaultWordSeparators();
    /// CR LF and LF.
    Array<String> lineSeparators = DefaultLineSeparators();

private:
    static Array<String> DefaultWordSeparators();
    static Array<String> DefaultLineSeparators();
    [[nodiscard]] Array<String>& CachedLines() const;
    [[nodiscard]] Array<String> Words(EmptyPieces emptyPieces) const;

    mutable std::optional<Array<String>> m_lines;
};

/// Appends every line of the stream, each followed by LF.
std::istream& operator>>(std::istream& stream, Text& text);

} // namespace ZanLib
