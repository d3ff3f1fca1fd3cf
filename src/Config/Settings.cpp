/*
 * Owns the program's settings object, starts it up and lets readers notice changes.
 */
#include "Config/Settings.h"

#include "Config/Extensions.h"
#include "General/Locations.h"
#include "General/Reports/CrashReporter.h"
#include "General/RunMode.h"

#include <utility>

namespace ZanLib {
namespace {

/// The one settings object whose file the lower rooms need to know.
class ProgramSettings final : public ZanSCConfiguration {
public:
    ProgramSettings() : ZanSCConfiguration(DefaultsOnly{}) {}

private:
    // Passes the new path on to the run mode, then refreshes the crash reporter's status.
    void OnFilePathSet() override {
        RunMode::Current().settingsPath = FilePath().View();
        KeepStatusForCrashReports();
    }
};

} // namespace

ZanSCConfiguration& Settings() {
    static ProgramSettings settings;
    return settings;
}

void StartSettings() {
    DetectExtensions(GetExecutableFolder());
    Settings().Setup();
    Settings().LoadDefaultFile();
}

bool SettingsWatch::Changed() {
    const std::uint32_t count = Settings().ChangeCount();
    // Stores the new count and compares the old one in a single step, so several changes between
    // two calls are reported once.
    return std::exchange(m_seenCount, count) != count;
}

} // namespace ZanLib
