/*
 * Packages the sample scene in this process with ViewerPackage and then uses the result from the
 * receiving side: a zip is unpacked and its start script run as a child process, a web bundle is
 * opened again through SCFile. A last test runs the viewer in batch mode against a local
 * HttpServer and inspects what arrives there. The fixture's temporary folder is configuration
 * folder, runtime folder and package target at once. Make has to succeed before a test looks at
 * any output, since it also reads the model that the bundle is compared with.
 */
#include "Config/ZanSCConfiguration.h"
#include "Sc/Model/SCFile.h"
#include "Support/ChildProcess.h"
#include "Support/HttpServer.h"
#include "Support/RemoteClient.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"
#include "Support/VirtualDisplay.h"
#include "ZanSC/Package/ViewerPackage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace ZanLib::Testing {
namespace {

/// Packages of the sample scene, made by the program's own packaging code and used as a recipient would.
class PackageEndToEnd : public testing::Test {
protected:
    PackageEndToEnd() : settings(ZanSCConfiguration::DefaultsOnly{}) {
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
        // The same text as the bundlePassword in Make. The bundle test hands OpenModelBundle
        // nothing but a path, so the password has to reach it from outside the call.
        setenv("SC_BUNDLE_PASSWORD", "sample bundle", 1);
        std::filesystem::create_directories(folder / "package");
    }
    ~PackageEndToEnd() override {
        unsetenv("XDG_RUNTIME_DIR");
        unsetenv("SC_BUNDLE_PASSWORD");
    }

    // False when the sample cannot be read, before anything is packaged. The sources point at the
    // fixture's own model and settings, which outlive the run.
    bool Make(PackageMode mode, Packaging packaging) {
        if (!model.Read(SC_SAMPLE_SCENE))
            return false;
        PackageOptions options;
        options.mode = mode;
        options.packaging = packaging;
        options.targetFolder = folder / "package";
        PackageSources sources;
        sources.model = &model;
        sources.modelPath = SC_SAMPLE_SCENE;
        sources.textureFolders = {String(std::filesystem::path(SC_SAMPLE_SCENE).parent_path().string())};
        sources.settings = &settings;
        sources.soundFiles = std::vector<String>();
        sources.executablePath = SC_VIEWER_PROGRAM;
        sources.programFolder = std::filesystem::path(SC_VIEWER_PROGRAM).parent_path().string();
        sources.bundlePassword = "sample bundle";
        return ViewerPackage(options, sources).Run();
    }

    // What the command writes to standard output, read until the pipe ends; empty also when the
    // shell cannot be started. pclose waits for the command, so an unpacked archive is complete on
    // return.
    static std::string Run(const std::string& command) {
        std::string output;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
                output.append(buffer, n);
            pclose(pipe);
        }
        return output;
    }

    ScriptedPrompts prompts;
    TempFolder folder;
    SCFile model;
    ZanSCConfiguration settings;
};

TEST_F(PackageEndToEnd, AZipPackageUnpacksElsewhereAndStartsByItsScript) {
    ASSERT_TRUE(Make(PackageMode::TexturesModelViewerSettings, Packaging::Zip));
    const std::string archive = folder / "package/modelexport.zip";
    const std::string listing = Run("unzip -l '" + archive + "'");
    // The leading space and the line's end make each entry match a whole name in the listing: "
    // Start.sh" is not found in a path that merely ends in Start.sh.
    for (const char* entry : {" Start.sh\n", " Files/sc-viewer\n", " Files/valley.sc\n", " Files/sc-viewer.ini\n",
                              " Files/Textures/asphalt.tga\n", " Files/libTUMB.so\n", " Files/Tour.pth\n"})
        EXPECT_NE(listing.find(entry), std::string::npos) << entry << listing;

    const std::string unpacked = folder / "elsewhere";
    Run("unzip -q '" + archive + "' -d '" + unpacked + "'");
    struct stat status {};
    ASSERT_EQ(::stat((unpacked + "/Start.sh").c_str(), &status), 0) << listing;
    EXPECT_TRUE(status.st_mode & S_IXUSR);
    ASSERT_EQ(::stat((unpacked + "/Files/sc-viewer").c_str(), &status), 0);
    EXPECT_TRUE(status.st_mode & S_IXUSR);

    // Declared before the viewer, so the display is there when the script starts and is taken down
    // after the viewer has gone.
    VirtualDisplay display;
    ChildProcess viewer({unpacked + "/Start.sh"});
    std::optional<RemoteClient> client = ConnectWhenReady(folder.Path(), viewer.Id());
    ASSERT_TRUE(client) << viewer.Output();
    const auto name = client->Request(106);
    ASSERT_TRUE(name && name->replies.size() == 1);
    const std::string file(name->replies[0].bytes.begin(), name->replies[0].bytes.end());
    // Proves that the script opened the unpacked copy and not the sample it was made from.
    EXPECT_NE(file.find("elsewhere/Files/valley.sc"), std::string::npos) << file;
    client->Send(108, {});
    EXPECT_EQ(viewer.Wait(30), 0) << viewer.Output();
}

TEST_F(PackageEndToEnd, TheViewerOpensAWebBundleWithItsPassword) {
    ASSERT_TRUE(Make(PackageMode::TexturesModelSettings, Packaging::WebBundle));
    const std::string bundle = folder / "package/webbundle.scz";
    ASSERT_TRUE(std::filesystem::exists(bundle));
    EXPECT_TRUE(std::filesystem::exists(folder / "package/index.html"));
    SCFile opened;
    ASSERT_TRUE(opened.OpenModelBundle(bundle)) << (prompts.boxes.empty() ? "" : prompts.boxes.back().text);
    EXPECT_EQ(opened.GetMaterialCount(), model.GetMaterialCount());
    // The texture is asked for by its bare file name; member receives the path under which the
    // bundle holds it.
    std::string member;
    EXPECT_TRUE(opened.LoadTextureFromBundle("asphalt.tga", &member));
    EXPECT_EQ(member, "Textures/asphalt.tga");
}

TEST(UploadEndToEnd, ABatchRunSendsTheSampleToTheWebService) {
    TempFolder folder;
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    HttpServer server(HttpReply{200, "abc\n", ""});
    const std::string address = server.Url("/q/convert_model");
    ChildProcess viewer(
        {SC_VIEWER_PROGRAM, "/onlyExport=valley,harllive,bob,Secret-77," + address + ",hi", SC_SAMPLE_SCENE});
    // The requests are read after the viewer has ended, so the upload is over by then. The
    // server's answer "abc" has to turn up in the viewer's output, the fourth field of the switch
    // must not.
    EXPECT_EQ(viewer.Wait(120), 0) << viewer.Output();
    const std::vector<HttpRequest> requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].path, "/q/convert_model");
    EXPECT_NE(requests[0].body.find("name=\"obj\"; filename="), std::string::npos);
    EXPECT_NE(viewer.Output().find("/q/index?edit_model=abc"), std::string::npos) << viewer.Output();
    EXPECT_EQ(viewer.Output().find("Secret-77"), std::string::npos) << viewer.Output();
}

} // namespace
} // namespace ZanLib::Testing
