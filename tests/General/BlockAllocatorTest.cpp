/*
 * A random sequence of range changes is applied both to the allocator and to a plain string with
 * one character per position. After each change the string serves as the reference for compacted
 * positions and for the number of blocks. The fixed seed makes a failure repeatable.
 */
#include "General/BlockAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace ZanLib {
namespace {

TEST(BlockAllocator, AgreesWithOneStateForEachPosition) {
    std::mt19937 random(1);
    BlockAllocator allocator;
    std::string states(200, ' ');
    for (int round = 0; round < 1000; ++round) {
        // The range ends at 189 + 9 = 198 at most, inside the 200 positions. A size of 0 occurs
        // too and must change nothing.
        const size_t start = random() % 190, size = random() % 10;
        const char state = "af"[random() % 2];
        allocator.SetRange(state, start, size);
        states.replace(start, size, size, state);

        const size_t position = random() % states.size();
        const auto end = states[position] == 'a' ? states.begin() + position : states.end();
        ASSERT_EQ(allocator.CompactPosition(position, 'a'), std::count(states.begin(), end, 'a'));

        // Runs are collapsed before the blanks go, so a gap still separates equal states: "aa aa"
        // gives "a a", then "aa", hence two blocks.
        std::string runs = states;
        runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
        std::erase(runs, ' ');
        ASSERT_EQ(allocator.Blocks().size(), runs.size());
    }
    EXPECT_EQ(allocator.TotalOf('f'), std::ranges::count(states, 'f'));
}

} // namespace
} // namespace ZanLib
