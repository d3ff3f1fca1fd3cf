#pragma once

// The temporary folder may be shared with other users, so the folders made in it are closed to them.

#include "DataStruct/StringBase.h"

#include <string_view>

namespace ZanLib {

/// A path in the temporary folder: `name`, a dot and twelve hexadecimal digits that nobody can predict.
/// Nothing is created. Empty when the system has no random numbers to give.
[[nodiscard]] String MakeUniqueTempName(std::string_view name);

/// Creates a folder under a `MakeUniqueTempName`.
[[nodiscard]] bool MakeUniqueTempFolder(String& path, std::string_view name);

/// Creates the folder `name` in the temporary folder, or accepts a real folder of this user that is there already.
[[nodiscard]] bool MakeTempFolder(std::string_view name, String& path);

/// Owns a temporary folder and removes it with `DeleteFolder`.
class TempFolder {
public:
    TempFolder() = default;
    /// Takes over an existing folder.
    explicit TempFolder(std::string_view path);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// Removes the folder owned so far and takes over `path`, or none.
    void Reset(std::string_view path = {});

    /// Empty while no folder is owned.
    [[nodiscard]] const String& Path() const { return m_path; }

private:
    String m_path;
};

} // namespace ZanLib
