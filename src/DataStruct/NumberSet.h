#pragma once

#include "DataStruct/Array.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

namespace ZanLib {

/// A set of `int` or `unsigned` that is built once and then asked often. The low bits of a number choose its
/// bucket, and each bucket is sorted and ends with a marker, so a test is a short scan without a bounds check.
template <class T>
class NumberSet {
    static_assert(std::is_integral_v<T> && sizeof(T) == sizeof(uint32_t));

public:
    NumberSet() = default;
    explicit NumberSet(const Array<T>& values) { FillBuckets(values); }

    /// Replaces the contents.
    void FillBuckets(const Array<T>& values) {
        std::vector<T> distinct(values.begin(), values.end());
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());

        NumberSet filled;
        filled.Distribute(distinct);
        *this = std::move(filled);
    }

    [[nodiscard]] bool Contains(T value) const {
        if (m_slots.empty())
            return false;
        if (value == kEndMarker)
            return m_holdsEndMarker;
        const T* slot = &m_slots[m_bucketStarts[BucketOf(value)]];
        while (*slot < value)
            ++slot;
        return *slot == value;
    }

    /// The number of different values.
    [[nodiscard]] uint32_t Amount() const { return static_cast<uint32_t>(m_slots.size() - m_bucketStarts.size()); }
    [[nodiscard]] bool IsEmpty() const { return Amount() == 0; }

private:
    static constexpr T kEndMarker = std::numeric_limits<T>::max();
    /// The buckets hold fewer values than this on average.
    static constexpr size_t kBucketLoad = 6;

    uint32_t BucketOf(T value) const { return static_cast<uint32_t>(value) & m_mask; }

    void Distribute(const std::vector<T>& sortedValues) {
        const size_t bucketCount = std::bit_ceil(sortedValues.size() / kBucketLoad + 1);
        m_mask = static_cast<uint32_t>(bucketCount - 1);
        m_holdsEndMarker = !sortedValues.empty() && sortedValues.back() == kEndMarker;

        std::vector<uint32_t> sizes(bucketCount, 1);
        for (const T value : sortedValues)
            ++sizes[BucketOf(value)];
        m_bucketStarts.resize(bucketCount);
        std::exclusive_scan(sizes.begin(), sizes.end(), m_bucketStarts.begin(), 0U);

        m_slots.assign(sortedValues.size() + bucketCount, kEndMarker);
        std::vector<uint32_t> nextSlots = m_bucketStarts;
        for (const T value : sortedValues)
            m_slots[nextSlots[BucketOf(value)]++] = value;
    }

    /// All buckets, one after the other.
    std::vector<T> m_slots;
    std::vector<uint32_t> m_bucketStarts;
    uint32_t m_mask = 0;
    bool m_holdsEndMarker = false;
};

} // namespace ZanLib
