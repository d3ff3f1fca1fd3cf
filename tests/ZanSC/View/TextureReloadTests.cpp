/*
 * Tests how a view loads material textures from disk and loads them again after a change. The
 * fixture writes two small images into a temporary folder, makes that folder findable through the
 * model's name, and lays a ground that uses the one material. The tests then compare the centre
 * pixel of drawn frames, the progress texts and the message boxes with what the files should give.
 */
#include "ViewFixture.h"

#include "Config/Settings.h"
#include "General/Progress.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/SourceFiles.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"
#include "ZanSC/View/View.h"

#include <gmock/gmock.h>

#include <fstream>

namespace ZanLib::Testing {
namespace {

using testing::HasSubstr;

/// An uncompressed Targa image of 2 x 2 pixels of one colour.
void WriteImage(const std::string& path, unsigned char red, unsigned char green, unsigned char blue) {
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0};
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(header), sizeof header);
    // Targa stores the components of a pixel as blue, green, red.
    for (int pixel = 0; pixel < 4; ++pixel)
        file << char(blue) << char(green) << char(red);
}

/// A progress window that remembers every text it showed.
struct TextLog : ProgressDisplay {
    // Repeated redraws with the same text are stored once, but a text that comes back after
    // another one is stored again.
    void Redraw(const ProgressState& state) override {
        if (texts.empty() || texts.back() != state.text)
            texts.push_back(state.text);
    }
    std::vector<std::string> texts;
};

class TextureReload : public ViewTest {
protected:
    // The base class has already reset the settings and the model, and the members below exist
    // before this body runs. The model name has to be set before the search paths are rebuilt, as
    // "." is resolved against it.
    TextureReload() {
        WriteImage(folder / "red.tga", 255, 0, 0);
        WriteImage(folder / "green.tga", 0, 255, 0);
        // The textures lie beside the model, as a folder "." of the settings finds them.
        SCSourceFileList::Default().modelName = String(folder / "town.sc");
        Set("paths.textures", ".");
        Settings().RebuildSearchPaths();
        SCMaterial& material = Model().Add<SCMaterial>();
        material.name = "paint";
        material.SetFileName("red.tga");
        // Plain blue matches neither image, so a frame without its texture cannot pass as red or
        // green.
        material.ambient = material.diffuse = {0, 0, 255, 255};
        AddGround(50, 0);
        Model().IncMaterialUseCount(0);
    }

    // The source file list outlives the test, so the name must not go on pointing into the
    // temporary folder.
    ~TextureReload() override { SCSourceFileList::Default().modelName = String(); }

    ScriptedPrompts prompts;
    TempFolder folder;
};

TEST_F(TextureReload, AChangedFileShowsAfterTheEditorsReloadWithItsProgressText) {
    View& view = Open();
    // The small y offset keeps the view from being exactly vertical, where it would have no
    // heading.
    Look({0, 0, 30}, {0, 0.01, 0});
    ASSERT_TRUE(view.LoadTextures(true, nullptr, true, false));
    EXPECT_TRUE(IsNear(Frame(true).Centre(), {255, 0, 0}, 8));

    // The editor stores the new name, then reloads what it changed.
    Model().GetMaterial(0).SetFileName("green.tga");
    TextLog progress;
    // The display is a local object, so it is detached before the test ends. Use no ASSERT in
    // between: it would return early and leave a dangling pointer.
    Progress::Main().SetDisplay(&progress);
    // One flag for each material, by index; the model has a single material.
    const std::vector<bool> changed = {true};
    EXPECT_TRUE(view.ReloadMaterialTextures(&changed));
    Progress::Main().SetDisplay(nullptr);
    EXPECT_TRUE(IsNear(Frame(true).Centre(), {0, 255, 0}, 8));
    EXPECT_THAT(progress.texts, testing::Contains("Reloading textures... "));
    EXPECT_THAT(std::string(Model().GetMaterial(0).textureFilePath.View()), HasSubstr("green.tga"));
}

TEST_F(TextureReload, AMissingFileIsListedWithEveryFolderThatWasSearched) {
    Model().GetMaterial(0).SetFileName("nowhere.tga");
    View& view = Open();
    EXPECT_FALSE(view.LoadTextures(true, nullptr, true, true));
    // This has to be an ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(prompts.boxes.empty());
    const std::string& text = prompts.boxes.back().text;
    EXPECT_THAT(text, HasSubstr("nowhere.tga  (used by material paint)"));
    EXPECT_THAT(text, HasSubstr(folder.Path()));
}

} // namespace
} // namespace ZanLib::Testing
