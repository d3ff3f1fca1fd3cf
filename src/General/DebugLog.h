#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>

namespace ZanLib {

/// The destinations of a log, as bits.
namespace LogMode {
enum : std::uint32_t {
    StandardOutput = 1,
    StandardError = 2,
    File = 4,
    Stream = 8,
    Window = 32,
    MessageBox = 64,
    Debugger = 128,      ///< Standard error, but only while a debugger is attached.
    Console = 256,       ///< The controlling terminal.
    SubmitOnClose = 512, ///< With `File`: post the file as a bug report when it is closed.
};
}

/// The window behind `LogMode::Window`.
class LogWindow {
public:
    virtual ~LogWindow() = default;

    /// Appends `text`, opening the window if need be, and gives the length written. Called from any thread.
    virtual int Write(std::string_view text) = 0;
};

/// A diagnostic channel whose messages go to every destination in `mode`. Any thread may use it.
/// A message that has nowhere to go is not even formatted.
class DebugLog {
public:
    /// What a file or window that cannot be opened adds to the result of a write.
    static constexpr int kUnavailable = -1000000;

    DebugLog() = default;
    ~DebugLog();

    std::atomic<std::uint32_t> mode = 0;
    std::atomic<std::int32_t> level = INT32_MAX; ///< Shown and edited in the log's settings; it filters nothing.
    std::atomic<bool> timeStamps = false;
    std::atomic<std::ostream*> stream = nullptr; ///< Behind `LogMode::Stream`. Not owned.
    std::atomic<LogWindow*> window = nullptr;    ///< Not owned.
    std::atomic<void (*)()> callback = nullptr;  ///< What the log window's Callback button calls.

    /// Sends one message to each destination and gives the sum of their results, mostly the message's length.
    [[gnu::format(printf, 2, 0)]] int Output(const char* format, va_list arguments);

    /// The same for the given destinations, after the time stamp if that is on.
    [[gnu::format(printf, 3, 0)]] int OutputStamped(std::uint32_t destinations, const char* format, va_list arguments);

    /// Sends `text` as it stands.
    int Write(std::uint32_t destinations, std::string_view text);

    /// For a crash report, which must not wait for another thread. It reaches the standard streams and the file.
    void WriteWithoutWaiting(std::string_view text);
    /// The same without the heap: it opens no file.
    void WriteInSignalHandler(std::string_view text);
    void CloseFileWithoutWaiting();

    /// Writes a line to the first of file, standard error and standard output that is on, and to the debugger.
    /// False if writing failed.
    [[gnu::format(printf, 2, 3)]] bool PrintLine(const char* format, ...);

    /// Starts afresh in the file `path`, unless a file is being written already. Null logs to the debugger alone.
    void StartFileLog(const char* path, bool withDebugger = false);

    /// Closes the current file. The new one opens with its first message.
    void SetFileName(std::string_view path, bool writeHeader, bool append);

    /// Until one is set, a name made of the program's and the time, in the temporary folder.
    [[nodiscard]] std::string GetFileName();

    bool OpenFile();

    /// Ends an open file and turns `LogMode::File` off.
    void CloseFile();

    /// Posts the file's text. True if the server acknowledges it.
    bool SubmitLogAsBugReport();

    /// The name in the file's header and the window's title.
    [[nodiscard]] static std::string GetProgramName();

private:
    bool WriteFile(std::string_view text);
    int WriteStreams(std::uint32_t destinations, std::string_view text);

    std::recursive_mutex m_mutex; ///< Never held while a window or box shows.
    std::string m_fileName;
    std::atomic<std::FILE*> m_file = nullptr;
    bool m_nameIsDefault = true;
    bool m_writeHeader = true;
    bool m_append = true;
};

/// The program's log, which plug-ins reach through the `DebugPrint` functions.
extern DebugLog g_DebugLog;

/// A second log, which a feature starts on a file of its own for the length of a task.
extern DebugLog g_TaskLog;

/// Writes to `g_DebugLog`. No line end is added.
[[gnu::format(printf, 1, 2)]] int DebugLogWrite(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void DebugLogWriteLine(const char* format, ...);

/// Writes to standard error while a debugger is attached, whatever the logs' modes.
void DebuggerOutput(std::string_view text);

/// Gives the support text (versions, graphics card, open files) for log headers and reports. May be null.
extern std::string (*StatusInfoProvider)();

/// Whether the per-user store marks this user as a developer.
[[nodiscard]] bool IsDeveloper();

} // namespace ZanLib

// The program exports these six by name. They work on `g_DebugLog`.
extern "C" {

/// As `DebugLogWrite`, but drops a format of over 512 characters that contains "modes".
[[gnu::format(printf, 1, 2)]] std::int32_t DebugPrint(const char* format, ...);

/// Writes one message to the destinations `mode`, whatever the log's own are.
[[gnu::format(printf, 2, 3)]] std::int32_t DebugPrintM(std::uint32_t mode, const char* format, ...);

void DebugPrintSetMode(std::uint32_t bits);
void DebugPrintAddMode(std::uint32_t bits);
void DebugPrintRemoveMode(std::uint32_t bits);

/// Closing an open file turns the file destination off.
void DebugPrintSetLogFileName(const char* path);
}
