#pragma once

#include "DataStruct/StringHash.h"

namespace ZanLib {

/// A map that also remembers the order in which its keys were added. Only `Add` and `RemoveAll` keep
/// that order; the inherited `Set`, `operator[]` and iteration know nothing of it.
template <class K, class V>
class OrderedHash : public Hash<K, V> {
public:
    using Hash<K, V>::Hash;

    /// Puts a new key last. A key that is already there keeps its place and takes the value.
    void Add(const K& key, const V& value) {
        if (V* found = this->Find(key)) {
            *found = value;
            return;
        }
        keys.EnsurePhysicalLength(keys.Amount() + 1);
        this->Set(key, value);
        keys.Append(key);
    }

    /// `position` must be below `keys.Amount()`.
    [[nodiscard]] const K& KeyAt(uint32_t position) const { return keys[position]; }
    [[nodiscard]] V& ValueAt(uint32_t position) { return *this->Find(keys[position]); }
    [[nodiscard]] const V& ValueAt(uint32_t position) const { return *this->Find(keys[position]); }

    void RemoveAll() {
        Hash<K, V>::RemoveAll();
        keys.Clear();
    }

    Array<K> keys;

private:
    using Hash<K, V>::Remove;
};

template <class T, class V>
class OrderedStringHashBase : public OrderedHash<StringBase<T>, V> {
public:
    OrderedStringHashBase() {
        this->hashFunction = StringHashBase<T, V>::HashKey;
        this->keys.compare = CompareStrings;
    }
};

/// An ordered map from names to values. Letter case counts.
template <class V>
using OrderedStringHash = OrderedStringHashBase<char, V>;

} // namespace ZanLib
