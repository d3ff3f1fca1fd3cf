// Runs that nobody watches: quiet viewers and batch exports. Their callers learn what happened from the exit code and
// from what the program prints.

#include "Support/ChildProcess.h"
#include "Support/HttpServer.h"
#include "Support/TempFolder.h"
#include "Support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace ZanLib::Testing {
namespace {

// A file that is not there yet gives an empty string rather than an error, so a test can poll a
// log with this before the program has created it.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Gives each test a folder of its own and a local server that stands in for the bug report
// service. The program is pointed to both through environment variables, so they have to be set
// before a test starts a ChildProcess.
class UnattendedTest : public testing::Test {
protected:
    UnattendedTest() {
        // The members are built before this body runs, so the folder exists and the server's port
        // is known by now.
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        setenv("TEMP", folder.Path().c_str(), 1);
        setenv("SC_BUG_REPORT_HOST", ("127.0.0.1:" + std::to_string(reports.Port())).c_str(), 1);
    }
    ~UnattendedTest() override {
        unsetenv("SC_BUG_REPORT_HOST");
        unsetenv("TEMP");
    }

    /// The reports that have been posted so far.
    [[nodiscard]] std::vector<std::string> Posted() const {
        // Requests to other paths are left out, so the size of this list is the number of reports
        // and not of requests.
        std::vector<std::string> bodies;
        for (const HttpRequest& request : reports.Requests())
            if (request.path == "/license/registerBugreport.cfm")
                bodies.push_back(request.body);
        return bodies;
    }

    /// Sends `signal` once `ready` holds, and gives the exit code.
    static std::optional<int> SignalWhenReady(ChildProcess& run, const std::function<bool()>& ready, int signal) {
        // When the condition never holds, no signal is sent. The empty result then differs from
        // the expected code, so the caller's comparison fails as well.
        if (!Eventually(ready, 60)) {
            ADD_FAILURE() << run.Output();
            return std::nullopt;
        }
        // A process that a signal kills outright has no exit code of its own. The tests that
        // expect 1 therefore also show that the program caught the signal and ended by itself.
        kill(run.Id(), signal);
        return run.Wait(60);
    }

    [[nodiscard]] std::string LogPath() const { return folder / "debug.log"; }

    TempFolder folder;
    // The crash test expects the program to log the report as sent after it gets this answer.
    HttpServer reports{HttpReply{.body = "|REPORT_PROCESSED_OK|"}};
};

TEST_F(UnattendedTest, ACrashInAQuietViewerIsReportedPostedAndEndsWithCodeOne) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    const VirtualDisplay display;
    ChildProcess viewer(
        {SC_VIEWER_PROGRAM, "/quiet", "/logFile=" + LogPath(), "/silentCrashMailTitle=Nightly", SC_SAMPLE_SCENE});
    // The signal waits for the log to tell that the camera starts, so that the crash hits a viewer
    // that is up and not one still loading.
    EXPECT_EQ(
        SignalWhenReady(
            viewer, [this] { return ReadFile(LogPath()).find("The camera starts") != std::string::npos; }, SIGSEGV),
        1)
        << viewer.Output();
    EXPECT_NE(viewer.Output().find("Crash:\nSegmentation fault"), std::string::npos) << viewer.Output();
    // The error log is looked for in the test's folder, which the fixture has named as TEMP.
    EXPECT_NE(ReadFile(folder / "Kestrubal Scapelor Viewer_errorlog.txt").find("Crash:"), std::string::npos);
    const std::vector<std::string> posted = Posted();
    // This has to stop the test when it fails, since the lines below read the first report.
    ASSERT_EQ(posted.size(), 1u) << ReadFile(LogPath());
    // A colon is written %3A or %3a in a form body. The text stops before the last digit so that
    // either case matches.
    EXPECT_NE(posted[0].find("errorMessage=Crash%3"), std::string::npos) << posted[0];
    EXPECT_NE(posted[0].find("&description=Nightly"), std::string::npos) << posted[0];
    EXPECT_NE(ReadFile(LogPath()).find("Mail: report was succesfully sent."), std::string::npos);
}

TEST_F(UnattendedTest, ACrashOrAnAbortDuringABatchExportEndsWithCodeOne) {
    // The model comes from a server that never sends it, so the export is still waiting when the signal comes.
    HttpServer stalling{HttpReply{.stall = true}};
    for (const int signal : {SIGSEGV, SIGABRT}) {
        // The server is shared by both runs, so the second must not take the first one's request
        // for its own. If the first run asked once, the second starts from 1 and is ready only at
        // 2.
        const size_t asked = stalling.Requests().size();
        ChildProcess run({SC_VIEWER_PROGRAM, stalling.Url("/town.sc"), "/onlyExport=" + (folder / "town.obj")});
        EXPECT_EQ(SignalWhenReady(
                      run, [&] { return stalling.Requests().size() > asked; }, signal),
                  1)
            << run.Output();
        EXPECT_NE(run.Output().find("Crash:\n"), std::string::npos) << run.Output();
    }
    // Neither run was given /silentCrashMailTitle, unlike the quiet viewer above.
    EXPECT_TRUE(Posted().empty()) << "nothing is posted unless the run asks for it";
}

TEST_F(UnattendedTest, TheLogFileOfTheCommandLineIsRewrittenWithTheMessagesAlone) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    // Two exports, one after the other, share one log file. Only the second run's messages may be
    // left in it.
    for (const char* target : {"first.obj", "second.obj"}) {
        ChildProcess run(
            {SC_VIEWER_PROGRAM, SC_SAMPLE_SCENE, "/logFile=" + LogPath(), "/onlyExport=" + (folder / target)});
        ASSERT_EQ(run.Wait(120), 0) << run.Output();
    }
    const std::string log = ReadFile(LogPath());
    EXPECT_NE(log.find("Export: Loaded 1 file!"), std::string::npos) << log;
    // The first and the last place of the message are the same only if it stands there once. A log
    // that the second run had appended to would hold it twice. The check before this one rules out
    // that both searches found nothing.
    EXPECT_EQ(log.find("Export: Loaded 1 file!"), log.rfind("Export: Loaded 1 file!")) << "rewritten:\n" << log;
    EXPECT_EQ(log.find("DEBUG LOG"), std::string::npos) << log;
    EXPECT_EQ(log.find("End of log file"), std::string::npos) << log;
}

TEST_F(UnattendedTest, ASettingsFileOfTheCommandLineIsReportedOnceAndNeverTakenForAModel) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a run reads it.
    std::ofstream(folder / "other.ini") << "[General]\nshow_splash=no\n";
    const std::string missing = "Unable to load file \"" + (folder / "missing.ini") + "\".";
    // The sample has a settings file beside it, after which the command line is applied again.
    for (const char* prefix : {"/", "-", ""}) {
        for (const std::string& file : {folder / "other.ini", folder / "missing.ini"}) {
            // The inner brackets join the option's name to a std::string first, because two plain
            // character pointers cannot be added.
            ChildProcess run({SC_VIEWER_PROGRAM, SC_SAMPLE_SCENE, prefix + ("configfile=" + file),
                              "/onlyExport=" + (folder / "a.obj")});
            EXPECT_EQ(run.Wait(120), 0) << run.Output();
            const std::string output = run.Output();
            // This is how the program reports a model that is not there, as the last test in this
            // file shows. Its absence means that the option was not taken for a model's name, even
            // without a slash or dash.
            EXPECT_EQ(output.find("Cannot open"), std::string::npos) << output;
            const size_t said = output.find("ERROR: Error: " + missing + "\n");
            if (file.ends_with("missing.ini")) {
                EXPECT_NE(said, std::string::npos) << output;
                EXPECT_EQ(output.find(missing), output.rfind(missing)) << "said once:\n" << output;
            } else {
                EXPECT_EQ(output.find("Unable to load"), std::string::npos) << output;
            }
        }
    }
}

TEST_F(UnattendedTest, ABenchmarkWithNoPathToTimeSaysSoAndEndsWithCodeOne) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    const VirtualDisplay display;
    // The sample's settings name no movement path.
    ChildProcess run({SC_VIEWER_PROGRAM, "/quiet", SC_SAMPLE_SCENE, "/benchmark:showdialog=no"});
    EXPECT_EQ(run.Wait(120), 1) << run.Output();
    EXPECT_NE(run.Output().find("There is no movement path to time.\n"), std::string::npos) << run.Output();
}

TEST_F(UnattendedTest, BatchUploadsAtOnceKeepTheirFilesApartAndAFailedOneLogsWhy) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    // The service takes its time, so that the two runs overlap.
    HttpServer service(HttpReply{.body = "abc\n", .pauseBeforeBody = std::chrono::milliseconds(500)});
    // The same option serves both runs, so nothing in it tells their files apart.
    const std::string upload = "/onlyExport=town,harllive,bob,Secret-77," + service.Url("/q/convert_model") + ",hi";
    // Both runs are started before either is waited for. Holding them by pointer means that a
    // growing vector does not move a ChildProcess.
    std::vector<std::unique_ptr<ChildProcess>> runs;
    for (int i = 0; i < 2; ++i)
        runs.push_back(
            std::make_unique<ChildProcess>(std::vector<std::string>{SC_VIEWER_PROGRAM, upload, SC_SAMPLE_SCENE}));
    for (const auto& run : runs)
        EXPECT_EQ(run->Wait(120), 0) << run->Output();
    const std::vector<HttpRequest> requests = service.Requests();
    EXPECT_EQ(
        std::ranges::count_if(requests, [](const HttpRequest& request) { return request.path == "/q/convert_model"; }),
        2);
    // The fixture's TEMP is this folder, so export files that a run had not removed would show up
    // here.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("HarlLiveExport")) << "left behind: " << entry.path();

    HttpServer refusing(HttpReply{.status = 500, .body = "no\n"});
    ChildProcess failed({SC_VIEWER_PROGRAM, "/logFile=" + LogPath(), SC_SAMPLE_SCENE,
                         "/onlyExport=town,harllive,bob,Secret-77," + refusing.Url("/q/convert_model") + ",hi"});
    EXPECT_NE(failed.Wait(120), 0) << failed.Output();
    const std::string log = ReadFile(LogPath());
    EXPECT_NE(log.find("the export failed"), std::string::npos) << log;
    // The option's fourth field must not reach the log, even when the failure is explained there.
    EXPECT_EQ(log.find("Secret-77"), std::string::npos) << log;
}

TEST_F(UnattendedTest, AFailedBatchExportSaysWhyOnStandardOutput) {
    // A copy of the program with a plug-in beside it, which reads ".tst" files once a model-builder ini tells how.
    namespace fs = std::filesystem;
    const fs::path program(SC_VIEWER_PROGRAM);
    for (const char* file : {"sc-viewer", "libTUMB.so", "TessorWrapper.so", "materials.ini"})
        fs::copy_file(program.parent_path() / file, folder / file);
    fs::create_directories(folder / "plugins");
    fs::copy_file(SC_TEST_PLUGIN, folder / "plugins/TestPlugin.so");
    std::ofstream(folder / "site.tst") << "TESTFORMAT\n";
    std::ofstream(folder / "damaged.sc") << "not a model\n";

    // Three ways to fail: a format whose plug-in lacks its ini, a file that exists but holds no
    // model, and a name with no file behind it.
    const struct {
        const char* model;
        const char* reason;
    } kCases[] = {
        {"site.tst", "Error: File import failed: No modeler ini specified!\n"},
        {"damaged.sc", "Error: File damaged.sc is not a valid SC file.\n"},
        {"nosuch.sc", "Cannot open \"nosuch.sc\": there is no such file.\n"},
    };
    for (const auto& [model, reason] : kCases) {
        // Standard output alone, as a script that keeps it would see it.
        ChildProcess run(
            {"sh", "-c", "cd '" + folder.Path() + "' && ./sc-viewer " + model + " /onlyExport=out.obj 2>/dev/null"});
        // The shell ends with the code of its last command, so this is the program's own code.
        EXPECT_EQ(run.Wait(60), 1) << model;
        const std::string output = run.Output();
        EXPECT_NE(output.find(reason), std::string::npos) << model << ":\n" << output;
        EXPECT_EQ(output.find(reason), output.rfind(reason)) << model << ": said once\n" << output;
    }
}

} // namespace
} // namespace ZanLib::Testing
