#include "General/RunMode.h"

#include "General/Reports/CrashReporter.h"

#include <filesystem>
#include <system_error>

namespace ZanLib {

RunMode& RunMode::Current() {
    // Never destroyed: the logs still ask while the program ends.
    static RunMode* const mode = new RunMode;
    return *mode;
}

void SetOriginalModelFileName(std::string_view fileName) {
    std::string& kept = RunMode::Current().modelPath;
    kept = fileName;
    std::error_code error;
    const std::filesystem::path path(kept);
    if (!kept.empty() && std::filesystem::is_regular_file(path, error)) {
        const std::filesystem::path full = std::filesystem::absolute(path, error);
        if (!error)
            kept = full.lexically_normal().string();
    }
    KeepStatusForCrashReports();
}

const char* GetSilentCrashMailTitle() {
    const std::string& title = RunMode::Current().silentCrashMailTitle;
    return title.empty() ? nullptr : title.c_str();
}

} // namespace ZanLib
