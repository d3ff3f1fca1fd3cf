/*
 * Writes a ZIP archive entry by entry, holding one file at a time in memory. `AddFile` reads the
 * file, deflates it where that helps, encrypts it when there is a password, and writes a local
 * header followed by the data. It keeps an `Entry` for `Commit`, which writes the central
 * directory and the end record behind the last entry. Both rely on `m_written`, the bytes written
 * so far: it gives each entry's offset and, at the end, the start of the directory. `Commit`
 * therefore belongs after the last `AddFile`.
 */
#include "ZanSC/Package/ZipWriter.h"

#include "Platform/PathResolver.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <random>
#include <sys/stat.h>

namespace ZanLib {

namespace {

constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint16_t kVersionNeeded = 20;
// The high byte 3 names Unix as the host, so readers look for the file mode in the upper half of
// the external attributes that `Commit` writes.
constexpr uint16_t kMadeByUnix = (3 << 8) | 20;
constexpr uint16_t kFlagEncrypted = 1;
constexpr uint16_t kFlagUtf8 = 1 << 11;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
constexpr size_t kEncryptionHeader = 12;
// An exclusive limit: ZIP64 reserves 0xffffffff in a size or offset field to say that the real
// number stands elsewhere.
constexpr uint64_t kLargest = std::numeric_limits<uint32_t>::max();

void Put16(std::string& out, uint32_t value) {
    out += char(value & 0xff);
    out += char((value >> 8) & 0xff);
}

// Low half first, so the bytes are little-endian on any host: 0x04034b50 comes out as 50 4b 03 04.
void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

/// The time and date fields of the format, in local time; 1980 at the earliest.
void DosTime(time_t when, uint16_t& time, uint16_t& date) {
    std::tm local{};
    localtime_r(&when, &local);
    if (local.tm_year < 80)
        local = std::tm{.tm_mday = 1, .tm_year = 80};
    // Seconds are kept in steps of two: 13:45:31 gives 13 << 11 | 45 << 5 | 15 = 28079, which
    // reads back as 13:45:30.
    time = uint16_t((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    date = uint16_t(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
}

bool ReadWhole(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    bytes.resize(size_t(size));
    in.seekg(0);
    return bool(in.read(bytes.data(), size));
}

/// Raw deflate; false when it does not make the data smaller.
bool Deflate(const std::string& data, int level, std::string& packed) {
    z_stream stream{};
    // Negative window bits leave out the zlib header and checksum, which a ZIP entry must not
    // contain.
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    packed.resize(deflateBound(&stream, uLong(data.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    // An equal size counts as no gain. An empty file also gives false, since even an empty deflate
    // stream takes some bytes, and `AddFile` then stores it.
    return result == Z_STREAM_END && packed.size() < data.size();
}

/// The three keys of traditional ZIP encryption.
class CipherKeys {
public:
    explicit CipherKeys(std::string_view password) {
        for (char c : password)
            Update(uint8_t(c));
    }

    uint8_t Encrypt(uint8_t plain) {
        const uint32_t temp = (m_keys[2] | 2) & 0xffff;
        // The cipher byte comes from the keys as they stand before `Update` mixes in the plain
        // byte. A reader has to repeat the same order from the first byte of the entry.
        const uint8_t cipher = plain ^ uint8_t((temp * (temp ^ 1)) >> 8);
        Update(plain);
        return cipher;
    }

private:
    // One raw CRC-32 step, without the inversions that zlib's `crc32()` does before and after, so
    // that function cannot take its place.
    static uint32_t Crc(uint32_t crc, uint8_t byte) { return s_table[(crc ^ byte) & 0xff] ^ (crc >> 8); }

    void Update(uint8_t byte) {
        m_keys[0] = Crc(m_keys[0], byte);
        m_keys[1] = (m_keys[1] + (m_keys[0] & 0xff)) * 134775813 + 1;
        m_keys[2] = Crc(m_keys[2], uint8_t(m_keys[1] >> 24));
    }

    inline static const z_crc_t* s_table = get_crc_table();
    uint32_t m_keys[3] = {0x12345678, 0x23456789, 0x34567890};
};

} // namespace

// Appends 26 bytes. With the 4-byte signature they make the 30 bytes of a fixed local header that
// `AddFile` counts in its size check.
void ZipWriter::PutCommonFields(std::string& out, const Entry& entry) {
    Put16(out, kVersionNeeded);
    Put16(out, entry.flags);
    Put16(out, entry.method);
    Put16(out, entry.time);
    Put16(out, entry.date);
    Put32(out, entry.crc);
    Put32(out, entry.packedSize);
    Put32(out, entry.size);
    Put16(out, uint32_t(entry.name.size()));
    Put16(out, 0);
}

ZipWriter::ZipWriter(std::string_view path, std::string password) : m_out(path), m_password(std::move(password)) {}

// Starts from fresh keys, so each entry can be decrypted by itself. The data grows by the 12
// header bytes, which go through the cipher first and so influence the keys for all that follows.
void ZipWriter::Encrypt(std::string& data, uint32_t crc) {
    CipherKeys keys(m_password);
    std::random_device random;
    std::string header(kEncryptionHeader, '\0');
    for (size_t i = 0; i + 1 < kEncryptionHeader; ++i)
        header[i] = char(random() & 0xff);
    // The last header byte is the top byte of the CRC of the unpacked data, by which a reader can
    // notice most wrong passwords before it unpacks anything.
    header.back() = char(crc >> 24);
    std::string encrypted;
    encrypted.reserve(header.size() + data.size());
    for (char c : header)
        encrypted += char(keys.Encrypt(uint8_t(c)));
    for (char c : data)
        encrypted += char(keys.Encrypt(uint8_t(c)));
    data = std::move(encrypted);
}

bool ZipWriter::AddFile(std::string_view source, std::string_view name, int level, std::string& error) {
    const std::string path = ResolvePath(source);
    struct stat status {};
    std::string data;
    if (::stat(path.c_str(), &status) != 0 || !ReadWhole(path, data)) {
        error = std::strerror(errno ? errno : EIO);
        return false;
    }
    if (data.size() >= kLargest || name.size() > 0xffff) {
        error = "The file is too large for the archive";
        return false;
    }
    Entry entry;
    entry.name = std::string(name);
    entry.size = uint32_t(data.size());
    entry.crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
    entry.mode = status.st_mode & 07777;
    entry.flags = kFlagUtf8;
    DosTime(status.st_mtime, entry.time, entry.date);
    std::string packed;
    // Packing has to come before encryption, because encrypted bytes hardly shrink.
    if (level > 0 && Deflate(data, level, packed)) {
        entry.method = kDeflated;
        data = std::move(packed);
    } else {
        entry.method = kStored;
    }
    if (!m_password.empty()) {
        entry.flags |= kFlagEncrypted;
        Encrypt(data, entry.crc);
    }
    // Taken only now, as it must include the encryption header: 100 packed bytes with a password
    // are recorded as 112.
    entry.packedSize = uint32_t(data.size());
    if (m_written + 30 + entry.name.size() + data.size() >= kLargest) {
        error = "The archive is too large";
        return false;
    }
    entry.offset = uint32_t(m_written);

    std::string header;
    Put32(header, kLocalSignature);
    PutCommonFields(header, entry);
    header += entry.name;
    if (!m_out.Write(header) || !m_out.Write(data)) {
        // Part of an entry may already be in the output, so offsets can no longer be relied on and
        // `Commit` will refuse. The earlier failures return before anything is written and leave
        // the archive usable.
        m_failed = true;
        error = std::strerror(m_out.Error() ? m_out.Error() : EIO);
        return false;
    }
    m_written += header.size() + data.size();
    m_entries.push_back(std::move(entry));
    return true;
}

bool ZipWriter::Commit() {
    if (m_failed || m_entries.size() > 0xffff)
        return false;
    std::string directory;
    for (const Entry& entry : m_entries) {
        Put32(directory, kCentralSignature);
        Put16(directory, kMadeByUnix);
        PutCommonFields(directory, entry);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        // The upper 16 bits carry the Unix mode with the regular file type: 0644 becomes 0100644,
        // or 0x81A4, and the field 0x81A40000.
        Put32(directory, (S_IFREG | entry.mode) << 16);
        Put32(directory, entry.offset);
        directory += entry.name;
    }
    if (m_written + directory.size() >= kLargest)
        return false;
    // Measured before the end record joins the same string, since the recorded size covers the
    // central headers alone.
    const auto directorySize = uint32_t(directory.size());
    Put32(directory, kEndSignature);
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, uint32_t(m_entries.size()));
    Put16(directory, uint32_t(m_entries.size()));
    Put32(directory, directorySize);
    Put32(directory, uint32_t(m_written));
    Put16(directory, 0);
    return m_out.Write(directory) && m_out.Commit();
}

} // namespace ZanLib
