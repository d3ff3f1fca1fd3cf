#include "General/Text/FileIOErrors.h"

#include "General/MessageBox.h"
#include "General/Text/LineReader.h"
#include "General/Translator.h"

namespace ZanLib {

FileIOErrors::Error::Error(std::string_view text, int32_t atLine, int32_t atByte)
    : line(atLine), byte(atByte), message(text) {}

String FileIOErrors::Error::Format() const {
    String text;
    if (line < 0)
        text.Format(Tr("%s.\n"), message.CStr());
    else
        text.Format(Tr("At line %i, byte %i: %s.\n"), line, byte, message.CStr());
    return text;
}

void FileIOErrors::SetFileName(std::string_view fileName) {
    m_fileName = String(fileName);
}

void FileIOErrors::Add(std::string_view message, int32_t line, int32_t byte) {
    m_errors.Append(Error(message, line, byte));
}

void FileIOErrors::AddAt(const IstreamWithLineNumberCache& reader, std::string_view message, uint32_t offset) {
    Add(message, reader.LineNumber(offset), static_cast<int32_t>(offset));
}

void FileIOErrors::AddAtCurrentPosition(const IstreamWithLineNumberCache& reader, std::string_view message) {
    AddAt(reader, message, reader.Position());
}

int FileIOErrors::Count() const {
    return static_cast<int>(m_errors.Amount());
}

void FileIOErrors::Clear() {
    m_errors.Clear();
}

String FileIOErrors::Format(std::string_view title) const {
    String report;
    report.Format(Tr("%s loading file %s:\n\n"), String(title).CStr(), m_fileName.CStr());
    for (const Error& error : m_errors)
        report += error.Format();
    return report;
}

void FileIOErrors::Show(std::string_view title) const {
    const String report = Format(title);
    MessageBoxEx({.title = title, .text = report});
}

} // namespace ZanLib
