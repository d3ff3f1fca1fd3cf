/*
 * Sends a one-triangle model, login checks and duplicate checks to a local HttpServer that gives
 * prepared replies and records the requests. A test points the client at that server, either by
 * SetBaseAddress or by an address among the items, and reads the sent form back with FieldOf. The
 * fixture prepares the surface once per test and resets the global export options before and
 * after. SendLogged also changes the global run mode and debug log and puts them back, so these
 * tests cannot run side by side in one process.
 */
#include "ZanSC/Upload/HarlLiveClient.h"

#include "General/DebugLog.h"
#include "General/RunMode.h"
#include "GeomStructs/Surface.h"
#include "OneTriangleModel.h"
#include "Support/HttpServer.h"
#include "ZanSC/Export/ExportGeometry.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/Export/ObjectFilter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ZanLib::Testing {
namespace {

Array<String> Items(std::initializer_list<const char*> texts) {
    Array<String> items;
    for (const char* text : texts)
        items.Append(String(text));
    return items;
}

/// The value of a form field in a multipart body.
std::string FieldOf(const std::string& body, std::string_view name) {
    const std::string head = "name=\"" + std::string(name) + "\"";
    const size_t at = body.find(head);
    // Keeps a field that was not sent apart from one sent empty.
    if (at == std::string::npos)
        return "<missing>";
    // The value starts behind the blank line that ends the part's headers, hence the 4, and runs
    // up to the line break before the next boundary.
    const size_t start = body.find("\r\n\r\n", at) + 4;
    return body.substr(start, body.find("\r\n--", start) - start);
}

/// One ground triangle of one material, ready to be written.
class Upload : public ::testing::Test {
protected:
    Upload() {
        AddOneTriangle(model);
        context.model = &model;
        context.modelPath = "site/A.sc";
        // The options are global, so what an earlier test set would otherwise go into this export.
        // The reset has to come before PrepareGeometry.
        ExportOptions::Global().Reset();
        // A plain send then makes one request; the test that wants the second one asks for it with
        // the "/viewpoints" item.
        ExportOptions::Global().includeViewpoints = false;
        Array<uint32_t> none;
        const ObjectFilter filter(&model, false, none, none, PolyLine());
        EXPECT_TRUE(PrepareGeometry("Harl Live", surface, filter, nullptr, nullptr));
    }
    ~Upload() override { ExportOptions::Global().Reset(); }

    /// Sends in debug mode, as a batch run does, and gives what went to the debug log.
    std::string SendLogged(HarlLiveClient& client, Array<String>& items, bool& sent) {
        const bool wasBatch = std::exchange(RunMode::Current().batch, true);
        std::ostringstream log;
        g_DebugLog.stream = &log;
        // The stream is set before the mode that uses it, and further down the mode goes back
        // before the stream is cleared. That way the log never writes to a null or ended stream.
        const uint32_t mode = g_DebugLog.mode.exchange(LogMode::Stream);
        String address;
        // In debug mode, the fourth argument, the written files stay in the temporary folder, so
        // the callers remove them.
        sent = client.SendModel(surface, items, address, true, nullptr, context);
        g_DebugLog.mode = mode;
        g_DebugLog.stream = nullptr;
        RunMode::Current().batch = wasBatch;
        return log.str();
    }

    SCFile model;
    ExportContext context;
    Surface surface;
};

TEST(HarlLiveAddress, KeepsTheServicePathAndAddsTheRequest) {
    struct Case {
        const char* base;
        const char* expected;
    };
    // A last part convert_model gives way to the request and a missing slash is added. The
    // comparison heeds case, so Convert_model stays as part of the path.
    const Case cases[] = {
        {"https://h/quelder/default/", "https://h/quelder/default/test_login"},
        {"https://h/quelder/default", "https://h/quelder/default/test_login"},
        {"https://h/quelder/default/convert_model", "https://h/quelder/default/test_login"},
        {"https://h/quelder/default/Convert_model", "https://h/quelder/default/Convert_model/test_login"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HarlLiveClient::MakeServiceUrl(c.base, "test_login"), c.expected) << c.base;
}

TEST(HarlLiveAddress, ServiceMessagesLoseTheirPrefix) {
    // ERROR goes together with the one character behind it, whatever it is, and a following
    // "Error: " goes too: "ERROR Error: quota" first becomes "Error: quota", then "quota".
    const std::pair<const char*, const char*> cases[] = {
        {"ERROR Error: quota", "quota"}, {"ERRORxbad", "bad"}, {"Error: full", "full"}, {"fine", "fine"}};
    for (const auto& [given, expected] : cases) {
        String error(given);
        HarlLiveClient::StripErrorPrefix(error);
        EXPECT_EQ(error, expected) << given;
    }
}

TEST(HarlLiveLogin, OnlyTheExactReplyIsAGoodLogin) {
    struct Case {
        const char* reply;
        bool good;
        const char* error;
    };
    // A single extra line break already makes the login fail. A reply that starts with ERROR gives
    // its own text as the error, and another wrong reply gives the fixed text with the user name.
    const Case cases[] = {
        {"login succeeded", true, ""},
        {"login succeeded\n", false,
         "Either login or password is not correct - authorization failed\n\n(Login "
         "was 'bob')"},
        {"ERROR Error: quota", false, "quota"},
    };
    for (const Case& c : cases) {
        // A new server for each case, so the count of one request below holds each time.
        HttpServer server(HttpReply{200, c.reply, ""});
        HarlLiveClient client;
        client.SetBaseAddress(server.Url("/q/"));
        EXPECT_EQ(client.TestLogin("bob", "pw"), c.good) << c.reply;
        if (!c.good) {
            EXPECT_EQ(client.GetError(), c.error);
        }
        ASSERT_EQ(server.Requests().size(), 1u);
        EXPECT_EQ(server.Requests()[0].path, "/q/test_login");
        EXPECT_EQ(FieldOf(server.Requests()[0].body, "user"), "bob");
    }
}

TEST(HarlLiveDuplicates, AskAboutTheCompressedNameAndFailQuietly) {
    {
        HttpServer server(HttpReply{200, "convert-duplicate", ""});
        HarlLiveClient client;
        client.SetBaseAddress(server.Url("/q/"));
        EXPECT_TRUE(client.CheckDuplicates("bob", "pw", "../site"));
        // The slash becomes an underscore and .dae.gz is added, so the question is about the name
        // that an upload would use.
        EXPECT_EQ(FieldOf(server.Requests()[0].body, "filename"), ".._site.dae.gz");
    }
    // A failed request counts as no duplicate.
    HttpServer server(HttpReply{500, "down", ""});
    HarlLiveClient client;
    client.SetBaseAddress(server.Url("/q/"));
    EXPECT_FALSE(client.CheckDuplicates("bob", "pw", "site"));
}

TEST_F(Upload, ConvertsTheModelThenSendsItsViewpoints) {
    // Just the first line of the reply, trimmed, is the model's id: " abc \nmore" gives abc.
    HttpServer server([](const HttpRequest&) { return HttpReply{200, " abc \nmore", ""}; });
    ExportOptions::Global().includeGroups = true;
    // The items go by position: model name, target, user, password, address, description, then
    // switches. "-pw" stands in the password's place and is taken as one despite its dash.
    Array<String> items = Items({"site", "harllive", "bob", "-pw", "", "hi", "/viewpoints"});
    // Filled in afterwards because the address is known only once the server runs.
    items[4] = String(server.Url("/q/convert_model"));
    HarlLiveClient client;
    String address;
    ASSERT_TRUE(client.SendModel(surface, items, address, false, nullptr, context)) << client.GetError().View();
    // The trailing convert_model is dropped before the index page is added.
    EXPECT_EQ(address, server.Url("/q/index?edit_model=abc"));
    EXPECT_EQ(ExportOptions::Global().modelUrl, address);

    const std::vector<HttpRequest> requests = server.Requests();
    // The checks below index both requests, so a wrong count has to end the test here.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/q/convert_model");
    const std::string& convert = requests[0].body;
    const std::pair<const char*, const char*> fields[] = {
        {"user", "bob"},   {"password", "-pw"},      {"namelabel", "site"}, {"description", "hi"},
        {"center_x", "0"}, {"texture_size", "4096"}, {"show_layers", "1"},  {"show_object_info", "0"},
    };
    for (const auto& [name, value] : fields)
        EXPECT_EQ(FieldOf(convert, name), value) << name;
    EXPECT_LT(convert.find("name=\"user\""), convert.find("name=\"show_object_info\""));
    const size_t obj = convert.find("name=\"obj\"; filename=");
    ASSERT_NE(obj, std::string::npos);
    EXPECT_NE(convert.find("site.dae.gz", obj), std::string::npos);
    // The two bytes that begin gzip data, so the file is really compressed and not just named so.
    EXPECT_EQ(convert.substr(convert.find("\r\n\r\n", obj) + 4, 2), "\x1f\x8b");

    EXPECT_EQ(requests[1].path, "/q/upload_xml_viewpoints");
    // The second request carries the id from the first reply, so the order of the two matters.
    EXPECT_EQ(FieldOf(requests[1].body, "qrcode"), "abc");
    EXPECT_NE(requests[1].body.find("name=\"xml\"; filename="), std::string::npos);
    // Without debug mode the client removes its temporary file after sending.
    EXPECT_FALSE(std::filesystem::exists((client.GetTempFolder() + "/site.dae.gz").CStr()));
}

TEST_F(Upload, AHostileNameStaysInTheTemporaryFolderAndThePasswordStaysOutOfTheLog) {
    HttpServer server(HttpReply{200, "abc", ""});
    Array<String> items = Items({"../x", "harllive", "bob", "Secret-77", "", ""});
    items[4] = String(server.Url("/q/"));
    HarlLiveClient client;
    bool sent = false;
    const std::string log = SendLogged(client, items, sent);
    ASSERT_TRUE(sent) << client.GetError().View();
    const std::string folder(client.GetTempFolder().View());
    EXPECT_TRUE(std::filesystem::exists(folder + "/.._x.dae.gz"));
    // Taken as a path, "../x" would have put the file one folder up.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder).parent_path() / "x.dae"));
    // The service still gets the name as the user gave it; just the file name is changed.
    EXPECT_EQ(FieldOf(server.Requests()[0].body, "namelabel"), "../x");
    // Proves that something was logged, without which the missing password would mean nothing.
    EXPECT_NE(log.find("Sending model using parameters"), std::string::npos);
    EXPECT_EQ(log.find("Secret-77"), std::string::npos);
    std::ostringstream sendLog;
    sendLog << std::ifstream(folder + "/.._x_send_log.txt").rdbuf();
    EXPECT_EQ(sendLog.str().find("Secret-77"), std::string::npos);
    for (const char* name : {".._x.dae", ".._x.dae.gz", ".._x_send_log.txt"})
        std::filesystem::remove(folder + "/" + name);
}

TEST_F(Upload, ThePasswordStaysOutOfTheLogAlsoAfterASwitch) {
    HttpServer server(HttpReply{200, "abc", ""});
    // The switch in third place moves user, password and address one further, so the address is
    // item 5 here and the password cannot be found by a fixed index.
    Array<String> items = Items({"site", "harllive", "-groups", "bob", "Secret-78", "", "hi"});
    items[5] = String(server.Url("/q/"));
    HarlLiveClient client;
    bool sent = false;
    const std::string log = SendLogged(client, items, sent);
    ASSERT_TRUE(sent) << client.GetError().View();
    EXPECT_EQ(FieldOf(server.Requests()[0].body, "password"), "Secret-78");
    // The user name is logged on a line of its own, so the items are listed and the password alone
    // is checked to be absent.
    EXPECT_NE(log.find("  bob\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Secret-78"), std::string::npos) << log;
    const std::string folder(client.GetTempFolder().View());
    for (const char* name : {"site.dae", "site.dae.gz", "site_send_log.txt"})
        std::filesystem::remove(folder + "/" + name);
}

TEST_F(Upload, AFailedConversionReportsTheServiceText) {
    // The status is 200, so the failure shows only in the text of the reply.
    HttpServer server(HttpReply{200, "ERROR Error: quota", ""});
    // There is no address among these items, so the one from SetBaseAddress is used.
    Array<String> items = Items({"site", "", "bob", "pw"});
    HarlLiveClient client;
    client.SetBaseAddress(server.Url("/q/"));
    String address;
    EXPECT_FALSE(client.SendModel(surface, items, address, false, nullptr, context));
    EXPECT_EQ(client.GetError(), "quota");
    // The failed conversion is not tried again.
    EXPECT_EQ(server.Requests().size(), 1u);
}

} // namespace
} // namespace ZanLib::Testing
