#pragma once

#include "DataStruct/Array.h"
#include "DataStruct/StringBase.h"

#include <cstdint>
#include <string_view>

namespace ZanLib {

class IstreamWithLineNumberCache;

/// What went wrong while one text file was loaded, gathered for a single report.
class FileIOErrors {
public:
    struct Error {
        static constexpr int32_t kNoPosition = -1;

        Error() = default;
        Error(std::string_view text, int32_t atLine, int32_t atByte);

        /// One translated line with its line end.
        [[nodiscard]] String Format() const;

        int32_t line = kNoPosition;
        int32_t byte = kNoPosition;
        String message;
    };

    /// The file that the report names.
    void SetFileName(std::string_view fileName);
    [[nodiscard]] const String& FileName() const { return m_fileName; }

    /// `message` is already translated and has no closing full stop.
    void Add(std::string_view message, int32_t line = Error::kNoPosition, int32_t byte = Error::kNoPosition);
    void AddAt(const IstreamWithLineNumberCache& reader, std::string_view message, uint32_t offset);
    void AddAtCurrentPosition(const IstreamWithLineNumberCache& reader, std::string_view message);

    /// In the order of adding.
    [[nodiscard]] const Array<Error>& Errors() const { return m_errors; }
    [[nodiscard]] int Count() const;
    /// Forgets the errors and keeps the file name.
    void Clear();

    /// A heading of `title` and the file name, then one line for each error.
    [[nodiscard]] String Format(std::string_view title) const;
    /// Shows that report in a message box.
    void Show(std::string_view title) const;

private:
    Array<Error> m_errors;
    String m_fileName;
};

} // namespace ZanLib
