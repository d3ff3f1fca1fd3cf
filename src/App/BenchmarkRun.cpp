#include "App/BenchmarkRun.h"

#include "App/Shell.h"
#include "App/ViewerTools.h"
#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/RunMode.h"
#include "General/Time/Benchmark.h"
#include "General/Translator.h"
#include "Platform/EventLoop.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Paths/Path.h"
#include "Sc/Paths/PathStatus.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewHost.h"

#include <fstream>
#include <utility>

namespace ZanLib {

namespace {

/// Counts the frames that the view draws while the path plays, and reports at its end.
class TimedPlayback final : public PlaybackBenchmark {
public:
    int Start() override {
        Benchmark::StartTest(Benchmark::kPathSection);
        m_windowsMoved = false;
        m_lastFrame = theView ? theView->frameCount : 0;
        m_lastTime = GetTimer();
        return Benchmark::Current() ? Benchmark::Current()->Options().loops : 1;
    }

    /// Nothing may cover the picture that is timed.
    void BeforeFrame() override {
        if (!std::exchange(m_windowsMoved, true))
            ViewHost::Current().MoveWindowsAside();
    }

    /// The player steps more often than the view draws: only a step after a new frame counts one.
    void AfterFrame() override {
        Benchmark* benchmark = Benchmark::Current();
        if (!benchmark || !theView || theView->frameCount == m_lastFrame)
            return;
        const double now = GetTimer();
        benchmark->RecordFrame((now - m_lastTime) / (theView->frameCount - m_lastFrame));
        m_lastFrame = theView->frameCount;
        m_lastTime = now;
    }

    void Finish() override;

private:
    bool m_windowsMoved = false;
    int m_lastFrame = 0;
    double m_lastTime = 0;
};

TimedPlayback g_playback;

/// `missing` says why no path was timed; empty after a path has played.
void Report(const Benchmark& benchmark, const std::string& missing = {}) {
    const std::string report = missing.empty() ? benchmark.Report() : missing + '\n' + benchmark.Report();
    DebugLogWriteLine("Benchmark:\n%s", report.c_str());
    std::fputs(report.c_str(), stdout);
    std::fflush(stdout);
    const BenchmarkOptions& options = benchmark.Options();
    if (!options.outputFile.empty()) {
        std::ofstream out(options.outputFile, std::ios::binary | std::ios::trunc);
        out << report;
        out.close();
        if (!out)
            ShowError(Tr("Error"), Tr("Unable to write the benchmark report to \"%s\"."), options.outputFile.c_str());
    }
    if (options.showDialog)
        TitledMessageBox(report, Tr("Benchmark"), BoxStyle::Ok | BoxStyle::IconInformation);
    // Whoever started an unattended run learns from the exit code that nothing was timed.
    if (!missing.empty() && RunMode::Current().IsUnattended())
        Shell().SetExitCode(1);
    if (options.exit)
        Shell().QuitProgram();
}

void TimedPlayback::Finish() {
    Benchmark::EndTest(Benchmark::kPathSection);
    if (PathStatus* player = RemotePlayer())
        player->benchmark = nullptr;
    // The player stops within its step; boxes and the exit wait for the event loop.
    EventLoop::Current().Post([] {
        if (const Benchmark* benchmark = Benchmark::Current())
            Report(*benchmark);
    });
}

/// A benchmark run without a path to play says so beside what it timed, and ends if asked.
void ReportWithoutPath() {
    if (Benchmark::Current())
        EventLoop::Current().Post([] {
            if (const Benchmark* benchmark = Benchmark::Current())
                Report(*benchmark, Tr("There is no movement path to time."));
        });
}

} // namespace

bool EnableBenchmark(std::string_view options) {
    std::string error;
    std::optional<BenchmarkOptions> parsed = BenchmarkOptions::Parse(options, error);
    if (!parsed) {
        Benchmark::Disable();
        ShowError(Tr("Error"), "%s", error.c_str());
        return false;
    }
    Benchmark::Enable(std::move(*parsed));
    return true;
}

void PlaySettingsPath() {
    PathStatus* player = RemotePlayer();
    if (!player || !View::IsReady())
        return;
    View& view = *theView;
    player->Reset();
    player->benchmark = nullptr;
    const Config& settings = Settings();
    const std::string setting(settings.GetText("control.movement_path"));
    if (setting.empty()) {
        DebugLogWriteLine("There is no movement path to play: \"control.movement_path\" is empty.");
        ReportWithoutPath();
        return;
    }
    player->options.capture = {};
    bool loaded = view.map->bundle && LoadMovementPathFromBundle(player->path, *view.map);
    if (!loaded)
        loaded = player->LoadPath(FindBesideModel(setting), view.map->header.origin);
    if (!loaded) {
        ShowError(Tr("Error"),
                  Tr("Unable to load the movement path file \"%s\"\nspecified by configuration parameter "
                     "\"control.movement_path=\" ."),
                  setting.c_str());
        ReportWithoutPath();
        return;
    }
    // Only a path that plays takes the speed and the loop, so they cannot carry into a later play.
    if (!settings.GetText("control.movement_path_speed").empty())
        player->options.pathSpeed = settings.GetDouble("control.movement_path_speed");
    player->options.loopForever = settings.GetBool("control.movement_path_loop");
    if (Benchmark::Current())
        player->benchmark = &g_playback;
    if (!RunMode::Current().IsUnattended())
        view.showStatusText = true;
    PlayLoadedPath(/*quiet*/ false);
}

} // namespace ZanLib
