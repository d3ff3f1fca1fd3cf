#include "Platform/TextInputFile.h"

#include "Platform/TextMode.h"

namespace ZanLib {
namespace {

constexpr size_t kBlockSize = 65536;

} // namespace

TextInputFile::TextInputFile(std::string_view path) : std::istream(nullptr), m_buffer(OpenForReading(path)) {
    rdbuf(&m_buffer);
    if (!IsOpen())
        setstate(failbit);
}

TextInputFile::Buffer::int_type TextInputFile::Buffer::underflow() {
    if (!m_file || m_ended)
        return traits_type::eof();
    m_blockPosition += egptr() - eback();
    setg(nullptr, nullptr, nullptr);
    ReadBlock();
    setg(m_block.data(), m_block.data(), m_block.data() + m_block.size());
    return m_block.empty() ? traits_type::eof() : traits_type::to_int_type(m_block.front());
}

TextInputFile::Buffer::pos_type TextInputFile::Buffer::seekoff(off_type offset, seekdir origin, openmode) {
    const bool onlyAsking = offset == 0 && origin == cur;
    return onlyAsking ? m_blockPosition + (gptr() - eback()) : off_type{-1};
}

void TextInputFile::Buffer::ReadBlock() {
    std::FILE* file = m_file.get();
    m_block.resize(kBlockSize);
    m_block.resize(std::fread(m_block.data(), 1, m_block.size(), file));

    // A line end must not be torn between two blocks.
    if (m_block.ends_with('\r')) {
        if (const int next = std::fgetc(file); next == '\n')
            m_block += '\n';
        else
            std::ungetc(next, file);
    }
    // The stream catches this and turns bad, which is the only way a buffer has of telling it.
    if (std::ferror(file))
        throw failure("The file could not be read.");

    m_ended = m_block.empty() || m_block.find(kEndOfTextFile) != std::string::npos;
    DecodeTextMode(m_block);
}

} // namespace ZanLib
