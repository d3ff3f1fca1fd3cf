/*
 * Sends log text to whichever destinations the bits of `mode` name. Text is formatted only if
 * `HasListener` finds a destination that can receive it; `Write` then passes it to each one and
 * adds up their results. `WriteStreams` serves the standard streams, the file and the stream
 * object under `m_mutex`, and the window, box, debugger and console follow after its release.
 * `PrintLine` takes a shorter way of its own, while `WriteWithoutWaiting` and
 * `WriteInSignalHandler` write straight to descriptors and never wait for the lock.
 */
#include "General/DebugLog.h"

#include "General/MessageBox.h"
#include "General/Registry.h"
#include "General/Time/DateTime.h"
#include "Platform/TextMode.h"
#include "Zan/Debugger.h"
#include "Zan/FormatText.h"

#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <unistd.h>
#include <utility>

namespace ZanLib {

// Built before and destroyed after all other global objects, so that those can log.
[[gnu::init_priority(101)]] DebugLog g_DebugLog;
[[gnu::init_priority(101)]] DebugLog g_TaskLog;

std::string (*StatusInfoProvider)() = nullptr;

namespace {

constexpr std::uint32_t kStandardStreams = LogMode::StandardOutput | LogMode::StandardError;
// The debugger is missing here because `HasListener` counts it only while one is attached.
constexpr std::uint32_t kAlwaysListening =
    kStandardStreams | LogMode::File | LogMode::Stream | LogMode::Window | LogMode::MessageBox | LogMode::Console;

/// The stream, the box, the debugger and the console get no more than this of a message.
constexpr size_t kLongestCutMessage = 9998;

std::string_view Cut(std::string_view text) {
    return text.substr(0, kLongestCutMessage);
}

/// What `SafeVsnprintf` gives for a text that is cut in this way.
int CutResult(std::string_view text) {
    constexpr size_t kBufferSize = kLongestCutMessage + 1;
    // The buffer size is 9999: a text of 9999 characters gives 9999, and a longer one 9999 * 13 /
    // 10 + 3 = 13001, whatever its length.
    return static_cast<int>(text.size() <= kBufferSize ? text.size() : kBufferSize * 13 / 10 + 3);
}

bool HasListener(std::uint32_t destinations) {
    return (destinations & kAlwaysListening) || ((destinations & LogMode::Debugger) && IsDebuggerAttached());
}

bool Put(std::FILE* stream, std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

void PutDirectly(int descriptor, std::string_view text) {
    // `write` may take only part of the text, so the loop goes on with the rest; on an error or a
    // zero the rest is dropped.
    for (ssize_t written; !text.empty() && (written = write(descriptor, text.data(), text.size())) > 0;)
        text.remove_prefix(static_cast<size_t>(written));
}

void WriteConsole(std::string_view text) {
    static const int terminal = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0)
        return;
    if (text.starts_with('\f')) {
        constexpr std::string_view kCursorHome = "\x1B[H";
        PutDirectly(terminal, kCursorHome);
        text.remove_prefix(1);
    }
    PutDirectly(terminal, text);
}

void ShowInBox(std::string_view text) {
    // A box that nobody can see becomes a log line, which must not become a box again.
    thread_local bool showing = false;
    if (std::exchange(showing, true))
        return;
    TitledMessageBox(text, DebugLog::GetProgramName() + " DEBUG LOG", BoxStyle::TaskModal);
    showing = false;
}

} // namespace

int DebugLog::Output(const char* format, va_list arguments) {
    const std::uint32_t destinations = mode;
    return Write(destinations, HasListener(destinations) ? FormatTextV(format, arguments) : "");
}

int DebugLog::OutputStamped(std::uint32_t destinations, const char* format, va_list arguments) {
    // Returns what `Write` would: without a listener at most the debugger bit can count, and that
    // adds 1 whether one is attached or not.
    if (!HasListener(destinations))
        return destinations & LogMode::Debugger ? 1 : 0;
    const std::string text = FormatTextV(format, arguments);
    // The stamp is written on its own and its result dropped, so the caller gets the count of the
    // message alone.
    if (timeStamps)
        Write(destinations, '<' + std::string(GetDateTimeString(true)) + "> ");
    return Write(destinations, text);
}

int DebugLog::Write(std::uint32_t destinations, std::string_view text) {
    // The lock is released when this returns, so a message box left open does not hold up other
    // threads that log to the streams.
    int result = WriteStreams(destinations, text);
    if (destinations & LogMode::Window) {
        LogWindow* target = window;
        result += target ? target->Write(text) : kUnavailable;
    }
    if (destinations & LogMode::MessageBox) {
        ShowInBox(Cut(text));
        result += CutResult(text);
    }
    if (destinations & LogMode::Debugger) {
        DebuggerOutput(Cut(text));
        result += 1;
    }
    if (destinations & LogMode::Console) {
        WriteConsole(Cut(text));
        result += CutResult(text);
    }
    return result;
}

// Each destination adds its own result, and a failed write adds -1: 5 characters to standard
// output and a failed standard error give 5 - 1 = 4.
int DebugLog::WriteStreams(std::uint32_t destinations, std::string_view text) {
    const auto lengthIf = [&](bool written) { return written ? static_cast<int>(text.size()) : -1; };
    const std::scoped_lock lock(m_mutex);
    int result = 0;
    if (destinations & LogMode::StandardOutput)
        result += lengthIf(Put(stdout, text));
    if (destinations & LogMode::StandardError)
        result += lengthIf(Put(stderr, text));
    if (destinations & LogMode::File)
        result += OpenFile() ? lengthIf(WriteFile(text)) : kUnavailable;
    if (std::ostream* target = stream; target && (destinations & LogMode::Stream)) {
        *target << Cut(text);
        result += CutResult(text);
    }
    return result;
}

void DebugLog::WriteWithoutWaiting(std::string_view text) {
    // If another thread holds the lock, the file is not opened here, and the text reaches it only
    // if it is open already.
    if (const std::unique_lock lock(m_mutex, std::try_to_lock); lock && (mode & LogMode::File))
        OpenFile();
    WriteInSignalHandler(text);
}

// A signal can interrupt a thread that holds the lock, so this takes none, formats nothing and
// uses the file only if it is open already.
void DebugLog::WriteInSignalHandler(std::string_view text) {
    const std::uint32_t destinations = mode;
    if (destinations & LogMode::StandardOutput)
        PutDirectly(STDOUT_FILENO, text);
    if (destinations & LogMode::StandardError)
        PutDirectly(STDERR_FILENO, text);
    std::FILE* file = m_file;
    if (!(destinations & LogMode::File) || !file)
        return;
    WriteTextModeDirectly(fileno_unlocked(file), text);
}

bool DebugLog::PrintLine(const char* format, ...) {
    const std::uint32_t destinations = mode;
    if (!HasListener(destinations))
        return true;
    va_list arguments;
    va_start(arguments, format);
    const std::string line = FormatTextV(format, arguments) + '\n';
    va_end(arguments);

    const std::scoped_lock lock(m_mutex);
    bool written = true;
    // The file goes before the standard streams, and standard error before standard output: only
    // one of the three gets the line.
    if (destinations & LogMode::File)
        written = OpenFile() && WriteFile(line);
    else if (destinations & kStandardStreams)
        written = Put(destinations & LogMode::StandardError ? stderr : stdout, line);
    if (destinations & LogMode::Debugger)
        DebuggerOutput(line);
    return written;
}

int DebugLogWrite(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int result = g_DebugLog.OutputStamped(g_DebugLog.mode, format, arguments);
    va_end(arguments);
    return result;
}

void DebugLogWriteLine(const char* format, ...) {
    // Read once, so that the text and its line break go to the same destinations even if the mode
    // changes in between.
    const std::uint32_t destinations = g_DebugLog.mode;
    if (!HasListener(destinations))
        return;
    va_list arguments;
    va_start(arguments, format);
    g_DebugLog.OutputStamped(destinations, format, arguments);
    va_end(arguments);
    g_DebugLog.Write(destinations, "\n");
}

void DebuggerOutput(std::string_view text) {
    if (IsDebuggerAttached())
        PutDirectly(STDERR_FILENO, text);
}

bool IsDeveloper() {
    std::uint32_t flag = 0;
    return WinRegistryGet(nullptr, 0, "SOFTWARE\\Quelder", "IsDeveloper=%d", &flag) && flag != 0;
}

} // namespace ZanLib

using ZanLib::g_DebugLog;

std::int32_t DebugPrint(const char* format, ...) {
    // Graphics libraries list every display mode of the machine in one message.
    constexpr size_t kLongestModeList = 512;
    // Both tests look at the format and not at the finished text, so a short format with "modes"
    // still gets through.
    if (g_DebugLog.mode == 0 || (std::strlen(format) > kLongestModeList && std::strstr(format, "modes")))
        return 0;
    va_list arguments;
    va_start(arguments, format);
    const int result = g_DebugLog.OutputStamped(g_DebugLog.mode, format, arguments);
    va_end(arguments);
    return result;
}

// Goes to the destinations in `mode`, whatever is set in `g_DebugLog.mode`.
std::int32_t DebugPrintM(std::uint32_t mode, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int result = g_DebugLog.OutputStamped(mode, format, arguments);
    va_end(arguments);
    return result;
}

void DebugPrintSetMode(std::uint32_t bits) {
    g_DebugLog.mode = bits;
}

void DebugPrintAddMode(std::uint32_t bits) {
    g_DebugLog.mode |= bits;
}

void DebugPrintRemoveMode(std::uint32_t bits) {
    g_DebugLog.mode &= ~bits;
}

void DebugPrintSetLogFileName(const char* path) {
    g_DebugLog.SetFileName(path ? path : "", true, true);
}
