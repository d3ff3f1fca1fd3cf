/*
 * Pins hash values and listing orders to exact results, so that a change to hashing or growth
 * shows up at once. A long random run drives a map and a std::map through the same steps and
 * compares each answer, then the whole content. The other tests cover arguments that refer into
 * the map itself, keys listed by first insertion, and a set of numbers checked against std::set.
 */
#include "DataStruct/NumberSet.h"
#include "DataStruct/OrderedHash.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace ZanLib {
namespace {

std::vector<int> Keys(const Hash<int, int>& map) {
    std::vector<int> keys;
    Hash<int, int>::Place place;
    for (int key = 0, value = 0; map.Iterate(key, value, place);)
        keys.push_back(key);
    return keys;
}

TEST(Hash, KeyHashesNeverChange) {
    EXPECT_EQ(HashText("abc"), 75305U);
    // As a signed char the byte 0xE9 is -23, which wraps to 4294967296 - 23.
    EXPECT_EQ(HashText("\xE9"), 4294967273U);
    EXPECT_EQ(HashText("a\xE9"), 75U);
    EXPECT_EQ(DefaultKeyHash(5), 5U);
    EXPECT_EQ(DefaultKeyHash(uint16_t{5}), 5860074U);
}

TEST(Hash, OrderFollowsTheGrowthRules) {
    Hash<int, int> set(1000, 10);
    Hash<int, int> indexed;
    EXPECT_EQ(set.pairs.Amount(), 301U);
    // The same keys go into both maps in the same order, yet the listings differ, because the
    // order also depends on how each table was sized. Equality must ignore it.
    for (int key = 11; key >= 1; --key) {
        set.Set(key, 0);
        indexed[key];
    }
    EXPECT_EQ(Keys(set), (std::vector{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(Keys(indexed), (std::vector{10, 11, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Keys(Hash(indexed)), Keys(indexed));
    EXPECT_TRUE(set == indexed);
    indexed[3] = 1;
    EXPECT_FALSE(set == indexed);

    // Twelve pairs now stand in 10 slots, so a slot can hold several pairs.
    set.Set(12, 0);
    EXPECT_EQ(set.pairs.Amount(), 10U);
    set.RemoveAll();
    EXPECT_EQ(set.pairs.Amount(), 20U);
    EXPECT_TRUE(Keys(set).empty());
}

TEST(Hash, AgreesWithAStandardMap) {
    StringHash<String> map;
    std::map<String, String> expected;
    std::mt19937 random(1);
    for (int step = 0; step < 20'000; ++step) {
        const String key = String::Formatted(random() % 2 ? "key%d" : "Key%d", static_cast<int>(random() % 1000));
        switch (random() % 3) {
        case 0: map.Set(key, expected[key] = String(step)); break;
        // On an absent key both sides append to a new empty string.
        case 1: ASSERT_EQ(map[key] += 'x', expected[key] += 'x'); break;
        default: ASSERT_EQ(map.Remove(key), expected.erase(key) > 0);
        }
    }

    std::map<String, String> listed;
    // The emplace fails if the walk lists a key twice.
    for (const auto& [key, value] : map)
        EXPECT_TRUE(listed.emplace(key, value).second);
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(map.numPairs, expected.size());
}

TEST(Hash, TakesItsOwnValuesAsArgumentsAndNests) {
    StringHash<String> names;
    names["0"] = "name";
    for (int i = 1; i < 100; ++i) {
        // The value refers into the map that is being changed, so it must survive any growth that
        // the insertion causes.
        names.Set(String(i), *names.Find("0"));
        names[names["0"] += '+'];
    }
    // "0", the 99 numbers and the 99 names "name+", "name++" and so on.
    EXPECT_EQ(names.numPairs, 199U);

    Hash<void*, StringHash<String>> nested;
    nested[&names] = names;
    names.RemoveAll();
    String value;
    EXPECT_TRUE(nested[&names].Lookup("2", value));
    EXPECT_EQ(value, "name+");
    EXPECT_FALSE(nested[nullptr].Lookup("2", value));
}

TEST(OrderedHash, ListsKeysInTheOrderOfTheirFirstInsertion) {
    OrderedStringHash<int> map;
    for (const char* key : {"c", "a", "C", "a"})
        map.Add(key, static_cast<int>(map.numPairs));
    String keys;
    keys.Join(map.keys, "");
    EXPECT_EQ(keys, "caC");
    // The second "a" replaces the value 1 with 3 but keeps its place.
    EXPECT_EQ(map.ValueAt(1), 3);
    map.RemoveAll();
    EXPECT_EQ(map.keys.Amount(), 0U);
}

TEST(NumberSet, HoldsExactlyItsValues) {
    Array<int> values = {INT32_MIN};
    // Division truncates, so this gives 200 distinct multiples of 6 from -600 to 594, with many
    // repeats.
    for (int i = -300; i < 300; ++i)
        values.Append(i / 3 * 6);
    const std::set<int> expected(values.begin(), values.end());

    NumberSet<int> set(values);
    EXPECT_EQ(set.Amount(), expected.size());
    for (int value = -700; value < 700; ++value)
        ASSERT_EQ(set.Contains(value), expected.contains(value)) << value;
    EXPECT_TRUE(set.Contains(INT32_MIN));
    EXPECT_FALSE(set.Contains(INT32_MAX));

    set.FillBuckets({INT32_MAX});
    EXPECT_TRUE(set.Contains(INT32_MAX));
    EXPECT_FALSE(set.Contains(0));
    // An empty set must not take an unused slot for a zero.
    EXPECT_FALSE(NumberSet<unsigned>().Contains(0));
}

} // namespace
} // namespace ZanLib
