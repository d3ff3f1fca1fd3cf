/*
 * Times `Array` against the standard library, appends against `push_back` and `Sort` against
 * `qsort`, and then against itself, to see that the cost of mixed appends and pops grows with
 * their number and not faster.
 */
#include "DataStruct/Array.h"
#include "Support/Ratio.h"

#include <cstdlib>
#include <random>
#include <vector>

namespace ZanLib::Bench {
namespace {

constexpr int kAppended = 10'000'000;
constexpr int kSorted = 1'000'000;

double TimeAppend() {
    return CpuSeconds([] {
        Array<int> array;
        for (int i = 0; i < kAppended; ++i)
            array.Append(i);
        benchmark::DoNotOptimize(array.data);
    });
}

double TimePushBack() {
    return CpuSeconds([] {
        std::vector<int> vector;
        for (int i = 0; i < kAppended; ++i)
            vector.push_back(i);
        benchmark::DoNotOptimize(vector.data());
    });
}

Array<int> RandomNumbers() {
    // Left at its default seed, the generator gives the same numbers on each call, so `Sort` and
    // `qsort` get identical input.
    std::mt19937 random;
    Array<int> numbers(kSorted);
    for (int i = 0; i < kSorted; ++i)
        numbers.Append(static_cast<int>(random()));
    return numbers;
}

double TimeSort() {
    // Filled anew on each call and before the clock starts: a second run on the same array would
    // time the sorting of sorted numbers.
    Array<int> numbers = RandomNumbers();
    return CpuSeconds([&] { numbers.Sort(); });
}

double TimeQsort() {
    Array<int> numbers = RandomNumbers();
    const auto compare = [](const void* a, const void* b) {
        return CompareInt(static_cast<const int*>(a), static_cast<const int*>(b));
    };
    return CpuSeconds([&] { std::qsort(numbers.data, numbers.Amount(), sizeof(int), compare); });
}

double TimeAppendsAndPops(int rounds) {
    return CpuSeconds([rounds] {
        Array<int> array;
        // Each round adds seven numbers and removes one, a net growth of six. So 400,000 rounds
        // end with 2.4 million numbers, or 9.6 MB at four bytes each, and 100,000 rounds with a
        // quarter of that.
        for (int round = 0; round < rounds; ++round) {
            for (int i = 0; i < 7; ++i)
                array.Append(i);
            benchmark::DoNotOptimize(array.Pop());
        }
    });
}

const Ratio kAppend("Append / push_back", 2.0, TimeAppend, TimePushBack);
const Ratio kSort("Sort / qsort", 1.5, TimeSort, TimeQsort);
// Both arrays stay below 32 MB. Above that the heap maps fresh pages for every run, and only one side would pay for
// them.
const Ratio kMixed(
    "Appends and pops, 4 times as many", 6.0, [] { return TimeAppendsAndPops(400'000); },
    [] { return TimeAppendsAndPops(100'000); });

} // namespace
} // namespace ZanLib::Bench
