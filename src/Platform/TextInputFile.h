#pragma once

#include "Platform/File.h"

#include <istream>
#include <string>
#include <string_view>

namespace ZanLib {

/// A stream that reads a file of any size in text mode (see TextMode.h). It starts out failed when the
/// file cannot be opened, and a read error makes it `bad()`. `tellg` counts the characters handed out;
/// it cannot seek.
class TextInputFile : public std::istream {
public:
    explicit TextInputFile(std::string_view path);

    [[nodiscard]] bool IsOpen() const { return m_buffer.IsOpen(); }

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(FileHandle file) : m_file(std::move(file)) {}
        [[nodiscard]] bool IsOpen() const { return m_file != nullptr; }

    private:
        int_type underflow() override;
        pos_type seekoff(off_type offset, seekdir origin, openmode) override;
        void ReadBlock();

        FileHandle m_file;
        std::string m_block;
        off_type m_blockPosition = 0;
        bool m_ended = false;
    };

    Buffer m_buffer;
};

} // namespace ZanLib
