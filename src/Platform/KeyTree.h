#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ZanLib {

/// Named values in a tree of keys, whose paths are separated by "\". Names ignore ASCII case and keep their first
/// spelling. The empty path is the root, which always exists.
class KeyTree {
public:
    struct NameOrder {
        using is_transparent = void;
        bool operator()(std::string_view first, std::string_view second) const;
    };
    using Bytes = std::vector<std::uint8_t>;
    using Value = std::variant<std::string, std::uint32_t, Bytes>;
    using Values = std::map<std::string, Value, NameOrder>;

    /// The values of a key; null if there is no such key.
    [[nodiscard]] const Values* Find(std::string_view path) const;
    [[nodiscard]] Values* Find(std::string_view path);

    /// Null if there is no such key or value.
    [[nodiscard]] const Value* FindValue(std::string_view path, std::string_view name) const;

    /// Makes a key, and those above it, unless it exists.
    Values& Create(std::string_view path);

    /// The names of the keys directly below `path`.
    [[nodiscard]] std::vector<std::string> Subkeys(std::string_view path) const;

    /// False for the root, a missing key and one that has subkeys.
    bool Remove(std::string_view path);

    /// Removes a key's values and those of its subkeys that have none of their own. True if that leaves it empty.
    bool Clear(std::string_view path);

    /// The tree as lines of text: `[path]`, then `name=text:...`, `name=number:42` or `name=bytes:01ff`.
    [[nodiscard]] std::string ToText() const;

    /// Nothing if a line cannot be understood.
    [[nodiscard]] static std::optional<KeyTree> FromText(std::string_view text);

private:
    std::map<std::string, Values, NameOrder> m_keys{{"", {}}};
};

} // namespace ZanLib
