#include "Platform/KeyTree.h"

#include "Zan/CaseFolding.h"
#include "Zan/FormatText.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace ZanLib {
namespace {

constexpr char kSeparator = '\\';
constexpr std::string_view kText = "text:";
constexpr std::string_view kNumber = "number:";
constexpr std::string_view kBytes = "bytes:";

/// Without separators at its ends or in a row.
std::string Tidy(std::string_view path) {
    std::string tidy;
    for (const char character : path)
        if (character != kSeparator || (!tidy.empty() && tidy.back() != kSeparator))
            tidy += character;
    if (tidy.ends_with(kSeparator))
        tidy.pop_back();
    return tidy;
}

template <class Number>
bool ParseWhole(std::string_view digits, Number& number, int base) {
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), number, base);
    return error == std::errc() && end == digits.end();
}

/// Writes "%", control characters and those in `special` as "%XX".
std::string Escape(std::string_view text, std::string_view special = {}) {
    std::string escaped;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < ' ' || character == '%' || special.find(character) != special.npos)
            escaped += FormatText("%%%02X", byte);
        else
            escaped += character;
    }
    return escaped;
}

/// A "%" without two digits, as someone editing the file may type it, stands for itself.
std::string Unescape(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        std::uint8_t byte = 0;
        const bool escaped = text[i] == '%' && i + 2 < text.size() && ParseWhole(text.substr(i + 1, 2), byte, 16);
        plain += escaped ? static_cast<char>(byte) : text[i];
        i += escaped ? 2 : 0;
    }
    return plain;
}

std::string ValueToText(const KeyTree::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return std::string(kText) + Escape(*text);
    if (const auto* number = std::get_if<std::uint32_t>(&value))
        return std::string(kNumber) + std::to_string(*number);
    std::string digits(kBytes);
    for (const std::uint8_t byte : std::get<KeyTree::Bytes>(value))
        digits += FormatText("%02x", byte);
    return digits;
}

std::optional<KeyTree::Value> ValueFromText(std::string_view text) {
    if (text.starts_with(kText))
        return Unescape(text.substr(kText.size()));
    if (std::uint32_t number = 0; text.starts_with(kNumber) && ParseWhole(text.substr(kNumber.size()), number, 10))
        return number;
    if (!text.starts_with(kBytes) || (text.size() - kBytes.size()) % 2 != 0)
        return std::nullopt;
    KeyTree::Bytes bytes;
    for (size_t i = kBytes.size(); i < text.size(); i += 2)
        if (!ParseWhole(text.substr(i, 2), bytes.emplace_back(), 16))
            return std::nullopt;
    return bytes;
}

} // namespace

bool KeyTree::NameOrder::operator()(std::string_view first, std::string_view second) const {
    return std::ranges::lexicographical_compare(first, second, {}, AsciiLower, AsciiLower);
}

const KeyTree::Values* KeyTree::Find(std::string_view path) const {
    const auto key = m_keys.find(Tidy(path));
    return key == m_keys.end() ? nullptr : &key->second;
}

KeyTree::Values* KeyTree::Find(std::string_view path) {
    return const_cast<Values*>(std::as_const(*this).Find(path));
}

const KeyTree::Value* KeyTree::FindValue(std::string_view path, std::string_view name) const {
    const Values* values = Find(path);
    if (!values)
        return nullptr;
    const auto value = values->find(name);
    return value == values->end() ? nullptr : &value->second;
}

KeyTree::Values& KeyTree::Create(std::string_view path) {
    const std::string tidy = Tidy(path);
    for (size_t end = 0; (end = tidy.find(kSeparator, end + 1)) != tidy.npos;)
        m_keys.try_emplace(tidy.substr(0, end));
    return m_keys[tidy];
}

std::vector<std::string> KeyTree::Subkeys(std::string_view path) const {
    std::string prefix = Tidy(path);
    if (!prefix.empty())
        prefix += kSeparator;
    std::vector<std::string> names;
    for (auto key = m_keys.upper_bound(prefix); key != m_keys.end(); ++key) {
        const std::string_view below = key->first;
        if (!EqualsAsciiNoCase(below.substr(0, prefix.size()), prefix))
            break;
        if (below.find(kSeparator, prefix.size()) == below.npos)
            names.emplace_back(below.substr(prefix.size()));
    }
    return names;
}

bool KeyTree::Remove(std::string_view path) {
    const std::string tidy = Tidy(path);
    return !tidy.empty() && Subkeys(tidy).empty() && m_keys.erase(tidy) > 0;
}

bool KeyTree::Clear(std::string_view path) {
    Values* values = Find(path);
    if (!values)
        return false;
    values->clear();
    for (const std::string& name : Subkeys(path))
        Remove(std::string(path) + kSeparator + name);
    return Subkeys(path).empty();
}

std::string KeyTree::ToText() const {
    std::string text = "# Per-user values of sc-viewer. %XX stands for the byte with that hexadecimal number.\n";
    for (const auto& [path, values] : m_keys) {
        if (!path.empty())
            text += "\n[" + Escape(path) + "]\n";
        for (const auto& [name, value] : values)
            text += Escape(name, "=[#") + '=' + ValueToText(value) + '\n';
    }
    return text;
}

std::optional<KeyTree> KeyTree::FromText(std::string_view text) {
    KeyTree tree;
    Values* values = tree.Find("");
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
        text.remove_prefix(std::min(text.size(), line.size() + 1));
        if (line.empty() || line.starts_with('#'))
            continue;
        if (line.starts_with('[') && line.ends_with(']')) {
            values = &tree.Create(Unescape(line.substr(1, line.size() - 2)));
            continue;
        }
        const size_t equals = line.find('=');
        std::optional<Value> value = equals == line.npos ? std::nullopt : ValueFromText(line.substr(equals + 1));
        if (!value)
            return std::nullopt;
        (*values)[Unescape(line.substr(0, equals))] = std::move(*value);
    }
    return tree;
}

} // namespace ZanLib
