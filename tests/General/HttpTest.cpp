/*
 * Runs the HTTP clients against a small server inside the test and compares what was sent and what
 * came back. The network tests build an HttpServer from the reply it has to give, send a request
 * to its Url, and then look at the recorded Requests, the returned data or the client's error
 * text. Replies that stall, break off or grow too long play the part of network trouble. The task
 * log and the transfer progress outlive a single test, so a test that attaches to them detaches
 * again before it ends.
 */
#include "General/DebugLog.h"
#include "General/Http/CurlClient.h"
#include "General/Http/Request.h"
#include "General/Http/WebGrab.h"
#include "General/Progress.h"
#include "Support/HttpServer.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using Testing::HttpReply;
using Testing::HttpServer;

TEST(CurlClient, SendsFieldsAndFilesAndKeepsThePasswordOutOfTheLog) {
    const Testing::TempFolder folder;
    const HttpServer server(HttpReply{.body = "OK"});
    const Array<String> files{String(folder.Write("m.dae.gz", "model")), String(folder.Write("t.PNG", "image"))};
    CurlClient client;
    String reply;
    // The task log and the client are given the same file, so the search for the password below
    // covers what either of them writes.
    g_TaskLog.StartFileLog((folder / "log").c_str());
    client.SetLogFile(folder / "log");
    EXPECT_TRUE(client.PostForm(server.Url(), files, reply, {{"user", "\xE4"}, {"password", "sesame"}}));
    g_TaskLog.CloseFile();

    EXPECT_EQ(reply.View(), "OK");
    const std::string body = server.Requests().at(0).body;
    // The single byte E4 must arrive as its UTF-8 form, the two bytes C3 A4.
    EXPECT_THAT(body, HasSubstr("name=\"user\"\r\n\r\n\xC3\xA4\r\n"));
    EXPECT_THAT(body, HasSubstr("\"obj\"; filename=\"" + folder / "m.dae.gz" +
                                "\"\r\nContent-Type: application/x-obj\r\n\r\nmodel"));
    // The file name decides the field and the content type, and upper case does not matter:
    // m.dae.gz goes out as obj, t.PNG as tex.
    EXPECT_THAT(body, HasSubstr("\"tex\"; filename=\"" + folder / "t.PNG" + "\"\r\nContent-Type: application/x-image"));
    EXPECT_THAT(folder.Read("log"), AllOf(HasSubstr("Form - adding: password"), Not(HasSubstr("sesame"))));

    EXPECT_FALSE(client.PostForm(server.Url(), {String("gone.png")}, reply));
    EXPECT_EQ(client.GetError().View(), "File does not exists: gone.png");
}

TEST(CurlClient, NamesEveryKindOfFailure) {
    // The text on the right must appear in the client's error. The codes 18 and 28 are libcurl's
    // numbers for a partial file and a timeout, and 2 << 20 bytes are 2048 kB, twice the limit.
    // The first reply fails by its body alone, as it sets no error status.
    const std::pair<HttpReply, const char*> cases[] = {
        {{.body = "OK, no ERRORS"}, "OK, no ERRORS"},
        {{.status = 403, .body = "ACCESS_DENIED ERROR"}, "access denied"},
        {{.status = 500, .body = "abc"}, "500"},
        {{.body = "ab", .missingBytes = 1}, "(Code: 18)"},
        {{.stall = true}, "(Code: 28)"},
        {{.body = std::string(2 << 20, 'x')}, "reply is longer than 1024 kB"},
    };
    for (const auto& [answer, error] : cases) {
        const HttpServer server(answer);
        CurlClient client;
        // The stalled reply gets the short limit so that the test ends soon; the others get a long
        // one, so that a slow machine does not turn them into timeouts.
        client.SetStallTimeout(answer.stall ? 1s : 60s);
        String reply;
        EXPECT_FALSE(client.PostForm(server.Url(), {}, reply));
        EXPECT_THAT(client.GetError().CStr(), HasSubstr(error));
    }
}

TEST(CurlClient, TheProgressWindowCancels) {
    struct : ProgressDisplay {
        void ProcessEvents() override { Progress::Transfer().Cancel(); }
    } display;
    const HttpServer server(HttpReply{.stall = true});
    const ProgressScope shown(Progress::Transfer());
    // Transfer() lives longer than the local display, so the pointer has to be taken out again at
    // the end, or later transfers would call a dead object.
    Progress::Transfer().SetDisplay(&display);
    CurlClient client;
    String reply;
    EXPECT_FALSE(client.PostForm(server.Url(), {}, reply));
    EXPECT_EQ(client.GetError().View(), "Aborted by user");
    Progress::Transfer().SetDisplay(nullptr);
}

TEST(WebGrab, FollowsRedirectsAndReportsProgress) {
    // One byte more than 10 kB: the text shows 10/10 kB because the remainder is dropped, while
    // the callback's total is the exact 10241.
    const std::string bytes(10241, '\0');
    const HttpServer server([&](const Testing::HttpRequest& request) {
        // The first request is sent on to /model, and any other path gets the data after a pause,
        // which keeps the transfer open for a while.
        return request.path == "/" ? HttpReply{.status = 302, .extraHeaders = "Location: /model\r\n"}
                                   : HttpReply{.body = bytes, .pauseBeforeBody = 1500ms};
    });
    std::string data, texts;
    const auto callback = [&](const char* text, int64_t, int64_t total) {
        // The brackets matter: they make a std::string first, whereas text + ' ' would move the
        // char pointer by 32.
        texts += text + (' ' + std::to_string(total)) + '\n';
    };
    CWebGrab grab;
    ASSERT_TRUE(grab.GetFile(server.Url(), data, {.callback = callback}));
    EXPECT_EQ(data, bytes);
    // The status is that of the last reply, not the 302 on the way.
    EXPECT_EQ(grab.GetStatusCode(), 200);
    EXPECT_THAT(texts, AllOf(HasSubstr("Sending request... 0"), HasSubstr("Received 10/10 kB"), HasSubstr(") 10241")));
    EXPECT_THAT(server.Requests().at(0).header, HasSubstr("User-Agent: CWebGrab"));
}

TEST(WebGrab, AnErrorPageArrivesButABrokenTransferFails) {
    CWebGrab grab;
    std::string data;
    {
        const HttpServer server(HttpReply{.status = 404, .body = "gone"});
        // An error status is still a completed transfer: GetFile returns true and hands over the
        // page, so a caller has to check GetStatusCode too.
        EXPECT_TRUE(grab.GetFile(server.Url(), data));
        EXPECT_EQ(grab.GetStatusCode(), 404);
        EXPECT_EQ(grab.GetStatusText().View(), "Not OK");
        EXPECT_EQ(data, "gone");
    }
    grab.SetTimeout(1000);
    // Three transfers that must fail: one ends a byte short, one never answers, and one redirects
    // from http to a local file.
    for (const HttpReply& answer : {HttpReply{.body = "ab", .missingBytes = 1}, HttpReply{.stall = true},
                                    HttpReply{.status = 302, .extraHeaders = "Location: file:///etc/passwd\r\n"}}) {
        const HttpServer server(answer);
        EXPECT_FALSE(grab.GetFile(server.Url(), data));
        EXPECT_FALSE(grab.GetError().IsEmpty());
    }
    // A body that claims more than any model has is refused before it comes.
    const HttpServer huge(HttpReply{.body = "ab", .missingBytes = size_t(CWebGrab::kLargestDownload)});
    // The claimed length is the two bytes sent plus kLargestDownload, so it exceeds the limit by
    // just those two.
    EXPECT_FALSE(grab.GetFile(huge.Url(), data));
    EXPECT_THAT(grab.GetError().CStr(), HasSubstr("larger than 2048 MB"));
    EXPECT_TRUE(data.empty());
}

TEST(Request, PostsAFormAsHttp10) {
    const HttpServer server(HttpReply{.body = "thanks"});
    const std::string address = "http://127.0.0.1:" + std::to_string(server.Port()) + "/Report?a";
    // PostForm takes form as input and overwrites it with the whole request it sent, which is
    // compared with the server's record below.
    std::string form = "x=" + Request::EscapeFormValue("a&b=c 5%\n"), header, body;
    ASSERT_TRUE(Request().PostForm(true, address, form, header, body));

    const auto request = server.Requests().at(0);
    EXPECT_THAT(request.header, AllOf(HasSubstr("POST /Report?a HTTP/1.0\r\n"), HasSubstr("Host: 127.0.0.1\r\n")));
    // The separators &, =, blank and % are escaped with lower-case hex digits, while the line feed
    // stays as it is.
    EXPECT_EQ(request.body, "x=a%26b%3dc%205%25\n");
    EXPECT_EQ(form, request.header + request.body);
    EXPECT_TRUE(header.ends_with("\r\n\r\n"));
    EXPECT_EQ(body, "thanks");
    // Cutting four characters removes "http", so this is the same address with https in front,
    // which SendRequest refuses.
    EXPECT_FALSE(Request().SendRequest("https" + address.substr(4)));
}

TEST(Request, ReadsTheSchemeAndTheHostOfAnAddressInUpperCase) {
    // What an address leaves out is filled in with HTTP, the path "/" and port 80. Scheme and host
    // are put in upper case, but the path keeps its case and its blank.
    const struct {
        std::string_view address;
        Request::Url url;
    } cases[] = {
        {"http://localhost:8080/Report?a", {"HTTP", "LOCALHOST", "/Report?a", 8080}},
        {"Https://Example.com", {"HTTPS", "EXAMPLE.COM", "/", 80}},
        {"www.example.org/a b", {"HTTP", "WWW.EXAMPLE.ORG", "/a b", 80}},
    };
    for (const auto& [address, wanted] : cases) {
        const Request::Url url = Request::ParseUrl(address);
        EXPECT_EQ(url.scheme, wanted.scheme) << address;
        EXPECT_EQ(url.host, wanted.host) << address;
        EXPECT_EQ(url.path, wanted.path) << address;
        EXPECT_EQ(url.port, wanted.port) << address;
    }
}

TEST(Request, GivesUpOnASilentServer) {
    const HttpServer server(HttpReply{.stall = true});
    const auto start = std::chrono::steady_clock::now();
    const auto result = Request(200ms).SendRequest(server.Url());
    // The bound is far above the 200 ms limit, so it catches a hang without failing on a busy
    // machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
    // Silence is not reported as a failure: there is a result, and its empty header is the sign
    // that no reply came.
    EXPECT_TRUE(result && result->header.empty());
    const HttpServer endless(HttpReply{.body = std::string(3 << 20, 'x')});
    EXPECT_FALSE(Request().SendRequest(endless.Url())) << "a reply of megabytes to a report";
}

} // namespace
} // namespace ZanLib
