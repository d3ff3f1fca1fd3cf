#include "General/RunMode.h"

namespace ZanLib {

RunMode& RunMode::Current() {
    // Never destroyed: the logs still ask while the program ends.
    static RunMode* const mode = new RunMode;
    return *mode;
}

const char* GetSilentCrashMailTitle() {
    const std::string& title = RunMode::Current().silentCrashMailTitle;
    return title.empty() ? nullptr : title.c_str();
}

} // namespace ZanLib
