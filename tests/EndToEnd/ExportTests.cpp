#include "Support/ChildProcess.h"
#include "Support/ColladaSchema.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace ZanLib::Testing {
namespace {

/// Exports the sample scene in a batch run, as a user hands a file on.
class SampleExport : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(SC_SAMPLE_SCENE))
            GTEST_SKIP() << "the build has written no sample scene";
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    }

    /// What the program said; the test fails unless it ended well.
    std::string Export(const std::string& name, std::vector<std::string> switches = {}) {
        std::vector<std::string> words = {SC_VIEWER_PROGRAM, SC_SAMPLE_SCENE, "/onlyExport=" + (folder / name)};
        words.insert(words.end(), switches.begin(), switches.end());
        ChildProcess viewer(words);
        EXPECT_EQ(viewer.Wait(180), 0) << viewer.Output();
        return viewer.Output();
    }

    /// The summary that the outside importer's command-line tool gives of a file.
    static std::string AssimpInfo(const std::string& path) {
        ChildProcess info({"assimp", "info", path});
        EXPECT_EQ(info.Wait(180), 0) << info.Output();
        return info.Output();
    }

    static long Count(const std::string& info, const std::string& label) {
        std::smatch match;
        if (!std::regex_search(info, match, std::regex(label + ": *([0-9]+)")))
            return -1;
        return std::stol(match[1]);
    }

    TempFolder folder;
};

TEST_F(SampleExport, ColladaPassesTheSchemaAndAnotherProgramReadsIt) {
    Export("valley.dae");
    EXPECT_THAT(ColladaSchemaComplaints(folder / "valley.dae"), testing::IsEmpty());
    const std::string info = AssimpInfo(folder / "valley.dae");
    EXPECT_GT(Count(info, "Faces"), 20000) << info;
    EXPECT_GT(Count(info, "Materials"), 10) << info;
}

} // namespace
} // namespace ZanLib::Testing
