/*
 * Formats messages and passes them to Prompts::Current() as a BoxRequest, through MessageBoxEx.
 * Messages that can be turned off take a detour through ShowOnce, which asks the registry first
 * and records the user's choice afterwards. ShowError chooses between batch output, a replaced
 * MessageHook and a plain box. The path of the message log is shared state, set once by name and
 * then used by LogMessageToFile.
 */
#include "General/MessageBox.h"

#include "General/DebugLog.h"
#include "General/Locations.h"
#include "General/Prompts.h"
#include "General/Registry.h"
#include "General/RunMode.h"
#include "General/Time/DateTime.h"
#include "Platform/TextMode.h"
#include "Zan/BoundedText.h"
#include "Zan/CaseFolding.h"
#include "Zan/FormatText.h"

#include <set>

namespace ZanLib {
namespace {

constexpr std::string_view kHide = "hide";

std::string& MessageLogPath() {
    // A static inside the function is constructed at first use, so the path can be set even while
    // other globals are still being initialised.
    static std::string path;
    return path;
}

/// Which messages the user has turned off.
class HiddenMessages {
public:
    static HiddenMessages& Instance() {
        static HiddenMessages instance;
        return instance;
    }

    [[nodiscard]] bool Contains(const std::string& storeKey, std::string_view message) {
        const std::scoped_lock lock(m_mutex);
        // The set in memory is asked first and spares a registry read. It holds only messages
        // whose choice could not be stored.
        return m_unsaved.contains(message) ||
               EqualsAsciiNoCase(WinRegistryReadString("HKCU", storeKey, message), kHide);
    }

    void Add(const std::string& storeKey, std::string_view message) {
        const std::scoped_lock lock(m_mutex);
        // If the registry refuses the write, the message stays hidden until the program ends, but
        // not beyond.
        if (!WinRegistryWriteString("HKCU", storeKey, message, kHide))
            m_unsaved.emplace(message);
    }

private:
    std::mutex m_mutex;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::set<std::string, std::less<>> m_unsaved;
};

// The choice hangs on messageKey, not on the text, so a message whose formatted details vary is
// still turned off as one. Contains and Add lock separately, and no lock is held while the box is
// open; other threads can check their messages meanwhile.
BoxResult ShowOnce(std::uint32_t flags, std::string_view applicationKey, std::string_view messageKey,
                   std::string_view title, std::string_view text) {
    const std::string storeKey = NormalizeRegistryKey(applicationKey) + "\\messages";
    if (HiddenMessages::Instance().Contains(storeKey, messageKey))
        return BoxResult::Hidden;
    bool neverAgain = false;
    const BoxResult result =
        MessageBoxEx({.title = title, .text = text, .flags = flags, .neverShowAgain = &neverAgain});
    if (neverAgain)
        HiddenMessages::Instance().Add(storeKey, messageKey);
    return result;
}

} // namespace

// ShowError compares this with DefaultMessageHook to tell whether it has been replaced.
decltype(&DefaultMessageHook) MessageHook = DefaultMessageHook;

// The request holds only views, so the callers below keep their formatted text in a local variable
// until this returns.
BoxResult MessageBoxEx(const BoxRequest& request) {
    return Prompts::Current().ShowMessage(request);
}

BoxResult MessageBoxF(std::uint32_t flags, std::string_view title, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatTextV(format, arguments);
    va_end(arguments);
    return MessageBoxEx({.title = title, .text = text, .flags = flags});
}

BoxResult MessageBoxOkF(std::string_view title, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatTextV(format, arguments);
    va_end(arguments);
    return MessageBoxEx({.title = title, .text = text});
}

BoxResult MessageBoxWithHelp(std::string_view title, std::string_view text, std::uint32_t flags,
                             std::string_view helpTarget) {
    return MessageBoxEx({.title = title, .text = text, .flags = flags, .helpTarget = helpTarget, .resizable = false});
}

BoxResult TitledMessageBox(std::string_view text, std::string_view title, std::uint32_t flags) {
    return MessageBoxEx({.title = title, .text = text, .flags = flags, .resizable = false});
}

BoxResult TitledMessageBoxF(std::string_view title, std::uint32_t flags, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatTextV(format, arguments);
    va_end(arguments);
    // Goes through TitledMessageBox and so gives a box of fixed size, unlike MessageBoxF.
    return TitledMessageBox(text, title, flags);
}

BoxResult MessageBoxOnce(std::uint32_t flags, std::string_view applicationKey, std::string_view messageKey,
                         std::string_view title, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatTextV(format, arguments);
    va_end(arguments);
    return ShowOnce(flags, applicationKey, messageKey, title, text);
}

void ShowError(std::string_view title, const char* format, ...) {
    char message[1000];
    va_list arguments;
    va_start(arguments, format);
    SafeVsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);

    // Batch mode is tested first, so a replaced hook is not called there. The hook gets a null
    // rememberKey, since an error cannot be turned off.
    if (IsBatchMode()) {
        WriteBatchLine("ERROR: " + std::string(title) + ": " + message + '\n');
    } else if (MessageHook != DefaultMessageHook) {
        MessageHook(message, title, BoxStyle::IconError, nullptr);
    } else {
        MessageBoxEx({.title = title, .text = message, .flags = BoxStyle::TaskModal | BoxStyle::IconExclamation});
    }
}

void WriteBatchLine(std::string_view line) {
    // Passing the line through "%s" keeps percent signs in it from being read as format. The copy
    // supplies the terminating null, which a string_view need not have.
    DebugLogWrite("%s", std::string(line).c_str());
    // A log whose mode includes standard output has already printed the line there; writing it
    // again would show it twice.
    if (!(g_DebugLog.mode & LogMode::StandardOutput))
        g_DebugLog.Write(LogMode::StandardOutput, line);
}

BoxResult DefaultMessageHook(std::string_view text, std::string_view caption, std::uint32_t flags,
                             const char* rememberKey) {
    return rememberKey ? ShowOnce(flags, GetRegistryBase(), rememberKey, caption, text)
                       : MessageBoxEx({.title = caption, .text = text, .flags = flags});
}

void SetMessageLogFile(std::string_view path) {
    MessageLogPath() = path;
}

const std::string& GetMessageLogFile() {
    return MessageLogPath();
}

bool LogMessageToFile(std::string_view message) {
    const std::string& path = MessageLogPath();
    // Without a path nothing is formatted or opened, and the result is false.
    return !path.empty() &&
           AppendTextFile(path, "###### " + std::string(GetDateTimeString()) + '\t' + std::string(message) + '\n');
}

void SetBusyWindowText(std::string_view text) {
    Prompts::Current().SetBusyText(text);
}

void CloseBusyWindow() {
    Prompts::Current().CloseBusy();
}

} // namespace ZanLib
