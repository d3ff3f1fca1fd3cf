/*
 * Joins the string class to files and standard streams: whole files pass through the text-mode
 * helpers, while lines and words are read into a std::string and then assigned.
 */
#include "DataStruct/StringBase.h"

#include "Platform/TextMode.h"

#include <istream>
#include <ostream>

namespace ZanLib {
namespace {

constexpr std::streamsize kLongestWord = 9999;

} // namespace

bool String::SaveToFile(std::string_view fileName, SaveMode mode) const {
    return mode == SaveMode::Overwrite ? WriteTextFile(fileName, View()) : AppendTextFile(fileName, View());
}

bool String::ReadFile(std::string_view fileName) {
    const std::optional<std::string> text = ReadTextFile(fileName);
    if (text)
        *this = *text;
    return text.has_value();
}

bool String::ReadLine(std::istream& stream) {
    Clear();
    if (!stream.good())
        return false;
    std::string line;
    std::getline(stream, line);
    // getline stops at LF only, so the CR of a CR LF end would stay; any other CR goes too.
    std::erase(line, '\r');
    *this = line;
    // A last line without LF still counts as read, and a stream that ends in LF gives one more,
    // empty, line.
    return !stream.bad();
}

std::ostream& operator<<(std::ostream& stream, const String& text) {
    return stream << text.CStr();
}

std::istream& operator>>(std::istream& stream, String& text) {
    std::string word;
    stream.width(kLongestWord);
    stream >> word;
    text = word;
    return stream;
}

} // namespace ZanLib
