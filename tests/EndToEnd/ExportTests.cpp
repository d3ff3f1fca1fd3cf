/*
 * Runs the viewer as a separate process that exports a scene and ends, then judges the written
 * files from outside. The sample scene goes through a schema check and an independent importer,
 * whose printed summary is searched for counts and primitive types. A model built here tests the
 * choice of groups by name. Each test points the configuration folder at a temporary one before
 * starting the viewer, which inherits that setting.
 */
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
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
        // Skipping in SetUp also keeps the test body from running.
        if (!std::filesystem::exists(SC_SAMPLE_SCENE))
            GTEST_SKIP() << "the build has written no sample scene";
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    }

    /// What the program said; the test fails unless it ended well.
    std::string Export(const std::string& name, std::vector<std::string> switches = {}) {
        std::vector<std::string> words = {SC_VIEWER_PROGRAM, SC_SAMPLE_SCENE, "/onlyExport=" + (folder / name)};
        words.insert(words.end(), switches.begin(), switches.end());
        ChildProcess viewer(words);
        // A failed expectation does not end the helper, so the caller still gets the output.
        EXPECT_EQ(viewer.Wait(180), 0) << viewer.Output();
        return viewer.Output();
    }

    /// The summary that the outside importer's command-line tool gives of a file.
    static std::string AssimpInfo(const std::string& path, bool raw = false) {
        std::vector<std::string> words = {"assimp", "info", path};
        // With this switch the importer reports the file as it stands, without its usual clean-up.
        if (raw)
            words.push_back("-r");
        ChildProcess info(words);
        EXPECT_EQ(info.Wait(180), 0) << info.Output();
        return info.Output();
    }

    static long Count(const std::string& info, const std::string& label) {
        std::smatch match;
        // The label becomes part of a regular expression, and the first match counts. A missing
        // label gives -1, which fails the comparisons in these tests instead of passing for a
        // zero.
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

TEST_F(SampleExport, ColladaHoldsThePipesEndCapsAndNoTriangleOfNoArea) {
    const std::string said = Export("valley.dae");
    EXPECT_EQ(said.find("Unprocessed geometry"), std::string::npos) << said;
    long written = 0;
    const std::string text = folder.Read("valley.dae");
    const std::regex counts("<triangles count=\"([0-9]+)\"");
    // The file may hold several triangle lists, so their declared counts are added up; the
    // importer must find exactly that many faces before any clean-up.
    for (auto match = std::sregex_iterator(text.begin(), text.end(), counts); match != std::sregex_iterator(); ++match)
        written += std::stol((*match)[1]);
    EXPECT_EQ(Count(AssimpInfo(folder / "valley.dae", /*raw*/ true), "Faces"), written);
    // The reader's clean-up turns a triangle of no area into a line or a point.
    const std::string cleaned = AssimpInfo(folder / "valley.dae");
    // The line end right after "triangles" rules out a list that names lines or points as well.
    EXPECT_THAT(cleaned, testing::ContainsRegex("Primitive Types: +triangles\n")) << cleaned;
}

TEST_F(SampleExport, FbxKeepsEveryTriangleInAReaderOfSinglePrecision) {
    Export("valley.fbx");
    EXPECT_GT(Count(AssimpInfo(folder / "valley.fbx", /*raw*/ true), "Faces"), 20000);
    // Survey coordinates in single precision merge the corners of small triangles into lines and points.
    const std::string cleaned = AssimpInfo(folder / "valley.fbx");
    EXPECT_THAT(cleaned, testing::ContainsRegex("Primitive Types: +triangles\n")) << cleaned;
    // The smallest first coordinate is still about 2.549 million, so the triangles were not kept
    // apart by moving the model to the origin.
    EXPECT_THAT(cleaned, testing::ContainsRegex("Minimum point +\\(2549[0-9]{4}\\.[0-9]+ ")) << cleaned;
}

TEST(BatchExport, FindsAGroupNamedInTheDesktopsTextEncoding) {
    const TempFolder folder;
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    SCFile model;
    model.Add<SCGroup>("", uint16_t(0));
    model.Add<SCGroup>("R&D <1> \xE4", uint16_t(1)); // as the model stores it
    model.Add<SCGroup>("other", uint16_t(2));
    for (const uint16_t group : {uint16_t(1), uint16_t(2)}) {
        // The triangle below takes first + 1 and first + 2 as its other corners, so the three
        // points must get consecutive numbers. The factor 10 keeps the groups' points apart.
        const uint32_t first = model.AddPoint({0, 10.0 * group, 0});
        model.AddPoint({1, 10.0 * group, 0});
        model.AddPoint({0, 10.0 * group + 1, 0});
        model.Add<SCTriangle>(first, first + 1, first + 2).groupId = group;
    }
    ASSERT_GT(model.Write(folder / "groups.sc"), 0u);

    const auto exported = [&](const std::string& groups) {
        ChildProcess viewer({SC_VIEWER_PROGRAM, folder / "groups.sc", "/onlyExport=" + (folder / "part.obj"),
                             "/onlyExportGroups=" + groups});
        EXPECT_EQ(viewer.Wait(120), 0) << groups << ": " << viewer.Output();
        const std::string obj = folder.Read("part.obj");
        long points = 0;
        // The blank after "v" leaves out other records that begin with the same letter. Each
        // triangle has three points of its own, so one group gives 3 and two give 6.
        for (size_t at = 0; (at = obj.find("\nv ", at)) != std::string::npos; ++at)
            ++points;
        return points;
    };
    EXPECT_EQ(exported("R&D <1> \xC3\xA4"), 3) << "UTF-8, as a terminal or a desktop file gives it";
    EXPECT_EQ(exported("R&D <1> \xE4"), 3) << "the model's own bytes, from an older script";
    // A comma separates group names.
    EXPECT_EQ(exported("R&D <1> \xC3\xA4,other"), 6);
}

} // namespace
} // namespace ZanLib::Testing
