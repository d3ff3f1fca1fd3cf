/*
 * Compares every sort mode with a result worked out by counting keys, for small elements and for
 * large ones that count their instances. Further tests fix which of several equal elements
 * survives, and what happens when the compare function is inconsistent or throws. The fixture
 * checks after each test that no tracked element leaked or was destroyed twice.
 */
#include "DataStruct/Array.h"
#include "Tracked.h"
#include "Zan/Random.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace ZanLib {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using Testing::Tracked;
using testing::UnorderedElementsAreArray;
using OrderingTest = Testing::TrackedTest;

std::vector<int> RandomKeys(int count, int distinct) {
    // The count is also the seed, so a failing combination can be repeated with the same keys.
    Random random(count);
    std::vector<int> keys(count);
    std::ranges::generate(keys, [&] { return random.Next() % distinct; });
    return keys;
}

/// With spare slots, which a sort must neither leak nor take for elements.
template <class T>
Array<T> ArrayOf(const std::vector<int>& keys, CompareFunction<T> compare) {
    Array<T> array(compare, false, false);
    for (const int key : keys)
        array.Append(key);
    return array;
}

// The map yields keys in ascending order. For 2, 1, 2, 2, 1 the result is 1, 1, 2, 2, 2 with
// KeepAll, 1, 2 with Unique, and 2 with CancelPairs, where only an odd count leaves an element.
std::vector<int> Expected(const std::vector<int>& keys, SortMode mode) {
    std::map<int, size_t> counts;
    for (const int key : keys)
        ++counts[key];
    std::vector<int> result;
    for (const auto& [key, count] : counts)
        result.insert(result.end(), mode == SortMode::KeepAll ? count : mode == SortMode::Unique ? 1 : count % 2, key);
    return result;
}

template <class T>
void CheckEverySort(const std::vector<int>& keys, CompareFunction<T> compare) {
    for (const SortMode mode : {SortMode::KeepAll, SortMode::Unique, SortMode::CancelPairs}) {
        Array<T> array = ArrayOf(keys, compare);
        DoSort(array, mode, compare);
        ASSERT_THAT(array, ElementsAreArray(Expected(keys, mode)));
    }
    Array<T> array = ArrayOf(keys, compare);
    // This sort takes the compare function that ArrayOf stored in the array.
    array.Sort();
    ASSERT_THAT(array, ElementsAreArray(Expected(keys, SortMode::KeepAll)));
}

TEST_F(OrderingTest, EverySortAgreesWithCounting) {
    for (const int count : {0, 1, 2, 3, 4, 10, 11, 12, 13, 49, 50, 51, 201, 202, 3000}) {
        for (const int distinct : {1, 2, 7, 10000}) {
            SCOPED_TRACE(testing::Message() << count << " keys below " << distinct);
            CheckEverySort<int>(RandomKeys(count, distinct), CompareInt);
            CheckEverySort<Tracked>(RandomKeys(count, distinct), Tracked::Compare);
        }
    }
}

TEST_F(OrderingTest, WhichOfEqualElementsSurvives) {
    using Record = std::pair<int, int>;
    // The second number is the record's position, which the compare function ignores, so it shows
    // which of the equal records was kept.
    const Array<Record> records{{3, 0}, {1, 1}, {2, 2}, {1, 3}, {3, 4}, {2, 5}, {1, 6}};
    const auto byKey = [](const Record* a, const Record* b) { return a->first - b->first; };

    Array<Record> unique = records;
    unique.compare = byKey;
    unique.SortUnique();
    // The last record of each key survives here, whereas cancelling pairs below leaves the first
    // of the three with key 1.
    EXPECT_THAT(unique, ElementsAre(records[6], records[5], records[4]));
    // Seven records need at least seven slots, so the storage has shrunk.
    EXPECT_EQ(unique.physicalLength, 6U);

    Array<Record> cancelled = records;
    DoSort(cancelled, SortMode::CancelPairs, byKey);
    EXPECT_THAT(cancelled, ElementsAre(records[1]));
}

TEST_F(OrderingTest, AToleranceDropsWhatEqualsTheLastElementKept) {
    // Equality is not transitive here: 1.00008 equals both 1.0 and 1.00015 within the tolerance,
    // but those two differ by 0.00015.
    Array<double> values{1.0, 1.00015, 1.00008, 1.00008};
    DoSort(values, SortMode::Unique, [](double a, double b) { return std::abs(a - b) < 1e-4 ? 0 : a < b ? -1 : 1; });
    EXPECT_THAT(values, ElementsAre(1.00008));
}

TEST_F(OrderingTest, ACompareThatIsNoOrderOrThrowsLosesNothing) {
    // Being static, it can be used by the third lambda without a capture.
    static Random random;
    const CompareFunction<int> compares[] = {
        [](const int*, const int*) { return -1; },
        [](const int*, const int*) { return 1; },
        [](const int*, const int*) { return random.Next() % 3 - 1; },
    };
    const std::vector<int> keys = RandomKeys(300, 1000);
    for (const CompareFunction<int> compare : compares) {
        Array<int> array = ArrayOf(keys, compare);
        array.Sort();
        DoSort(array, SortMode::KeepAll, compare);
        // No order can be expected from such functions, only that each key is still there as often
        // as before.
        EXPECT_THAT(array, UnorderedElementsAreArray(keys));
    }

    for (const SortMode mode : {SortMode::KeepAll, SortMode::Unique}) {
        Array<Tracked> array = ArrayOf<Tracked>(keys, nullptr);
        // The counter lives in the lambda, and the 1000th call throws while the 300 elements are
        // still being sorted.
        auto givesUp = [calls = 0](const Tracked& a, const Tracked& b) mutable {
            return ++calls < 1000 ? a.key - b.key : throw ZanExpActionCancelled();
        };
        EXPECT_THROW(DoSort(array, mode, givesUp), ZanExpActionCancelled);
        // Even the original order must be back after the throw.
        EXPECT_THAT(array, ElementsAreArray(keys));
    }
}

} // namespace
} // namespace ZanLib
