/*
 * Checks two small containers: an array that allocates in chunks and a fixed buffer that
 * overwrites in a circle. The instance count of the tracked elements reveals how many slots are
 * allocated, spare ones included.
 */
#include "DataStruct/LwArray.h"
#include "DataStruct/SlidingBuffer.h"
#include "Tracked.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

using testing::ElementsAre;
using Testing::Tracked;
using LwArrayTest = Testing::TrackedTest;

TEST_F(LwArrayTest, GrowsAndShrinksByChunks) {
    LwArray<Tracked, 3> list{1, 2, 3};
    // The argument lies in the storage that this growth replaces. Four elements then take two
    // chunks of three, hence 6 instances.
    EXPECT_EQ(list.Add(list[0]), 3U);
    EXPECT_EQ(Tracked::alive, 6);
    list.RemoveAt(1);
    EXPECT_EQ(Tracked::alive, 3);
    EXPECT_THROW(list.RemoveAt(3), ZanExpRange);

    LwArray<Tracked, 3> copy{9};
    copy = list;
    while (!list.IsEmpty())
        list.RemoveAt(0);
    EXPECT_EQ(list.data, nullptr);
    EXPECT_THAT(copy, ElementsAre(1, 3, 1));
}

TEST_F(LwArrayTest, AFailedAddChangesNothing) {
    for (LwArray<Tracked, 2> list : {LwArray<Tracked, 2>(), LwArray<Tracked, 2>{1, 2}}) {
        const uint32_t count = list.Amount();
        // The second default construction throws, so growth fails partway. The counter is then -1,
        // and copying the next list succeeds.
        Tracked::constructionsLeft = 1;
        EXPECT_THROW(list.Add(3), ZanExpNoMem);
        EXPECT_EQ(list.Amount(), count);
        EXPECT_EQ(list.data == nullptr, count == 0);
    }
}

TEST(SlidingBuffer, OverwritesTheOldestOnceFull) {
    SlidingBuffer<int, 3> buffer;
    for (int value = 1; value <= 7; ++value)
        buffer.Push(value);
    // Storage order, not age: 7 has replaced 4 in slot 0, and the next write goes to the oldest
    // value, 5.
    EXPECT_THAT(buffer, ElementsAre(7, 5, 6));
    EXPECT_EQ(buffer.writeIndex, 1U);
}

} // namespace
} // namespace ZanLib
