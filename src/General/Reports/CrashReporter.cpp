#include "General/Reports/CrashReporter.h"

#include "General/DebugLog.h"
#include "General/MessageBox.h"
#include "General/Reports/BugReport.h"
#include "General/Reports/FailureReports.h"
#include "General/RunMode.h"
#include "Platform/CallStack.h"
#include "Platform/ForkedHelper.h"
#include "Platform/Signals.h"
#include "Zan/FormatText.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cinttypes>
#include <cstring>
#include <memory>
#include <mutex>
#include <type_traits>

namespace ZanLib {
namespace {

constexpr std::size_t kStatusBytes = 12 * 1024;
constexpr std::size_t kMostModules = 512;
constexpr std::size_t kReportBytes = 512 * 1024;

/// Making and filing a report takes a moment; posting it may take a slow server's time.
constexpr int kReportSeconds = 20;
constexpr int kPostSeconds = 45;

/// What the handler sends to the copy. Plain bytes.
struct CrashRequest {
    enum class Kind : std::uint32_t { Report, Post };

    Kind kind = Kind::Report;
    bool unattended = false;
    Timer::Times usage;
    char status[kStatusBytes];
    char silentTitle[1024];
    char messageLog[4096];
    std::size_t moduleCount = 0;
    std::array<ModuleEntry, kMostModules> modules;
    Fault fault;
};
static_assert(std::is_trivially_copyable_v<CrashRequest>);

/// The status text in two copies: the handler reads the one that is not being written.
struct KeptStatus {
    std::array<std::array<char, kStatusBytes>, 2> texts{};
    std::atomic<int> current = 0;
    std::mutex writing;
};

KeptStatus g_status;
CrashRequest g_request;
char g_answer[kReportBytes];
std::size_t g_answerLength = 0;
char g_mailLine[4096];

/// Appends to a buffer without the heap.
class Writer {
public:
    Writer(char* buffer, std::size_t capacity) : m_buffer(buffer), m_capacity(capacity) {}

    Writer& operator<<(std::string_view text) {
        const std::size_t taken = std::min(text.size(), m_capacity - m_length);
        std::memcpy(m_buffer + m_length, text.data(), taken);
        m_length += taken;
        return *this;
    }
    Writer& Hex(std::uint64_t value) {
        char digits[19] = "0x";
        for (int i = 0; i < 16; ++i)
            digits[17 - i] = "0123456789abcdef"[(value >> (4 * i)) & 0xF];
        return *this << std::string_view(digits, 18);
    }
    [[nodiscard]] std::size_t Length() const { return m_length; }

private:
    char* m_buffer;
    std::size_t m_capacity;
    std::size_t m_length = 0;
};

/// What the handler can say by itself when the copy is not there: the fault and the addresses of the frames.
std::size_t MakeShortReport(const Fault& fault, std::string_view status) {
    Writer report(g_answer, sizeof g_answer);
    report << "Crash:\n"
           << (fault.stackOverflow ? "Stack overflow" : sigdescr_np(fault.signal)) << " (SIG"
           << sigabbrev_np(fault.signal) << ")";
    if (fault.fromProcessor)
        (report << " at address ").Hex(fault.address);
    report << "\n\n" << status << "\nCall stack:\n";
    for (std::size_t i = 0; i < fault.frameCount; ++i) {
        const Fault::Origin& origin = fault.origins[i];
        report.Hex(fault.frames[i]) << " " << (*origin.function ? origin.function : "(function-name not available)")
                                    << " (" << origin.module << ")\n";
    }
    report << "\n(The rest of the report could not be made.)\n";
    return report.Length();
}

std::string Serve(std::string_view bytes) {
    if (bytes.size() != sizeof(CrashRequest))
        return {};
    const auto request = std::make_unique<CrashRequest>();
    std::memcpy(static_cast<void*>(request.get()), bytes.data(), sizeof(CrashRequest));
    // The copy remembers the report for the post that may follow.
    static std::string report;
    if (request->kind == CrashRequest::Kind::Post)
        return PostSilentBugReport("Crash", report, request->silentTitle);

    std::vector<ModuleInfo> modules;
    for (std::size_t i = 0; i < std::min(request->moduleCount, kMostModules); ++i)
        modules.push_back({request->modules[i].path, request->modules[i].base, request->modules[i].size});
    std::ranges::sort(modules, {}, &ModuleInfo::base);
    report = WriteCrashReport(request->fault, request->status, request->usage, modules);
    if (request->unattended && *request->messageLog) {
        SetMessageLogFile(request->messageLog);
        LogMessageToFile(report);
    }
    return report;
}

} // namespace

void StartCrashReporter() {
    ForkedHelper::Start(Serve);
}

void KeepStatusForCrashReports() {
    const std::string status = StatusInfoProvider ? ReplaceAll(StatusInfoProvider(), "\r\n", "\n") : std::string();
    const std::scoped_lock lock(g_status.writing);
    const int next = 1 - g_status.current;
    CopyText(g_status.texts[next].data(), kStatusBytes, status.c_str());
    g_status.current = next;
}

std::string_view MakeCrashReport(const Fault& fault, bool unattended) {
    CrashRequest& request = g_request;
    request.kind = CrashRequest::Kind::Report;
    request.unattended = unattended;
    request.usage = RunTimerTimes();
    CopyText(request.status, sizeof request.status, g_status.texts[g_status.current].data());
    CopyText(request.silentTitle, sizeof request.silentTitle, GetSilentCrashMailTitle());
    CopyText(request.messageLog, sizeof request.messageLog, GetMessageLogFile().c_str());
    request.moduleCount = TakeLoadedModules(request.modules.data(), request.modules.size());
    request.fault = fault;
    const long length = ForkedHelper::Ask(&request, sizeof request, g_answer, sizeof g_answer, kReportSeconds);
    g_answerLength = length >= 0 ? static_cast<std::size_t>(length) : MakeShortReport(fault, request.status);
    return LastCrashReport();
}

std::string_view PostCrashReportSilently() {
    if (!*g_request.silentTitle)
        return {};
    g_request.kind = CrashRequest::Kind::Post;
    const long length = ForkedHelper::Ask(&g_request, sizeof g_request, g_mailLine, sizeof g_mailLine, kPostSeconds);
    if (length >= 0)
        return {g_mailLine, static_cast<std::size_t>(length)};
    constexpr std::string_view kFailed = "Mail: unable to send report: the report could not be made.\n";
    return kFailed;
}

std::string_view LastCrashReport() {
    return {g_answer, g_answerLength};
}

} // namespace ZanLib
