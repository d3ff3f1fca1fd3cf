#pragma once

#include "DataStruct/Hash.h"
#include "DataStruct/StringBase.h"

namespace ZanLib {

template <class T, class V>
class StringHashBase : public Hash<StringBase<T>, V> {
public:
    StringHashBase() { this->hashFunction = HashKey; }

    [[nodiscard]] static uint32_t HashKey(const StringBase<T>& key) { return HashText(key); }
};

/// A map from names to values. Letter case counts.
template <class V>
using StringHash = StringHashBase<char, V>;

} // namespace ZanLib
