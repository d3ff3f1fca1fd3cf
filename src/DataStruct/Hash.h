#pragma once

#include "DataStruct/Array.h"
#include "DataStruct/KeyHash.h"
#include "DataStruct/LwArray.h"
#include "Zan/Assert.h"

#include <cstdint>
#include <utility>

namespace ZanLib {

/// A chained hash map for names and small tables. It keeps copies of its keys and values, moves them as bytes,
/// and never deletes what a pointer leads to. It lists its pairs bucket by bucket, and within a bucket in the
/// order of insertion. Inserting or removing invalidates references, iterators and places.
///
///     for (const auto& [key, value] : map)
template <class K, class V>
class Hash {
public:
    struct Pair {
        K key;
        V value;
    };
    using Bucket = LwArray<Pair, 5>;

    /// The cursor of `Iterate`: a bucket, and the position of the next pair in it.
    struct Place {
        uint32_t i = 0;
        uint32_t j = 0;
    };

    Hash() : Hash(10, 10) {}
    /// `expectedCount` sizes only the empty map: the first insertion starts again from one bucket.
    Hash(int expectedCount, int bucketLoad)
        : pairs(MakeBuckets(InitialBucketCount(expectedCount, bucketLoad))),
          maxBucketLoad(static_cast<uint32_t>(bucketLoad)) {}

    Hash(const Hash&) = default;
    Hash(Hash&& other) noexcept
        : hashFunction(other.hashFunction), pairs(std::move(other.pairs)), maxBucketLoad(other.maxBucketLoad),
          numPairs(std::exchange(other.numPairs, 0)) {}
    Hash& operator=(const Hash& other) { return *this = Hash(other); } // NOLINT(misc-unconventional-assign-operator)
    Hash& operator=(Hash&& other) noexcept {
        hashFunction = other.hashFunction;
        maxBucketLoad = other.maxBucketLoad;
        numPairs = std::exchange(other.numPairs, 0);
        pairs = std::move(other.pairs);
        return *this;
    }
    virtual ~Hash() = default;

    [[nodiscard]] uint32_t Amount() const { return numPairs; }
    [[nodiscard]] bool IsEmpty() const { return numPairs == 0; }

    /// The value of a key, or null.
    [[nodiscard]] const V* Find(const K& key) const { return FindValue(*this, key); }
    [[nodiscard]] V* Find(const K& key) { return FindValue(*this, key); }
    [[nodiscard]] bool Exists(const K& key) const { return Find(key) != nullptr; }

    /// Copies the value of a key; false, with `value` untouched, when there is none.
    bool Lookup(const K& key, V& value) const {
        const V* found = Find(key);
        if (found)
            value = *found;
        return found != nullptr;
    }

    /// Replaces the value of a key, or inserts the pair.
    void Set(const K& key, const V& value) {
        if (V* found = Find(key)) {
            *found = value;
            return;
        }
        if (numPairs == 0)
            Rehash(1);
        const uint32_t position = BucketOf(key).Add(Pair{key, value});
        ++numPairs;
        if (position > maxBucketLoad && numPairs > pairs.Amount())
            Rehash(-1);
    }

    /// The value of a key, which is inserted with a default value if need be. This grows the table one
    /// pair sooner than `Set` does, so the two can leave the same keys in a different order.
    V& operator[](const K& key) {
        if (V* found = Find(key))
            return *found;
        Pair pair{key, V()};
        if (numPairs == 0)
            Rehash(1);
        if (BucketOf(pair.key).Amount() >= maxBucketLoad && numPairs > pairs.Amount())
            Rehash(-1);
        Bucket& bucket = BucketOf(pair.key);
        const uint32_t position = bucket.Add(std::move(pair));
        ++numPairs;
        return bucket[position].value;
    }

    /// False when the key was not there.
    bool Remove(const K& key) {
        if (numPairs == 0)
            return false;
        Bucket& bucket = BucketOf(key);
        for (uint32_t position = 0; position < bucket.Amount(); ++position) {
            if (bucket[position].key == key) {
                bucket.RemoveAt(position);
                --numPairs;
                return true;
            }
        }
        return false;
    }

    void RemoveAll() {
        pairs = MakeBuckets(kBucketsAfterRemoveAll);
        numPairs = 0;
    }

    /// Spreads the pairs over `bucketCount` buckets (at least one), or, when that is negative, over the next
    /// larger number. A failure leaves the map as it was.
    void Rehash(int bucketCount) {
        const uint32_t count = bucketCount < 0 ? pairs.Amount() * 3 + 7 : static_cast<uint32_t>(bucketCount);
        Array<Bucket> buckets = MakeBuckets(count > 0 ? count : 1);
        for (const Pair& pair : *this)
            buckets[HashOf(pair.key) % buckets.Amount()].Add(pair);
        pairs = std::move(buckets);
    }

    /// Copies out the next pair. Start with a fresh `Place` and stop at the first false.
    bool Iterate(K& key, V& value, Place& place) const {
        const Pair* pair = NextPair(*this, place);
        if (pair) {
            key = pair->key;
            value = pair->value;
        }
        return pair != nullptr;
    }

    /// As above, but points to the value inside the map.
    bool Iterate(K& key, V*& value, Place& place) {
        Pair* pair = NextPair(*this, place);
        if (pair) {
            key = pair->key;
            value = &pair->value;
        }
        return pair != nullptr;
    }

    /// Whether both hold the same pairs, in whatever order.
    [[nodiscard]] bool operator==(const Hash& other) const {
        if (numPairs != other.numPairs)
            return false;
        for (const Pair& pair : *this) {
            const V* value = other.Find(pair.key);
            if (!value || !(*value == pair.value))
                return false;
        }
        return true;
    }

    /// For range-based loops, which may change values but not keys.
    template <class Map>
    class PairIterator {
    public:
        PairIterator() = default;
        explicit PairIterator(Map& map) : m_map(&map), m_pair(map.IsEmpty() ? nullptr : NextPair(map, m_next)) {}

        auto& operator*() const { return *m_pair; }
        PairIterator& operator++() {
            m_pair = NextPair(*m_map, m_next);
            return *this;
        }
        bool operator==(const PairIterator& other) const { return m_pair == other.m_pair; }

    private:
        Map* m_map = nullptr;
        Place m_next;
        std::conditional_t<std::is_const_v<Map>, const Pair, Pair>* m_pair = nullptr;
    };
    [[nodiscard]] PairIterator<Hash> begin() { return PairIterator<Hash>(*this); }
    [[nodiscard]] PairIterator<Hash> end() { return {}; }
    [[nodiscard]] PairIterator<const Hash> begin() const { return PairIterator<const Hash>(*this); }
    [[nodiscard]] PairIterator<const Hash> end() const { return {}; }

    /// Null stands for `DefaultKeyHash`. Change it only while the map is empty.
    uint32_t (*hashFunction)(const K&) = nullptr;
    Array<Bucket> pairs;
    /// How long a bucket may get before the table grows.
    uint32_t maxBucketLoad;
    uint32_t numPairs = 0;

private:
    static constexpr uint32_t kBucketsAfterRemoveAll = 20;

    static uint32_t InitialBucketCount(int expectedCount, int bucketLoad) {
        return expectedCount > 0 && bucketLoad > 0 ? static_cast<uint32_t>(expectedCount / bucketLoad) * 3 + 1 : 1;
    }

    static Array<Bucket> MakeBuckets(uint32_t count) {
        Array<Bucket> buckets(count);
        buckets.SetLogicalLength(count);
        return buckets;
    }

    uint32_t HashOf(const K& key) const { return hashFunction ? hashFunction(key) : DefaultKeyHash(key); }
    Bucket& BucketOf(const K& key) { return pairs[HashOf(key) % pairs.Amount()]; }
    const Bucket& BucketOf(const K& key) const { return pairs[HashOf(key) % pairs.Amount()]; }

    template <class Map>
    static auto FindValue(Map& map, const K& key) -> std::conditional_t<std::is_const_v<Map>, const V, V>* {
        if (map.IsEmpty())
            return nullptr;
        for (auto& pair : map.BucketOf(key)) {
            if (pair.key == key)
                return &pair.value;
        }
        return nullptr;
    }

    template <class Map>
    static auto NextPair(Map& map, Place& place) -> std::conditional_t<std::is_const_v<Map>, const Pair, Pair>* {
        auto& pairs = map.pairs;
        // A map that was moved from has no buckets at all.
        if (pairs.Amount() == 0)
            return nullptr;
        ZAN_ASSERT(place.i < pairs.Amount());
        for (; place.i < pairs.Amount(); ++place.i, place.j = 0) {
            if (place.j < pairs[place.i].Amount())
                return &pairs[place.i][place.j++];
        }
        return nullptr;
    }
};

} // namespace ZanLib
