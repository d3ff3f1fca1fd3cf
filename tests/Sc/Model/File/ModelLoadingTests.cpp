/*
 * Checks how LoadModelFiles works through the names in PendingModels: the first model is read into
 * SCFile::Default() and later files go to the import step. The tests put lambdas into
 * ModelLoadSteps that record a call, report success, fail or throw, while ScriptedPrompts answers
 * the message boxes and keeps them for inspection. The start step may run only when the whole load
 * has succeeded. Since the model and the source list are shared by the whole process, the fixture
 * clears both after each test.
 */
#include "Sc/Model/File/ModelFileFixture.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include "General/RunMode.h"
#include "Sc/Model/File/ModelLoading.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/SourceFiles.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

using testing::HasSubstr;

TEST(ModelLoading, TheExtensionOfAnAddressEndsAtItsQuery) {
    // The query is cut off first, then the text from the last dot on is taken in lower case. So
    // "get?f=a.sc" has no extension although a dot follows the question mark. A slash after the
    // dot does not count: "/data/v1.2/town" gives ".2/town".
    const std::pair<const char*, const char*> cases[] = {
        {"town.SC", ".sc"},          {"/data/v1.2/town", ".2/town"},
        {"noextension", ""},         {"http://h/get.php?f=a.sc", ".php"},
        {"http://h/get?f=a.sc", ""}, {"bundle.Scz", ".scz"},
    };
    for (const auto& [name, extension] : cases)
        EXPECT_EQ(GetModelFileExtension(name), extension) << name;
}

// The destructor body runs before the members are destroyed, so the prompts and the folder still
// exist while the shared model is torn down.
struct ModelLoadingTest : testing::Test {
    ~ModelLoadingTest() override {
        SCSourceFileList::Default().Clear();
        SCFile::DestroyDefault();
    }
    Testing::ScriptedPrompts prompts;
    Testing::TempFolder folder;
};

TEST_F(ModelLoadingTest, TheFirstModelIsReadAndLaterFilesAreImported) {
    const std::string first = folder.Write("a.sc", Testing::SmallModelFile{}.Bytes());
    std::vector<std::string> imported;
    bool started = false;
    ModelLoadSteps steps;
    steps.import = [&](SCFile&, std::string_view file, std::string_view, std::string&) {
        imported.emplace_back(file);
        return true;
    };
    steps.start = [&](SCFile&) { started = true; };
    PendingModels pending;
    // Only a.sc exists on disk. The other three are mere names, so the load can succeed only if it
    // leaves them to the import step.
    pending.names = {first, folder / "b.sc", folder / "c.dxf", folder / "d.nff"};
    EXPECT_TRUE(LoadModelFiles({}, pending, steps));
    EXPECT_TRUE(started);
    EXPECT_EQ(SCFile::Default().Count<SCTriangle>(), 1u);
    EXPECT_THAT(imported, testing::ElementsAre(folder / "b.sc", folder / "c.dxf", folder / "d.nff"));
    EXPECT_THAT(prompts.boxes, testing::IsEmpty()) << "the old text format's question is for a first file only";
    EXPECT_TRUE(pending.loadHasRun);
    // One past the last index: all four names, 0 to 3, have been dealt with.
    EXPECT_EQ(pending.firstUnloaded, 4u);
}

TEST_F(ModelLoadingTest, TheAnswerToTheOldTextFormatsQuestionDecidesTheImport) {
    // The file holds three points and one face over them, so a finished import leaves one triangle
    // and an abandoned one leaves none.
    const std::string file = folder.Write("old.nff", "nff\r\nversion\r\nview\r\nsky\r\nground 3\r\n0 0 0\r\n"
                                                     "10 0 0\r\n0 0 -10\r\n1\r\n3 0 1 2\r\n");
    // Abort and Cancel give the import up, Retry and Ignore go on with it. In the last case the
    // run is unattended, so the scripted Cancel is never asked for and the import goes ahead.
    const struct {
        BoxResult answer;
        bool unattended;
        bool imported;
    } cases[] = {{BoxResult::Abort, false, false},
                 {BoxResult::Cancel, false, false},
                 {BoxResult::Retry, false, true},
                 {BoxResult::Ignore, false, true},
                 {BoxResult::Cancel, true, true}};
    for (const auto& [answer, unattended, imported] : cases) {
        // Each case needs an empty default model, or the triangle of an earlier import would be
        // counted again.
        SCFile::DestroyDefault();
        prompts.boxes.clear();
        prompts.answer = answer;
        RunMode::Current().quiet = unattended;
        bool started = false;
        ModelLoadSteps steps;
        steps.start = [&](SCFile&) { started = true; };
        PendingModels pending;
        EXPECT_EQ(LoadModelFiles(file, pending, steps), imported) << int(answer);
        EXPECT_EQ(started, imported) << int(answer);
        EXPECT_EQ(SCFile::Default().Count<SCTriangle>(), imported ? 1u : 0u) << int(answer);
        if (unattended)
            continue; // The question went to the log, and nobody answered it.
        // Calling front() on an empty vector is undefined, so the test has to stop here if no box
        // was shown.
        ASSERT_FALSE(prompts.boxes.empty());
        EXPECT_EQ(prompts.boxes.front().title, "Please turn back while you still can");
        EXPECT_EQ(prompts.boxes.front().flags & BoxStyle::ButtonMask, BoxStyle::AbortRetryIgnore);
        EXPECT_TRUE(prompts.boxes.front().flags & BoxStyle::TaskModal);
        EXPECT_EQ(prompts.boxes.size(), 1u) << "an abandoned import is no failure to report";
    }
}

TEST_F(ModelLoadingTest, AFailureIsShownAndTheViewDoesNotStart) {
    bool started = false;
    ModelLoadSteps steps;
    steps.start = [&](SCFile&) { started = true; };
    // The bundle step would report success, so the failure comes from the position of late.zip as
    // the second name.
    steps.openBundle = [](SCFile&, std::string_view) { return true; };
    PendingModels pending;
    pending.names = {folder.Write("a.sc", Testing::SmallModelFile{}.Bytes()), folder / "late.zip"};
    EXPECT_FALSE(LoadModelFiles({}, pending, steps));
    EXPECT_FALSE(started);
    ASSERT_FALSE(prompts.boxes.empty());
    EXPECT_THAT(prompts.boxes.back().text, HasSubstr("must be the first to load"));

    PendingModels broken;
    EXPECT_FALSE(LoadModelFiles(folder.Write("bad.sc", "not a model"), broken, steps));
    EXPECT_THAT(prompts.boxes.back().text, HasSubstr("is not a valid SC file"));

    // With nothing pending, an empty name fails as a file of no known format.
    PendingModels none;
    // What the step puts into error becomes the end of the message, after "File import failed: ".
    steps.import = [](SCFile&, std::string_view name, std::string_view, std::string& error) {
        error = "no format for \"" + std::string(name) + "\"";
        return false;
    };
    EXPECT_FALSE(LoadModelFiles({}, none, steps));
    EXPECT_EQ(prompts.boxes.back().text, "File import failed: no format for \"\"");

    // Whatever an importer throws ends the load with a message, never the program.
    PendingModels thrown;
    thrown.names = {"a.dxf"};
    // An int is not derived from std::exception, so only a catch-all handler can stop it. The
    // return type is spelled out because a body without a return statement would be deduced as
    // void.
    steps.import = [](SCFile&, std::string_view, std::string_view, std::string&) -> bool { throw 42; };
    EXPECT_FALSE(LoadModelFiles({}, thrown, steps));
    EXPECT_EQ(prompts.boxes.back().text, "Internal error: Unknown exception (...) thrown");
    // The start step set at the top was in place for all four loads, and none of them may have
    // reached it.
    EXPECT_FALSE(started);
}

TEST_F(ModelLoadingTest, AFileThatBreaksOffGetsOneBoxWithTheReadersReason) {
    ModelLoadSteps steps;
    PendingModels pending;
    const std::string name = folder.Write("cut.sc", Testing::Gzip(Testing::SmallModelFile{}.Bytes()));
    EXPECT_FALSE(LoadModelFiles(name, pending, steps));
    // The load's own sentence and the reader's reason share one box, with an empty line between
    // them, instead of showing up as two.
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("is not a valid SC file."));
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("\n\nFailed reading in block \"SCPoint\"."));
    // Whatever the load does with the prompts to gather the reader's reason, the test's own must
    // be the current ones again afterwards.
    EXPECT_EQ(&Prompts::Current(), &prompts);

    // After a load that succeeds, the reader's notices are shown as they came.
    prompts.boxes.clear();
    SCFile::DestroyDefault();
    PendingModels good;
    // A box raised by the start step must arrive with its text unchanged, not joined to a load
    // message.
    steps.start = [](SCFile&) { TitledMessageBox("from the start"); };
    EXPECT_TRUE(LoadModelFiles(folder.Write("a.sc", Testing::SmallModelFile{}.Bytes()), good, steps));
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].text, "from the start");
}

} // namespace
} // namespace ZanLib
