#include "GUI/Kit/ProgressWindow.h"
#include "Support/Ratio.h"
#include "Support/VirtualDisplay.h"

#include <QApplication>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace ZanLib::Bench {
namespace {

constexpr std::size_t kSteps = 1'000'000;

QApplication& Application() {
    static const Testing::VirtualDisplay display;
    static int argc = 1;
    static char name[] = "KitBench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Left to the end of the process: Qt's clean-up after the test's folders and server have gone can crash.
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

/// Work of about two seconds in a million steps, which reports each step to a shown progress window if `report`.
double Job(bool report) {
    Application();
    Progress progress;
    ProgressWindow window(progress);
    progress.Show();
    progress.EnableCancel();
    volatile double sink = 0;
    const double seconds = CpuSeconds([&] {
        ProgressJob job(100, "Working", progress);
        double sum = 0;
        for (std::size_t step = 0; step < kSteps; ++step) {
            for (int term = 1; term <= 200; ++term)
                sum += std::sin(static_cast<double>(step + term)) / term;
            if (report && job.Step(step, kSteps))
                throw std::runtime_error("The job was cancelled");
        }
        sink = sum;
    });
    progress.Hide();
    return seconds;
}

/// A million reports to a shown window, without the work between them.
double ReportsAlone() {
    Application();
    Progress progress;
    ProgressWindow window(progress);
    progress.Show();
    progress.EnableCancel();
    const double seconds = CpuSeconds([&] {
        ProgressJob job(100, "Working", progress);
        for (std::size_t step = 0; step < kSteps; ++step) {
            if (job.Step(step, kSteps))
                throw std::runtime_error("The job was cancelled");
        }
    });
    progress.Hide();
    return seconds;
}

const Ratio kReports(
    "A job that reports a million steps / the job alone", 1.02, [] { return Job(true); }, [] { return Job(false); });

// The same target, with the reports timed on their own: the machine's noise between two runs of the job is larger
// than the 2 % asked for.
const Ratio kReportsAlone(
    "A million reports alone / 2 % of the job", 1.0, [] { return ReportsAlone(); }, [] { return 0.02 * Job(false); });

} // namespace
} // namespace ZanLib::Bench
