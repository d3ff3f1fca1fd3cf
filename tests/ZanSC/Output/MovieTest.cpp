/*
 * Writes short movies with CAVIGenerator and decodes them again to check size, rate, frame count
 * and which way is up. A movie is set up in a fixed order: file name, frame size, engine, frames,
 * and release before the file is read. Other tests cover the naming of the file, the message for
 * each way a start can fail, and the chooser that is asked for missing compression settings.
 */
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"
#include "ZanSC/Output/AVIGenerator.h"
#include "ZanSC/Output/MovieDecoder.h"

#include <gmock/gmock.h>

#include <vector>

namespace ZanLib {
namespace {

using Testing::Decode;
using Testing::Decoded;

using testing::HasSubstr;
using testing::SizeIs;

/// White above, black below, stored bottom row first as the renderer gives it.
std::vector<uint8_t> HalfWhiteFrame(int width, int height) {
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 0);
    // The rows from the middle on are the upper half of the picture, since row 0 is its bottom.
    for (int row = height / 2; row < height; ++row)
        std::fill_n(pixels.begin() + ptrdiff_t(row) * width * 4, width * 4, uint8_t{255});
    return pixels;
}

struct MovieTest : testing::Test {
    Testing::ScriptedPrompts prompts;
    Testing::TempFolder folder;
};

TEST_F(MovieTest, WritesUprightFramesAtTheRoundedSize) {
    CAVIGenerator movie;
    movie.fileName = folder / "tour";
    // Comes before InitEngine, so that the file is created under the name that is decoded below.
    movie.SetFileExtension();
    movie.rate = 8;
    movie.SetBitmapHeader(802, 600);
    ASSERT_EQ(movie.Width(), 800);
    ASSERT_TRUE(movie.InitEngine("MJPG", 9000, 0));

    // The renderer's rows are as wide as the capture; the movie takes the first 800 pixels of each.
    const std::vector<uint8_t> pixels = HalfWhiteFrame(802, 600);
    // The second argument is the distance between rows, 802 * 4 = 3208 bytes. With the movie's own
    // 3200, each row would start 2 pixels further off than the one before.
    for (int i = 0; i < 17; ++i)
        ASSERT_TRUE(movie.AddFrame(pixels.data(), 802 * 4)) << i;
    ASSERT_TRUE(movie.ReleaseEngine());

    const Decoded decoded = Decode(folder / "tour.avi");
    EXPECT_EQ(decoded.container, "avi");
    EXPECT_EQ(decoded.codecTag, "MJPG");
    EXPECT_EQ(decoded.frames, 17);
    EXPECT_EQ(decoded.width, 800);
    EXPECT_EQ(decoded.height, 600);
    EXPECT_DOUBLE_EQ(decoded.fps, 8);
    // Luma runs from near 0 for black to near 255 for white; the limits leave room for lossy
    // compression.
    EXPECT_GT(decoded.topLuma, 230);
    EXPECT_LT(decoded.bottomLuma, 25);
    EXPECT_THAT(prompts.boxes, SizeIs(0));
}

TEST_F(MovieTest, NamesTheMovieFile) {
    // A path with a lower-case "avi" in it stays as given, here even in a folder's name, while
    // "tour.AVI" gets the extension added.
    const struct {
        const char* given;
        const char* used;
    } cases[] = {{"/out/tour", "/out/tour.avi"}, {"/avi/tour", "/avi/tour"}, {"tour.AVI", "tour.AVI.avi"}};
    for (const auto& [given, used] : cases) {
        CAVIGenerator movie;
        movie.fileName = given;
        movie.SetFileExtension();
        EXPECT_EQ(movie.fileName, used);
    }
}

TEST_F(MovieTest, SaysWhyItCannotStart) {
    // Each case fails for a different reason: an unknown codec, a width of 3 that the stream
    // refuses, and a folder that does not exist.
    const struct {
        const char* codec;
        int width;
        std::string file;
        const char* message;
    } cases[] = {
        {"XXXX", 64, folder / "a.avi", "A suitable compressor cannot be found."},
        {"MJPG", 3, folder / "b.avi", "AVI Stream creation failed. Check Bitmap info."},
        {"MJPG", 64, folder / "missing/c.avi", "A disk error occurred while opening the file."},
    };
    for (const auto& [codec, width, file, message] : cases) {
        // Boxes pile up across the cases, and each case expects exactly one.
        prompts.boxes.clear();
        CAVIGenerator movie;
        movie.fileName = file;
        movie.SetBitmapHeader(width, 64);
        EXPECT_FALSE(movie.InitEngine(codec, 5000, 0)) << message;
        ASSERT_THAT(prompts.boxes, SizeIs(1)) << message;
        EXPECT_THAT(prompts.boxes[0].text, HasSubstr(message));
        // After a failed start, a frame must be refused. The temporary pixels live until the call
        // has returned.
        EXPECT_FALSE(movie.AddFrame(HalfWhiteFrame(64, 64).data(), 64 * 4));
    }
    EXPECT_TRUE(folder.Read("a.avi").empty()) << "a movie that cannot start leaves no file";
}

TEST_F(MovieTest, AsksHowToCompressAndEndsQuietlyOnCancel) {
    CAVIGenerator movie;
    movie.fileName = folder / "asked.avi";
    movie.SetBitmapHeader(64, 64);

    // Without a chooser, a start that has to ask counts as cancelled: it fails, but shows no
    // message.
    CAVIGenerator::SetCompressionChooser(nullptr);
    EXPECT_FALSE(movie.InitEngine(nullptr, -1, -1));
    EXPECT_THAT(prompts.boxes, SizeIs(0));

    std::string offered;
    CAVIGenerator::SetCompressionChooser([&](const CAVIGenerator::Compression& compression) {
        offered = compression.codec.View();
        return CAVIGenerator::Compression{"MJPG", 5000, 200000};
    });
    // The quality of -1 makes it ask although a codec is given; that codec is passed on as the
    // suggestion.
    ASSERT_TRUE(movie.InitEngine("MJPG", -1, 0));
    // The chooser is static and refers to a local string, so it is removed before the test ends.
    CAVIGenerator::SetCompressionChooser(nullptr);
    EXPECT_EQ(offered, "MJPG");
    EXPECT_TRUE(movie.AddFrame(HalfWhiteFrame(64, 64).data(), 64 * 4));
    EXPECT_TRUE(movie.ReleaseEngine());
    EXPECT_EQ(Decode(folder / "asked.avi").frames, 1);
}

} // namespace
} // namespace ZanLib
