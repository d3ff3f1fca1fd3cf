/*
 * Times a benchmark run through one global object that holds the options, a TimeKeeper with the
 * named sections and the frame figures. Parse turns the option text into BenchmarkOptions, and
 * Enable builds the global object from them. StartTest and EndTest then steer the section timers,
 * RecordFrame adds up the frames, and Report turns both into text. StartTest and EndTest do
 * nothing without the global object, so callers need not check for it.
 */
#include "General/Time/Benchmark.h"

#include "Zan/CaseFolding.h"
#include "Zan/FormatText.h"

#include <algorithm>
#include <charconv>
#include <memory>

namespace ZanLib {

namespace {

std::unique_ptr<Benchmark> g_benchmark;

std::optional<bool> ReadSwitch(std::string_view value) {
    for (std::string_view yes : {"yes", "true", "1"})
        if (EqualsAsciiNoCase(value, yes))
            return true;
    for (std::string_view no : {"no", "false", "0"})
        if (EqualsAsciiNoCase(value, no))
            return false;
    return std::nullopt;
}

} // namespace

// Works through the items between commas from left to right, so a repeated name keeps its last
// value, and empty items, as in "exit=no,,numloops=3", are skipped. The first item that does not
// fit ends the parse.
std::optional<BenchmarkOptions> BenchmarkOptions::Parse(std::string_view text, std::string& error) {
    BenchmarkOptions options;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = Trimmed(text.substr(0, comma), " \t");
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (item.empty())
            continue;
        // Only the first "=" splits the item. Without one the value is empty, which outputfile
        // accepts and the other names refuse.
        const std::size_t equals = item.find('=');
        const std::string_view name = Trimmed(item.substr(0, equals), " \t");
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : Trimmed(item.substr(equals + 1), " \t");
        const std::string quotedItem(item);
        if (EqualsAsciiNoCase(name, "outputfile")) {
            options.outputFile = std::string(value);
            continue;
        }
        if (EqualsAsciiNoCase(name, "numloops")) {
            int loops = 0;
            const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), loops);
            // from_chars stops at the first character that does not fit, so the end is compared
            // too: "3x" would otherwise pass as 3. A number too large for int sets the failure.
            if (failure != std::errc() || end != value.data() + value.size() || loops < 1) {
                error =
                    FormatText("The benchmark option \"%s\" needs a whole number of at least 1.", quotedItem.c_str());
                return std::nullopt;
            }
            options.loops = loops;
            continue;
        }
        bool* flag = EqualsAsciiNoCase(name, "exit")         ? &options.exit
                     : EqualsAsciiNoCase(name, "showdialog") ? &options.showDialog
                                                             : nullptr;
        if (!flag) {
            error = FormatText("Unknown benchmark option \"%s\".", quotedItem.c_str());
            return std::nullopt;
        }
        const std::optional<bool> on = ReadSwitch(value);
        if (!on) {
            error = FormatText("The benchmark option \"%s\" needs yes or no.", quotedItem.c_str());
            return std::nullopt;
        }
        *flag = *on;
    }
    return options;
}

Benchmark* Benchmark::Current() {
    return g_benchmark.get();
}

Benchmark& Benchmark::Enable(BenchmarkOptions options) {
    // This destroys an earlier benchmark, so pointers from Current and references from Enable must
    // not be kept across the call.
    g_benchmark = std::make_unique<Benchmark>(std::move(options));
    return *g_benchmark;
}

void Benchmark::Disable() {
    g_benchmark.reset();
}

void Benchmark::StartTest(std::string_view name) {
    if (!g_benchmark)
        return;
    TimeKeeper& sections = g_benchmark->m_sections;
    // A new timer already runs from its construction. Only a known name needs Resume, which
    // changes nothing if that timer is still running.
    if (!sections.AddTimer(name))
        sections.TimerAt(name)->Resume();
}

void Benchmark::EndTest(std::string_view name) {
    if (g_benchmark)
        g_benchmark->m_sections.PauseTimer(name);
}

void Benchmark::RecordFrame(double seconds) {
    // The first frame sets both bounds, since the initial 0 would otherwise stay the shortest.
    m_shortest = m_frames == 0 ? seconds : std::min(m_shortest, seconds);
    m_longest = m_frames == 0 ? seconds : std::max(m_longest, seconds);
    m_frameSeconds += seconds;
    ++m_frames;
}

std::string Benchmark::Report() const {
    std::string report;
    for (const String& name : m_sections.GetTimerNames())
        report += FormatText("%s: %.3f s\n", name.CStr(), m_sections.GetRealTime(name.View()));
    report += FormatText("Frames: %d\n", m_frames);
    // Leaves before the mean frame time, which divides by the number of frames.
    if (m_frames == 0)
        return report;
    // With 120 frames and a path section of 4 s, the rate is 30.0 frames/s.
    const double played = m_sections.HasTimer(kPathSection) ? m_sections.GetRealTime(kPathSection) : m_frameSeconds;
    if (played > 0)
        report += FormatText("Frame rate: %.1f frames/s\n", m_frames / played);
    report += FormatText("Frame time: mean %.1f ms, shortest %.1f ms, longest %.1f ms\n",
                         1000 * m_frameSeconds / m_frames, 1000 * m_shortest, 1000 * m_longest);
    return report;
}

} // namespace ZanLib
