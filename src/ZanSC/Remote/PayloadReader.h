#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ZanLib {

/// Reads the fields of a request's payload: little-endian, packed and unaligned. Every read checks that the field
/// lies wholly inside the payload and gives nothing when it does not, so a short request cannot read past its end.
class PayloadReader {
public:
    explicit PayloadReader(std::span<const std::byte> payload) : m_payload(payload) {}

    [[nodiscard]] std::size_t Size() const { return m_payload.size(); }
    [[nodiscard]] std::span<const std::byte> Bytes() const { return m_payload; }

    /// A number or plain record at `offset`.
    template <class T>
    [[nodiscard]] std::optional<T> Read(std::size_t offset) const {
        static_assert(std::is_trivially_copyable_v<T>);
        if (offset > m_payload.size() || m_payload.size() - offset < sizeof(T))
            return std::nullopt;
        T value;
        std::memcpy(&value, m_payload.data() + offset, sizeof(T));
        return value;
    }

    /// A text that runs from `offset` to its NUL, which must lie inside the payload.
    [[nodiscard]] std::optional<std::string_view> ReadText(std::size_t offset) const {
        if (offset >= m_payload.size())
            return std::nullopt;
        const char* begin = reinterpret_cast<const char*>(m_payload.data()) + offset;
        const std::size_t room = m_payload.size() - offset;
        const void* end = std::memchr(begin, 0, room);
        if (!end)
            return std::nullopt;
        return std::string_view(begin, static_cast<const char*>(end) - begin);
    }

    /// A text field of `width` bytes, which ends at its first NUL or else at its width.
    [[nodiscard]] std::optional<std::string_view> ReadFixedText(std::size_t offset, std::size_t width) const {
        if (offset > m_payload.size() || m_payload.size() - offset < width)
            return std::nullopt;
        const char* begin = reinterpret_cast<const char*>(m_payload.data()) + offset;
        const void* end = std::memchr(begin, 0, width);
        return std::string_view(begin, end ? static_cast<const char*>(end) - begin : width);
    }

    /// The bytes from `offset` on, `length` of them.
    [[nodiscard]] std::optional<std::span<const std::byte>> ReadBytes(std::size_t offset, std::size_t length) const {
        if (offset > m_payload.size() || m_payload.size() - offset < length)
            return std::nullopt;
        return m_payload.subspan(offset, length);
    }

private:
    std::span<const std::byte> m_payload;
};

/// Builds a reply: fields written at their offsets into a zeroed buffer, so no byte carries stale memory.
class ReplyWriter {
public:
    explicit ReplyWriter(std::size_t size) : m_bytes(size) {}

    template <class T>
    void Write(std::size_t offset, const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(m_bytes.data() + offset, &value, sizeof(T));
    }

    void WriteBytes(std::size_t offset, std::span<const std::uint8_t> bytes) {
        std::memcpy(m_bytes.data() + offset, bytes.data(), bytes.size());
    }

    [[nodiscard]] std::span<const std::byte> Bytes() const { return m_bytes; }

private:
    std::vector<std::byte> m_bytes;
};

} // namespace ZanLib
