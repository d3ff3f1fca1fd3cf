#pragma once

#include "General/Time/TimeKeeper.h"

#include <optional>
#include <string>
#include <string_view>

namespace ZanLib {

/// What "/benchmark:name=value,..." asks for.
struct BenchmarkOptions {
    std::string outputFile; ///< "outputfile": where the report goes besides the log; none when empty.
    bool exit = true;       ///< "exit": the program ends once the path has been played.
    bool showDialog = true; ///< "showdialog": the report is shown in a box.
    int loops = 1;          ///< "numloops": how often the path is played, at least once.

    /// Names are taken in any letter case; switches read "yes", "no", "true", "false", "1" or "0". Nothing, with the
    /// reason in `error`, for an unknown name or a value that does not fit.
    [[nodiscard]] static std::optional<BenchmarkOptions> Parse(std::string_view text, std::string& error);
};

/// A timed run of the program: named sections (such as "Model load") and the frames of a played path.
/// At most one exists, made when a run asks for it. Main thread only.
class Benchmark {
public:
    explicit Benchmark(BenchmarkOptions options) : m_options(std::move(options)) {}

    /// Null outside benchmark mode.
    [[nodiscard]] static Benchmark* Current();
    static Benchmark& Enable(BenchmarkOptions options);
    static void Disable();

    /// Start and stop the named section's timer; nothing outside benchmark mode. A section that is started again goes
    /// on from the time it had.
    static void StartTest(std::string_view name);
    static void EndTest(std::string_view name);

    /// One frame that took `seconds`.
    void RecordFrame(double seconds);

    /// The sections in the order of their first start, the number of frames, the frame rate over "Test movement
    /// path" (or else over all the frames) and the frame times.
    [[nodiscard]] std::string Report() const;

    [[nodiscard]] const BenchmarkOptions& Options() const { return m_options; }
    [[nodiscard]] int Frames() const { return m_frames; }
    [[nodiscard]] double SectionSeconds(std::string_view name) const { return m_sections.GetRealTime(name); }

    static constexpr std::string_view kPathSection = "Test movement path";

private:
    BenchmarkOptions m_options;
    TimeKeeper m_sections;
    int m_frames = 0;
    double m_frameSeconds = 0;
    double m_shortest = 0;
    double m_longest = 0;
};

} // namespace ZanLib
