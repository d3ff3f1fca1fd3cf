// The file destination of `DebugLog`.

#include "General/DebugLog.h"

#include "General/Files/PathText.h"
#include "General/Registry.h"
#include "General/Reports/BugReport.h"
#include "General/Time/DateTime.h"
#include "General/Translator.h"
#include "Platform/CallStack.h"
#include "Platform/Folders.h"
#include "Platform/LogFile.h"
#include "Platform/PathResolver.h"
#include "Platform/Process.h"
#include "Platform/SystemInfo.h"
#include "Platform/TextMode.h"
#include "Zan/CaseFolding.h"
#include "Zan/FormatText.h"

#include <unistd.h>

namespace ZanLib {
namespace {

std::string Rule() {
    return std::string(50, '-') + '\n';
}

std::string Line(const std::string& text) {
    return "---- " + text + '\n';
}

std::string Now() {
    return std::string(GetDateTimeString(true));
}

std::string StatusLines() {
    std::string status = StatusInfoProvider();
    for (const char* lineEnds : {"\r\n", "\n\n"})
        while (status.find(lineEnds) != status.npos)
            status = ReplaceAll(status, lineEnds, "\n");
    return "----\n" + Line(ReplaceAll(status, "\n", "\n---- "));
}

std::string Header() {
    return Rule() + Line(DebugLog::GetProgramName() + " DEBUG LOG") +
           Line(FormatText("executable: %s (PID %i)", GetExecutablePath().c_str(), getpid())) +
           Line("system: " + GetWindowsVersionString()) + (StatusInfoProvider ? StatusLines() : "") + "----\n" +
           Line(ReplaceAll(GetLoadedModulesText(), "\n", "\t\t")) + Line("ran at " + Now()) + Rule() + '\n';
}

std::string Trailer() {
    return Rule() + Line("End of log file") + Line("execution finished at " + Now()) + Rule() + '\n';
}

std::string DefaultFileName() {
    const std::string time = ReplaceAll(ReplaceAll(GetDateTimeString(), " ", "_"), ":", ".");
    return GetTemporaryFolder() + "/DEBUG_LOG-" + DebugLog::GetProgramName() + '-' + time + ".log";
}

std::string KnownEmailAddress() {
    const std::string address =
        WinRegistryReadString("HKLM", "SOFTWARE\\Microsoft\\User information", "E-mail Address");
    return !address.empty()
               ? address
               : WinRegistryReadString("HKCU", "Software\\Microsoft\\Internet Account Manager\\Accounts\\00000001",
                                       "SMTP Email Address");
}

} // namespace

DebugLog::~DebugLog() {
    CloseFile();
    mode = 0;
}

std::string DebugLog::GetProgramName() {
    constexpr std::string_view kExtension = ".exe";
    std::string name(ZanLib::GetFileName(GetExecutablePath()));
    while (const char* found = FindNoCase(name.data(), name.size(), kExtension.data(), kExtension.size()))
        name.erase(static_cast<size_t>(found - name.data()), kExtension.size());
    return name.empty() ? "ZanLib-app" : name;
}

std::string DebugLog::GetFileName() {
    const std::scoped_lock lock(m_mutex);
    if (m_nameIsDefault && m_fileName.empty())
        m_fileName = DefaultFileName();
    return m_fileName;
}

void DebugLog::SetFileName(std::string_view path, bool writeHeader, bool append) {
    const std::scoped_lock lock(m_mutex);
    CloseFile();
    m_nameIsDefault = m_nameIsDefault && !path.empty() && path == m_fileName;
    m_fileName = path;
    m_writeHeader = writeHeader;
    m_append = append;
}

void DebugLog::StartFileLog(const char* path, bool withDebugger) {
    const std::scoped_lock lock(m_mutex);
    if (!path) {
        mode = LogMode::Debugger;
        return;
    }
    if (mode & LogMode::File)
        return;
    SetFileName(path, true, true);
    unlink(ResolvePathForWriting(path).c_str());
    mode = withDebugger ? std::uint32_t{LogMode::Debugger} : 0;
    if (OpenFile())
        mode |= LogMode::File;
}

bool DebugLog::OpenFile() {
    const std::scoped_lock lock(m_mutex);
    if (m_file)
        return true;
    const std::string path = GetFileName();
    m_file = m_nameIsDefault ? OpenPrivateLog(path).release()
                             : std::fopen(ResolvePathForWriting(path).c_str(), m_append ? "ae" : "we");
    if (m_file && m_writeHeader)
        WriteFile(Header());
    return m_file != nullptr;
}

bool DebugLog::WriteFile(std::string_view text) {
    return WriteTextMode(m_file, text) && std::fflush(m_file) == 0;
}

void DebugLog::CloseFile() {
    const std::scoped_lock lock(m_mutex);
    if (!m_file)
        return;
    if (m_writeHeader)
        WriteFile(Trailer());
    std::fclose(m_file.exchange(nullptr));
    const std::uint32_t modeBefore = mode.fetch_and(~std::uint32_t{LogMode::File});
    if ((modeBefore & LogMode::File) && (modeBefore & LogMode::SubmitOnClose))
        SubmitLogAsBugReport();
}

void DebugLog::CloseFileWithoutWaiting() {
    if (const std::unique_lock lock(m_mutex, std::try_to_lock); lock)
        CloseFile();
}

bool DebugLog::SubmitLogAsBugReport() {
    if (!(mode & (LogMode::File | LogMode::SubmitOnClose)))
        return false;
    const std::optional<std::string> text = ReadTextFile(GetFileName());
    return text && PostBugReport(*text, KnownEmailAddress(), Tr("<Automatically submitted debug log>"));
}

} // namespace ZanLib
