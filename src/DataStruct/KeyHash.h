#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

/// The hashes of `Hash`. They decide the order in which a map lists its pairs, and some output depends on that
/// order, so they must not be changed.
namespace ZanLib {

[[nodiscard]] inline uint32_t HashKeyBytes(const void* bytes, size_t count) {
    uint32_t hash = 5381;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t byte = static_cast<const unsigned char*>(bytes)[i];
        hash = hash * 33 + byte + (byte >> 4);
    }
    return hash;
}

[[nodiscard]] inline uint32_t HashText(std::string_view text) {
    uint32_t hash = 0;
    uint32_t position = 0;
    for (const signed char character : text)
        hash += (static_cast<uint32_t>(character) + position++) | (hash & 0xFF) << 8;
    return hash;
}

/// A 32-bit integer is its own hash, a string has that of its text, and any other key that of its bytes.
template <class K>
[[nodiscard]] uint32_t DefaultKeyHash(const K& key) {
    if constexpr (std::is_integral_v<K> && sizeof(K) == sizeof(uint32_t)) {
        return static_cast<uint32_t>(key);
    } else if constexpr (std::is_class_v<K> && std::is_convertible_v<const K&, std::string_view>) {
        return HashText(key);
    } else {
        static_assert(std::has_unique_object_representations_v<K>,
                      "Equal keys must have equal bytes: no padding and no floating-point fields");
        return HashKeyBytes(&key, sizeof(K));
    }
}

} // namespace ZanLib
