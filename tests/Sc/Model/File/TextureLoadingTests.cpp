/*
 * Checks how a scene finds, decodes and uploads the textures of its materials, and how it answers
 * images that it cannot use. The fixture zips a small model with two texture members, opens that
 * bundle as the scene and installs a card that records uploads. A test then adds a material, opens
 * its texture and reads the outcome from the texture state, the images on the card and the message
 * boxes caught by the prompts. Input images are built byte by byte, so their sizes and pixels are
 * known exactly.
 */
#include "Sc/Model/File/ModelFileFixture.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include "Platform/File.h"
#include "Platform/SafeFileWriter.h"
#include "Sc/Model/File/ImageLibrary.h"
#include "Sc/Model/File/TextureFiles.h"
#include "Sc/Model/File/TextureHeader.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/TextureUploader.h"

#include <IL/il.h>
#include <filesystem>
#include <fstream>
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
    // Targa stores blue, green, red, alpha, so these bytes are opaque red, and the next line is
    // green with alpha 128.
    b.Put(uint8_t(0)).Put(uint8_t(0)).Put(uint8_t(255)).Put(uint8_t(255));
    b.Put(uint8_t(0)).Put(uint8_t(255)).Put(uint8_t(0)).Put(uint8_t(128));
    return b.bytes;
}

/// A BMP header of `width` x `height` pixels at `bits` with `colours` colours, followed by `pixelBytes` zeros.
std::string BmpHeader(int32_t width, int32_t height, uint16_t bits, uint32_t colours, size_t pixelBytes) {
    Testing::ByteBuilder b;
    // The two headers take 14 + 40 = 54 bytes, which is both the offset of the pixels and the part
    // of the file size that does not depend on them.
    b.Put('B').Put('M').Put(uint32_t(54 + pixelBytes)).Put(uint32_t(0)).Put(uint32_t(54));
    b.Put(uint32_t(40)).Put(width).Put(height).Put(uint16_t(1)).Put(bits).Put(uint32_t(0)).Put(uint32_t(0));
    // The colour count is a bare claim: no palette is written after the header, whatever the
    // number says.
    b.Put(uint32_t(0)).Put(uint32_t(0)).Put(colours).Put(uint32_t(0)).Zeros(pixelBytes);
    return b.bytes;
}

/// The signature and header chunk of a PNG of `width` x `height` grey pixels, with `tail` bytes after it.
std::string PngHeader(uint32_t width, uint32_t height, size_t tail) {
    // PNG numbers have their highest byte first: 1000, or 0x3e8, becomes 00 00 03 e8.
    const auto big = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    // The lengths are passed because a literal with zero bytes in it would otherwise end at the
    // first of them.
    return std::string("\x89PNG\r\n\x1a\n", 8) + big(13) + "IHDR" + big(width) + big(height) +
           std::string("\x08\x00\x00\x00\x00", 5) + big(0) + std::string(tail, '\0');
}

/// A card that keeps what it is given and tells its sizes back as they came.
struct RecordingCard : TextureUploader {
    // Names count from 1, as the size is taken after the image is added; the query below subtracts
    // 1 again, and at() throws for a name that was not given out.
    uint32_t Upload(const TextureImage& image) override {
        images.push_back(image);
        return uint32_t(images.size());
    }
    TextureMemoryInfo GetTextureMemoryInfo(uint32_t name) override {
        const TextureImage& image = images.at(name - 1);
        return {"", int(image.width), int(image.height), int(image.bytesPerPixel), 1, 0, 0, true, false};
    }
    int GetMaxTextureSize() override { return 1024; }
    std::vector<TextureImage> images;
};

struct TextureLoadingTest : testing::Test {
    TextureLoadingTest() {
        TextureUploader::Install(&card);
        Testing::SmallModelFile file;
        const std::string path = folder / "town.zip";
        int code = 0;
        zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        // libzip does not copy these buffers and reads them as late as zip_close, so they are
        // members and must not change before then.
        model = file.Bytes();
        image = SmallTarga();
        zip_file_add(zip, "town.sc", zip_source_buffer(zip, model.data(), model.size(), 0), 0);
        zip_file_add(zip, "maps/Brick.tga", zip_source_buffer(zip, image.data(), image.size(), 0), 0);
        zip_file_add(zip, "maps/Rubbish.tga", zip_source_buffer(zip, rubbish.data(), rubbish.size(), 0), 0);
        // The archive reaches the disk here, so the scene can open it only afterwards.
        EXPECT_EQ(zip_close(zip), 0);
        EXPECT_TRUE(scene.OpenModelBundle(path));
    }
    // The card is a member and dies with the fixture, so the installed pointer is cleared while
    // the card still exists.
    ~TextureLoadingTest() override { TextureUploader::Install(nullptr); }

    SCMaterial& AddMaterial(const char* name, const char* file, uint8_t transparency = 0) {
        SCMaterial& material = scene.Add<SCMaterial>();
        material.name = name;
        material.fileName = file;
        material.transparency = transparency;
        // The new material is the last one, so its index is the count less one.
        scene.IncMaterialUseCount(uint16_t(scene.GetMaterialCount() - 1));
        return material;
    }

    Testing::ScriptedPrompts prompts;
    Testing::TempFolder folder;
    RecordingCard card;
    std::string model, image, rubbish = "no image at all";
    SCFile scene;
};

TEST_F(TextureLoadingTest, ImagesComeFromTheBundleAndAreShared) {
    // Neither the folder nor the extension matches the member maps/Brick.tga, and the case differs
    // too; the base name alone has to lead there.
    SCMaterial& brick = AddMaterial("brick", "c:\\textures\\brick.png");
    ASSERT_TRUE(scene.OpenTextureFile(brick, false, true, true));
    EXPECT_EQ(brick.texture.state, TextureState::Own);
    EXPECT_EQ(brick.texture.width, 2u);
    EXPECT_EQ(brick.texture.bytesPerPixel, 4u);
    EXPECT_TRUE(brick.texture.hasAlpha) << "one pixel is half transparent";
    ASSERT_EQ(card.images.size(), 1u);
    // The file holds this pixel as 0, 0, 255, 255, so a first byte of 255 shows that decoding has
    // put it in RGBA order.
    EXPECT_EQ(card.images[0].pixels[0], 255) << "red first";
    // Exports and packages copy the same file that the view read.
    const std::string file(brick.textureFilePath.View());
    EXPECT_EQ(std::filesystem::path(file).filename(), "Brick.tga");
    EXPECT_EQ(ReadBinaryFile(file).value_or(""), image);
    EXPECT_EQ(scene.FindMaterialTexture(brick).View(), file);

    // The same file in another case shares the first texture, and the card gets no second upload.
    SCMaterial& again = AddMaterial("brick too", "C:\\TEXTURES\\BRICK.PNG");
    ASSERT_TRUE(scene.OpenTextureFile(again, false, true, true));
    EXPECT_EQ(again.texture.state, TextureState::Shared);
    EXPECT_EQ(card.images.size(), 1u);

    SCMaterial& missing = AddMaterial("stone", "stone.jpg");
    EXPECT_FALSE(scene.OpenTextureFile(missing, false, true, true));
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("Unable to open texture file \"stone.jpg\""));
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("the model bundle"));
    EXPECT_EQ(missing.texture.state, TextureState::None);

    // The name leads to a member that exists but holds plain text, so the message names the member
    // and not the material's own file name.
    SCMaterial& broken = AddMaterial("rubbish", "rubbish.png");
    EXPECT_FALSE(scene.OpenTextureFile(broken, false, true, false));
    ASSERT_EQ(prompts.boxes.size(), 2u);
    EXPECT_EQ(prompts.boxes[1].text, "Invalid texture file \"maps/Rubbish.tga\" in the model bundle.");

    // The total counts all four materials added above, the shared one and the two that failed
    // included.
    const String report = scene.GetTextureReport();
    EXPECT_THAT(report.CStr(), HasSubstr("duplicated"));
    EXPECT_THAT(report.CStr(), HasSubstr("Total: 4 textures"));
}

TEST_F(TextureLoadingTest, APlainColourIsTheAmbientColourAndTheReportKnowsItsSize) {
    // A transparency of 51 gives an alpha of 255 - 51 = 204 in the uploaded pixels; the diffuse
    // colour below must not show up there.
    SCMaterial& plain = AddMaterial("paint", "", 51);
    plain.ambient = {10, 20, 30, 255};
    plain.diffuse = {200, 0, 0, 255};
    ASSERT_TRUE(scene.OpenTextureFile(plain, false, true, true));
    EXPECT_TRUE(plain.texture.solidColor);
    EXPECT_TRUE(plain.texture.hasAlpha);
    EXPECT_TRUE(prompts.boxes.empty());
    ASSERT_EQ(card.images.size(), 1u);
    const TextureImage& image = card.images[0];
    EXPECT_EQ(image.width * image.height, 16u);
    EXPECT_EQ(std::vector<uint8_t>(image.pixels.begin(), image.pixels.begin() + 4),
              (std::vector<uint8_t>{10, 20, 30, 204}));
    EXPECT_EQ(plain.texture.width, 4u);
    EXPECT_EQ(plain.texture.height, 4u);
    const String report = scene.GetTextureReport();
    EXPECT_THAT(report.CStr(), HasSubstr("   4x   4x4|  RGBA|"));
    EXPECT_THAT(report.CStr(), testing::Not(HasSubstr("NON-OPTIMAL")));
}

TEST_F(TextureLoadingTest, ANewMaterialByNameLoadsItsImage) {
    const int32_t brick = scene.FindOrAddMaterial("brick.jpg");
    EXPECT_EQ(scene.GetMaterial(brick).texture.state, TextureState::Own);
    EXPECT_EQ(card.images.size(), 1u);
    EXPECT_EQ(scene.FindOrAddMaterial("BRICK.JPG"), brick);
}

TEST_F(TextureLoadingTest, HostileImagesAreRefusedBeforeDecodingAndTheRestLoads) {
    // Each case breaks one rule by its numbers. The 8 x 8 image at one bit needs 32 bytes and has
    // 64, so just its colour count is wrong; 1000 x 1000 at 24 bits needs 3,000,000 bytes and has
    // 100; 2000 x 1 has all its 6000 bytes but exceeds the card's 1024.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"sides far beyond the file", BmpHeader(0x7fffffff, -0x7fffffff, 1, 0xffffffffu, 100)},
        {"more colours than one bit names", BmpHeader(8, 8, 1, 0xffffffffu, 64)},
        {"more pixels than the file holds", BmpHeader(1000, 1000, 24, 0, 100)},
        {"a side longer than the card takes", BmpHeader(2000, 1, 24, 0, 6000)},
        {"a PNG longer than the card takes", PngHeader(20000, 20000, 2000)},
        {"a PNG of more pixels than its data can give", PngHeader(1000, 1000, 100)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeTextureImage(c.bytes, true), std::nullopt) << c.what;
        EXPECT_NE(TextureHeaderFault(c.bytes, 1024), "") << c.what;
    }
    EXPECT_EQ(TextureHeaderFault(SmallTarga(), 1024), "");
    // A row of two 24-bit pixels is 6 bytes, padded to 8, so two rows fill the 16 bytes exactly
    // and the image passes.
    EXPECT_EQ(TextureHeaderFault(BmpHeader(2, 2, 24, 0, 16), 1024), "");
    // This width is too large for the card and for the 16 bytes as well; the answer must be the
    // one about the card.
    EXPECT_THAT(TextureHeaderFault(BmpHeader(0x7fffffff, 1, 24, 0, 16), 1024), HasSubstr("more than the 1024"));

    const std::string path = folder / "hostile.bmp";
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the scene opens it.
    std::ofstream(path, std::ios::binary) << cases[0].bytes;
    SCMaterial& hostile = AddMaterial("hostile", path.c_str());
    EXPECT_FALSE(scene.OpenTextureFile(hostile, false, true, true));
    ASSERT_EQ(prompts.boxes.size(), 1u) << "named once";
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("hostile.bmp"));
    EXPECT_EQ(hostile.texture.state, TextureState::None);
    SCMaterial& brick = AddMaterial("brick", "brick.tga");
    EXPECT_TRUE(scene.OpenTextureFile(brick, false, true, true));
}

TEST(ImageLibrary, AnImageWrittenOntoAFullDiskFailsAndOneWrittenWellIsWhole) {
    const TextureImage decoded = DecodeTextureImage(SmallTarga(), false).value();
    // DevIL calls work on the image bound at the time, so this object comes before ilTexImage and
    // lives until the last write.
    const BoundImage image;
    ASSERT_TRUE(ilTexImage(decoded.width, decoded.height, 1, 4, IL_RGBA, IL_UNSIGNED_BYTE,
                           const_cast<uint8_t*>(decoded.pixels.data())));
    // On Linux each write to this device fails with ENOSPC, as on a full disk.
    SafeFileWriter full("/dev/full");
    // Buffered output may fail in the write or not until the commit, so either one may report it.
    EXPECT_FALSE(WriteBoundImage(IL_PNG, full) && full.Commit());
    // Where the writer kept no error, errno is read instead, before another call can change it.
    EXPECT_EQ(full.Error() == 0 ? errno : full.Error(), ENOSPC);

    Testing::TempFolder folder;
    const std::string path = folder / "good.png";
    SafeFileWriter good(path);
    ASSERT_TRUE(WriteBoundImage(IL_PNG, good));
    ASSERT_TRUE(good.Commit());
    const std::optional<TextureImage> back = ReadTextureImage(path, false);
    ASSERT_TRUE(back);
    // PNG loses nothing, so the pixels must come back equal and not just close.
    EXPECT_EQ(back->pixels, decoded.pixels);
}

} // namespace
} // namespace ZanLib
