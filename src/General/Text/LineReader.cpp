#include "General/Text/LineReader.h"

#include "Zan/Assert.h"

#include <algorithm>
#include <istream>
#include <limits>

namespace ZanLib {

IstreamWithLineNumberCache::IstreamWithLineNumberCache(std::istream& stream) : m_stream(&stream) {
    InitLinePositions();
}

uint32_t IstreamWithLineNumberCache::Position() const {
    const std::streamoff position = m_stream->good() ? std::streamoff(m_stream->tellg()) : -1;
    return position >= 0 ? static_cast<uint32_t>(position) : std::max(m_fileSize, 1u) - 1;
}

int IstreamWithLineNumberCache::LineNumber(uint32_t offset) const {
    const auto after = std::upper_bound(m_linePositions.begin(), m_linePositions.end(), offset);
    return static_cast<int>(after - m_linePositions.begin()) - 1;
}

void IstreamWithLineNumberCache::InitLinePositions() {
    std::istream& stream = *m_stream;
    ZAN_ASSERT(stream.good());
    stream.clear();
    const std::streampos start = stream.tellg();
    m_fileSize = static_cast<uint32_t>(std::max<std::streamoff>(stream.seekg(0, std::ios::end).tellg(), 0));

    stream.seekg(0);
    m_linePositions.Append(0);
    while (stream.ignore(std::numeric_limits<std::streamsize>::max(), '\n').good())
        m_linePositions.Append(static_cast<uint32_t>(stream.tellg()));

    stream.clear();
    stream.seekg(start);
}

} // namespace ZanLib
