#include "DataStruct/TextBase.h"
#include "Support/Ratio.h"

#include <malloc.h>

namespace ZanLib::Bench {
namespace {

constexpr int kLineCount = 250'000;

Measurement OnLines(int lineCount, void (*work)(Text&)) {
    return [=] {
        Text text;
        for (int line = 0; line < lineCount; ++line)
            text.AppendFormat("line %d\n", line % 1000);
        // Otherwise only the smaller input would find its pages ready, left over from the larger one.
        malloc_trim(0);
        return CpuSeconds([&] { work(text); });
    };
}

/// Four times the input may take six times as long.
Ratio Linear(const char* name, void (*work)(Text&)) {
    return {name, 6.0, OnLines(4 * kLineCount, work), OnLines(kLineCount, work)};
}

const Ratio kSplit = Linear("Split, 4x input", [](Text& text) { benchmark::DoNotOptimize(text.Split().Amount()); });
const Ratio kReplace = Linear("Replace, 4x input", [](Text& text) { text.Replace("LINE", "row", Case::Ignore); });
const Ratio kLines = Linear("Lines, 4x input", [](Text& text) { benchmark::DoNotOptimize(text.Lines()); });

} // namespace
} // namespace ZanLib::Bench
