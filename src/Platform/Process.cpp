/*
 * Starts other programs without a shell and finds where the running program and this code lie on
 * disk. `Start` launches a child and `WaitFor` collects it. `RunProgram` does both in turn, while
 * `OpenWith` hands the waiting to a detached thread and watches only briefly for an early failure.
 */
#include "Platform/Process.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <future>
#include <link.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace ZanLib {
namespace {

/// An opener that finds no application says so at once; one that does may run as long as that application.
constexpr std::chrono::milliseconds kOpenerPatience(300);
constexpr int kSignalExitBase = 128;

std::optional<pid_t> Start(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> words;
    // The pointers lead into the strings of `arguments`, which outlive the spawn call.
    for (const std::string& argument : arguments)
        words.push_back(const_cast<char*>(argument.c_str()));
    words.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets standard input, output and error, but none of the program's other open files.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? std::optional(child) : std::nullopt;
}

std::optional<int> WaitFor(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return std::nullopt;
    // A child killed by signal 9 gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : kSignalExitBase + WTERMSIG(status);
}

bool OpenWith(const char* opener, const std::string& target) {
    if (target.empty())
        return false;
    // A name that starts with a dash would be taken for an option.
    const std::optional<pid_t> child = Start(opener, {opener, target.starts_with('-') ? "./" + target : target});
    if (!child)
        return false;
    std::packaged_task<std::optional<int>(pid_t)> reaper(WaitFor);
    auto exitCode = reaper.get_future();
    // The thread collects the child whenever it ends, so no zombie is left. The future of a
    // packaged task does not block when destroyed, so the caller need not wait.
    std::thread(std::move(reaper), *child).detach();
    // Still running counts as success. An early end must have exit code 0; an empty result
    // compares unequal to 0 and counts as failure.
    return exitCode.wait_for(kOpenerPatience) != std::future_status::ready || exitCode.get() == 0;
}

} // namespace

std::string GetExecutablePath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // `readlink` adds no zero byte, so only the length tells where the text ends.
    std::string_view text(path, length > 0 ? static_cast<size_t>(length) : 0);
    // The system adds this once the program has been updated while it runs.
    constexpr std::string_view kReplaced = " (deleted)";
    if (text.ends_with(kReplaced))
        text.remove_suffix(kReplaced.size());
    return std::string(text);
}

std::string GetModulePath() {
    Dl_info symbol{};
    link_map* module = nullptr;
    if (!dladdr1(reinterpret_cast<void*>(&GetModulePath), &symbol, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP))
        return {};
    // The dynamic linker lists the main program under an empty name.
    if (*module->l_name == '\0')
        return GetExecutablePath();
    char path[PATH_MAX];
    return realpath(module->l_name, path) ? path : module->l_name;
}

std::optional<int> RunProgram(const std::string& path, const std::vector<std::string>& arguments) {
    // A bare name would be searched for in PATH, so "tool" becomes "./tool".
    const std::optional<pid_t> child = Start(path.find('/') == path.npos ? "./" + path : path, arguments);
    return child ? WaitFor(*child) : std::nullopt;
}

bool OpenWithShell(const std::string& pathOrAddress) {
    return OpenWith("xdg-open", pathOrAddress) || OpenInBrowserWindow(pathOrAddress);
}

bool OpenInBrowserWindow(const std::string& address) {
    return OpenWith("x-www-browser", address);
}

} // namespace ZanLib
