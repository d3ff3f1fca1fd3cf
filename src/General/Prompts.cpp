#include "General/Prompts.h"

#include "General/DebugLog.h"
#include "General/RunMode.h"

#include <atomic>

namespace ZanLib {
namespace {

std::atomic<Prompts*> g_installed = nullptr;

/// Whoever started a batch run reads its standard output, not the log. A box without a title carries the program's
/// name, and so does its line.
void LogMessage(std::string_view title, std::string_view text) {
    const std::string shown = title.empty() ? DebugLog::GetProgramName() : std::string(title);
    const std::string line = "Message: " + shown + ": " + std::string(text) + '\n';
    if (IsBatchMode())
        WriteBatchLine(line);
    else
        DebugLogWrite("%s", line.c_str());
    LogMessageToFile(text);
}

} // namespace

BoxResult Prompts::ShowMessage(const BoxRequest& request) {
    LogMessage(request.title, request.text);
    return BoxResult::Cancel;
}

bool Prompts::AskForm(InputForm& form) {
    // The values stay out of the log: one may be a password.
    LogMessage(form.title, form.fields.empty() ? form.title : form.fields.front().label);
    return false;
}

bool Prompts::AskList(ListQuestion& question) {
    LogMessage(question.title, "Nothing was chosen from the list.");
    return false;
}

bool Prompts::AskFile(FileQuestion& question) {
    LogMessage(question.title, "No file was chosen.");
    return false;
}

bool Prompts::ShowAssertionReport(std::string_view report) {
    LogMessageToFile(report);
    return false;
}

BoxResult Prompts::ShowCrashReport(std::string_view report) {
    LogMessageToFile(report);
    return BoxResult::Cancel;
}

Prompts& Prompts::Current() {
    static Prompts logging;
    Prompts* installed = g_installed;
    return installed && !RunMode::Current().IsUnattended() ? *installed : logging;
}

Prompts* Prompts::Install(Prompts* prompts) {
    return g_installed.exchange(prompts);
}

} // namespace ZanLib
