/*
 * Packs a small model and an animation file into one zip, opens it as a model bundle, and checks
 * that animation files are then looked up inside that bundle. The list from the settings is loaded
 * first, then single names, some of which must fail.
 */
#include "Config/Settings.h"
#include "Sc/Animation/Animation.h"
#include "Sc/Model/File/ModelFileFixture.h"
#include "Sc/Model/File/ZipWriter.h"
#include "Sc/Model/SCFile.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

using testing::HasSubstr;
using testing::SizeIs;

TEST(BundledAnimationTest, ReadsTheNamedFileFromTheBundleWithoutRedefinitions) {
    Testing::ScriptedPrompts prompts;
    Testing::TempFolder folder;
    Testing::SmallModelFile file;
    file.compressed = true;
    // PATH p is defined twice so that the second definition is refused with a message, while the
    // STARTING that depends on p still loads.
    const std::string animation = "PATH p\n0 0 0\n1 0 0\nEND PATH\nPATH p\n0 0 0\nEND PATH\n"
                                  "MOVEMENT m\nPATH=p\n0 0\n1 1\nEND MOVEMENT\nSTARTING\nOBJECT=x\nMOVEMENT=m\n"
                                  "END STARTING\n";
    // The member lies in a folder and has mixed case, yet "drive.ani" must find it.
    Testing::WriteZip(folder / "town.zip", {{"town.sc", Testing::Gzip(file.Bytes())}, {"anim/Drive.ANI", animation}});
    SCFile model;
    ASSERT_TRUE(model.OpenModelBundle("file://" + folder / "town.zip"));
    ASSERT_TRUE(model.fromBundle);

    Settings().SetValue("control.animation_files", "drive.ani,missing.ani");
    std::unique_ptr<Animation> held;
    ASSERT_TRUE(LoadAnimationFiles(held, model, /*force*/ true));
    ASSERT_THAT(held->Paths(), SizeIs(1));
    EXPECT_EQ(held->Paths()[0].name, "p") << "no prefix for a bundle's file";
    EXPECT_THAT(held->Startings(), SizeIs(1));
    // One box for each problem, in list order: the repeated path in drive.ani, then the absent
    // missing.ani.
    ASSERT_THAT(prompts.boxes, SizeIs(2));
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("PATH \"p\" already defined on line"));
    EXPECT_THAT(prompts.boxes[1].text,
                HasSubstr("Unable load the animation file \"missing.ani\" from the model bundle."));

    // One file at a time, as the settings name them.
    Animation single(model);
    EXPECT_FALSE(LoadAnimationFileFromBundle(single, model, "")) << "no name";
    // Neither the folder part of the path nor the case takes part in the match.
    EXPECT_TRUE(LoadAnimationFileFromBundle(single, model, "C:\\scenes\\DRIVE.ani"));
    EXPECT_THAT(single.Startings(), SizeIs(1));
    Animation empty(model);
    EXPECT_FALSE(LoadAnimationFileFromBundle(empty, model, "town.sc")) << "a member that holds no STARTING";
    EXPECT_THAT(empty.LoadMessages().Errors().Last().message,
                HasSubstr("Unable load the animation file \"town.sc\" from the model bundle."));
    SCFile plain;
    EXPECT_FALSE(LoadAnimationFileFromBundle(single, plain, "drive.ani")) << "no bundle";
    // Settings outlive the test, so the list is emptied for whatever runs next.
    Settings().SetValue("control.animation_files", "");
    LoadAnimationFiles(held, model, true);
}

} // namespace
} // namespace ZanLib
