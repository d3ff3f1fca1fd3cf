/*
 * Checks the download of models against a small HTTP server that runs inside the test. The server
 * answers through a handler or with one fixed reply, and it records its requests, so a test can
 * look at what was sent as well as at what was loaded. User names and passwords come from the
 * scripted prompts, in the order in which they are typed.
 */
#include "Sc/Model/File/ModelFileFixture.h"
#include "Support/HttpServer.h"
#include "Support/ScriptedPrompts.h"

#include "Sc/Model/File/ModelDownload.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(Download, OnlyLowerCaseAddressesAreDownloaded) {
    // A scheme in capitals does not count as an address, and neither does a file URL.
    for (const char* name : {"C:\\models\\town.sc", "file:///tmp/town.sc", "HTTP://host/town.sc", "/tmp/x.sc"})
        EXPECT_FALSE(IsModelAddress(name)) << name;
    for (const char* name : {"http://h/a.sc", "https://h/a", "ftp://h/a", "ftps://h/a"})
        EXPECT_TRUE(IsModelAddress(name)) << name;
}

TEST(Download, AModelIsReadFromItsAddressWithCredentialsForItsServerOnly) {
    Testing::SmallModelFile file;
    file.compressed = true;
    const std::string packed = Testing::Gzip(file.Bytes());
    int asked = 0;
    Testing::HttpServer server([&](const Testing::HttpRequest& request) {
        Testing::HttpReply reply;
        // The counter moves only for requests that carry credentials, because || stops at the
        // first true side. So request 1 is refused without counting, request 2 makes it 1 and is
        // refused, and request 3 makes it 2 and gets the model.
        if (request.header.find("Authorization: Basic") == std::string::npos || ++asked < 2) {
            reply.status = 401;
            reply.extraHeaders = "WWW-Authenticate: Basic realm=\"models\"\r\n";
        } else {
            reply.body = packed;
        }
        return reply;
    });
    Testing::ScriptedPrompts prompts;
    // A "/" and an "@" in the credentials change nothing about the address.
    prompts.typed = {"first", "wrong", "ann/x", "p@ss"};
    SCFile model;
    ASSERT_TRUE(model.Read(server.Url("/town.sc?x=1")));
    EXPECT_EQ(model.Count<SCTriangle>(), 1u);
    const std::vector<Testing::HttpRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const Testing::HttpRequest& request : requests) {
        EXPECT_EQ(request.path, "/town.sc?x=1");
        EXPECT_THAT(request.header, Not(HasSubstr("ann")));
    }
    EXPECT_THAT(requests[2].header, HasSubstr("Authorization: Basic YW5uL3g6cEBzcw=="));
}

TEST(Download, ARefusalIsShownWithItsCode) {
    Testing::HttpServer server(Testing::HttpReply{404, "gone"});
    Testing::ScriptedPrompts prompts;
    std::string bytes;
    EXPECT_FALSE(DownloadModel(server.Url("/none.sc"), bytes));
    ASSERT_FALSE(prompts.boxes.empty());
    EXPECT_THAT(prompts.boxes.back().text, HasSubstr("Protocol error code 404"));
    // The reply had the body "gone", which must not be handed over as a model.
    EXPECT_TRUE(bytes.empty());
}

} // namespace
} // namespace ZanLib
