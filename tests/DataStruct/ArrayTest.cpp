/*
 * Pins down the behaviour of Array: how its storage grows and shrinks, how indexes are counted,
 * what its sorted and unique flags do, and what remains after a failed edit. Many checks read the
 * public fields for capacity, grow step and flags directly, since the contents alone would not
 * show a wasteful or stale state. Tracked elements count how many objects are alive and can be
 * told to run out of memory, which reveals leaks and half-finished edits.
 */
#include "DataStruct/Array.h"

#include "Support/FailureRecorder.h"
#include "Tracked.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>

namespace ZanLib {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Testing::Tracked;
using ArrayTest = Testing::TrackedTest;

/// Length, capacity and grow step.
template <class T>
std::vector<uint32_t> Shape(const Array<T>& array) {
    return {array.Amount(), array.physicalLength, array.growStep};
}

TEST_F(ArrayTest, ConstructorsAndCopiesSizeTheStorage) {
    EXPECT_THAT(Shape(Array<int>()), ElementsAre(0, 10, 10));
    // A single number reserves room and adds no elements. With three arguments they are capacity,
    // value and count, so the capacity of 2 below must give way to three sevens.
    EXPECT_THAT(Shape(Array<int>(3)), ElementsAre(0, 3, 5));
    EXPECT_THAT(Shape(Array<int>{10, 20, 30}), ElementsAre(3, 3, 5));
    EXPECT_THAT(Array<int>(2, 7, 3), ElementsAre(7, 7, 7));
    EXPECT_EQ(Array<int>(0).GetData(), nullptr);
    const int values[] = {3, 1, 3, 2};
    EXPECT_THAT(Array<int>(4, values, true, true, true), ElementsAre(1, 2, 3));

    Array<Tracked> source(Tracked::Compare, true, true, 50);
    source.SortedInsert(2);
    source.SortedInsert(1);
    Array<Tracked> assigned;
    assigned = source;
    // The copy constructor takes over the capacity of 50, while assignment stores just the two
    // elements. Both keep the grow step.
    EXPECT_THAT(Shape(Array<Tracked>(source)), ElementsAre(2, 50, 50));
    EXPECT_THAT(Shape(assigned), ElementsAre(2, 2, 50));
    EXPECT_TRUE(assigned == source && assigned.sorted && assigned.unique && assigned.compare == source.compare);

    source = std::move(assigned);
    // Spare slots hold live objects too, so a count of 2 shows that the old storage of 50 was
    // released.
    EXPECT_EQ(Tracked::alive, 2);
    // Clear frees the storage but leaves the sorted flag set.
    source.Clear();
    EXPECT_TRUE(source.sorted && !source.data && Tracked::alive == 0);
}

TEST_F(ArrayTest, GrowsByStepsAndThenDoubles) {
    Array<int> array;
    std::vector<uint32_t> capacities{array.physicalLength};
    for (uint32_t i = 0; i < 200; ++i) {
        ASSERT_EQ(array.Append(1), i);
        if (array.physicalLength != capacities.back())
            capacities.push_back(array.physicalLength);
    }
    // Steps of 10 carry the capacity to 80, eight steps; from there it doubles.
    EXPECT_THAT(capacities, ElementsAre(10, 20, 30, 40, 50, 60, 70, 80, 160, 320));

    array.SetPhysicalLength(400);
    // One element more than the capacity of 400 leads to 800, and the added elements read as 0.
    array.SetLogicalLength(401);
    EXPECT_THAT(Shape(array), ElementsAre(401, 800, 400));
    EXPECT_EQ(array.Last(), 0);
}

TEST_F(ArrayTest, RemovalKeepsSmallArraysTightAndLargeOnesAtRest) {
    const struct {
        uint32_t length, removed, capacity;
    } cases[] = {{100, 10, 100}, {100, 11, 94}, {1024, 11, 1018}, {2000, 1500, 2000}, {2000, 1501, 504}};
    for (const auto& [length, removed, capacity] : cases) {
        Array<Tracked> array(length, 7, length);
        array.growStep = 10;
        array.RemoveAt(1, removed);
        EXPECT_THAT(Shape(array), ElementsAre(length - removed, capacity, 10));
        EXPECT_EQ(Tracked::alive, static_cast<int>(capacity));
        // Looks one past the end on purpose: the slots given up must hold default values again.
        EXPECT_EQ(array[array.Amount()].key, 0);
    }
}

TEST_F(ArrayTest, EditsCountNegativeIndexesFromTheEnd) {
    Array<int> array{1, 2, 3};
    // For an insertion -1 means behind the last element, so the 4 is appended and -5 then means
    // the front. For SetAt, -1 is the last element itself.
    array.InsertAt(-1, 4);
    array.InsertAt(-5, 0);
    array.InsertArray({8, 9}, -2);
    array.SetAt(-1, 5);
    // The array has seven elements here, so writing index 8 extends it and fills index 7 with 0.
    array.SetAt(8, 6);
    array.RemoveAt(-8, 2);
    array.AppendValues({7, 7});
    EXPECT_EQ(array.Pop(), 7);
    EXPECT_THAT(array, ElementsAre(0, 3, 8, 9, 5, 0, 6, 7));
    EXPECT_EQ(*array.Get(-2), 6);
}

TEST_F(ArrayTest, BadRangesThrowAndChangeNothing) {
    Array<int> array{1, 2, 3};
    // An index equal to the length is refused even with a count of 0. In the last pair 1 +
    // 0xFFFFFFFF wraps to 0 in 32 bits, so a plain check of the sum would let it pass.
    for (const auto& [index, count] : {std::pair{2, 2U}, {3, 0U}, {-4, 1U}, {-4, 2U}, {1, 0xFFFFFFFFU}})
        EXPECT_THROW(array.RemoveAt(index, count), ZanExpRange) << index << " " << count;
    EXPECT_THROW(array.InsertAt(4, 0), ZanExpRange);
    EXPECT_THROW(array.InsertAt(-5, 0), ZanExpRange);
    EXPECT_THROW(array.SetAt(-4, 0), ZanExpRange);
    EXPECT_THROW(Array<int>().Pop(), ZanExpRange);
    EXPECT_THAT(array, ElementsAre(1, 2, 3));
}

TEST_F(ArrayTest, TakesItsOwnElementsAsArguments) {
    Array<Array<int>> rows{{1}, {2, 2}};
    // The argument lies in the storage that the call may move or shift, so its value must be
    // secured first. The rows go from one, two, one to two, one, two, one, and then the whole
    // array is inserted into itself at 1.
    rows.Append(rows[0]);
    rows.InsertAt(0, rows[1]);
    rows.InsertArray(rows, 1);
    const Array<int> one{1}, two{2, 2};
    EXPECT_THAT(rows, ElementsAre(two, two, one, two, one, one, two, one));
}

TEST_F(ArrayTest, OversizedRequestsThrowAndChangeNothing) {
    const Testing::FailureRecorder recorder;
    Array<int> array{1, 2};
    // 4 * 536870911 stays just below 2^31 bytes and fails without a report. The length of 2^31
    // below breaks the length check, which is the one report expected.
    EXPECT_THAT(
        [&] { array.SetPhysicalLength(0x1FFFFFFF); },
        testing::ThrowsMessage<ZanExpNoMem>(HasSubstr("4*536870911 = 2147483644 bytes.\nOld size was 8 bytes.")));
    EXPECT_THROW(array.SetLogicalLength(0x80000000), ZanExpNoMem);
    EXPECT_THAT(recorder.reports, ElementsAre(HasSubstr("newLen < (1UL << 31)")));
    EXPECT_THAT(Shape(array), ElementsAre(2, 2, 5));
}

TEST_F(ArrayTest, StaysWholeWhenAnElementRunsOutOfMemory) {
    const std::function<void(Array<Tracked>&)> edits[] = {
        [](auto& array) { array.Append(9); },       [](auto& array) { array.InsertAt(1, 9); },
        [](auto& array) { array.RemoveAt(0, 2); },  [](auto& array) { array.SortUnique(); },
        [](auto& array) { array = array + array; },
    };
    for (const auto& edit : edits) {
        Array<Tracked> array{2, 1, 2, 1};
        // The second construction fails, in the middle of the edit. Four live elements afterwards
        // mean that nothing leaked and nothing was lost.
        Tracked::constructionsLeft = 1;
        EXPECT_THROW(edit(array), ZanExpNoMem);
        EXPECT_EQ(Tracked::alive, 4);
        EXPECT_THAT(array, ElementsAre(2, 1, 2, 1));
    }
}

TEST_F(ArrayTest, ReportsAnElementThatPointsIntoItself) {
    struct Named {
        std::string name;
    };
    const Testing::FailureRecorder recorder;
    // The report comes for the element type alone, with no element stored. In some libraries a
    // short std::string points into itself, so copying its bytes elsewhere would leave it pointing
    // at the old place.
    const Array<Named> array;
    EXPECT_THAT(recorder.reports, ElementsAre(HasSubstr("std::string")));
}

TEST_F(ArrayTest, FlagsSteerInsertion) {
    Array<int> set{5, 1, 3, 1};
    // The array is not marked as sorted yet, so the value simply goes to the end, index 4. After
    // SortUnique the same call finds the proper place, or the index of an equal element.
    EXPECT_EQ(set.SortedInsert(2), 4);
    set.SortUnique();
    EXPECT_EQ(set.SortedInsert(4), 3);
    EXPECT_EQ(set.SortedInsert(2), 1);
    EXPECT_EQ(set.AddUnique(5), 4U);
    EXPECT_THAT(set, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_TRUE(set.sorted);

    set.InsertArray({1}, 0);
    set.MakeUnique();
    EXPECT_THAT(set, ElementsAre(1, 2, 3, 4, 5, 1));
    EXPECT_TRUE(!set.sorted && set.unique);
}

TEST_F(ArrayTest, MakeUniqueKeepsTheLastOccurrenceAndSurvivesAFalseClaim) {
    Array<int> array{3, 1, 3, 2, 1};
    array.MakeUnique();
    EXPECT_THAT(array, ElementsAre(3, 2, 1));

    Array<int> reversed{1, 2, 2, 3};
    reversed.Sort();
    // The values now run downwards as 3, 2, 2, 1, and the look-up and the removal of duplicates
    // must cope with that.
    reversed.Reverse();
    EXPECT_EQ(reversed.AddUnique(2), 1U);
    reversed.MakeUnique();
    EXPECT_THAT(reversed, ElementsAre(3, 2, 1));
}

TEST_F(ArrayTest, RangesWrapRound) {
    const Array<int> array{0, 1, 2, 3, 4};
    EXPECT_THAT(array.GetRange(1, 3), ElementsAre(1, 2, 3));
    // Both ends are included. A first index behind the last one runs over the end and on from the
    // start, and an index of 6 in five elements means 1.
    EXPECT_THAT(array.GetRange(3, 2), ElementsAre(3, 4, 0, 1, 2));
    EXPECT_THAT(array.GetRange(-2, -1), ElementsAre(3, 4));
    EXPECT_THAT(array.GetRange(4, 6), ElementsAre(4, 0, 1));
    EXPECT_TRUE(Array<int>().GetRange(3, 0).IsEmpty());
}

TEST_F(ArrayTest, BinarySearchFindsTheValueOrItsPredecessor) {
    const struct {
        Array<int> values;
        // The columns are the exact match, or -1, and the nearest element at or below the value. A
        // value below all others gives 0, and only an empty array gives -1. Among equal elements
        // the result need not be the first: in the last case it is 4, the middle of 0 to 8.
        int wanted, exact, nearest;
    } cases[] = {{{}, 5, -1, -1},
                 {{10, 20, 30, 40}, 40, 3, 3},
                 {{10, 20, 30, 40}, 25, -1, 1},
                 {{10, 20, 30, 40}, 5, -1, 0},
                 {{10, 20, 30, 40}, 45, -1, 3},
                 {{5, 5, 5, 5, 5}, 5, 0, 0},
                 {{1, 5, 5, 5, 5, 9}, 5, 2, 2},
                 {{1, 2, 5, 5, 5, 5, 5, 5, 9}, 5, 4, 4}};
    for (auto [values, wanted, exact, nearest] : cases) {
        // The values are in order but were not sorted by the array, so the flag is set by hand, on
        // a copy because the table is constant.
        values.sorted = true;
        EXPECT_EQ(values.Find(wanted), exact) << wanted;
        EXPECT_EQ(values.BinarySearch(wanted, true), nearest) << wanted;
    }
}

TEST_F(ArrayTest, CountsHashesAndDefaultOrders) {
    EXPECT_EQ((Array<char>{'a', '*', 'b', '?'}.CountIf(Array<char>{'*', '?', '#'})), 2U);
    EXPECT_EQ((Array<int>{1, 2}.HashValue()), 4165U);
    EXPECT_EQ(Array<int>(100, -1, 100).HashValue(), 2137022908U);

    const auto sorted = [](auto array) { return array.Sort(), array; };
    EXPECT_THAT(sorted(Array<size_t>{256, 1}), ElementsAre(1, 256));
    // Characters compare as unsigned, so 0xE9 follows 'a' even where char is signed.
    EXPECT_THAT(sorted(Array<char>{'\xE9', 'a'}), ElementsAre('a', '\xE9'));
    Array<int> bytewise{1, 256};
    // Without a compare function the raw bytes decide. On a little-endian machine 256 starts with
    // a zero byte and 1 does not, so 256 comes first.
    bytewise.compare = nullptr;
    EXPECT_THAT(sorted(bytewise), ElementsAre(256, 1));
}

TEST_F(ArrayTest, IteratorRefusesToLeaveTheElements) {
    Array<int> array{7, 8};
    const std::unique_ptr<IteratorBase<int>> cursor(array.CreateIterator());
    EXPECT_FALSE(cursor->Prev());
    EXPECT_TRUE(++*cursor);
    EXPECT_FALSE(cursor->Next());
    // A refused move leaves the cursor where it was, at index 1 on the 8, and that holds even
    // after the array has been cleared.
    EXPECT_EQ(cursor->Seek(2), -1);
    EXPECT_FALSE(cursor->SetPosition(-1));
    EXPECT_EQ(*cursor->Current(), 8);

    array.Clear();
    EXPECT_FALSE(cursor->First());
    EXPECT_EQ(cursor->Position(), 1U);
}

} // namespace
} // namespace ZanLib
