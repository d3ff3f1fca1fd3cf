#pragma once

#include <string>
#include <string_view>

namespace ZanLib::Testing {

/// A new, empty folder that goes away with all that it holds.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::string& Path() const { return m_path; }

    /// The path of `name` inside the folder.
    [[nodiscard]] std::string operator/(std::string_view name) const;

    /// Writes a file, making the folders on its way, and gives its path.
    std::string Write(std::string_view name, std::string_view bytes) const;

    /// The bytes of a file; empty if there is none.
    [[nodiscard]] std::string Read(std::string_view name) const;

private:
    std::string m_path;
};

/// The folder of the built program, its libraries and its resources.
[[nodiscard]] std::string BinFolder();

} // namespace ZanLib::Testing
