/*
 * Gives a test a fresh directory of its own below the system's temporary one and deletes it with
 * all its contents at the end.
 */
#include "Support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace ZanLib::Testing {

TempFolder::TempFolder() : m_path(fs::temp_directory_path() / "sc-XXXXXX") {
    if (!mkdtemp(m_path.data()))
        throw std::system_error(errno, std::generic_category(), m_path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::string TempFolder::operator/(std::string_view name) const {
    return fs::path(m_path) / name;
}

std::string TempFolder::Write(std::string_view name, std::string_view bytes) const {
    const fs::path path = *this / name;
    fs::create_directories(path.parent_path());
    // The unnamed stream closes at the end of the statement, so the file is complete when its path
    // is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string TempFolder::Read(std::string_view name) const {
    std::ostringstream bytes;
    // A missing file gives an empty string.
    bytes << std::ifstream(*this / name, std::ios::binary).rdbuf();
    return bytes.str();
}

std::string BinFolder() {
    // An executable at /build/tests/run gives /build/bin.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
}

} // namespace ZanLib::Testing
