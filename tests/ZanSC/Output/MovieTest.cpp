#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"
#include "ZanSC/Output/AVIGenerator.h"

#include <gmock/gmock.h>

#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace ZanLib {
namespace {

using testing::HasSubstr;
using testing::SizeIs;

/// What a movie file holds, decoded again.
struct Decoded {
    std::string container;
    std::string codecTag;
    int width = 0;
    int height = 0;
    double fps = 0;
    int frames = 0;
    int topLuma = -1; ///< Of the first frame's top left and bottom left pixels.
    int bottomLuma = -1;
};

Decoded Decode(const std::string& path) {
    Decoded decoded;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return decoded;
    avformat_find_stream_info(format, nullptr);
    const AVStream* stream = format->streams[0];
    decoded.container = format->iformat->name;
    const uint32_t tag = stream->codecpar->codec_tag;
    decoded.codecTag = {char(tag), char(tag >> 8), char(tag >> 16), char(tag >> 24)};
    decoded.fps = av_q2d(stream->avg_frame_rate);

    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, stream->codecpar);
    avcodec_open2(decoder, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const auto receive = [&] {
        while (avcodec_receive_frame(decoder, frame) == 0) {
            if (decoded.frames++ == 0) {
                decoded.width = frame->width;
                decoded.height = frame->height;
                decoded.topLuma = frame->data[0][0];
                decoded.bottomLuma = frame->data[0][(frame->height - 1) * frame->linesize[0]];
            }
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        avcodec_send_packet(decoder, packet);
        av_packet_unref(packet);
        receive();
    }
    avcodec_send_packet(decoder, nullptr);
    receive();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return decoded;
}

/// White above, black below, stored bottom row first as the renderer gives it.
std::vector<uint8_t> HalfWhiteFrame(int width, int height) {
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 0);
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
    movie.SetFileExtension();
    movie.rate = 8;
    movie.SetBitmapHeader(802, 600);
    ASSERT_EQ(movie.Width(), 800);
    ASSERT_TRUE(movie.InitEngine("MJPG", 9000, 0));

    // The renderer's rows are as wide as the capture; the movie takes the first 800 pixels of each.
    const std::vector<uint8_t> pixels = HalfWhiteFrame(802, 600);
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
    EXPECT_GT(decoded.topLuma, 230);
    EXPECT_LT(decoded.bottomLuma, 25);
    EXPECT_THAT(prompts.boxes, SizeIs(0));
}

TEST_F(MovieTest, NamesTheMovieFile) {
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
        prompts.boxes.clear();
        CAVIGenerator movie;
        movie.fileName = file;
        movie.SetBitmapHeader(width, 64);
        EXPECT_FALSE(movie.InitEngine(codec, 5000, 0)) << message;
        ASSERT_THAT(prompts.boxes, SizeIs(1)) << message;
        EXPECT_THAT(prompts.boxes[0].text, HasSubstr(message));
        EXPECT_FALSE(movie.AddFrame(HalfWhiteFrame(64, 64).data(), 64 * 4));
    }
    EXPECT_TRUE(folder.Read("a.avi").empty()) << "a movie that cannot start leaves no file";
}

TEST_F(MovieTest, AsksHowToCompressAndEndsQuietlyOnCancel) {
    CAVIGenerator movie;
    movie.fileName = folder / "asked.avi";
    movie.SetBitmapHeader(64, 64);

    CAVIGenerator::SetCompressionChooser(nullptr);
    EXPECT_FALSE(movie.InitEngine(nullptr, -1, -1));
    EXPECT_THAT(prompts.boxes, SizeIs(0));

    std::string offered;
    CAVIGenerator::SetCompressionChooser([&](const CAVIGenerator::Compression& compression) {
        offered = compression.codec.View();
        return CAVIGenerator::Compression{"MJPG", 5000, 200000};
    });
    ASSERT_TRUE(movie.InitEngine("MJPG", -1, 0));
    CAVIGenerator::SetCompressionChooser(nullptr);
    EXPECT_EQ(offered, "MJPG");
    EXPECT_TRUE(movie.AddFrame(HalfWhiteFrame(64, 64).data(), 64 * 4));
    EXPECT_TRUE(movie.ReleaseEngine());
    EXPECT_EQ(Decode(folder / "asked.avi").frames, 1);
}

} // namespace
} // namespace ZanLib
