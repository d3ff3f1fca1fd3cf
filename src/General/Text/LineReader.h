#pragma once

#include "DataStruct/Array.h"

#include <cstdint>
#include <iosfwd>

namespace ZanLib {

/// Wraps a seekable stream of at most 4 GiB and turns its byte offsets into line numbers for messages.
class IstreamWithLineNumberCache {
public:
    /// Reads `stream` through once and puts it back where it was. It must be good, and outlive the reader.
    explicit IstreamWithLineNumberCache(std::istream& stream);

    [[nodiscard]] std::istream& Stream() const { return *m_stream; }

    /// The offset of the read position; that of the last byte once a read has run into the end.
    [[nodiscard]] uint32_t Position() const;

    /// The index, from 0, of the line that holds `offset`.
    [[nodiscard]] int LineNumber(uint32_t offset) const;
    /// The index of the line at the read position, which is the number, from 1, of the line just read.
    [[nodiscard]] int CurrentLineNumber() const { return LineNumber(Position()); }

private:
    void InitLinePositions();

    std::istream* m_stream;
    uint32_t m_fileSize = 0;
    Array<uint32_t> m_linePositions;
};

} // namespace ZanLib
