/*
 * Keeps a string together with a list of its lines. CachedLines cuts the list from the string when
 * first asked, while ReadLines fills it straight from a stream and leaves the string alone. Line
 * access, counting and writing use that list, but words are cut afresh from the string with the
 * current separators on each call. A word of one line is found by making a new text from that
 * line.
 */
#include "DataStruct/TextBase.h"

#include "Platform/TextInputFile.h"
#include "Zan/Exceptions.h"

#include <algorithm>
#include <sstream>

namespace ZanLib {
namespace {

/// For guessing the number of lines from the size of a file.
constexpr int32_t kUsualLineLength = 32;
constexpr int32_t kFewestExpectedLines = 200;

} // namespace

Text::TextBase() = default;

Text::TextBase(const String& text) : String(text) {}

Text::TextBase(std::istream& stream) : TextBase() {
    stream >> *this;
}

Text::TextBase(const char* fileName) : TextBase() {
    if (!Load(ViewOf(fileName)))
        throw ZanExpBase((String("Bad filename ") + fileName).CStr());
}

void Text::Clear() {
    String::Clear();
    m_lines.reset();
    wordSeparators = DefaultWordSeparators();
    lineSeparators = DefaultLineSeparators();
}

Array<String>* Text::Lines() {
    return &CachedLines();
}

const Array<String>* Text::Lines() const {
    return &CachedLines();
}

Text Text::GetLine(uint32_t line) const {
    return line < LineCount() ? Text(CachedLines()[line]) : Text();
}

String Text::GetWord(uint32_t word) const {
    const Array<String> words = Words(EmptyPieces::Drop);
    return word < words.Amount() ? words[word] : String();
}

String Text::GetWord(uint32_t line, uint32_t word) const {
    return GetLine(line).GetWord(word);
}

// With the default separators "a", two blanks and "b" count as 3 words, though GetWord finds "b"
// at 1 and nothing at 2.
uint32_t Text::WordCount() const {
    return Words(EmptyPieces::Keep).Amount();
}

bool Text::Load(std::string_view fileName) {
    // The name may be this very text, so it is used before the text goes.
    TextInputFile file(fileName);
    // A file of 64000 bytes gives 2000 lines, one of 3200 bytes the minimum of 200, which also
    // keeps the number positive for the cast to unsigned.
    const int32_t expectedLines = std::max(GetFileSize(fileName) / kUsualLineLength, kFewestExpectedLines);
    Clear();
    return ReadLines(file, static_cast<uint32_t>(expectedLines));
}

bool Text::ReadLines(std::istream& stream, uint32_t expectedLines) {
    if (!stream.good())
        return false;
    // Lines gather in a local list, so a read error leaves m_lines as it was.
    Array<String> lines(expectedLines);
    // ReadLine empties the moved-from line before it reads the next.
    // NOLINTNEXTLINE(bugprone-use-after-move)
    for (String line; line.ReadLine(stream);)
        lines.Append(std::move(line));
    // ReadLine ends the loop at the end of the stream as well as on an error; only badbit tells
    // them apart.
    if (stream.bad())
        return false;
    m_lines = std::move(lines);
    return true;
}

bool Text::Save(std::string_view fileName, SaveMode mode) const {
    std::ostringstream text;
    return Write(text) && String(text.view()).SaveToFile(fileName, mode);
}

bool Text::Write(std::ostream& stream) const {
    for (const String& line : CachedLines()) {
        if (!(stream << line << '\n'))
            return false;
    }
    // Buffered output may fail only when it is flushed, so the result waits for that.
    return !stream.flush().fail();
}

Array<String> Text::DefaultWordSeparators() {
    return {"\t", " "};
}

Array<String> Text::DefaultLineSeparators() {
    return {"\r\n", "\n"};
}

// Fills the mutable cache even on a const text; once it is filled, changed line separators have no
// effect until Clear. Empty lines are kept, so that line numbers match the text.
Array<String>& Text::CachedLines() const {
    if (!m_lines)
        m_lines = SplitByStrings(&lineSeparators, EmptyPieces::Keep);
    return *m_lines;
}

Array<String> Text::Words(EmptyPieces emptyPieces) const {
    Array<String> separators = wordSeparators;
    // The test comes before the decrement, so the unsigned index stops after 0. With the defaults
    // the list becomes tab, blank, LF, CR LF.
    for (uint32_t i = lineSeparators.Amount(); i-- > 0;)
        separators.Append(lineSeparators[i]);
    return SplitByStrings(&separators, emptyPieces);
}

// "a", LF, "b" is appended as two lines with an LF each; "a", LF gives "a" and an empty line, thus
// two LFs.
std::istream& operator>>(std::istream& stream, Text& text) {
    for (String line; line.ReadLine(stream);) {
        text += line;
        text += '\n';
    }
    return stream;
}

} // namespace ZanLib
