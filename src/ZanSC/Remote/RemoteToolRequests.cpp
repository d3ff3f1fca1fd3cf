// The requests that draw the view into pictures and movies, go to and store viewpoints, and start, stop and place
// animated objects.

#include "General/DebugLog.h"
#include "Sc/Animation/Animation.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Paths/Path.h"
#include "Sc/Paths/PathStatus.h"
#include "Sc/Paths/ViewpointList.h"
#include "ZanSC/Output/OffscreenBuffer.h"
#include "ZanSC/Output/Printing.h"
#include "ZanSC/Remote/RemoteCodes.h"
#include "ZanSC/Remote/RemoteHandlers.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/RenderWindow.h"

#include <cmath>
#include <limits>
#include <string>

namespace ZanLib {

namespace {

// Four 32-bit fields and two 16-bit ones stand before the pixels in HandleGetImage's reply: 4 * 4
// + 2 * 2 = 20.
constexpr std::size_t kBitmapHeader = 20;
constexpr int kSaveRedraws = 10;
constexpr int kDefaultQuality = 90;

/// The largest picture that the view's context can draw off screen, in either direction. 0 without a window.
int LargestPicture(const View& view) {
    // The 0 makes HandleGetImage and HandleRecordMovie refuse every size, since both compare the
    // asked width and height with it.
    if (!view.window)
        return 0;
    MakeViewContextCurrent();
    return OffscreenBuffer::LargestSize();
}

/// The instance that a peer's name stands for, if it is still there: a new animation may lie where the old one did,
/// so the name is checked against what it was given for.
Animation::Starting* NamedStarting(Animation& animation, const RemoteDispatcher::InstanceNames& names,
                                   const std::string& name) {
    const auto known = names.find(name);
    // The index is tested before it is used, since the list may have become shorter: index 3 in a
    // list of 3 gives null.
    if (known == names.end() || known->second.index < 0 ||
        std::size_t(known->second.index) >= animation.Startings().size())
        return nullptr;
    Animation::Starting& starting = animation.Startings()[std::size_t(known->second.index)];
    if (starting.movementName.View() != known->second.movement || starting.objectName.View() != known->second.object)
        return nullptr;
    return &starting;
}

// A name used again overwrites its old entry. The two names are kept as copies, for NamedStarting
// to compare with whatever lies at the index later.
void RememberInstance(RemoteDispatcher::InstanceNames& names, const std::string& name, std::int32_t index,
                      const Animation::Starting& starting) {
    names[name] = {index, std::string(starting.objectName.View()), std::string(starting.movementName.View())};
}

} // namespace

// The player from the tools goes first, even when it is null, so callers must test the result.
// Without that hook `theView` must be set.
PathStatus* RemotePathPlayer(RemoteDispatcher& remote) {
    if (remote.tools.player)
        return remote.tools.player();
    return theView->pathStatus.Get();
}

// With `create` false the result may be null. Every handler here gets its animation through this
// function, so that stale names are dropped before one is looked up.
Animation* RemoteAnimation(RemoteDispatcher& remote, bool create) {
    Animation* animation = nullptr;
    if (remote.tools.animation) {
        animation = remote.tools.animation(create);
    } else {
        if (!theView->animation && create)
            theView->animation.Create(*theView->map);
        animation = theView->animation.Get();
    }
    // Names of instances of an animation that has been replaced name nothing any more.
    remote.ForgetAnimationNamesUnlessOf(animation);
    return animation;
}

// Draws the view off screen and sends the pixels behind a 20-byte header. A refused size or a
// failed drawing gives -1 and no reply.
std::int32_t HandleGetImage(RemoteDispatcher&, const RemoteRequest& request) {
    const auto width = request.payload.Read<std::uint32_t>(0);
    const auto height = request.payload.Read<std::uint32_t>(4);
    if (!width || !height)
        return -1;
    // The reply's length is a 32-bit number, and so is every size of the picture.
    const std::uint64_t length = kBitmapHeader + std::uint64_t(*width) * *height * 4;
    View& view = *theView;
    const int largest = LargestPicture(view);
    // Both limits are needed. 40000 by 40000 takes 6.4 billion bytes, too many for 32 bits. With
    // both sides 2^31 the 64-bit product wraps to 0, and only the limit on each side refuses it.
    // The sides are compared as 64-bit numbers, as a large one would turn negative as an int.
    if (*width == 0 || *height == 0 || length > std::numeric_limits<std::uint32_t>::max() ||
        std::int64_t(*width) > largest || std::int64_t(*height) > largest)
        return -1;
    BitmapRecord bitmap;
    // The pixels must fill the reply exactly behind the header, so any other amount is refused.
    if (!Printing(view).RenderToBuffer(bitmap, int(*width), int(*height), false) ||
        bitmap.bits.size() != length - kBitmapHeader)
        return -1;
    ReplyWriter reply{static_cast<std::size_t>(length)};
    reply.Write<std::uint32_t>(0, 0);
    reply.Write<std::uint32_t>(4, *width);
    reply.Write<std::uint32_t>(8, *height);
    // Bytes in a row, at four a pixel: a width of 640 gives 2560.
    reply.Write<std::uint32_t>(12, *width * 4);
    reply.Write<std::uint16_t>(16, 1);
    reply.Write<std::uint16_t>(18, 32);
    reply.WriteBytes(kBitmapHeader, bitmap.bits);
    // Sent before the handler returns, so a local peer gets the picture first and the frame with
    // the result after it.
    request.from.SendReply(request.code, reply.Bytes());
    return 1;
}

std::int32_t HandleCopyViewToClipboard(RemoteDispatcher& remote, const RemoteRequest&) {
    return remote.tools.copyViewToClipboard && remote.tools.copyViewToClipboard() ? 1 : -1;
}

// Saves a picture to a file, from the first pose of the viewpoint file if one is named, else from
// where the camera is. The camera is moved in the user's own view and is not put back.
std::int32_t HandleSaveImage(RemoteDispatcher& remote, const RemoteRequest& request) {
    const PayloadReader& payload = request.payload;
    const auto fileName = payload.ReadFixedText(0, 1024);
    const auto width = payload.Read<std::int32_t>(1024);
    const auto height = payload.Read<std::int32_t>(1028);
    const auto quality = payload.Read<std::int32_t>(1032);
    const auto viewpoint = payload.ReadText(1036);
    if (!fileName || !width || !height || !quality || !viewpoint || fileName->empty())
        return -1;
    View& view = *theView;
    if (!view.window)
        return -1;
    const int windowWidth = view.window->Width();
    const int windowHeight = view.window->Height();
    // Each side falls back on its own: width 0 and height 600 in a window of 1280 by 720 give 1280
    // by 600.
    const int pictureWidth = *width < 1 ? windowWidth : *width;
    const int pictureHeight = *height < 1 ? windowHeight : *height;
    const int largest = LargestPicture(view);
    if (pictureWidth > largest || pictureHeight > largest)
        return -1;
    view.geometryChanged = true;
    if (!viewpoint->empty()) {
        Path path;
        if (!path.Load(*viewpoint, view.map->header.origin))
            return -1;
        // Playback is stopped only after the file has loaded, so a file that fails to load leaves
        // it running.
        if (PathStatus* player = RemotePathPlayer(remote); player && player->IsPlayingOrPaused())
            player->StopPlaying();
        // A path without poses is no failure: the picture is then taken from the present camera.
        if (path.Amount() > 0) {
            CameraPose pose = path.PoseOf(0);
            // A relative pose has its height above the ground: 50 over ground at 1200 becomes
            // 1250.
            if (path.relative)
                pose.location.z += view.map->InterpolateZ(pose.location);
            view.StopMotion();
            view.position = pose.location;
            view.direction = pose.direction;
        }
    }
    view.RefreshCameraPosition(0.9);
    view.texBoardsChanged = true;
    view.RebuildTexBoards();
    // The camera has its new pose by now; these frames are drawn before SaveImage runs and hold up
    // the answer until they are done.
    for (int i = 0; i < kSaveRedraws; ++i)
        view.Redraw(false);
    const std::string name(*fileName);
    const bool saved = Printing(view).SaveImage(name.c_str(), pictureWidth, pictureHeight,
                                                *quality < 1 ? kDefaultQuality : *quality, false, false, true);
    // A picture that was not written is no success.
    return saved ? 1 : -1;
}

// The 1 tells that the name was handed to the list, not that such a viewpoint exists.
std::int32_t HandleGotoViewpoint(RemoteDispatcher& remote, const RemoteRequest& request) {
    const auto name = request.payload.ReadText(0);
    if (!name)
        return -1;
    // The name is that of a file in the model's folder; a folder in it would lead elsewhere.
    if (name->find_first_of("/\\") != std::string_view::npos)
        return -1;
    ViewpointList* list = remote.tools.viewpoints ? remote.tools.viewpoints() : nullptr;
    if (!list)
        return -1;
    list->SelectViewpoint(*name, false);
    return 1;
}

std::int32_t HandleAddViewpoint(RemoteDispatcher& remote, const RemoteRequest& request) {
    const auto name = request.payload.ReadText(0);
    if (!name || !ViewpointList::IsValidName(*name))
        return -1;
    ViewpointList* list = remote.tools.viewpoints ? remote.tools.viewpoints() : nullptr;
    if (!list)
        return -1;
    Path path;
    // Here, unlike in HandleGotoViewpoint, the list's own success decides the answer.
    return list->SaveViewpoint(path, *name, "", false) ? 1 : -1;
}

// Loads a path into the player and plays it once with capture on. The 1 tells that playback was
// started, not that a movie was written.
std::int32_t HandleRecordMovie(RemoteDispatcher& remote, const RemoteRequest& request) {
    const PayloadReader& payload = request.payload;
    const auto pathFile = payload.ReadFixedText(0, 1024);
    const auto movieFile = payload.ReadFixedText(1024, 1024);
    const auto width = payload.Read<std::uint32_t>(2048);
    const auto height = payload.Read<std::uint32_t>(2052);
    const auto codec = payload.ReadFixedText(2056, 8);
    const auto fps = payload.Read<double>(2064);
    const auto dataRate = payload.Read<std::uint32_t>(2072);
    const auto quality = payload.Read<std::uint32_t>(2076);
    if (!pathFile || !movieFile || !width || !height || !codec || !fps || !dataRate || !quality)
        return -1;
    View& view = *theView;
    const int largest = LargestPicture(view);
    // The finite test is needed beside the other, since NaN <= 0 is false. All numbers are checked
    // before LoadPath, so that a bad request leaves the player alone.
    if (!std::isfinite(*fps) || *fps <= 0 || *width == 0 || *height == 0 || std::int64_t(*width) > largest ||
        std::int64_t(*height) > largest || movieFile->empty())
        return -1;
    PathStatus* player = RemotePathPlayer(remote);
    if (!player || !player->LoadPath(*pathFile, view.map->header.origin))
        return -1;
    // These are the player's own options, not a copy, and nothing here puts the old ones back.
    PathStatus::Options& options = player->options;
    options.fps = *fps;
    options.fixedRate = true;
    // A movie ends with its path, whatever a playback before asked for.
    options.loopForever = false;
    options.loopsLeft = 1;
    CaptureSettings& capture = options.capture;
    // Back to the defaults first, so that no setting of an earlier capture carries over.
    capture = CaptureSettings();
    capture.width = int(*width);
    capture.height = int(*height);
    capture.saveMovie = true;
    capture.movieFileName = String(*movieFile);
    capture.codec = String(*codec);
    // The peer's "ask" is all ones, which the writer takes as asking the user.
    capture.codecQuality = *quality == 0xFFFFFFFFu ? CaptureSettings::kAskTheUser : int(*quality);
    capture.codecDataRate = *dataRate == 0xFFFFFFFFu ? CaptureSettings::kAskTheUser : int(*dataRate);
    player->StopRecording();
    view.showStatusText = true;
    // The hook takes the place of both calls below, so the handler starts the movement timer only
    // without it.
    if (remote.tools.playLoadedPath) {
        remote.tools.playLoadedPath();
    } else {
        player->Play(false);
        view.StartMovementTimer();
    }
    return 1;
}

std::int32_t HandleStartAnimation(RemoteDispatcher& remote, const RemoteRequest& request) {
    const PayloadReader& payload = request.payload;
    // The last point starts at 336 and takes 24 bytes, which makes 360. The reads below are
    // dereferenced untested and rely on this check.
    if (payload.Size() < 360)
        return -1;
    const std::string instance(*payload.ReadFixedText(0, 16));
    const std::string file(*payload.ReadFixedText(16, 264));
    const double offset = *payload.Read<double>(280);
    Animation* animation = RemoteAnimation(remote, true);
    if (!animation)
        return -1;
    // An instance still running under this name is stopped first, as the name can stand for only
    // one. NamedStarting has found the entry, so the lookup with [] adds none.
    if (NamedStarting(*animation, remote.startedInstances, instance))
        animation->StopStarting(remote.startedInstances[instance].index);
    const std::int32_t index = animation->LoadAndStartFile(file, GetTimer());
    // No new instance is remembered here, and the answer is 1 all the same.
    if (index < 0)
        return 1;
    // The pose is relative to the model, as the animation files have it.
    animation->SetStartingPose(index, *ReadRemotePoint(payload, 288), *ReadRemotePoint(payload, 312),
                               *ReadRemotePoint(payload, 336), offset);
    RememberInstance(remote.startedInstances, instance, index, animation->Startings()[std::size_t(index)]);
    remote.QueueDeferred(RemoteDeferred::Redraw);
    return 1;
}

// Does not create an animation just to stop something in it. A name that stands for nothing also
// gives 1, as only an unreadable name is refused.
std::int32_t HandleStopAnimation(RemoteDispatcher& remote, const RemoteRequest& request) {
    const auto name = request.payload.ReadText(0);
    if (!name)
        return -1;
    Animation* animation = RemoteAnimation(remote, false);
    const std::string instance(*name);
    if (animation && NamedStarting(*animation, remote.startedInstances, instance))
        animation->StopStarting(remote.startedInstances[instance].index);
    return 1;
}

// Adds a still object the first time a name is used and moves that same object on later requests.
// An object that cannot be added gives 0, a short payload or no animation -1.
std::int32_t HandlePlaceAnimatedObject(RemoteDispatcher& remote, const RemoteRequest& request) {
    const PayloadReader& payload = request.payload;
    // Two names of 64 bytes, three points of 24 and one byte: 128 + 72 + 1 = 201.
    if (payload.Size() < 201)
        return -1;
    const std::string object(*payload.ReadFixedText(0, 64));
    const std::string instance(*payload.ReadFixedText(64, 64));
    Animation* animation = RemoteAnimation(remote, true);
    if (!animation)
        return -1;
    // Placed objects have their own table, so a name here does not clash with the same one in
    // HandleStartAnimation.
    Animation::Starting* placed = NamedStarting(*animation, remote.placedInstances, instance);
    if (!placed) {
        std::int32_t index = -1;
        if (!animation->AddStaticObject(object, instance, index))
            return 0;
        placed = &animation->Startings()[std::size_t(index)];
        RememberInstance(remote.placedInstances, instance, index, *placed);
    }
    Animation::Starting& starting = *placed;
    Animation::Movement& movement = animation->Movements()[starting.movement];
    Animation::Path& path = animation->Paths()[movement.path];
    // The model's origin is taken off: x 500100 with the origin at 500000 becomes 100.
    const Point3d location = *ReadRemotePoint(payload, 128) - theView->map->header.origin;
    const Point3d rotation = *ReadRemotePoint(payload, 152);
    const Point3d scale = *ReadRemotePoint(payload, 176);
    // Cleared first, or a second request would lengthen the path instead of moving the object. The
    // same point twice makes a path of no length, on which the object stands still.
    path.Clear();
    path.Append(location);
    path.Append(location);
    path.absoluteCoordinates = true;
    path.interpolateZ = false;
    // Must follow the appends, since the lengths come from the points.
    path.CacheLengths();
    // One rotation, and below one scale, for each of the two points, equal so that nothing changes
    // between them.
    movement.rotations = {rotation, rotation};
    movement.scales = {scale, scale};
    starting.interpolateTilt = *payload.Read<std::uint8_t>(200) != 0;
    starting.active = true;
    remote.QueueDeferred(RemoteDeferred::Redraw);
    return 1;
}

} // namespace ZanLib
