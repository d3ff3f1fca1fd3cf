/*
 * Carries model bytes between callers and a file or memory, inflating or deflating gzip through
 * zlib on the way. The reader serves everything from a window of bytes with a cursor in it: plain
 * data is one window holding the whole content, while gzip data passes through an output buffer
 * that is refilled when used up. The writer gathers small writes in a buffer, then counts,
 * optionally compresses and emits them. In both classes a failure, once set, is never cleared. A
 * writer must be ended with Finish, since its destructor delivers nothing that is still buffered.
 */
#include "Sc/Model/File/ModelStream.h"

#include "Platform/File.h"
#include "Platform/SafeFileWriter.h"

#include <zlib.h>

namespace ZanLib {
namespace {

// Compressed bytes are taken from a file 256 KiB at a time; inflated or deflated output is handled
// in pieces of up to 1 MiB.
constexpr size_t kInputChunk = size_t(1) << 18;
constexpr size_t kOutputChunk = size_t(1) << 20;

// The casts matter where char is signed: 0x8B would then compare as -117 and never match. The
// third byte, 08, names deflate as the method.
bool IsGzip(std::string_view bytes) {
    return bytes.size() >= 3 && uint8_t(bytes[0]) == 0x1F && uint8_t(bytes[1]) == 0x8B && uint8_t(bytes[2]) == 0x08;
}

} // namespace

struct ModelReader::Inflater {
    z_stream stream{};
    std::vector<uint8_t> input;
    std::vector<uint8_t> output = std::vector<uint8_t>(kOutputChunk);
    bool ended = false;

    // 15 is the largest window size, and adding 16 makes zlib expect a gzip header and trailer
    // instead of its own format.
    Inflater() { inflateInit2(&stream, 15 + 16); }
    ~Inflater() { inflateEnd(&stream); }
};

ModelReader::ModelReader() = default;

ModelReader::~ModelReader() {
    if (m_file)
        std::fclose(m_file);
}

std::unique_ptr<ModelReader> ModelReader::FromMemory(std::string_view bytes) {
    std::unique_ptr<ModelReader> reader(new ModelReader);
    reader->m_memory = bytes;
    if (IsGzip(bytes)) {
        reader->m_inflating = true;
        // The window pointers stay null, so the window is empty and the first read goes through
        // Refill.
        reader->m_inflater = std::make_unique<Inflater>();
        // The cast only satisfies zlib's non-const pointer type; inflate does not write to its
        // input.
        reader->m_inflater->stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        reader->m_inflater->stream.avail_in = uInt(bytes.size() < UINT32_MAX ? bytes.size() : UINT32_MAX);
    } else {
        reader->m_begin = reinterpret_cast<const uint8_t*>(bytes.data());
        reader->m_next = reader->m_begin;
        reader->m_end = reader->m_begin + bytes.size();
    }
    return reader;
}

std::unique_ptr<ModelReader> ModelReader::FromFile(std::string_view path) {
    FileHandle file = OpenForReading(path);
    if (!file)
        return nullptr;
    uint8_t magic[3] = {};
    const size_t got = std::fread(magic, 1, 3, file.get());
    // The three bytes just tested belong to the gzip header, so inflating has to start from them
    // again.
    std::rewind(file.get());
    if (got == 3 && IsGzip(std::string_view(reinterpret_cast<const char*>(magic), 3))) {
        std::unique_ptr<ModelReader> reader(new ModelReader);
        // The reader now owns the file, and its destructor closes it.
        reader->m_file = file.release();
        reader->m_inflating = true;
        reader->m_inflater = std::make_unique<Inflater>();
        reader->m_inflater->input.resize(kInputChunk);
        return reader;
    }
    // A plain file is read whole: it can seek then, and its size bounds the memory.
    std::unique_ptr<ModelReader> reader(new ModelReader);
    std::string* bytes = nullptr;
    if (std::optional<std::string> content = ReadBinaryFile(path)) {
        // The string is moved into the reader before any pointer into it is taken. A short string
        // keeps its characters inside the object, so earlier pointers would be left dangling by
        // the move.
        reader->m_plainCopy = std::move(*content);
        bytes = &reader->m_plainCopy;
    } else {
        return nullptr;
    }
    reader->m_memory = *bytes;
    reader->m_begin = reinterpret_cast<const uint8_t*>(bytes->data());
    reader->m_next = reader->m_begin;
    reader->m_end = reader->m_begin + bytes->size();
    return reader;
}

// Replaces the window with the next inflated piece, and gives false when there is none. Call it
// only when the cursor has reached the end, because unread bytes are dropped.
bool ModelReader::Refill() {
    if (!m_inflater || m_inflater->ended)
        return false;
    Inflater& z = *m_inflater;
    // The used window is added before it is replaced, so Position runs on: after a full first
    // window of 1048576 bytes it is 1048576 plus the new cursor offset.
    m_consumed += uint64_t(m_end - m_begin);
    z.stream.next_out = z.output.data();
    z.stream.avail_out = uInt(z.output.size());
    // Repeats until at least one byte has come out, since inflate can use up input, such as a
    // header, without producing any.
    while (z.stream.avail_out == z.output.size()) {
        if (z.stream.avail_in == 0 && m_file) {
            const size_t got = std::fread(z.input.data(), 1, z.input.size(), m_file);
            // No bytes means the end of the file or a read error. Either way the data ends here,
            // and a caller who wants more gets a failure from SlowBytes or Skip.
            if (got == 0) {
                z.ended = true;
                break;
            }
            z.stream.next_in = z.input.data();
            z.stream.avail_in = uInt(got);
        } else if (z.stream.avail_in == 0) {
            z.ended = true;
            break;
        }
        const int result = inflate(&z.stream, Z_NO_FLUSH);
        // With a file it is not yet known whether more follows, so the stream is reset in any
        // case, and the next empty read ends it.
        if (result == Z_STREAM_END) {
            // Another gzip member may follow, as concatenated files have.
            if (z.stream.avail_in > 0 || m_file)
                inflateReset(&z.stream);
            else
                z.ended = true;
            if (z.ended)
                break;
        } else if (result != Z_OK) {
            // Damaged data ends the stream, but the bytes inflated before the damage are still
            // handed out.
            z.ended = true;
            break;
        }
    }
    m_begin = z.output.data();
    m_next = m_begin;
    m_end = m_begin + (z.output.size() - z.stream.avail_out);
    return m_end > m_begin;
}

// Handles reads that cross windows: for 10 bytes with 4 left, it copies 4, refills and copies 6.
bool ModelReader::SlowBytes(void* target, size_t count) {
    auto* out = static_cast<uint8_t*>(target);
    while (count > 0 && !m_failed) {
        if (m_next == m_end && !Refill()) {
            m_failed = true;
            break;
        }
        const size_t now = std::min(count, size_t(m_end - m_next));
        std::memcpy(out, m_next, now);
        m_next += now;
        out += now;
        count -= now;
    }
    // Only the part not delivered is zeroed; bytes copied before the data ran out stay in the
    // target.
    if (m_failed)
        std::memset(out, 0, count);
    return !m_failed;
}

// Inflated data still has to be unpacked window by window to be passed over; in plain data only
// the cursor moves.
bool ModelReader::Skip(uint64_t count) {
    while (count > 0 && !m_failed) {
        if (m_next == m_end && !Refill()) {
            m_failed = true;
            break;
        }
        const uint64_t now = std::min<uint64_t>(count, uint64_t(m_end - m_next));
        m_next += now;
        count -= now;
    }
    return !m_failed;
}

// A position equal to the size is allowed and leaves nothing to read. Seeking back does not lift
// an earlier failure.
bool ModelReader::Seek(uint64_t position) {
    if (m_inflating || position > m_memory.size()) {
        m_failed = true;
        return false;
    }
    m_next = m_begin + position;
    return !m_failed;
}

// Grows by at most 1 MiB ahead of the data, so a false length cannot claim much memory. A chunk
// that falls short is dropped whole: asked for 1500000 bytes with 1200000 present, the text keeps
// 1048576 and the result is false.
bool ModelReader::ReadText(std::string& text, uint64_t length) {
    constexpr uint64_t kChunk = uint64_t(1) << 20;
    text.clear();
    while (length > 0 && Good()) {
        const uint64_t now = std::min(length, kChunk);
        const size_t old = text.size();
        text.resize(old + now);
        if (!Bytes(text.data() + old, now))
            text.resize(old);
        length -= now;
    }
    return Good();
}

struct ModelWriter::Deflater {
    z_stream stream{};
    std::vector<uint8_t> output = std::vector<uint8_t>(kOutputChunk);
    bool ready = false;

    Deflater() {
        // Adding 16 to the window size writes a gzip wrapper. The result is kept so that the
        // writer can start out as failed if zlib could not be set up.
        ready = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater() { deflateEnd(&stream); }
};

ModelWriter::ModelWriter(SafeFileWriter& file, bool compress) : m_file(&file) {
    if (compress)
        m_deflater = std::make_unique<Deflater>();
    // A file that is not open or a compressor that is not ready counts as a failure from the
    // start, so callers can write on and look at Finish alone.
    m_failed = !file.IsOpen() || (m_deflater && !m_deflater->ready);
    m_buffer.reserve(kBufferSize);
}

ModelWriter::ModelWriter(std::string& bytes, bool compress) : m_memory(&bytes) {
    if (compress)
        m_deflater = std::make_unique<Deflater>();
    m_failed = m_deflater && !m_deflater->ready;
    m_buffer.reserve(kBufferSize);
}

ModelWriter::~ModelWriter() = default;

// The one place that touches the target. Appending to memory reports no failure; a refused file
// write sets the lasting one.
bool ModelWriter::Emit(const void* data, size_t count) {
    if (m_failed)
        return false;
    if (m_memory)
        m_memory->append(static_cast<const char*>(data), count);
    else if (!m_file->Write(data, count))
        m_failed = true;
    return !m_failed;
}

bool ModelWriter::Deliver(const void* data, size_t count) {
    if (m_failed)
        return false;
    // Counted before compression, so Position gives the same figure for gzip and plain output.
    m_written += count;
    if (!m_deflater)
        return Emit(data, count);
    z_stream& z = m_deflater->stream;
    z.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    z.avail_in = uInt(count);
    // Each pass offers an empty output buffer and emits what was filled, which may be nothing:
    // zlib holds data back until it has enough or Finish asks for the rest.
    while (z.avail_in > 0 && !m_failed) {
        z.next_out = m_deflater->output.data();
        z.avail_out = uInt(m_deflater->output.size());
        if (deflate(&z, Z_NO_FLUSH) == Z_STREAM_ERROR)
            m_failed = true;
        Emit(m_deflater->output.data(), m_deflater->output.size() - z.avail_out);
    }
    return !m_failed;
}

// The buffer is cleared even if delivery failed, so it does not grow after an error. Compressed
// data may still wait inside zlib afterwards.
void ModelWriter::Flush() {
    if (!m_buffer.empty())
        Deliver(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
}

// Written in blocks from a constant array: 600 zeros go out as 256, 256 and 88.
bool ModelWriter::Zeros(size_t count) {
    static constexpr uint8_t kZeros[256] = {};
    while (count > 0) {
        const size_t now = std::min(count, sizeof(kZeros));
        Bytes(kZeros, now);
        count -= now;
    }
    return Good();
}

// "abc" with a width of 8 becomes three letters and five zeros. A text that fills the width has no
// zero after it, so whoever reads it back must go by the width.
bool ModelWriter::Field(std::string_view text, size_t width) {
    const size_t now = std::min(text.size(), width);
    Bytes(text.data(), now);
    return Zeros(width - now);
}

bool ModelWriter::Finish() {
    // A repeated call only reports the state, since the gzip stream can be ended just once.
    if (m_finished)
        return Good();
    m_finished = true;
    // The buffered bytes have to reach zlib before it is told that the input is complete.
    Flush();
    if (m_deflater && !m_failed) {
        z_stream& z = m_deflater->stream;
        int result = Z_OK;
        // Z_OK means that the output buffer filled up and more is waiting; Z_STREAM_END means that
        // the gzip trailer has been written, which ends the loop.
        do {
            z.next_out = m_deflater->output.data();
            z.avail_out = uInt(m_deflater->output.size());
            result = deflate(&z, Z_FINISH);
            if (result == Z_STREAM_ERROR)
                m_failed = true;
            Emit(m_deflater->output.data(), m_deflater->output.size() - z.avail_out);
        } while (result == Z_OK && !m_failed);
    }
    return Good();
}

} // namespace ZanLib
