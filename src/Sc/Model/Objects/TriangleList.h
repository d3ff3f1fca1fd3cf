#pragma once

#include <cstdint>
#include <cstring>

namespace ZanLib {

/// The indices of the triangles round a point. A terrain has a list for each of its points, and nearly all of them
/// are short, so up to six indices need no allocation.
class TriangleList {
public:
    TriangleList() = default;
    TriangleList(const TriangleList& source) { *this = source; }
    TriangleList& operator=(const TriangleList& source);
    ~TriangleList() { Clear(); }

    [[nodiscard]] uint32_t Amount() const { return m_count; }

    [[nodiscard]] uint32_t* begin() { return m_count <= kInlineCount ? m_words : Block(); }
    [[nodiscard]] uint32_t* end() { return begin() + m_count; }
    [[nodiscard]] const uint32_t* begin() const { return m_count <= kInlineCount ? m_words : Block(); }
    [[nodiscard]] const uint32_t* end() const { return begin() + m_count; }

    void Append(uint32_t index) {
        if (m_count < kInlineCount)
            m_words[m_count++] = index;
        else
            AppendToBlock(index);
    }

    void Clear() {
        if (m_count > kInlineCount)
            delete[] Block();
        m_count = 0;
    }

private:
    static constexpr uint32_t kInlineCount = 6;

    [[nodiscard]] uint32_t* Block() const {
        uint32_t* block;
        std::memcpy(&block, m_words, sizeof block);
        return block;
    }
    void AppendToBlock(uint32_t index);

    uint32_t m_count = 0;
    /// The indices, or the address of a block whose size is the next power of two. A union would cost padding.
    uint32_t m_words[kInlineCount] = {};
};

} // namespace ZanLib
