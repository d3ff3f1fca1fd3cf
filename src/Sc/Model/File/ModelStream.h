#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ZanLib {

class SafeFileWriter;

/// Reads the bytes of a model file in sequence: from memory, or inflated from gzip data in memory or in a file. Only
/// plain bytes in memory can seek. Numbers are little-endian, as is the host.
///
/// A read that runs short sets the failure, which stays: later reads give zeros, and callers look at `Good` at the
/// end of a group of fields. Memory use is one buffer, whatever the data claims.
class ModelReader {
public:
    /// `bytes` must outlive the reader. Gzip data (1F 8B 08) is inflated.
    static std::unique_ptr<ModelReader> FromMemory(std::string_view bytes);
    /// Null when the file cannot be opened. Gzip data is inflated.
    static std::unique_ptr<ModelReader> FromFile(std::string_view path);

    ~ModelReader();
    ModelReader(const ModelReader&) = delete;
    ModelReader& operator=(const ModelReader&) = delete;

    [[nodiscard]] bool Good() const { return !m_failed; }
    /// Whether the data was gzip.
    [[nodiscard]] bool Inflating() const { return m_inflating; }
    /// Bytes taken so far, from the start of the (uncompressed) data.
    [[nodiscard]] uint64_t Position() const { return m_consumed + uint64_t(m_next - m_begin); }
    /// Fails, and sets the failure, for inflated data.
    bool Seek(uint64_t position);
    /// Passes over `count` bytes without keeping them.
    bool Skip(uint64_t count);

    bool Bytes(void* target, size_t count) {
        if (size_t(m_end - m_next) >= count && !m_failed) {
            std::memcpy(target, m_next, count);
            m_next += count;
            return true;
        }
        return SlowBytes(target, count);
    }

    template <class T>
    bool Read(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        return Bytes(&value, sizeof(T));
    }
    bool Read(bool& value) {
        uint8_t byte = 0;
        const bool ok = Bytes(&byte, 1);
        value = byte != 0;
        return ok;
    }
    template <class T>
    [[nodiscard]] T Get() {
        T value{};
        Read(value);
        return value;
    }

    /// Reads `count` values onto the end of `values`, growing it as the data arrives rather than as `count` claims.
    template <class T>
    bool ReadArray(std::vector<T>& values, uint64_t count) {
        static_assert(std::is_trivially_copyable_v<T>);
        constexpr uint64_t kChunk = (uint64_t(1) << 20) / sizeof(T) + 1;
        while (count > 0 && Good()) {
            const uint64_t now = count < kChunk ? count : kChunk;
            const size_t old = values.size();
            values.resize(old + now);
            if (!Bytes(values.data() + old, now * sizeof(T)))
                values.resize(old);
            count -= now;
        }
        return Good();
    }
    /// The same for text.
    bool ReadText(std::string& text, uint64_t length);

private:
    ModelReader();
    bool SlowBytes(void* target, size_t count);
    bool Refill();

    struct Inflater;

    std::unique_ptr<Inflater> m_inflater;
    std::FILE* m_file = nullptr;
    std::string_view m_memory;
    std::string m_plainCopy;
    const uint8_t* m_begin = nullptr;
    const uint8_t* m_next = nullptr;
    const uint8_t* m_end = nullptr;
    uint64_t m_consumed = 0; ///< Bytes before `m_begin`.
    bool m_inflating = false;
    bool m_failed = false;
};

/// Writes the bytes of a model file, deflated to gzip or plain, to a file or to memory. Its position is the count of
/// uncompressed bytes, which costs nothing to ask. A failure stays, and `Finish` reports it.
class ModelWriter {
public:
    /// `file` must outlive the writer.
    ModelWriter(SafeFileWriter& file, bool compress);
    /// Into `bytes`, which it appends to.
    ModelWriter(std::string& bytes, bool compress);
    ~ModelWriter();
    ModelWriter(const ModelWriter&) = delete;
    ModelWriter& operator=(const ModelWriter&) = delete;

    [[nodiscard]] bool Good() const { return !m_failed; }
    [[nodiscard]] uint64_t Position() const { return m_written + m_buffer.size(); }
    [[nodiscard]] bool Compressing() const { return m_deflater != nullptr; }

    bool Bytes(const void* data, size_t count) {
        if (m_buffer.size() + count > kBufferSize)
            Flush();
        if (count > kBufferSize)
            return Deliver(data, count);
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_buffer.insert(m_buffer.end(), bytes, bytes + count);
        return Good();
    }
    template <class T>
    bool Write(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        return Bytes(&value, sizeof(T));
    }
    bool Write(bool value) { return Write(uint8_t(value ? 1 : 0)); }
    bool Zeros(size_t count);
    /// `text` cut or padded with zeros to `width` bytes.
    bool Field(std::string_view text, size_t width);
    template <class T>
    bool WriteArray(const std::vector<T>& values) {
        return Bytes(values.data(), values.size() * sizeof(T));
    }

    /// Ends the data. False when anything failed.
    bool Finish();

private:
    static constexpr size_t kBufferSize = size_t(1) << 20;
    struct Deflater;

    void Flush();
    bool Deliver(const void* data, size_t count);
    bool Emit(const void* data, size_t count);

    SafeFileWriter* m_file = nullptr;
    std::string* m_memory = nullptr;
    std::unique_ptr<Deflater> m_deflater;
    std::vector<uint8_t> m_buffer;
    uint64_t m_written = 0;
    bool m_failed = false;
    bool m_finished = false;
};

} // namespace ZanLib
