#pragma once

#include <optional>
#include <string>
#include <string_view>

// The file question of the settings editors' Load and Save and of the material editor.

namespace ZanLib {

/// Asks through the installed prompts, so an unattended run gets no dialog. A name without an extension gets
/// `defaultExtension`, which has no dot. The path is the file system's bytes; nothing on Cancel.
std::optional<std::string> AskForFileName(bool save, std::string_view title, std::string_view filter,
                                          std::string_view startName, std::string_view defaultExtension = {});

} // namespace ZanLib
