/*
 * Catches fatal signals, has the installed handler report them, and then either ends the process
 * or makes `RunWithFaultGuard` return false. `OnFault` lets one thread in at a time, and `Examine`
 * fills the shared `g_fault` by unwinding the stack. The innermost guard of the thread marks where
 * a jump would land; the frames between it and the fault decide whether that jump is allowed.
 * `InstallFaultHandler` has to come before the guarded work, as guards alone catch nothing.
 */
#include "Platform/Signals.h"

#include "Zan/FormatText.h"

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <csetjmp>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>
#include <utility>

namespace ZanLib {
namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kSpareStackBytes = size_t{1} << 20;

/// The last resort if the handler gets stuck. It leaves room for posting a report to a slow server.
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
        // The memory is released only once the system has stopped using it as the signal stack.
        if (m_memory != MAP_FAILED && sigaltstack(&m_previous, nullptr) == 0)
            munmap(m_memory, kSpareStackBytes);
    }
    SpareStack(const SpareStack&) = delete;
    SpareStack& operator=(const SpareStack&) = delete;

    // The system keeps a signal stack per thread, so each thread builds its own on the first call
    // and drops it when it ends.
    static void EnsureOnThisThread() { thread_local const SpareStack stack; }

private:
    void* m_memory;
    stack_t m_previous{};
};

struct Guard;
thread_local Guard* t_guard = nullptr;
// Set while this thread is in `OnFault`, to recognise a fault in the handling itself.
thread_local bool t_handling = false;
std::atomic<FaultHandler> g_handler = nullptr;
// Held by the thread that is using `g_fault`.
std::atomic_flag g_busy;
std::atomic<int> g_exitCode = kFaultExitCode;

/// A place on the stack that a fault can jump back to.
struct Guard {
    explicit Guard(const void* guardedFrame) : frame(reinterpret_cast<std::uintptr_t>(guardedFrame)) {}
    // Guards live on the stack and end in reverse order, so putting back the outer one is enough.
    ~Guard() { t_guard = outer; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

    sigjmp_buf landing;
    std::uintptr_t frame;
    Guard* outer = std::exchange(t_guard, this);
};

struct StackWalk {
    Fault& fault;
    std::size_t insideGuard = 0; ///< How many of the innermost frames lie between the fault and the guard.
};

// Called for one frame after another, from the innermost outwards. The frames before the first
// interrupted one belong to the signal handling and are skipped.
_Unwind_Reason_Code VisitFrame(_Unwind_Context* context, void* data) {
    auto& walk = *static_cast<StackWalk*>(data);
    Fault& fault = walk.fault;
    int interrupted = 0;
    const std::uintptr_t address = _Unwind_GetIPInfo(context, &interrupted);
    const bool belongsToHandler = fault.frameCount == 0 && !interrupted;
    if (belongsToHandler || address == 0)
        return _URC_NO_REASON;
    if (fault.frameCount == Fault::kMostFrames)
        return _URC_END_OF_STACK;
    // A return address points behind the call, perhaps into the next function already. One byte
    // less lies within the call: 0x1005 becomes 0x1004. An interrupted address is exact.
    fault.frames[fault.frameCount++] = interrupted ? address : address - 1;
    // The stack grows downwards, so a frame below the guard's was called from within it. The last
    // such frame sets the count.
    if (t_guard && _Unwind_GetCFA(context) < t_guard->frame)
        walk.insideGuard = fault.frameCount;
    return _URC_NO_REASON;
}

const char* BaseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

/// Frames of these cannot be jumped over: the toolkits keep state across their calls, and the heap keeps a lock.
bool CannotBeLeft(const Fault::Origin& origin) {
    const std::string_view module = BaseName(origin.module);
    if (module.starts_with("libQt") || module.starts_with("libglut"))
        return true;
    if (!module.starts_with("libc.so"))
        return false;
    const std::string_view function = origin.function;
    // "calloc" and "realloc" contain "alloc" and rule out a jump, while a fault in "strlen" can be
    // left.
    return function.find("alloc") != function.npos || function == "free" || function == "cfree" ||
           function.starts_with("malloc") || function.starts_with("__libc_");
}

#ifdef __x86_64__
// Position i must mean the same register here and in `kRegisterNames`, since `DescribeRegisters`
// pairs them by position.
constexpr std::array<int, Fault::kRegisterCount> kRegisterIndices = {
    REG_RAX, REG_RBX, REG_RCX, REG_RDX, REG_RSI, REG_RDI, REG_RBP, REG_RSP, REG_RIP,
    REG_R8,  REG_R9,  REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15, REG_EFL};
constexpr std::array<const char*, Fault::kRegisterCount> kRegisterNames = {"RAX", "RBX", "RCX", "RDX", "RSI", "RDI",
                                                                           "RBP", "RSP", "RIP", "R8",  "R9",  "R10",
                                                                           "R11", "R12", "R13", "R14", "R15", "FLG"};

std::uintptr_t StackPointer(const mcontext_t& machine) {
    return static_cast<std::uintptr_t>(machine.gregs[REG_RSP]);
}

/// After a call through a bad pointer there is no code to unwind from, so make it look like a fault at the call.
void StepBackFromBadCall(mcontext_t& machine, std::uintptr_t faultAddress) {
    // The two are equal when fetching the instruction itself failed: after a call through a null
    // pointer both are 0.
    if (static_cast<std::uintptr_t>(machine.gregs[REG_RIP]) != faultAddress)
        return;
    // The call left its return address on top of the stack. It is written into the signal's own
    // context because the unwinder reads the registers from there.
    machine.gregs[REG_RIP] = *reinterpret_cast<const greg_t*>(StackPointer(machine)) - 1;
    machine.gregs[REG_RSP] += sizeof(greg_t);
}

void TakeRegisters(const mcontext_t& machine, Fault& fault) {
    for (std::size_t i = 0; i < Fault::kRegisterCount; ++i)
        fault.registers[i] = static_cast<std::uint64_t>(machine.gregs[kRegisterIndices[i]]);
    fault.hasRegisters = true;
}
#else
constexpr std::array<const char*, Fault::kRegisterCount> kRegisterNames = {};
std::uintptr_t StackPointer(const mcontext_t&) {
    return 0;
}
void StepBackFromBadCall(mcontext_t&, std::uintptr_t) {}
void TakeRegisters(const mcontext_t&, Fault&) {}
#endif

void NameFrames(Fault& fault) {
    for (std::size_t i = 0; i < fault.frameCount; ++i) {
        Dl_info exported{};
        if (dladdr(reinterpret_cast<void*>(fault.frames[i]), &exported) == 0)
            continue;
        // `dladdr` may know the module but no symbol; `CopyText` turns the null name into an empty
        // one.
        CopyText(fault.origins[i].module, Fault::kNameBytes, exported.dli_fname);
        CopyText(fault.origins[i].function, Fault::kNameBytes, exported.dli_sname);
    }
}

/// Safe inside the handler: no heap, no locks but the dynamic linker's.
void Examine(const siginfo_t& info, mcontext_t& machine, Fault& fault) {
    constexpr std::uintptr_t kStackSlack = 1 << 16;
    fault = Fault{};
    fault.signal = info.si_signo;
    // The kernel gives a positive code for a real fault, while `kill` and `raise` give zero or
    // less.
    fault.fromProcessor = info.si_code > 0;
    const bool badAccess = fault.fromProcessor && info.si_signo == SIGSEGV;
    fault.address = reinterpret_cast<std::uintptr_t>(info.si_addr);
    // Unsigned wrapping lets one comparison test both sides of the stack pointer. An address 8
    // bytes below it gives 65536 - 8 = 65528, which is less than 131072; one far below wraps to a
    // huge number.
    fault.stackOverflow = badAccess && fault.address - StackPointer(machine) + kStackSlack < 2 * kStackSlack;
    // Taken before `StepBackFromBadCall` changes them, so that the report shows the registers of
    // the fault itself.
    TakeRegisters(machine, fault);

    if (badAccess)
        StepBackFromBadCall(machine, fault.address);
    StackWalk walk{fault};
    _Unwind_Backtrace(VisitFrame, &walk);
    NameFrames(fault);
    // One frame that cannot be left, anywhere between the fault and the guard, rules out the jump.
    fault.recoverable = t_guard && fault.signal != SIGABRT && fault.fromProcessor &&
                        std::none_of(fault.origins.begin(), fault.origins.begin() + walk.insideGuard, CannotBeLeft);
}

// Serves as the SIGALRM handler and for a second fault. It uses only `write` and `_exit`, which
// are allowed in any signal handler.
[[noreturn]] void GiveUp(int) {
    constexpr std::string_view kMessage = "The program has crashed, and its crash report could not be finished.\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage.data(), kMessage.size());
    _exit(g_exitCode);
}

/// The handler's only memory: a fault on a thread whose stack overflowed has no room for it there.
Fault g_fault;

bool Report(const siginfo_t& info, ucontext_t& context) {
    const auto previousAlarmHandler = std::signal(SIGALRM, GiveUp);
    alarm(kReportSeconds);
    Examine(info, context.uc_mcontext, g_fault);
    g_handler.load()(g_fault);
    // The alarm is cancelled first, so that it cannot reach the handler put back next.
    alarm(0);
    std::signal(SIGALRM, previousAlarmHandler);
    return g_fault.recoverable;
}

void OnFault(int signal, siginfo_t* info, void* context) {
    if (std::exchange(t_handling, true))
        GiveUp(signal);
    // Another thread is reporting. If that ends the process, this thread goes with it; if it
    // recovers, this one takes its turn.
    while (g_busy.test_and_set())
        sleep(1);
    if (!Report(*info, *static_cast<ucontext_t*>(context)))
        _exit(g_exitCode);
    // Nothing after the jump runs, so both marks are cleared before it. Otherwise the next fault
    // would wait for good or end in `GiveUp`.
    g_busy.clear();
    t_handling = false;
    siglongjmp(t_guard->landing, 1);
}

} // namespace

std::string DescribeFault(const Fault& fault) {
    // Gives, for example, "Segmentation fault (SIGSEGV)", followed by the address if the processor
    // raised it.
    std::string text = FormatText("%s (SIG%s)", fault.stackOverflow ? "Stack overflow" : sigdescr_np(fault.signal),
                                  sigabbrev_np(fault.signal));
    if (fault.fromProcessor)
        text += FormatText(" at address 0x%016" PRIxPTR, fault.address);
    return text;
}

std::string DescribeRegisters(const Fault& fault) {
    if (!fault.hasRegisters)
        return {};
    constexpr std::size_t kPerLine = 3;
    std::string text;
    for (std::size_t i = 0; i < Fault::kRegisterCount; ++i)
        text += FormatText("%3s=%016" PRIX64 "%c", kRegisterNames[i], fault.registers[i],
                           (i + 1) % kPerLine == 0 ? '\n' : ' ');
    // Drops the separator after the last register.
    text.pop_back();
    return text;
}

void CopyText(char* target, std::size_t size, const char* text) {
    if (size == 0)
        return;
    std::size_t length = 0;
    // Leaves room for the closing zero: with a size of 4, "abcdef" becomes "abc". A null text
    // gives an empty one.
    for (; text && text[length] && length + 1 < size; ++length)
        target[length] = text[length];
    target[length] = '\0';
}

void SetExitCodeAfterFault(int code) {
    g_exitCode = code;
}

void InstallFaultHandler(FaultHandler handler) {
    // Stored before the signals are set up, because `Report` calls it without a check.
    g_handler = handler;
    SpareStack::EnsureOnThisThread();
    struct sigaction action {};
    action.sa_sigaction = OnFault;
    // As no signal is blocked meanwhile, a fault in the handler is seen, and the jump has no mask to restore.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    for (const int signal : kFaultSignals)
        sigaction(signal, &action, nullptr);
}

// A fault in `work` abandons its calls without running their destructors, so what they held is not
// released.
bool RunWithFaultGuard(const std::function<void()>& work) {
    if (g_handler)
        SpareStack::EnsureOnThisThread();
    // Frames at lower addresses than this one belong to `work`, which is how `VisitFrame` tells
    // them apart.
    Guard guard(__builtin_frame_address(0));
    // Gives 0 when the landing place is set, and 1 when `OnFault` jumps back here.
    if (sigsetjmp(guard.landing, false) != 0)
        return false;
    work();
    return true;
}

} // namespace ZanLib
