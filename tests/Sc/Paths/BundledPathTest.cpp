/*
 * Checks that the movement path named in the settings is loaded from an open model bundle. The
 * test writes a zip with a compressed model and three path files, opens it as a model, then runs a
 * table of settings through the loader, each with a fresh path. Failures are read from the message
 * boxes that the scripted prompts record.
 */
#include "Config/Settings.h"
#include "Sc/Model/File/ModelFileFixture.h"
#include "Sc/Model/File/ZipWriter.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Paths/Path.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

using testing::HasSubstr;
using testing::SizeIs;

TEST(BundledPathTest, ReadsTheSettingsMovementPathFromTheBundleInModelCoordinates) {
    Testing::ScriptedPrompts prompts;
    Testing::TempFolder folder;
    Testing::SmallModelFile file; // origin (100, 200, 0)
    file.compressed = true;
    // The whole name must match: a member in a folder is not the setting's file.
    Testing::WriteZip(folder / "town.zip", {{"town.sc", Testing::Gzip(file.Bytes())},
                                            {"Tour.PTH", "1\r\n100 200 0 0 0\r\nabsolute\r\n101 202 3 1 0 0 0\r\n"},
                                            {"paths/other.pth", "0\n0 0 0 0 0\nabsolute\n"},
                                            {"Broken.PTH", "2\n0 0 0 0 0\nabsolute\n1 2 3\n"}});
    SCFile model;
    ASSERT_TRUE(model.OpenModelBundle(folder / "town.zip"));

    // An empty setting fails without a message. The folder and letter case of a setting are
    // ignored, so "D:\paths\TOUR.pth" finds "Tour.PTH". "Broken.PTH" announces two points, but its
    // second has only three numbers.
    const struct {
        const char* setting;
        bool loaded;
        const char* box; ///< Empty for none.
    } cases[] = {
        {"", false, ""},
        {"D:\\paths\\TOUR.pth", true, ""},
        {"other.pth", false, "Unable find the movement \"other.pth\" in the model bundle."},
        {"broken.pth", false, "Unable to load movement path file \"Broken.PTH\"."},
    };
    for (const auto& c : cases) {
        prompts.boxes.clear();
        Settings().SetValue("control.movement_path", c.setting);
        Path path;
        EXPECT_EQ(LoadMovementPathFromBundle(path, model), c.loaded) << c.setting;
        if (*c.box) {
            ASSERT_THAT(prompts.boxes, SizeIs(1)) << c.setting;
            EXPECT_THAT(prompts.boxes[0].text, HasSubstr(c.box));
        } else {
            EXPECT_TRUE(prompts.boxes.empty()) << c.setting;
        }
        if (c.loaded) {
            ASSERT_EQ(path.Amount(), 1u);
            // World 101, 202 less the model origin 100, 200 gives 1, 2.
            EXPECT_EQ(path[0].x, 1);
            EXPECT_EQ(path[0].y, 2);
            EXPECT_EQ(path[0].z, 3);
        }
    }

    model.CloseModelBundle();
    // This name matches a member of the zip, so only the closed bundle can make the load fail.
    Settings().SetValue("control.movement_path", "tour.pth");
    Path path;
    EXPECT_FALSE(LoadMovementPathFromBundle(path, model)) << "the bundle is closed";
    Settings().SetValue("control.movement_path", "");
}

} // namespace
} // namespace ZanLib
