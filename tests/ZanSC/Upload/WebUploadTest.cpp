/*
 * Runs the web upload end to end against an HTTP server inside the test process, so the requests,
 * the resulting address and the message boxes can be checked without a network. The fixture
 * prepares a model, a request and a settings folder of its own; a test then calls Serve with
 * canned answers, calls RunWebUpload, and reads back Paths and the recorded prompts. The upload
 * finds the server through an environment variable, and it leaves viewpoint files in the global
 * export options. That process-wide state outlives a test, so the fixture resets it.
 */
#include "ZanSC/Upload/WebUpload.h"

#include "OneTriangleModel.h"
#include "Sc/Model/SourceFiles.h"
#include "Support/HttpServer.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"
#include "ZanSC/Export/ExportOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ZanLib::Testing {
namespace {

/// The dialog's upload against a service on loopback that answers each request by its path.
class WebUploadTest : public ::testing::Test {
protected:
    // Points the configuration folder at the temporary folder before any options are saved or
    // loaded, so a run neither reads nor changes the settings of the person running it. The
    // request starts from MakeWebUploadRequest and has the fields filled in that the tests look
    // for later.
    WebUploadTest() {
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        AddOneTriangle(model);
        context.model = &model;
        context.modelPath = String(folder.Write("site/road.sc", "model"));
        request = MakeWebUploadRequest();
        request.items[UploadItem::Name] = "road";
        request.items[UploadItem::User] = "bob";
        request.items[UploadItem::Password] = "Secret-77";
        request.items[UploadItem::Viewpoints] = "/noviewpoints";
    }
    // Takes the address of the dying server out of the environment, and clears the global export
    // options, where an upload leaves its viewpoint files. Without this the next test would start
    // with values from this one.
    ~WebUploadTest() override {
        unsetenv("SC_WEB_SERVICE_URL");
        ExportOptions::Global().Reset();
    }

    // Starts a fresh server with fixed answers for the login and for the duplicate check. Any
    // other path, convert_model among them, gets "code7", which comes back as edit_model=code7 in
    // the final address. Calling this again replaces the server and its recorded requests, so
    // Paths counts from the latest call.
    void Serve(std::string login, std::string duplicates) {
        // The answers are captured by value because the handler runs long after the parameters of
        // Serve are gone.
        server.emplace([login, duplicates](const HttpRequest& r) {
            if (r.path.ends_with("test_login"))
                return HttpReply{200, login, ""};
            if (r.path.ends_with("check_duplicates"))
                return HttpReply{200, duplicates, ""};
            return HttpReply{200, "code7", ""};
        });
        // Set after the server exists, since its address is known only then.
        setenv("SC_WEB_SERVICE_URL", server->Url("").c_str(), 1);
    }

    // Lists the request paths in the order of arrival. Serve must have been called first, as the
    // server is dereferenced unchecked.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const HttpRequest& r : server->Requests())
            paths.push_back(r.path);
        return paths;
    }

    ScriptedPrompts prompts;
    TempFolder folder;
    SCFile model;
    ExportContext context;
    WebUploadRequest request;
    // Empty until Serve is called, so tests of the saved options need no server.
    std::optional<HttpServer> server;
};

TEST_F(WebUploadTest, LogsInChecksTheNameAndSends) {
    Serve("login succeeded", "no");
    String address;
    ASSERT_TRUE(RunWebUpload(request, context, address)) << (prompts.boxes.empty() ? "" : prompts.boxes[0].text);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/quelder/default/test_login", "/quelder/default/check_duplicates",
                                                 "/quelder/default/convert_model"}));
    EXPECT_EQ(address, server->Url("/quelder/default/index?edit_model=code7"));
    EXPECT_TRUE(prompts.boxes.empty());
}

// Covers three runs: a failed login that ends the upload, a failed login that the user overrides,
// and a duplicate that the user declines to replace.
TEST_F(WebUploadTest, AFailedLoginSendsNothingAndADuplicateIsAskedAbout) {
    Serve("login failed", "convert-duplicate");
    String address;
    EXPECT_FALSE(RunWebUpload(request, context, address));
    // The login is the one request made; neither the duplicate check nor the model follows a
    // refusal.
    EXPECT_EQ(Paths().size(), 1u);
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_NE(prompts.boxes[0].text.find("(Login was 'bob')"), std::string::npos);

    // With Shift and Control held the user may go on, and then says whether to replace the model of that name.
    request.debug = true;
    // One scripted answer serves both questions of this run: going on after the failed login, and
    // replacing the model.
    prompts.answer = BoxResult::Yes;
    Serve("login failed", "convert-duplicate");
    // Cleared so that the indexes below count the boxes of this run alone.
    prompts.boxes.clear();
    EXPECT_TRUE(RunWebUpload(request, context, address));
    EXPECT_EQ(Paths().size(), 3u);
    ASSERT_EQ(prompts.boxes.size(), 2u);
    EXPECT_NE(prompts.boxes[0].text.find("Continue anyway ?"), std::string::npos);
    EXPECT_EQ(prompts.boxes[1].text, "Model road already exists. Overwrite ?");

    request.debug = false;
    prompts.answer = BoxResult::No;
    Serve("login succeeded", "convert-duplicate");
    EXPECT_FALSE(RunWebUpload(request, context, address));
    // The login and the duplicate check went out, but after No the model did not.
    EXPECT_EQ(Paths().size(), 2u);
}

TEST_F(WebUploadTest, TheRememberedOptionsKeepNoPassword) {
    request.openInBrowser = false;
    // False saves the request's options and true loads them. Loading into a newly made request
    // proves that the values come from storage and not from the object that was saved.
    LoadSaveOptions(false, request);
    WebUploadRequest loaded = MakeWebUploadRequest();
    LoadSaveOptions(true, loaded);
    EXPECT_EQ(loaded.items[UploadItem::User], "bob");
    EXPECT_EQ(loaded.items[UploadItem::Viewpoints], "/noviewpoints");
    EXPECT_TRUE(loaded.items[UploadItem::Password].IsEmpty());
    EXPECT_FALSE(loaded.openInBrowser);
    // Looks through the files themselves, because an empty field after loading would not show a
    // password stored under some other key.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        if (!entry.is_regular_file())
            continue;
        std::ostringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        EXPECT_EQ(text.str().find("Secret-77"), std::string::npos) << entry.path();
    }
    const auto [name, description] = ProposeUploadName({"site/road.sc"});
    // The name loses both folder and extension, while the description keeps "road.sc".
    EXPECT_EQ(name, "road");
    EXPECT_EQ(description, "Originated from file road.sc");
}

TEST_F(WebUploadTest, AMergedModelIsNamedFromAllItsFilesAndTakesTheViewpointsOfEachFolder) {
    const std::string north = folder.Write("north/roads.sc", "model");
    const std::string south = folder.Write("south/bridge.sc", "model");
    folder.Write("north/Gate.pth", "1\r\n0 0 0 0 0\r\nabsolute\r\n1 2 3 0 1 0 0\r\n");
    folder.Write("south/Pier.pth", "1\r\n0 0 0 0 0\r\nabsolute\r\n4 5 6 0 1 0 0\r\n");
    // This list is shared by the whole process, so the test empties it at its end.
    SCSourceFileList::Default().Add(north);
    SCSourceFileList::Default().Add(south);
    const auto [name, description] = ProposeUploadName(UploadSourceFiles(context.modelPath.View()));
    EXPECT_EQ(name, "Combined model from roads.sc, bridge.sc");
    EXPECT_EQ(description, "Originated from files roads.sc, bridge.sc");
    // Two file names fit into the proposed name, but eight of 24 characters do not, and the name
    // falls back to a general wording. The description still lists them, repeats included.
    const std::vector<std::string> many(8, "quarry-and-gravel-pit.sc");
    EXPECT_EQ(ProposeUploadName(many).first, "Combined model from multiple files");
    EXPECT_NE(ProposeUploadName(many).second.find("pit.sc, quarry"), std::string::npos) << "all are described";

    Serve("login succeeded", "no");
    request.items[UploadItem::Viewpoints] = "/viewpoints";
    String address;
    ASSERT_TRUE(RunWebUpload(request, context, address)) << (prompts.boxes.empty() ? "" : prompts.boxes[0].text);
    std::vector<std::string> viewpoints;
    // The upload puts the viewpoint files it found into the global options, one from the folder of
    // each source file here.
    for (const String& file : ExportOptions::Global().viewpointFiles)
        viewpoints.push_back(std::filesystem::path(file.CStr()).filename().string());
    EXPECT_EQ(viewpoints, (std::vector<std::string>{"Gate.pth", "Pier.pth"}));
    SCSourceFileList::Default().Clear();
}

TEST_F(WebUploadTest, ATemporaryFolderThatCannotBeMadeIsNamed) {
    const char* before = std::getenv("TEMP");
    // Copied because setenv may invalidate the pointer from getenv. The pointer itself is later
    // tested only for null, which tells an unset variable from an empty one.
    const std::string kept = before ? before : "";
    // The folder "gone" is never created, so making a folder inside it fails.
    setenv("TEMP", (folder / "gone").c_str(), 1);
    Serve("login succeeded", "no");
    String address;
    EXPECT_FALSE(RunWebUpload(request, context, address));
    // Restored ahead of the ASSERT below, which would leave the function on failure with TEMP
    // still changed.
    before ? setenv("TEMP", kept.c_str(), 1) : unsetenv("TEMP");
    ASSERT_FALSE(prompts.boxes.empty());
    // The slash binds tighter than the plus, so the full path is built first and then joined to
    // the message.
    EXPECT_NE(prompts.boxes.back().text.find("Failed to create '" + folder / "gone/HarlLiveExport"), std::string::npos)
        << prompts.boxes.back().text;
}

} // namespace
} // namespace ZanLib::Testing
