/*
 * Covers what passes between a peer and the view's tools: lines that the peer has drawn, and
 * points and polylines that the user picks. Lines arrive in world coordinates and are kept
 * relative to the view's offset of (5000, 7000, 0); picks go the other way and have it added. A
 * pick request must come before the picks, because they are sent back under its id.
 */
#include "DispatcherFixture.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "ZanSC/Remote/RemoteCodes.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/Render/Lines/AnnotationLines.h"

namespace ZanLib::Testing {
namespace {

using RemotePickTest = RemoteDispatcherTest;

// The fields and their padding add up to 80 bytes, and 79 are refused. Less the view's offset, the
// line runs from (1, 2, 3) to (11, 12, 4).
std::vector<std::uint8_t> Line(std::int32_t id, std::uint8_t red, bool remove) {
    return PayloadBuilder()
        .Add(5001.0)
        .Add(7002.0)
        .Add(3.0)
        .Add(5011.0)
        .Add(7012.0)
        .Add(4.0)
        .Add(std::array<std::uint8_t, 4>{red, 2, 3, 4})
        .Add(std::uint32_t{0})
        .Add(2.5)
        .Add(std::uint8_t{1})
        .Add(std::array<std::uint8_t, 3>{})
        .Add(id)
        .Add(std::uint8_t(remove))
        .Add(std::array<std::uint8_t, 7>{})
        .Bytes();
}

TEST_F(RemotePickTest, KeepsOneAnnotationLinePerIdForTheViewToDraw) {
    OpenView({5000, 7000, 0});
    EXPECT_GT(Send(RemoteCode::SetAnnotationLine, Line(3, 10, false)), 0);
    // The same id replaces the earlier line, so the colour 20 wins over 10. Removing id 9, which
    // was never set, is accepted and adds nothing.
    EXPECT_GT(Send(RemoteCode::SetAnnotationLine, Line(3, 20, false)), 0);
    EXPECT_GT(Send(RemoteCode::SetAnnotationLine, Line(9, 30, true)), 0);
    const AnnotationLines* drawn = theView->FindFeature<AnnotationLines>();
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->Lines().size(), 1u);
    const AnnotationLine& line = drawn->Lines().at(3);
    EXPECT_EQ(line.colour[0], 20);
    EXPECT_EQ(line.start, Point3d(1, 2, 3));
    EXPECT_EQ(line.end, Point3d(11, 12, 4));
    EXPECT_EQ(line.width, 2.5);
    EXPECT_TRUE(line.onTop);
    EXPECT_GT(Send(RemoteCode::SetAnnotationLine, Line(3, 0, true)), 0);
    EXPECT_TRUE(drawn->Lines().empty());
    EXPECT_EQ(Send(RemoteCode::SetAnnotationLine, std::vector<std::uint8_t>(79)), -1);
}

TEST_F(RemotePickTest, SendsEveryPickedPointAndTheEndOfTheToolMode) {
    SCFile::Default().Add<SCMesh>();
    OpenView({5000, 7000, 0});
    ASSERT_TRUE(theView->navigator);
    EXPECT_GT(Send(RemoteCode::PickPoint, PayloadBuilder().Add(std::uint32_t{12}).Bytes()), 0);
    dispatcher.OnPickedPoint(&SCFile::Default().At<SCMesh>(0), {1, 2, 3}, false);
    dispatcher.OnPickedPoint(nullptr, {4, 5, 6}, false);
    // Ending the tool mode sends the third reply, which has its end flag at byte 4 set and names
    // no object.
    theView->navigator->EndToolMode();
    ASSERT_EQ(peer.replies.size(), 3u);
    for (const RemoteFrame& reply : peer.replies) {
        EXPECT_EQ(reply.code, RemoteCode::PickPoint);
        ASSERT_EQ(reply.bytes.size(), 40u);
        EXPECT_EQ(reply.At<std::uint32_t>(0), 12u);
    }
    EXPECT_EQ(peer.replies[0].At<double>(8), 5001);
    EXPECT_EQ(peer.replies[0].At<std::uint32_t>(32), 10u);
    EXPECT_EQ(peer.replies[0].At<std::int32_t>(36), 0);
    // A pick that hits no object still sends its point, with a type of all ones.
    EXPECT_EQ(peer.replies[1].At<std::uint32_t>(32), 0xFFFFFFFFu);
    EXPECT_EQ(peer.replies[2].At<std::uint8_t>(4), 1);
    EXPECT_EQ(peer.replies[2].At<std::int32_t>(36), -1);
}

TEST_F(RemotePickTest, SendsTheFirstFinishedPolylineOnly) {
    OpenView({5000, 7000, 0});
    EXPECT_GT(Send(RemoteCode::PickPolyline, PayloadBuilder().Add(std::uint32_t{4}).Add(std::uint32_t{1}).Bytes()), 0);
    // The short request is refused and leaves the earlier one waiting, so the polyline below is
    // still sent.
    EXPECT_EQ(Send(RemoteCode::PickPolyline, PayloadBuilder().Add(std::uint32_t{4}).Bytes()), -1);
    dispatcher.OnPickedPolyline({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, false);
    // The request was used up by the first polyline, so this one goes nowhere.
    dispatcher.OnPickedPolyline({{0, 0, 0}}, false);
    ASSERT_EQ(peer.replies.size(), 1u);
    const RemoteFrame& reply = peer.replies[0];
    ASSERT_EQ(reply.bytes.size(), 16u + 3 * 24);
    EXPECT_EQ(reply.At<std::uint32_t>(0), 4u);
    EXPECT_EQ(reply.At<std::uint32_t>(8), 3u);
    EXPECT_EQ(reply.At<std::uint8_t>(12), 1);
    // Past the 16-byte header and one point of 24 bytes, 8 more lead to the y of the second point:
    // 0 plus the offset of 7000.
    EXPECT_EQ(reply.At<double>(16 + 24 + 8), 7000);
}

} // namespace
} // namespace ZanLib::Testing
