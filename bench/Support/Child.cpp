#include "Support/Child.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace ZanLib::Bench {
namespace {

/// A child forked from this large process would count this process's size in its own peak, even after it starts
/// another program; one started by a small program in between does not.
ChildRun Run(const std::vector<std::string>& arguments, bool mustSucceed) {
    char report[] = "/tmp/bench-peak-XXXXXX";
    const int reportFile = mkstemp(report);
    if (reportFile < 0)
        std::abort();
    close(reportFile);
    std::vector<std::string> words{"/usr/bin/time", "-f", "%M", "-o", report};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid < 0)
        std::abort();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        std::abort();
    clock_gettime(CLOCK_MONOTONIC, &end);
    if (!WIFEXITED(status) || (mustSucceed && WEXITSTATUS(status) != 0) || WEXITSTATUS(status) == 127) {
        std::fprintf(stderr, "%s failed with status %d\n", arguments.front().c_str(), status);
        std::abort();
    }
    ChildRun run;
    run.seconds =
        static_cast<double>(end.tv_sec - start.tv_sec) + static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9;
    // The report holds a line about a failed exit before the figure, in kilobytes, on the last line.
    std::ifstream in(report);
    std::string line;
    long kilobytes = -1;
    while (std::getline(in, line))
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line.front())))
            kilobytes = std::stol(line);
    std::remove(report);
    if (kilobytes < 0)
        std::abort();
    run.peakMegabytes = static_cast<double>(kilobytes) / 1024;
    return run;
}

} // namespace

ChildRun RunChild(const std::vector<std::string>& arguments) {
    return Run(arguments, true);
}

ChildRun RunChildAnyExit(const std::vector<std::string>& arguments) {
    return Run(arguments, false);
}

} // namespace ZanLib::Bench
