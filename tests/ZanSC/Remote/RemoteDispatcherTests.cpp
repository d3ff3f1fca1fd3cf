/*
 * Sends encoded requests to a RemoteDispatcher and checks the number it returns, the reply frames
 * it sends and the changes to the view and the model. An accepted request usually returns its
 * running number, a refused one returns -1, and replies reach the recording peer separately.
 * Payloads are built byte by byte, so the offsets in the checks describe the layout that remote
 * programs depend on. The later tests cover deferred work and menu entries, which can outlast a
 * single request and must be dropped at the right moments.
 */
#include "Config/Settings.h"
#include "DispatcherFixture.h"
#include "General/DebugLog.h"
#include "Platform/EventLoop.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Support/RemoteClient.h"
#include "ZanSC/Remote/RemoteCodes.h"
#include "ZanSC/Remote/RemoteDispatcher.h"
#include "ZanSC/Remote/RemoteViewWatch.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace ZanLib::Testing {
namespace {

// The count is written as given and not compared with the entries, so that tests can also build
// batches whose count is wrong.
std::vector<std::uint8_t> Batch(int count, const std::vector<std::uint8_t>& entries) {
    std::vector<std::uint8_t> bytes = PayloadBuilder().Add(std::int32_t(count)).Bytes();
    bytes.insert(bytes.end(), entries.begin(), entries.end());
    return bytes;
}

TEST_F(RemoteDispatcherTest, CountsRequestsThroughBatchesAndProcessingBlocks) {
    OpenView();
    PayloadBuilder three;
    for (int i = 0; i < 3; ++i)
        three.Entry(RemoteCode::Redraw, {});
    // The three entries take the numbers 1 to 3 and the batch itself is counted after them, which
    // gives 4.
    EXPECT_EQ(Send(RemoteCode::Batch, Batch(3, three.Bytes())), 4);
    // This code answers 0 but is still counted as the fifth request, so the next one returns 6.
    EXPECT_EQ(Send(140), 0);
    EXPECT_EQ(Send(RemoteCode::BeginProcessing), 6);
    EXPECT_TRUE(dispatcher.IsProcessing());
    // Closing an open block answers 0 and starts the count again, which is why the redraw after it
    // returns 1.
    EXPECT_EQ(Send(RemoteCode::EndProcessing), 0);
    EXPECT_EQ(Send(RemoteCode::Redraw), 1);
    // Without an open block the end is an ordinary request.
    EXPECT_EQ(Send(RemoteCode::EndProcessing), 2);
    EXPECT_EQ(Send(RemoteCode::Batch, Batch(0, {})), 3);
    // A negative count is treated like an empty batch: nothing is run, and the batch itself is
    // still counted.
    EXPECT_EQ(Send(RemoteCode::Batch, Batch(-4, {})), 4);
}

TEST_F(RemoteDispatcherTest, RefusesBatchEntriesThatDoNotFitAndNestingTooDeep) {
    OpenView();
    // The second entry claims more bytes than follow.
    std::vector<std::uint8_t> cut = PayloadBuilder().Entry(RemoteCode::Redraw, {}).Bytes();
    std::vector<std::uint8_t> second = PayloadBuilder().Entry(RemoteCode::GetVersion, {}).Bytes();
    // Byte 8 belongs to the entry's length, so the entry now claims five bytes although nothing
    // follows it.
    second[8] = 5;
    cut.insert(cut.end(), second.begin(), second.end());
    EXPECT_EQ(Send(RemoteCode::Batch, Batch(2, cut)), -1);
    // Three bytes are too few for an entry's header, and the two bytes of the next payload are too
    // few even for the batch's count.
    EXPECT_EQ(Send(RemoteCode::Batch, Batch(1, {1, 2, 3})), -1);
    EXPECT_EQ(Send(RemoteCode::Batch, {1, 0}), -1);
    EXPECT_TRUE(peer.replies.empty());

    // Depth 1 is a single batch around GetVersion, and each turn of the loop wraps one more batch
    // around it. The reply to GetVersion thus tells whether the innermost entry was reached.
    const auto nest = [](int depth) {
        std::vector<std::uint8_t> payload = Batch(1, PayloadBuilder().Entry(RemoteCode::GetVersion, {}).Bytes());
        for (int i = 1; i < depth; ++i)
            payload = Batch(1, PayloadBuilder().Entry(RemoteCode::Batch, payload).Bytes());
        return payload;
    };
    EXPECT_GT(Send(RemoteCode::Batch, nest(RemoteDispatcher::kMaxBatchDepth)), 0);
    EXPECT_EQ(peer.replies.size(), 1u);
    EXPECT_EQ(Send(RemoteCode::Batch, nest(RemoteDispatcher::kMaxBatchDepth + 1)), -1);
    // Still the one reply from the permitted depth, so the request inside the batch that was too
    // deep did not run.
    EXPECT_EQ(peer.replies.size(), 1u);
}

TEST_F(RemoteDispatcherTest, RequestsThatNeedTheViewFailWithoutOne) {
    EXPECT_EQ(Send(RemoteCode::GetCamera), -1);
    EXPECT_EQ(Send(RemoteCode::Redraw), -1);
    EXPECT_TRUE(peer.replies.empty());
    // The main window's id answers 0, not its serial number, and still replies.
    EXPECT_EQ(Send(RemoteCode::GetMainWindow), 0);
    ASSERT_EQ(peer.replies.size(), 1u);
    EXPECT_EQ(peer.replies[0].bytes.size(), 8u);
}

TEST_F(RemoteDispatcherTest, MovesAndReportsTheCameraInAbsoluteCoordinates) {
    // Requests use world coordinates while the model lies relative to its origin, so 5010 in a
    // request is 10 in the model.
    View& view = OpenView({5000, 7000, 0});
    // Too short a payload changes nothing.
    const Point3d before = view.position;
    // One number instead of three coordinates. The payload is refused as a whole, and the x that
    // did arrive is not applied.
    EXPECT_EQ(Send(RemoteCode::SetCameraPosition, PayloadBuilder().Add(5010.0).Bytes()), -1);
    EXPECT_EQ(view.position, before);

    const auto place = PayloadBuilder().Add(5010.0).Add(7020.0).Add(30.0).Add(std::uint32_t{0}).Bytes();
    EXPECT_GT(Send(RemoteCode::SetCameraPosition, place), 0);
    EXPECT_GT(Send(RemoteCode::SetCameraDirection, PayloadBuilder().Add(0.0).Add(2.0).Add(0.0).Bytes()), 0);
    view.cameraSpeed = 2.5F;
    EXPECT_GT(Send(RemoteCode::GetCamera), 0);
    ASSERT_EQ(peer.replies.size(), 1u);
    const RemoteFrame& camera = peer.replies[0];
    EXPECT_EQ(camera.code, RemoteCode::GetCamera);
    ASSERT_EQ(camera.bytes.size(), kRemoteCameraSize);
    // The position has the origin subtracted on the way in and added on the way out, so it is
    // compared with a tolerance. The values below are not converted and are compared exactly.
    EXPECT_NEAR(camera.At<double>(0), 5010, 1e-6);
    EXPECT_NEAR(camera.At<double>(8), 7020, 1e-6);
    EXPECT_NEAR(camera.At<double>(16), 30, 1e-6);
    EXPECT_EQ(camera.At<double>(32), 2.0); // Unnormalised, as given.
    EXPECT_EQ(camera.At<double>(72), 2.5);
}

TEST_F(RemoteDispatcherTest, RepliesTextsWithTheirEndAndRefusesTextsWithoutOne) {
    OpenView();
    EXPECT_GT(Send(RemoteCode::GetSetting, PayloadBuilder().Text("no.such").Bytes()), 0);
    EXPECT_GT(Send(RemoteCode::GetSetting, PayloadBuilder().Text("lighting.headlight_count").Bytes()), 0);
    ASSERT_EQ(peer.replies.size(), 2u);
    // An unknown setting is still answered, with an empty text that consists of its end byte
    // alone, so the sender does not wait in vain.
    EXPECT_EQ(peer.replies[0].bytes, std::vector<std::uint8_t>{0});
    const std::string value(peer.replies[1].bytes.begin(), peer.replies[1].bytes.end());
    EXPECT_EQ(value, std::string(Settings().GetText("lighting.headlight_count")) + '\0');

    // Without an end byte the text could run past the payload, so it is refused, as is an empty
    // payload, and neither gets a reply.
    EXPECT_EQ(Send(RemoteCode::GetSetting, {'a', 'b'}), -1);
    EXPECT_EQ(Send(RemoteCode::GetSetting, {}), -1);
    EXPECT_EQ(peer.replies.size(), 2u);
}

TEST_F(RemoteDispatcherTest, RepliesTheVersionAndTheViewState) {
    View& view = OpenView();
    view.navigationMode = NavigationMode::Walk;
    view.wireframe = true;
    view.fogEnabled = false;
    EXPECT_GT(Send(RemoteCode::GetVersion), 0);
    EXPECT_GT(Send(RemoteCode::GetViewState), 0);
    ASSERT_EQ(peer.replies.size(), 2u);
    ASSERT_EQ(peer.replies[0].bytes.size(), 20u);
    EXPECT_EQ(peer.replies[0].At<std::uint32_t>(16), 109u);
    const RemoteFrame& state = peer.replies[1];
    ASSERT_EQ(state.bytes.size(), 40u);
    // The values set above are read back at fixed places: walking as 1 at byte 20, wireframe as 1
    // at byte 25 and fog as 0 at byte 29.
    EXPECT_EQ(state.At<std::uint32_t>(20), 1u);
    EXPECT_EQ(state.At<std::uint8_t>(25), 1);
    EXPECT_EQ(state.At<std::uint8_t>(29), 0);
    EXPECT_EQ(state.At<std::uint8_t>(33), 0);
}

TEST_F(RemoteDispatcherTest, RepliesTheGroundHeightUnderAPointInWorldCoordinates) {
    SCFile& model = SCFile::Default();
    const std::uint32_t first = model.AddPoint({10, 20, 1});
    model.AddPoint({11, 20, 2});
    model.AddPoint({10, 21, 3});
    model.Add<SCTriangle>(first, first + 1, first + 2, 4);
    // The points were added directly to the model, so its bounds are marked as out of date and are
    // worked out again.
    model.boundsValid = false;
    OpenView({5000, 7000, 0});
    const auto query = [&](double z) {
        // Two numbers of four bytes and three of eight make 32 bytes, which is why the payload of
        // 31 below is refused.
        return PayloadBuilder().Add(std::uint32_t{42}).Add(std::uint32_t{0}).Add(5010.25).Add(7020.25).Add(z).Bytes();
    };
    EXPECT_GT(Send(RemoteCode::GetGroundHeight, query(50)), 0);
    EXPECT_GT(Send(RemoteCode::GetGroundHeight, query(0)), 0);
    EXPECT_EQ(Send(RemoteCode::GetGroundHeight, std::vector<std::uint8_t>(31)), -1);
    ASSERT_EQ(peer.replies.size(), 2u);
    const RemoteFrame& above = peer.replies[0];
    ASSERT_EQ(above.bytes.size(), 64u);
    EXPECT_EQ(above.At<std::uint32_t>(0), 42u);
    EXPECT_EQ(above.At<std::uint8_t>(4), 1);
    EXPECT_EQ(above.At<std::uint8_t>(5), 0);
    EXPECT_EQ(above.At<double>(8), 5010.25);
    // The point lies 0.25 along both edges from the first corner, which has height 1. The edges
    // rise by 1 and by 2, so the height is 1 + 0.25 + 0.5 = 1.75.
    EXPECT_NEAR(above.At<double>(24), 1.75, 1e-9);
    EXPECT_EQ(above.At<std::uint32_t>(60), 4u);
    // From z = 0 the surface at 1.75 is above the point, so there is no ground below it. The query
    // still gets a reply, with 0 at byte 4.
    EXPECT_EQ(peer.replies[1].At<std::uint8_t>(4), 0);
}

TEST_F(RemoteDispatcherTest, RepliesTheModelInformationWithWhatTheViewCounts) {
    View& view = OpenView();
    // Sets the count by hand because no frame is drawn here. The text has to show this number and
    // not one worked out from the empty model.
    view.frameCounts[FrameCount::Total] = 321;
    EXPECT_GT(Send(RemoteCode::GetModelInformation), 0);
    ASSERT_EQ(peer.replies.size(), 1u);
    const std::string text(peer.replies[0].bytes.begin(), peer.replies[0].bytes.end());
    EXPECT_NE(text.find("Total:\n   321 polygons\n"), std::string::npos) << text;
}

TEST_F(RemoteDispatcherTest, ShowsHidesAndReportsGroups) {
    SCFile& model = SCFile::Default();
    model.Add<SCGroup>("Roads", 1);
    model.Add<SCGroup>("Roads/Lights", 2);
    // Has to follow the adding of the groups, since it links "Roads/Lights" to its parent "Roads".
    // Hiding the parent reaches the subgroup through this tree.
    model.BuildGroupTree();
    OpenView();
    EXPECT_GT(Send(RemoteCode::GetGroupNames), 0);
    const auto state = [](std::uint32_t group, std::int32_t visible, std::int32_t highlighted, bool colour) {
        return PayloadBuilder()
            .Add(group)
            .Add(visible)
            .Add(highlighted)
            .Add(std::uint8_t(colour))
            .Add(std::array<std::uint8_t, 3>{10, 20, 30})
            .Bytes();
    };
    EXPECT_GT(Send(RemoteCode::SetGroupState, state(1, 0, 1, true)), 0);
    // A value of -1 leaves a flag as it is, so the group stays hidden and highlighted after the
    // request before.
    EXPECT_GT(Send(RemoteCode::SetGroupState, state(1, -1, -1, false)), 0);
    // There is no group 9. Setting its state is accepted without effect, and asking for it below
    // brings no reply, so two replies remain.
    EXPECT_GT(Send(RemoteCode::SetGroupState, state(9, 0, 0, false)), 0);
    EXPECT_EQ(Send(RemoteCode::SetGroupState, std::vector<std::uint8_t>(15)), -1);
    EXPECT_GT(Send(RemoteCode::GetGroupState, PayloadBuilder().Add(std::uint32_t{2}).Bytes()), 0);
    EXPECT_GT(Send(RemoteCode::GetGroupState, PayloadBuilder().Add(std::uint32_t{9}).Bytes()), 0);
    ASSERT_EQ(peer.replies.size(), 2u);
    const std::string names(peer.replies[0].bytes.begin(), peer.replies[0].bytes.end());
    EXPECT_EQ(names, std::string("Roads\nRoads/Lights\n") + '\0');
    // The subgroup follows its parent.
    const RemoteFrame& lights = peer.replies[1];
    ASSERT_EQ(lights.bytes.size(), 16u);
    EXPECT_EQ(lights.At<std::int32_t>(4), 0);
    EXPECT_EQ(lights.At<std::int32_t>(8), 1);
    EXPECT_EQ(lights.At<std::uint8_t>(12), 1);
    EXPECT_EQ(model.At<SCGroup>(1).highlightColor[1], 20);
}

TEST_F(RemoteDispatcherTest, NotifiesEachRegistrationOfACameraListener) {
    OpenView();
    EXPECT_GT(Send(RemoteCode::RegisterListener, PayloadBuilder().Add(std::uint32_t{1000}).Bytes()), 0);
    EXPECT_GT(Send(RemoteCode::RegisterListener, PayloadBuilder().Add(std::uint32_t{1001}).Bytes()), 0);
    EXPECT_GT(Send(RemoteCode::RegisterListener, PayloadBuilder().Add(std::uint32_t{1001}).Bytes()), 0);
    EXPECT_GT(Send(RemoteCode::SetCameraUp, PayloadBuilder().Add(0.0).Add(0.0).Add(1.0).Bytes()), 0);
    // The code 1001 was registered twice, so one change of the camera brings two notices. The
    // registration of 1000 adds none.
    ASSERT_EQ(peer.replies.size(), 2u);
    EXPECT_EQ(peer.replies[0].code, RemoteCode::CameraChanged);
    EXPECT_EQ(peer.replies[1].bytes.size(), kRemoteCameraSize);
}

TEST_F(RemoteDispatcherTest, HoldsDeferredWorkWhileProcessingAndRunsItOnce) {
    OpenView();
    Send(RemoteCode::BeginProcessing);
    EXPECT_TRUE(theView->framesHeld);
    dispatcher.QueueDeferred(RemoteDeferred::PostRedisplay);
    // Running the deferred work inside a processing block does nothing, and the queue keeps its
    // entry until the block has ended.
    dispatcher.RunDeferred();
    EXPECT_EQ(dispatcher.QueuedDeferred(), std::uint32_t(RemoteDeferred::PostRedisplay));
    // The block ends when its owner goes.
    dispatcher.RemoveRequester(peer);
    EXPECT_FALSE(dispatcher.IsProcessing());
    EXPECT_FALSE(theView->framesHeld);
    dispatcher.RunDeferred();
    EXPECT_EQ(dispatcher.QueuedDeferred(), 0u);
}

TEST_F(RemoteDispatcherTest, QueuesAViewTickFromAnotherThreadAndForgetsWaitingWorkForANewModel) {
    OpenView();
    std::thread([] { QueueDeferredViewTimer(); }).join();
    // The tick from the other thread arrives through the event loop, so it is in the queue only
    // after this thread has processed its events.
    EventLoop::Current().ProcessEvents(0);
    EXPECT_EQ(dispatcher.QueuedDeferred(), std::uint32_t(RemoteDeferred::ViewTimer));
    dispatcher.QueueDeferred(RemoteDeferred::Redraw);
    // With false the waiting work stays, and with true it is dropped, as it may refer to the model
    // that is being replaced.
    ClearRemoteObjectCallBacks(false);
    EXPECT_NE(dispatcher.QueuedDeferred(), 0u);
    ClearRemoteObjectCallBacks(true);
    EXPECT_EQ(dispatcher.QueuedDeferred(), 0u);
}

TEST_F(RemoteDispatcherTest, ForgetsMenuEntriesWhenTheModelChangesAndWaitingWorkForANewView) {
    // Work left from before the view is forgotten when the view is watched.
    dispatcher.QueueDeferred(RemoteDeferred::Redraw);
    OpenView();
    // Needs an open view to watch. The updates further down reach the menu entries through this
    // watch.
    WatchViewForRemote();
    EXPECT_EQ(dispatcher.QueuedDeferred(), 0u);

    const auto entry = [&] {
        auto bytes = PayloadBuilder().Add(std::uint32_t(14)).Add(std::uint32_t(0)).Bytes();
        // Fills up with zeros to 136 bytes, so the text at byte 8 has a field of 128 bytes and
        // "Look" is followed by its end. The value comes right after, which makes 140 bytes in
        // all.
        bytes.resize(136);
        std::memcpy(bytes.data() + 8, "Look", 4);
        const auto value = PayloadBuilder().Add(std::uint32_t(5)).Bytes();
        bytes.insert(bytes.end(), value.begin(), value.end());
        return bytes;
    };
    ASSERT_GT(Send(RemoteCode::AddObjectCallBack, entry()), 0);
    const SCObject& group = SCFile::Default().At<SCGroup>(0);
    EXPECT_EQ(dispatcher.callBacks.Of(group).size(), 1u);
    dispatcher.QueueDeferred(RemoteDeferred::Redraw);
    // An update of the model as a whole forgets the entries and keeps the work.
    theView->Update(UpdateFlag::Model | UpdateFlag::KeepCamera);
    EXPECT_TRUE(dispatcher.callBacks.Of(group).empty());
    EXPECT_EQ(dispatcher.QueuedDeferred(), std::uint32_t(RemoteDeferred::Redraw));
    // Another update keeps them.
    ASSERT_GT(Send(RemoteCode::AddObjectCallBack, entry()), 0);
    theView->Update(UpdateFlag::Geometry | UpdateFlag::KeepCamera);
    EXPECT_EQ(dispatcher.callBacks.Of(group).size(), 1u);
    // A cleared model forgets the work as well.
    dispatcher.QueueDeferred(RemoteDeferred::Redraw);
    theView->ClearModel();
    EXPECT_EQ(dispatcher.QueuedDeferred(), 0u);
    // Asks for the total and not for the group's entries, because the group that the reference
    // names may be gone after the model was cleared.
    EXPECT_EQ(dispatcher.callBacks.Size(), 0u);
}

} // namespace
} // namespace ZanLib::Testing
