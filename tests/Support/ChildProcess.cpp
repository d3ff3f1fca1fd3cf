/*
 * Runs a program with its output going to a file in memory, which can be read while the program
 * still writes. Wait both asks for the end and reaps the process, and the destructor relies on the
 * exit code it stores.
 */
#include "Support/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <system_error>
#include <thread>

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ZanLib::Testing {

ChildProcess::ChildProcess(const std::vector<std::string>& words) : m_output(memfd_create("output", MFD_CLOEXEC)) {
    std::vector<char*> arguments;
    for (const std::string& word : words)
        arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);

    m_id = fork();
    if (m_id < 0)
        throw std::system_error(errno, std::generic_category(), words.front());
    if (m_id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(m_output, STDOUT_FILENO);
        dup2(m_output, STDERR_FILENO);
        execvp(arguments.front(), arguments.data());
        // Reached when the program could not be started; Wait then gives 127.
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    for (const int signal : {SIGTERM, SIGKILL}) {
        // After a successful Wait the id may belong to another process, so no signal goes out.
        if (m_exitCode)
            break;
        kill(m_id, signal);
        Wait(5);
    }
    close(m_output);
}

std::optional<int> ChildProcess::Wait(double seconds) {
    int status = 0;
    // Death by SIGKILL, number 9, gives 137.
    if (!m_exitCode && Eventually([&] { return waitpid(m_id, &status, WNOHANG) == m_id; }, seconds))
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return m_exitCode;
}

std::string ChildProcess::Output() const {
    std::string text;
    char block[4096];
    // pread leaves the file position alone, which the child shares for its writing.
    for (ssize_t count; (count = pread(m_output, block, sizeof block, static_cast<off_t>(text.size()))) > 0;)
        text.append(block, static_cast<size_t>(count));
    return text;
}

bool Eventually(const std::function<bool()>& condition, double seconds) {
    using namespace std::chrono;
    const auto end = steady_clock::now() + duration<double>(seconds);
    while (!condition()) {
        if (steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

} // namespace ZanLib::Testing
