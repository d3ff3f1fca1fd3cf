/*
 * Posts a prepared OBJ surface to an HTTP server running inside the test and checks the form that
 * arrives, the result, the log and the message boxes. The fixture switches to batch mode and
 * builds the surface. A test that posts then stores the account and address with
 * PrepareModelServerExport before it sends, because the sending calls take neither as an argument.
 */
#include "ZanSC/Export/ModelServer.h"
#include "ExportFixture.h"
#include "General/DebugLog.h"
#include "General/RunMode.h"
#include "Support/HttpServer.h"
#include "Support/ScriptedPrompts.h"
#include "ZanSC/Export/ExportGeometry.h"
#include "ZanSC/Export/ObjectFilter.h"

#include <sstream>

namespace ZanLib::Testing {
namespace {

class ModelServer : public ExportFixture {
protected:
    // The old batch flag is saved before the body overwrites it, and the destructor puts it back,
    // since the run mode is shared by the whole process.
    ModelServer() : m_wasBatch(RunMode::Current().batch) {
        RunMode::Current().batch = true;
        Array<uint32_t> none;
        const ObjectFilter filter(&model, false, none, none, PolyLine());
        EXPECT_TRUE(PrepareGeometry("obj", surface, filter, nullptr, nullptr));
    }
    ~ModelServer() override { RunMode::Current().batch = m_wasBatch; }

    Surface surface;

private:
    bool m_wasBatch;
};

TEST_F(ModelServer, PostsTheObjMtlAndTexturesWithTheAccount) {
    AddRoadTexture();
    HttpServer server(HttpReply{200, "QR123\nmore", ""});
    PrepareModelServerExport("anna", "secret", String(server.Url("/quelder/default/convert_model")), false);
    EXPECT_TRUE(objExportSilent);
    String error;
    EXPECT_EQ(SendObjToModelServer(surface, "site", {100, 50, 0}, context, &error), 1) << error.View();
    const std::vector<HttpRequest> requests = server.Requests();
    // This must stop the test when nothing arrived, because the next line reads the first request.
    ASSERT_EQ(requests.size(), 1u);
    const std::string& body = requests[0].body;
    // The material text names the image without a folder, unlike the file export, which puts
    // "_textures/" before it. The x offset 100 is sent with six decimals.
    for (const char* part :
         {"name=\"user\"", "anna", "name=\"namelabel\"", "site", "name=\"sc_x_offset\"", "100.000000", "name=\"obj\"",
          "site.obj.gz", "name=\"mtl\"", "name=\"tex\"", "map_Kd Road.JPG"})
        EXPECT_NE(body.find(part), std::string::npos) << part;
}

TEST_F(ModelServer, TheBusyWindowTellsOfTheSendingAndClosesAfterTheExportedCall) {
    // A refused conversion, so that no page is opened.
    HttpServer server(HttpReply{200, "ERROR: not now", ""});
    PrepareModelServerExport("anna", "secret", String(server.Url("/quelder/default/convert_model")), false);
    ScriptedPrompts user;
    // Windows and boxes have to reach the scripted prompts here, so the batch mode set by the
    // fixture is lifted for this call.
    RunMode::Current().batch = false;
    RunMode::Current().quiet = false;
    SetModelServerContext(nullptr);
    Point3d origin;
    EXPECT_EQ(DoModelServerExport(surface, String("site"), origin), 0);
    EXPECT_EQ(user.busy, (std::vector<std::string>{"Sending the model to Harl Live...", "closed"}));
    EXPECT_EQ(server.Requests().size(), 1u) << "posted with the open model's context";
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].title, "Model Conversion Error");
    RunMode::Current().batch = true;
}

TEST_F(ModelServer, TheReplyDecidesTheMessageAndThePage) {
    struct Case {
        HttpReply reply;
        int result;
        std::string logged;
    };
    // Each "convert_model" in the address becomes "webgl?qrcode=" and the code, so an address
    // holding it twice gives the doubled ending in the first case. The code is the first line of
    // the reply without its blanks. A reply that begins with ERROR counts as a failed conversion
    // even when it also contains ACCESS_DENIED.
    const Case cases[] = {
        {{200, " QR123 \nmore", ""},
         1,
         "HarlLive model url: http://127.0.0.1:PORT/a/webgl?qrcode=QR123/webgl?qrcode=QR123\n"},
        {{200, "ERROR: no model", ""}, 0, "Model Conversion Error: Model Conversion Error:\n\n ERROR: no model\n"},
        {{200, "ACCESS_DENIED", ""}, 0, "Error: Either login or password is not correct: access denied\n"},
        {{200, "ERROR ACCESS_DENIED", ""}, 0, "Model Conversion Error: "},
        {{500, "down", ""}, 0, "Transmission Error: Transmission Error:\n\nThe server answered with HTTP status 500\n"},
    };
    for (const Case& c : cases) {
        HttpServer server(c.reply);
        const std::string address = server.Url("/a/convert_model/convert_model");
        PrepareModelServerExport("anna", "secret", String(address), false);
        std::ostringstream log;
        g_DebugLog.stream = &log;
        // The exchange returns the former mode, which is restored below before the stream is
        // detached, so stream mode is not left on without a stream.
        const uint32_t mode = g_DebugLog.mode.exchange(LogMode::Stream);
        String error;
        EXPECT_EQ(SendObjToModelServer(surface, "site", {}, context, &error), c.result) << c.reply.body;
        g_DebugLog.mode = mode;
        g_DebugLog.stream = nullptr;
        std::string expected = c.logged;
        const std::string host = address.substr(0, address.find("/a/"));
        // The server's port is known only at run time, so the real host replaces the placeholder
        // in the one case that has it.
        if (const size_t at = expected.find("http://127.0.0.1:PORT"); at != std::string::npos)
            expected.replace(at, std::string_view("http://127.0.0.1:PORT").size(), host);
        EXPECT_NE(log.str().find(expected), std::string::npos) << log.str();
        // The error text is filled exactly when the result is 0.
        EXPECT_EQ(c.result == 0, !error.IsEmpty()) << c.reply.body;
    }
}

TEST_F(ModelServer, TheDefaultAddressComesFromTheDeploymentAndFollowsTheStoredOne) {
    EXPECT_EQ(GetWebServiceUrl("https://example.org/x/convert_model"), "https://example.org/x/convert_model");
    setenv("SC_WEB_SERVICE_URL", "https://models.example.org/", 1);
    // With no stored address the base comes from the environment, and its final slash is not
    // doubled when the path is joined on.
    EXPECT_EQ(GetWebServiceUrl(""), "https://models.example.org/quelder/default/convert_model");
    unsetenv("SC_WEB_SERVICE_URL");
}

} // namespace
} // namespace ZanLib::Testing
