#include "Sc/Model/File/ModelFileFixture.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/TextureUploader.h"

#include <gmock/gmock.h>
#include <zip.h>

namespace ZanLib {
namespace {

using testing::HasSubstr;

/// A Targa image of 2 x 1 pixels, red and half-transparent green.
std::string SmallTarga() {
    Testing::ByteBuilder b;
    b.Put(uint8_t(0)).Put(uint8_t(0)).Put(uint8_t(2)).Zeros(9).Put(uint16_t(2)).Put(uint16_t(1));
    b.Put(uint8_t(32)).Put(uint8_t(8));
    b.Put(uint8_t(0)).Put(uint8_t(0)).Put(uint8_t(255)).Put(uint8_t(255));
    b.Put(uint8_t(0)).Put(uint8_t(255)).Put(uint8_t(0)).Put(uint8_t(128));
    return b.bytes;
}

struct TextureLoadingTest : testing::Test {
    TextureLoadingTest() {
        Testing::SmallModelFile file;
        const std::string path = folder / "town.zip";
        int code = 0;
        zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        model = file.Bytes();
        image = SmallTarga();
        zip_file_add(zip, "town.sc", zip_source_buffer(zip, model.data(), model.size(), 0), 0);
        zip_file_add(zip, "maps/Brick.tga", zip_source_buffer(zip, image.data(), image.size(), 0), 0);
        zip_file_add(zip, "maps/Rubbish.tga", zip_source_buffer(zip, rubbish.data(), rubbish.size(), 0), 0);
        EXPECT_EQ(zip_close(zip), 0);
        EXPECT_TRUE(scene.OpenModelBundle(path));
    }

    SCMaterial& AddMaterial(const char* name, const char* file, uint8_t transparency = 0) {
        SCMaterial& material = scene.Add<SCMaterial>();
        material.name = name;
        material.fileName = file;
        material.transparency = transparency;
        scene.IncMaterialUseCount(uint16_t(scene.GetMaterialCount() - 1));
        return material;
    }

    Testing::ScriptedPrompts prompts;
    Testing::TempFolder folder;
    std::string model, image, rubbish = "no image at all";
    SCFile scene;
};

TEST_F(TextureLoadingTest, ImagesComeFromTheBundleAndAreShared) {
    SCMaterial& brick = AddMaterial("brick", "c:\\textures\\brick.png");
    ASSERT_TRUE(scene.OpenTextureFile(brick, false, true, true));
    EXPECT_EQ(brick.texture.state, TextureState::Own);
    EXPECT_EQ(brick.texture.width, 2u);
    EXPECT_EQ(brick.texture.bytesPerPixel, 4u);
    EXPECT_TRUE(brick.texture.hasAlpha) << "one pixel is half transparent";
    ASSERT_TRUE(brick.texture.pixels);
    EXPECT_EQ(brick.texture.pixels->pixels[0], 255) << "red first";

    SCMaterial& again = AddMaterial("brick too", "C:\\TEXTURES\\BRICK.PNG");
    ASSERT_TRUE(scene.OpenTextureFile(again, false, true, true));
    EXPECT_EQ(again.texture.state, TextureState::Shared);

    SCMaterial& plain = AddMaterial("paint", "");
    plain.ambient = {10, 20, 30, 255};
    ASSERT_TRUE(scene.OpenTextureFile(plain, false, true, true));
    EXPECT_TRUE(plain.texture.solidColor);
    EXPECT_TRUE(prompts.boxes.empty());

    SCMaterial& missing = AddMaterial("stone", "stone.jpg");
    EXPECT_FALSE(scene.OpenTextureFile(missing, false, true, true));
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("Unable to open texture file \"stone.*\""));
    EXPECT_EQ(missing.texture.state, TextureState::None);

    SCMaterial& broken = AddMaterial("rubbish", "rubbish.png");
    EXPECT_FALSE(scene.OpenTextureFile(broken, false, true, false));
    ASSERT_EQ(prompts.boxes.size(), 2u);
    EXPECT_EQ(prompts.boxes[1].text, "Invalid texture file \"maps/Rubbish.tga\" in the model bundle.");

    const String report = scene.GetTextureReport();
    EXPECT_THAT(report.CStr(), HasSubstr("duplicated"));
    EXPECT_THAT(report.CStr(), HasSubstr("Total: 5 textures"));
}

} // namespace
} // namespace ZanLib
