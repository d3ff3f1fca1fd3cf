#include "Platform/Signals.h"

#include "Platform/CallStack.h"
#include "Zan/FormatText.h"

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <csetjmp>
#include <csignal>
#include <cstring>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>
#include <utility>

namespace ZanLib {
namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kMostFrames = 128;
constexpr size_t kSpareStackBytes = size_t{1} << 20;

/// Making a report allocates, so it waits for ever if the fault struck inside the allocator. This leaves room for
/// posting to a slow server.
constexpr unsigned kReportSeconds = 75;

/// A thread's stack for signal handlers, since its own may be the very thing that ran out.
class SpareStack {
public:
    SpareStack() {
        m_memory =
            mmap(nullptr, kSpareStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        const stack_t stack{.ss_sp = m_memory, .ss_flags = 0, .ss_size = kSpareStackBytes};
        if (m_memory != MAP_FAILED)
            sigaltstack(&stack, &m_previous);
    }
    ~SpareStack() {
        if (m_memory != MAP_FAILED && sigaltstack(&m_previous, nullptr) == 0)
            munmap(m_memory, kSpareStackBytes);
    }
    SpareStack(const SpareStack&) = delete;
    SpareStack& operator=(const SpareStack&) = delete;

    static void EnsureOnThisThread() { thread_local const SpareStack stack; }

private:
    void* m_memory;
    stack_t m_previous{};
};

struct Guard;
thread_local Guard* t_guard = nullptr;
thread_local bool t_handling = false;
std::atomic<FaultHandler> g_handler = nullptr;
std::atomic_flag g_busy;

/// A place on the stack that a fault can jump back to.
struct Guard {
    explicit Guard(const void* guardedFrame) : frame(reinterpret_cast<std::uintptr_t>(guardedFrame)) {}
    ~Guard() { t_guard = outer; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

    sigjmp_buf landing;
    std::uintptr_t frame;
    Guard* outer = std::exchange(t_guard, this);
};

struct StackWalk {
    Fault& fault;
    std::vector<ModuleInfo> toolkits;
};

std::vector<ModuleInfo> LoadedToolkits() {
    std::vector<ModuleInfo> modules = GetLoadedModules();
    std::erase_if(modules, [](const ModuleInfo& module) {
        const std::string_view name = std::string_view(module.path).substr(module.path.rfind('/') + 1);
        return !name.starts_with("libQt") && !name.starts_with("libglut");
    });
    return modules;
}

_Unwind_Reason_Code VisitFrame(_Unwind_Context* context, void* data) {
    auto& [fault, toolkits] = *static_cast<StackWalk*>(data);
    int interrupted = 0;
    const std::uintptr_t address = _Unwind_GetIPInfo(context, &interrupted);
    const bool belongsToHandler = fault.frames.empty() && !interrupted;
    if (belongsToHandler || address == 0)
        return _URC_NO_REASON;
    if (fault.frames.size() < kMostFrames)
        fault.frames.push_back(interrupted ? address : address - 1);

    const bool insideGuard = t_guard && _Unwind_GetCFA(context) < t_guard->frame;
    if (insideGuard &&
        std::ranges::any_of(toolkits, [&](const ModuleInfo& module) { return module.Contains(address); }))
        fault.recoverable = false;
    return insideGuard || fault.frames.size() < kMostFrames ? _URC_NO_REASON : _URC_END_OF_STACK;
}

#ifdef __x86_64__
std::uintptr_t StackPointer(const mcontext_t& machine) {
    return static_cast<std::uintptr_t>(machine.gregs[REG_RSP]);
}

/// After a call through a bad pointer there is no code to unwind from, so make it look like a fault at the call.
void StepBackFromBadCall(mcontext_t& machine, std::uintptr_t faultAddress) {
    if (static_cast<std::uintptr_t>(machine.gregs[REG_RIP]) != faultAddress)
        return;
    machine.gregs[REG_RIP] = *reinterpret_cast<const greg_t*>(StackPointer(machine)) - 1;
    machine.gregs[REG_RSP] += sizeof(greg_t);
}

std::string DescribeRegisters(const mcontext_t& machine) {
    constexpr std::pair<const char*, int> kRegisters[] = {
        {"RAX", REG_RAX}, {"RBX", REG_RBX}, {"RCX", REG_RCX}, {"RDX", REG_RDX}, {"RSI", REG_RSI}, {"RDI", REG_RDI},
        {"RBP", REG_RBP}, {"RSP", REG_RSP}, {"RIP", REG_RIP}, {"R8", REG_R8},   {"R9", REG_R9},   {"R10", REG_R10},
        {"R11", REG_R11}, {"R12", REG_R12}, {"R13", REG_R13}, {"R14", REG_R14}, {"R15", REG_R15}, {"FLG", REG_EFL}};
    constexpr int kPerLine = 3;
    std::string text;
    for (int count = 0; const auto& [name, index] : kRegisters)
        text += FormatText("%3s=%016llX%c", name, machine.gregs[index], ++count % kPerLine == 0 ? '\n' : ' ');
    text.pop_back();
    return text;
}
#else
std::uintptr_t StackPointer(const mcontext_t&) {
    return 0;
}
void StepBackFromBadCall(mcontext_t&, std::uintptr_t) {}
std::string DescribeRegisters(const mcontext_t&) {
    return {};
}
#endif

Fault Examine(const siginfo_t& info, mcontext_t& machine) {
    constexpr std::uintptr_t kStackSlack = 1 << 16;
    const bool fromProcessor = info.si_code > 0;
    const bool badAccess = fromProcessor && info.si_signo == SIGSEGV;
    const auto address = reinterpret_cast<std::uintptr_t>(info.si_addr);

    Fault fault{.signal = info.si_signo};
    fault.stackOverflow = badAccess && address - StackPointer(machine) + kStackSlack < 2 * kStackSlack;
    fault.recoverable = t_guard && fault.signal != SIGABRT;
    fault.reason = FormatText("%s (SIG%s)", fault.stackOverflow ? "Stack overflow" : sigdescr_np(fault.signal),
                              sigabbrev_np(fault.signal));
    if (fromProcessor)
        fault.reason += FormatText(" at address 0x%016" PRIxPTR, address);
    fault.registers = DescribeRegisters(machine);

    if (badAccess)
        StepBackFromBadCall(machine, address);
    StackWalk walk{fault, LoadedToolkits()};
    _Unwind_Backtrace(VisitFrame, &walk);
    return fault;
}

[[noreturn]] void GiveUp(int) {
    constexpr std::string_view kMessage = "The program has crashed, and its crash report could not be finished.\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage.data(), kMessage.size());
    _exit(kFaultExitCode);
}

bool Report(const siginfo_t& info, ucontext_t& context) {
    const auto previousAlarmHandler = std::signal(SIGALRM, GiveUp);
    alarm(kReportSeconds);
    const Fault fault = Examine(info, context.uc_mcontext);
    g_handler.load()(fault);
    alarm(0);
    std::signal(SIGALRM, previousAlarmHandler);
    return fault.recoverable;
}

void OnFault(int signal, siginfo_t* info, void* context) {
    if (std::exchange(t_handling, true))
        GiveUp(signal);
    while (g_busy.test_and_set())
        sleep(1);
    if (!Report(*info, *static_cast<ucontext_t*>(context)))
        _exit(kFaultExitCode);
    g_busy.clear();
    t_handling = false;
    siglongjmp(t_guard->landing, 1);
}

} // namespace

void InstallFaultHandler(FaultHandler handler) {
    g_handler = handler;
    SpareStack::EnsureOnThisThread();
    struct sigaction action {};
    action.sa_sigaction = OnFault;
    // As no signal is blocked meanwhile, a fault in the handler is seen, and the jump has no mask to restore.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    for (const int signal : kFaultSignals)
        sigaction(signal, &action, nullptr);
}

bool RunWithFaultGuard(const std::function<void()>& work) {
    if (g_handler)
        SpareStack::EnsureOnThisThread();
    Guard guard(__builtin_frame_address(0));
    if (sigsetjmp(guard.landing, false) != 0)
        return false;
    work();
    return true;
}

} // namespace ZanLib
