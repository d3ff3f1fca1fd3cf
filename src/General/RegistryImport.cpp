/*
 * Replaces the content of a key with what a registry text describes. The text is first parsed
 * completely into a flat list of values, each with its full key path, and only then written in a
 * single update of the store. ParseText follows the sections line by line and leaves the data
 * after "=" to ParseValue.
 */
#include "General/Registry.h"

#include "Platform/UserStore.h"
#include "Zan/Assert.h"

#include <algorithm>
#include <cstdlib>

namespace ZanLib {
namespace {

struct ImportedValue {
    std::string key;
    std::string name;
    KeyTree::Value value;
};

// Clamped, since substr throws when the start lies past the end, as it would for a bare "hex"
// without a colon.
std::string_view From(std::string_view text, size_t start) {
    return text.substr(std::min(start, text.size()));
}

std::string_view WithoutLast(std::string_view text) {
    return text.substr(0, text.size() - 1);
}

std::uint32_t Hexadecimal(std::string_view digits) {
    return static_cast<std::uint32_t>(std::strtoul(std::string(digits).c_str(), nullptr, 16));
}

KeyTree::Bytes ParseBytes(std::string_view list) {
    const size_t total = list.size();
    // Each byte takes two digits, with a comma between bytes, so n bytes fill 3n - 1 characters:
    // "01,02" has 5.
    ZAN_ASSERT_F(total == 0 || (total + 1) % 3 == 0, "Internal error while importing registry");
    KeyTree::Bytes bytes;
    for (size_t i = 0; i + 2 <= total; i += 3)
        bytes.push_back(static_cast<std::uint8_t>(Hexadecimal(list.substr(i, 2))));
    return bytes;
}

/// `data` is what follows the "=".
std::optional<KeyTree::Value> ParseValue(std::string_view data) {
    if (data.starts_with('"'))
        return std::string(WithoutLast(data.substr(1)));
    const std::string type(data.substr(0, data.find(':')));
    if (type == "hex")
        return ParseBytes(From(data, type.size() + 1));
    if (type == "dword")
        return Hexadecimal(From(data, type.size() + 1));
    ZAN_ASSERT_F(false, "Unknown type found: '%s'", type.c_str());
    return std::nullopt;
}

/// Only the length of the target's path is taken off a section's, so the text fits under any base of that length.
std::vector<ImportedValue> ParseText(std::string_view target, std::string_view data) {
    constexpr std::string_view kSectionStart = "[HKEY_CURRENT_USER\\";
    constexpr std::string_view kLineEnd = "\r\n";
    // In little-endian UTF-16 with a byte order mark, the fourth byte is the upper half of the
    // first character, which is zero for ASCII.
    ZAN_ASSERT_F(data.size() < 4 || data[3] != 0, "Incorrect registry format. Unicode format is not supported.");

    std::vector<ImportedValue> values;
    std::string key(target);
    for (size_t end; (end = data.find(kLineEnd)) != data.npos; data.remove_prefix(end + kLineEnd.size())) {
        const std::string_view line = data.substr(0, end);
        // For the target "A\B" the cut is at 19 + 3 + 1 = 23, so "[HKEY_CURRENT_USER\A\B\Sub]"
        // gives "A\B\Sub".
        if (line.starts_with('['))
            key.assign(target).append("\\").append(From(WithoutLast(line), kSectionStart.size() + target.size() + 1));
        if (!line.starts_with('"'))
            continue;
        ZAN_ASSERT_F(line.back() != '\\', "Incorrect registry format. Multiline data is not supported.");
        const std::string_view name = line.substr(1, line.find('"', 1) - 1);
        // The search starts at the closing quote, so a "=" inside the name does not count.
        if (std::optional<KeyTree::Value> value = ParseValue(From(line, line.find('=', name.size() + 1) + 1)))
            values.push_back({key, std::string(name), std::move(*value)});
    }
    return values;
}

} // namespace

bool WinImportRegistryTree(std::string_view rootName, std::string_view path, std::string_view text) {
    // An assertion may open a dialog, so none is raised while the store is locked.
    const std::vector<ImportedValue> values = ParseText(path, text);
    return WinRootKeyFromName(rootName) == RegistryRoot::CurrentUser && UserStore().Update([&](KeyTree& tree) {
        // Created first so that the key exists even when the text holds no values.
        tree.Create(path);
        tree.Clear(path);
        // Of two values with the same key and name, the later one wins. A section without values
        // adds no key.
        for (const ImportedValue& imported : values)
            tree.Create(imported.key)[imported.name] = imported.value;
        return true;
    });
}

} // namespace ZanLib
