/*
 * Asks the dispatcher for pictures of an open view, once as bytes in a reply and once as a file on
 * disk. Both tests build the ground and open the view before they send anything. A request that
 * cannot be met must return -1 and leave neither a reply nor a file behind.
 */
#include "DispatcherFixture.h"
#include "Support/TempFolder.h"
#include "ZanSC/Remote/RemoteCodes.h"
#include "ZanSC/View/ViewFixture.h"

#include <filesystem>

namespace ZanLib::Testing {
namespace {

/// A view with a window, and a dispatcher with one peer.
class RemoteImageTest : public ViewTest {
protected:
    RemoteImageTest() { dispatcher.AddRequester(peer); }
    // Members are destroyed in reverse order, so the peer goes before the dispatcher. It is taken
    // off the list here, while both still exist.
    ~RemoteImageTest() override { dispatcher.RemoveRequester(peer); }

    std::int32_t Send(std::uint64_t code, const std::vector<std::uint8_t>& payload) {
        return dispatcher.Dispatch(peer, code, std::as_bytes(std::span(payload)));
    }

    static std::vector<std::uint8_t> SaveRequest(const std::string& file, std::int32_t width, std::int32_t height,
                                                 const std::string& viewpoint) {
        // The path fills a field of 1024 bytes whose zeros end it, so it must be shorter than
        // that. Three 32-bit numbers and the viewpoint text follow.
        std::vector<std::uint8_t> bytes(1024);
        std::copy(file.begin(), file.end(), bytes.begin());
        const auto tail = PayloadBuilder().Add(width).Add(height).Add(std::int32_t{0}).Text(viewpoint).Bytes();
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    }

    RemoteDispatcher dispatcher;
    RecordingRequester peer;
    TempFolder folder;
};

TEST_F(RemoteImageTest, RepliesTheViewAsABitmapOfTheAskedSize) {
    AddGround(50, 0);
    Open();
    Look({0, -30, 10}, {0, 0, 0});
    const auto size = [](std::uint32_t width, std::uint32_t height) {
        return PayloadBuilder().Add(width).Add(height).Bytes();
    };
    EXPECT_GT(Send(RemoteCode::GetImage, size(4, 2)), 0);
    ASSERT_EQ(peer.replies.size(), 1u);
    const RemoteFrame& image = peer.replies[0];
    // 20 bytes come before the pixels, and 4 by 2 pixels of 4 bytes each take 32.
    ASSERT_EQ(image.bytes.size(), 52u);
    EXPECT_EQ(image.At<std::uint32_t>(0), 0u);
    EXPECT_EQ(image.At<std::uint32_t>(4), 4u);
    EXPECT_EQ(image.At<std::uint32_t>(8), 2u);
    EXPECT_EQ(image.At<std::uint32_t>(12), 16u);
    EXPECT_EQ(image.At<std::uint16_t>(16), 1u);
    EXPECT_EQ(image.At<std::uint16_t>(18), 32u);
    // No size, one past 32 bits, and one larger than the driver draws.
    EXPECT_EQ(Send(RemoteCode::GetImage, size(0, 2)), -1);
    // The product is 2^32, which would wrap to 0 in 32 bits and pass for a small picture.
    EXPECT_EQ(Send(RemoteCode::GetImage, size(65536, 65536)), -1);
    EXPECT_EQ(Send(RemoteCode::GetImage, size(1u << 20, 1)), -1);
    EXPECT_EQ(Send(RemoteCode::GetImage, size(4, 0)), -1);
    EXPECT_EQ(peer.replies.size(), 1u);
}

TEST_F(RemoteImageTest, SavesAnImageOnlyWhenItCanAndSaysWhenItCannot) {
    AddGround(50, 0);
    Open();
    const std::string picture = folder.Path() + "/view.png";
    EXPECT_GT(Send(RemoteCode::SaveImage, SaveRequest(picture, 0, 0, "")), 0);
    EXPECT_TRUE(std::filesystem::exists(picture));
    const std::string missing = folder.Path() + "/other.png";
    // A viewpoint file that cannot be found stops the request before a picture is written, as the
    // check on the missing file shows.
    EXPECT_EQ(Send(RemoteCode::SaveImage, SaveRequest(missing, 0, 0, folder.Path() + "/no such.pth")), -1);
    EXPECT_EQ(Send(RemoteCode::SaveImage, SaveRequest(folder.Path() + "/no/such/folder.png", 8, 8, "")), -1);
    EXPECT_FALSE(std::filesystem::exists(missing));
    // 1024 + 12 bytes hold the path and the numbers, but not even the end of the viewpoint text.
    EXPECT_EQ(Send(RemoteCode::SaveImage, std::vector<std::uint8_t>(1036)), -1);
}

} // namespace
} // namespace ZanLib::Testing
