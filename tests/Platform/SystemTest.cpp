/*
 * Checks call stacks, loaded modules, shared libraries, child programs, private logs and system
 * texts against the running test program and the Linux machine under it. Where no fixed answer is
 * possible, results are compared with each other, such as a stack with and without a skipped
 * frame, or matched by pattern. Changes to PATH and errno affect the calls after them, so their
 * place matters.
 */
#include "Platform/CallStack.h"
#include "Platform/LogFile.h"
#include "Platform/Process.h"
#include "Platform/SharedLibrary.h"
#include "Platform/SystemInfo.h"
#include "Support/ChildProcess.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace ZanLib {

// Adding to the result after the call keeps this from being a tail call, and with inlining off the
// function has a frame of its own to be found on the stack.
[[gnu::noinline]] std::string StackSeenFromHere(bool namesOnly, unsigned framesToSkip) {
    return GetCurrentCallStack(namesOnly, framesToSkip) + "end";
}

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::StartsWith;

TEST(CallStack, StartsAtTheCallerAndSkipsWholeLines) {
    const std::string whole = StackSeenFromHere(true, 0);
    EXPECT_THAT(whole, StartsWith("ZanLib::StackSeenFromHere"));
    EXPECT_EQ(StackSeenFromHere(true, 1), whole.substr(whole.find('\n') + 1));
    EXPECT_THAT(StackSeenFromHere(false, 0),
                ContainsRegex(R"(^[A-Za-z.]+\([0-9]+\): ZanLib::StackSeenFromHere.* \(0x[0-9a-f]+ PlatformTests\))"));
}

TEST(CallStack, ModulesAreSortedAndIncludeTheProgram) {
    const std::vector<ModuleInfo> modules = GetLoadedModules();
    EXPECT_TRUE(std::ranges::is_sorted(modules, {}, &ModuleInfo::base));
    const auto program = std::ranges::find(modules, GetModulePath(), &ModuleInfo::path);
    ASSERT_NE(program, modules.end());
    EXPECT_TRUE(program->Contains(reinterpret_cast<std::uintptr_t>(&StackSeenFromHere)));
    EXPECT_THAT(GetLoadedModulesText(), HasSubstr(" bytes ; " + GetExecutablePath() + " ; ver -1.-1.-1.-1\n"));
}

TEST(SharedLibrary, LoadsByPathAndSearchesNowhere) {
    const std::vector<ModuleInfo> modules = GetLoadedModules();
    const auto runtime =
        std::ranges::find_if(modules, [](auto& module) { return module.path.ends_with("/libc.so.6"); });
    ASSERT_NE(runtime, modules.end());
    const SharedLibrary library(runtime->path);
    ASSERT_TRUE(library.IsLoaded()) << library.Error();
    EXPECT_EQ(library.Find<int(int)>("abs")(-3), 3);
    EXPECT_EQ(library.Find<void()>("NoSuchFunction"), nullptr);

    // The system loader would search its folders for a bare name; the slash in the error shows
    // that it was turned into a path first.
    const SharedLibrary bareName("libc.so.6");
    EXPECT_FALSE(bareName.IsLoaded());
    EXPECT_THAT(bareName.Error(), HasSubstr("/libc.so.6"));
    EXPECT_EQ(bareName.Find<int(int)>("abs"), nullptr);
}

TEST(Process, OpenerGetsTheNameAsOneWordAndNeverAsAnOption) {
    const Testing::TempFolder folder;
    // The fake opener writes every argument followed by a bar into a file beside itself, so one
    // bar means one word.
    chmod(folder.Write("xdg-open", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.got\"\n").c_str(), 0700);
    const std::string searchPath = getenv("PATH");
    setenv("PATH", folder.Path().c_str(), 1);
    EXPECT_TRUE(OpenWithShell("-a b; $(c)"));
    EXPECT_FALSE(OpenInBrowserWindow("http://nowhere"));
    setenv("PATH", searchPath.c_str(), 1);
    // The opener runs in its own time, so its file is waited for. The leading ./ keeps -a from
    // reading as an option.
    EXPECT_TRUE(Testing::Eventually([&] { return folder.Read("xdg-open.got") == "./-a b; $(c)|"; }));

    EXPECT_EQ(RunProgram("/bin/sh", {"sh", "-c", "exit 6"}), 6);
    EXPECT_EQ(RunProgram(folder / "missing", {"missing"}), std::nullopt);
}

TEST(PrivateLog, RefusesWhatSomeoneElseMayHavePlanted) {
    const Testing::TempFolder folder;
    ASSERT_EQ(symlink(folder.Write("victim", "").c_str(), (folder / "soft").c_str()), 0);
    ASSERT_EQ(link(folder.Write("other", "").c_str(), (folder / "hard").c_str()), 0);
    // Opening a pipe that nobody reads could block, so the refusal must come without waiting.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    for (const char* name : {"soft", "hard", "pipe"})
        EXPECT_EQ(OpenPrivateLog(folder / name), nullptr) << name;
    // Giving a file away takes privileges, so without them this check is left out.
    if (const bool mayGiveAway = chown(folder.Write("foreign", "").c_str(), getuid() + 1, -1) == 0; mayGiveAway) {
        EXPECT_EQ(OpenPrivateLog(folder / "foreign"), nullptr);
    }

    EXPECT_NE(OpenPrivateLog(folder / "own"), nullptr);
    struct stat status {};
    stat((folder / "own").c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0600U);
}

TEST(SystemInfo, DescribesThisMachine) {
    EXPECT_THAT(GetWindowsVersionString(), HasSubstr("Linux "));
    EXPECT_EQ(GetSystemErrorText(-5), "");
    // The text reports the errno found on entry, which its own system calls must not overwrite
    // first.
    errno = ENOENT;
    const std::string memory = GetMemoryStatusText();
    EXPECT_THAT(memory, ContainsRegex("in use.\n +[1-9][0-9]+ MB total physical memory.\n"));
    EXPECT_THAT(memory, HasSubstr("was:\n   No such file or directory\n\n"));
}

} // namespace
} // namespace ZanLib
