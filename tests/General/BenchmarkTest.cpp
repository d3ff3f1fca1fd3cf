/*
 * The first test parses option strings into a structure or an error text. The second runs the
 * process-wide benchmark through a whole cycle: calls while it is off, a timed section, recorded
 * frames, the report, and off again. Frame times are passed in as numbers, so that part of the
 * report can be compared exactly.
 */
#include "General/Time/Benchmark.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace ZanLib {
namespace {

TEST(BenchmarkOptions, ReadsEachOptionAndRefusesWhatDoesNotFit) {
    std::string error;
    const auto defaults = BenchmarkOptions::Parse("", error);
    ASSERT_TRUE(defaults);
    EXPECT_TRUE(defaults->exit);
    EXPECT_TRUE(defaults->showDialog);
    EXPECT_EQ(defaults->loops, 1);
    EXPECT_EQ(defaults->outputFile, "");

    // Names are matched without regard to case, a blank after the comma is skipped, and "no" and
    // "false" mean the same. The blank inside the file name is kept.
    const auto given = BenchmarkOptions::Parse("NumLoops=3, exit=no,showdialog=false,outputfile=/tmp/a b.txt", error);
    ASSERT_TRUE(given) << error;
    EXPECT_EQ(given->loops, 3);
    EXPECT_FALSE(given->exit);
    EXPECT_FALSE(given->showDialog);
    EXPECT_EQ(given->outputFile, "/tmp/a b.txt");

    // These cover a count below one, trailing characters, an empty value, a word that is no
    // boolean, an unknown name and a missing value.
    for (const char* bad : {"numloops=0", "numloops=2x", "numloops=", "exit=maybe", "speed=2", "showdialog"}) {
        error.clear();
        EXPECT_FALSE(BenchmarkOptions::Parse(bad, error)) << bad;
        EXPECT_NE(error.find('"'), std::string::npos) << bad << ": " << error;
    }
}

TEST(Benchmark, TimesItsSectionsOnlyInBenchmarkModeAndReportsTheFrames) {
    Benchmark::Disable();
    Benchmark::StartTest("Model load");
    Benchmark::EndTest("Model load");
    EXPECT_EQ(Benchmark::Current(), nullptr);

    Benchmark& benchmark = Benchmark::Enable({});
    Benchmark::StartTest("Model load");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Benchmark::EndTest("Model load");
    const double loaded = benchmark.SectionSeconds("Model load");
    // The limit lies below the 20 ms slept, which leaves room for differences between clocks.
    EXPECT_GE(loaded, 0.015);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A section still running would have grown by the second sleep, so exact equality is intended
    // here.
    EXPECT_EQ(benchmark.SectionSeconds("Model load"), loaded) << "stopped";

    Benchmark::StartTest(Benchmark::kPathSection);
    // The mean is (10 + 20 + 30) / 3 = 20 ms.
    for (double seconds : {0.010, 0.020, 0.030})
        benchmark.RecordFrame(seconds);
    Benchmark::EndTest(Benchmark::kPathSection);

    const std::string report = benchmark.Report();
    EXPECT_LT(report.find("Model load: "), report.find("Test movement path: "));
    EXPECT_NE(report.find("Frames: 3\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Frame rate: "), std::string::npos) << report;
    EXPECT_NE(report.find("mean 20.0 ms, shortest 10.0 ms, longest 30.0 ms"), std::string::npos) << report;
    Benchmark::Disable();
    EXPECT_EQ(Benchmark::Current(), nullptr);
}

} // namespace
} // namespace ZanLib
