#pragma once

#include <string>
#include <string_view>

namespace ZanLib {

/// Whether the name is an http, https, ftp or ftps address (the scheme in lower case).
[[nodiscard]] bool IsModelAddress(std::string_view name);

/// Downloads the model file or bundle at an address into `bytes`, asking for a user name and password when the
/// server wants them; these go to that server only, never into the address. False when the name is no address,
/// the user cancels, or the server refuses, which is shown.
bool DownloadModel(std::string_view name, std::string& bytes);

} // namespace ZanLib
