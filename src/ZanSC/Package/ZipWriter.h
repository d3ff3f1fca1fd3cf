#pragma once

#include "Platform/SafeFileWriter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

/// Writes a ZIP archive of deflated files, with their Unix modes and, given a password, traditional ZIP encryption,
/// which the web bundle's readers expect. The archive takes the place of `path` only at `Commit`, so a failure
/// leaves an existing file as it was. Entries and archives stay below 4 GiB. Main thread only.
class ZipWriter {
public:
    explicit ZipWriter(std::string_view path, std::string password = {});

    [[nodiscard]] bool IsOpen() const { return m_out.IsOpen(); }

    /// Adds the bytes of the file `source` under `name` ("/" between folders), deflated at `level` (0 stores).
    /// False, with `error` set, when the file cannot be read or the archive written.
    bool AddFile(std::string_view source, std::string_view name, int level, std::string& error);

    /// Writes the directory and puts the archive in place. False when anything failed.
    [[nodiscard]] bool Commit();

private:
    struct Entry {
        std::string name;
        uint32_t crc = 0;
        uint32_t packedSize = 0;
        uint32_t size = 0;
        uint32_t offset = 0;
        uint16_t flags = 0;
        uint16_t method = 0;
        uint16_t time = 0;
        uint16_t date = 0;
        uint32_t mode = 0;
    };

    /// From the version needed to the extra field's length, as local and central headers share them.
    static void PutCommonFields(std::string& out, const Entry& entry);
    void Encrypt(std::string& data, uint32_t crc);

    SafeFileWriter m_out;
    std::string m_password;
    std::vector<Entry> m_entries;
    uint64_t m_written = 0;
    bool m_failed = false;
};

} // namespace ZanLib
