#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ZanLib::Testing {

/// Another program, which is ended with this object or with the test process at the latest.
class ChildProcess {
public:
    /// The first word is the program, which is looked for on the PATH.
    explicit ChildProcess(const std::vector<std::string>& words);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    [[nodiscard]] int Id() const { return m_id; }

    /// The exit code (128 plus the number of a fatal signal), or nothing if it still runs after `seconds`.
    std::optional<int> Wait(double seconds = 120);

    /// What it has written so far to standard output and standard error.
    [[nodiscard]] std::string Output() const;

private:
    int m_output;
    int m_id;
    std::optional<int> m_exitCode;
};

/// Asks `condition` until it holds, for at most `seconds`. Gives whether it came to hold.
bool Eventually(const std::function<bool()>& condition, double seconds = 60);

} // namespace ZanLib::Testing
