#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Named values in a tree of keys, whose paths are separated by "\". Names ignore case. The tree of the current user
// lies in the per-user store; every other root is empty and cannot be written. Any thread.

namespace ZanLib {

enum class RegistryRoot { Invalid, CurrentUser, LocalMachine, Users, CurrentConfig, DynData, ClassesRoot };

/// Access flags. Both views show the same keys.
namespace RegistryFlag {
enum : std::uint32_t { LocalMachine = 1, View32 = 32, View64 = 64 };
}

/// Takes "HKEY_CURRENT_USER", "HKCU" and the like, in upper case.
[[nodiscard]] RegistryRoot WinRootKeyFromName(std::string_view name);

/// The name in error texts.
[[nodiscard]] const char* WinRootKeyName(RegistryRoot root);

/// A value to write, or the place for one that is read.
using RegistryArgument =
    std::variant<std::uint32_t, std::int32_t, std::string_view, std::uint32_t*, std::int32_t*, std::string*>;

/// Reads or writes the values of one key that `format` names, as in "Count=%dName=%s". Writing makes a missing key.
/// `path` may start with "HKCU" or "HKLM", which replaces `root`. On failure `error`, if given, says why.
bool WinRegistryAccess(bool write, std::string* error, RegistryRoot root, std::string_view path,
                       std::string_view format, std::span<const RegistryArgument> arguments);

template <class... Values>
bool WinRegistryGetAt(std::string* error, RegistryRoot root, std::string_view path, std::string_view format,
                      Values*... values) {
    const RegistryArgument arguments[] = {values...};
    return WinRegistryAccess(false, error, root, path, format, arguments);
}

template <class... Values>
bool WinRegistrySetAt(std::string* error, RegistryRoot root, std::string_view path, std::string_view format,
                      const Values&... values) {
    const RegistryArgument arguments[] = {values...};
    return WinRegistryAccess(true, error, root, path, format, arguments);
}

[[nodiscard]] constexpr RegistryRoot RegistryRootOf(std::uint32_t flags) {
    return flags & RegistryFlag::LocalMachine ? RegistryRoot::LocalMachine : RegistryRoot::CurrentUser;
}

template <class... Values>
bool WinRegistryGet(std::string* error, std::uint32_t flags, std::string_view path, std::string_view format,
                    Values*... values) {
    return WinRegistryGetAt(error, RegistryRootOf(flags), path, format, values...);
}

template <class... Values>
bool WinRegistrySet(std::string* error, std::uint32_t flags, std::string_view path, std::string_view format,
                    const Values&... values) {
    return WinRegistrySetAt(error, RegistryRootOf(flags), path, format, values...);
}

/// Empty if there is no such value. A number is given in decimal.
[[nodiscard]] std::string WinRegistryReadString(std::string_view rootName, std::string_view path,
                                                std::string_view name);
bool WinRegistryWriteString(std::string_view rootName, std::string_view path, std::string_view name,
                            std::string_view text);
bool WinRegistryDeleteValue(std::string_view rootName, std::string_view path, std::string_view name);

/// A key that has subkeys is not deleted.
bool WinDeleteRegistryKey(std::string_view rootName, std::string_view path);

/// These append to `names`. False if there is no such key.
bool WinEnumRegistryKeys(std::string_view rootName, std::string_view path, std::vector<std::string>& names);
bool WinEnumRegistryValues(std::string_view rootName, std::string_view path, std::vector<std::string>& names);

/// Deletes the key's values and those of its subkeys that have none of their own. True if that leaves it empty.
bool WinClearRegistryKey(std::string_view rootName, std::string_view path);

/// Clears the key `path` and fills it from `text`, the program's own data: lines ended by CR LF, which are sections
/// such as [HKEY_CURRENT_USER\path\Sub] and values such as "a"="text", "b"=dword:0000002a or "c"=hex:01,02.
/// A fault in the text is an assertion. False if the store cannot be written.
bool WinImportRegistryTree(std::string_view rootName, std::string_view path, std::string_view text);

} // namespace ZanLib
