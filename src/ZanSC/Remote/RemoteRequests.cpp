// The requests that move the camera, ask the view and the model, and redraw.

#include "Config/Settings.h"
#include "Config/ZanSCConfiguration.h"
#include "General/RunMode.h"
#include "Sc/Animation/Animation.h"
#include "Sc/Model/File/ModelInformation.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Paths/PathStatus.h"
#include "Sc/Paths/ViewpointList.h"
#include "Zan/CodePage.h"
#include "ZanSC/Remote/RemoteCodes.h"
#include "ZanSC/Remote/RemoteDispatcher.h"
#include "ZanSC/Remote/RemoteHandlers.h"
#include "ZanSC/View/Driving/VehicleDriving.h"
#include "ZanSC/View/Overlays/Dashboard.h"
#include "ZanSC/View/View.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace ZanLib {

namespace {

/// The version that request 128 reports, with the number that ends its reply.
constexpr std::uint32_t kVersionNumbers[] = {1, 0, 0, 0, 109};

/// Sends a text with its NUL.
void SendText(const RemoteRequest& request, std::string_view text) {
    // The copy is needed because a string view need not end in a NUL. An empty text still gives a
    // reply of one byte.
    std::string bytes(text);
    bytes.push_back('\0');
    request.from.SendReply(request.code, std::as_bytes(std::span(bytes.data(), bytes.size())));
}

// Dereferences without a test, so a handler that uses it must be entered in the table below with
// `true`, as one that needs a view.
View& TheView() {
    return *theView;
}

// Puts the camera at a world position, then optionally lets it follow the ground once. A payload
// too short for the point or the ground mode is refused before anything changes.
std::int32_t SetCameraPosition(RemoteDispatcher& remote, const RemoteRequest& request) {
    const auto point = ReadRemotePoint(request.payload, 0);
    const auto groundMode = request.payload.Read<std::uint32_t>(24);
    if (!point || !groundMode)
        return -1;
    View& view = TheView();
    // The path player is stopped before the position is set, whether it plays or is paused, so
    // that the new position does not belong to a path that is still under way.
    if (PathStatus* player = RemotePathPlayer(remote); player && player->IsPlayingOrPaused())
        player->StopPlaying();
    // At once: `View::SetCameraPosition` flies there, and a peer reads the camera right after.
    view.StopMotion();
    view.position = *point - view.map->header.origin;
    view.justStopped = true;
    view.PublishScene();
    remote.NotifyCameraListeners();
    // Ground mode 0 leaves the camera at exactly the height that was sent.
    if (*groundMode == 0)
        return 1;
    std::uint32_t follow = *groundMode;
    // Mode 3 depends on how the user navigates: in Walk, Drive or SimulateCar it acts as mode 1,
    // otherwise the position stays as sent. Other values are cast to FollowGround unchanged.
    if (follow == 3) {
        const NavigationMode mode = view.navigationMode;
        if (mode != NavigationMode::Walk && mode != NavigationMode::Drive && mode != NavigationMode::SimulateCar)
            return 1;
        follow = 1;
    }
    // The peer's mode holds for this one update only. The user's own setting is put back right
    // after, or the request would change how later navigation behaves.
    const FollowGround kept = view.followGround;
    view.followGround = static_cast<FollowGround>(follow);
    view.UpdateCamera(false);
    view.followGround = kept;
    view.RefreshCameraPosition(0.9);
    remote.QueueDeferred(RemoteDeferred::PostRedisplay);
    return 1;
}

// Applies settings written as a command line. It also runs without a view, so each use of
// `theView` here is guarded.
std::int32_t ApplySettings(RemoteDispatcher& remote, const RemoteRequest& request) {
    const auto text = request.payload.ReadText(0);
    if (!text)
        return -1;
    // Stored before the text is parsed, so that a setting touched by both ends up with the peer's
    // value.
    if (theView)
        Settings().StoreViewerState();
    Settings().GrokCommandLine(*text);
    remote.QueueSettingsApply();
    if (!theView)
        return 1;
    // The two flags that a geometry update sets.
    theView->geometryChanged = theView->groundChanged = false;
    // New traffic settings take effect in a simulation built anew.
    if (text->find("/trafficsimulation") != std::string_view::npos &&
        Settings().GetBool("trafficsimulation.traffic_enabled"))
        if (VehicleDriving* driving = VehicleDriving::Of(theView))
            driving->InitSimulation();
    return 1;
}

/// 102 and 150: a new direction of view, or a new up vector, taken as it is given.
std::int32_t SetCameraVector(RemoteDispatcher& remote, const RemoteRequest& request) {
    // A direction is not a place, so unlike a position it is not shifted by the model's origin. It
    // is not normalised here either.
    const auto vector = ReadRemotePoint(request.payload, 0);
    if (!vector)
        return -1;
    View& view = TheView();
    if (request.code == RemoteCode::SetCameraUp) {
        view.up = *vector;
    } else {
        // The heading and pitch follow, or the next turn of the camera would start from the old ones. The direction
        // stays as it was given.
        view.direction = *vector;
        // Works from `direction`, which is why the vector is assigned before the call as well as
        // after it.
        view.DirectionToAngles();
        view.direction = *vector;
    }
    remote.NotifyCameraListeners();
    view.RefreshCameraPosition(0.9);
    remote.QueueDeferred(RemoteDeferred::PostRedisplay);
    return 1;
}

std::int32_t GetSetting(RemoteDispatcher&, const RemoteRequest& request) {
    const auto key = request.payload.ReadText(0);
    if (!key)
        return -1;
    bool found = false;
    const String& value = Settings().GetValue(*key, &found);
    // An unknown key is no error: the reply is an empty text, the same as for a setting whose
    // value is empty.
    SendText(request, found ? value.View() : std::string_view());
    return 1;
}

std::int32_t GetCamera(RemoteDispatcher&, const RemoteRequest& request) {
    ReplyWriter reply(kRemoteCameraSize);
    FillRemoteCamera(reply);
    request.from.SendReply(request.code, reply.Bytes());
    return 1;
}

std::int32_t GetModelInformation(RemoteDispatcher&, const RemoteRequest& request) {
    // The call inside takes a model and a figure count and so picks another overload; it is not a
    // recursion.
    SendText(request, GetModelInformation(*TheView().map, TheView().CountDrawnFigures()).View());
    return 1;
}

std::int32_t GetModelFileName(RemoteDispatcher&, const RemoteRequest& request) {
    SendText(request, RunMode::Current().modelPath);
    return 1;
}

std::int32_t OpenModel(RemoteDispatcher& remote, const RemoteRequest& request) {
    const auto name = request.payload.ReadText(0);
    // `openModel` is a hook that may be unset. That, a missing name and an empty one are refused
    // alike, and a hook that reports failure gives the same -1.
    if (!name || name->empty() || !remote.openModel)
        return -1;
    return remote.openModel(*name) ? 1 : -1;
}

std::int32_t DockWindow(RemoteDispatcher& remote, const RemoteRequest& request) {
    const auto window = request.payload.Read<std::uint64_t>(0);
    // The title follows the 64-bit window id, hence offset 8.
    const auto title = request.payload.ReadText(8);
    if (!window || !title)
        return -1;
    // A negative pane means that docking failed or that no hook is set. The peer still gets a
    // reply, with 0 in the first byte and the negative pane at offset 4, and the request itself
    // counts as handled.
    const int pane = remote.dockWindow ? remote.dockWindow(*window, *title) : -1;
    ReplyWriter reply(8);
    reply.Write<std::uint8_t>(0, pane >= 0 ? 1 : 0);
    reply.Write<std::int32_t>(4, pane);
    request.from.SendReply(request.code, reply.Bytes());
    return 1;
}

std::int32_t Exit(RemoteDispatcher& remote, const RemoteRequest&) {
    if (remote.quit)
        remote.quit();
    return 1;
}

std::int32_t GetGroupNames(RemoteDispatcher&, const RemoteRequest& request) {
    std::string names;
    const SCFile& model = *TheView().map;
    // Group 0 is left out, so line n of the text, counted from 1, names group n. With a count of 3
    // the reply holds groups 1 and 2. A group without a name still adds its empty line, which
    // keeps the numbering.
    for (std::uint32_t i = 1; i < model.Count<SCGroup>(); ++i) {
        names += model.At<SCGroup>(i).name.View();
        names += '\n';
    }
    SendText(request, names);
    return 1;
}

std::int32_t GetPathFiles(RemoteDispatcher&, const RemoteRequest& request) {
    std::string names;
    // Each name is followed by a newline, the last one too. Without any path files the reply is
    // the empty text.
    for (const String& file : ListPathFilesBeside(RunMode::Current().modelPath)) {
        names += file.View();
        names += '\n';
    }
    SendText(request, names);
    return 1;
}

/// 113 sets and 149 replies the state of one group.
std::int32_t GroupState(RemoteDispatcher& remote, const RemoteRequest& request) {
    const auto index = request.payload.Read<std::uint32_t>(0);
    if (!index)
        return -1;
    View& view = TheView();
    SCGroup* group = view.map->Find<SCGroup>(*index);
    if (request.code == RemoteCode::GetGroupState) {
        // An unknown group gives no reply at all, yet the request counts as handled.
        if (!group)
            return 1;
        ReplyWriter reply(16);
        reply.Write<std::uint32_t>(0, *index);
        reply.Write<std::int32_t>(4, group->IsVisible() ? 1 : 0);
        reply.Write<std::int32_t>(8, group->IsHighlighted() ? 1 : 0);
        reply.Write<std::uint8_t>(12, 1);
        for (int i = 0; i < 3; ++i)
            reply.Write<std::uint8_t>(13 + i, group->highlightColor[i]);
        request.from.SendReply(request.code, reply.Bytes());
        return 1;
    }
    const auto visible = request.payload.Read<std::int32_t>(4);
    const auto highlighted = request.payload.Read<std::int32_t>(8);
    const auto hasColour = request.payload.Read<std::uint8_t>(12);
    const auto colour = request.payload.Read<std::array<std::uint8_t, 3>>(13);
    // The whole payload is checked before the first change, so a short one never leaves a group
    // half updated. It is refused even when the group does not exist.
    if (!visible || !highlighted || !hasColour || !colour)
        return -1;
    if (!group)
        return 1;
    const SCBlock& groups = view.map->blocks[TypeId::Group];
    // Negative means leave as it is. Visible -1, highlighted 1 and colour flag 0 turn on the
    // highlight and keep visibility and colour.
    if (*visible >= 0)
        group->SetVisible(*visible != 0, &groups);
    if (*highlighted >= 0)
        group->SetHighlighted(*highlighted != 0, &groups);
    // Only a flag of exactly 1 takes over the colour bytes; they must be present in the payload
    // even when they are not used.
    if (*hasColour == 1)
        std::copy(colour->begin(), colour->end(), group->highlightColor.begin());
    view.texBoardsChanged = true;
    ++view.map->changeCount;
    remote.QueueDeferred(RemoteDeferred::PostRedisplay);
    return 1;
}

std::int32_t RegisterListener(RemoteDispatcher& remote, const RemoteRequest& request) {
    const auto value = request.payload.Read<std::uint32_t>(0);
    if (!value)
        return -1;
    // The camera is the one event that can be listened to here. Other values are accepted without
    // effect.
    if (*value == RemoteCode::CameraChanged)
        remote.AddCameraListener(request.from.Id());
    return 1;
}

std::int32_t GetMaterialNames(RemoteDispatcher&, const RemoteRequest& request) {
    std::string names;
    const SCFile& model = *TheView().map;
    // Starts with the first material, unlike the group names, which leave out the first group.
    for (const SCMaterial& material : model.Objects<SCMaterial>()) {
        names += material.name.View();
        names += '\n';
    }
    // The names are converted after joining. That is harmless to the list, as a newline is the
    // same byte in both encodings.
    SendText(request, Windows1252ToUtf8(names));
    return 1;
}

// Reports the state at fixed offsets, and peers rely on these: a field that does not apply is
// skipped, and the ones after it do not move up.
std::int32_t GetViewState(RemoteDispatcher& remote, const RemoteRequest& request) {
    const View& view = TheView();
    ReplyWriter reply(40);
    if (const Animation* animation = RemoteAnimation(remote, false); animation && animation->IsRunning())
        reply.Write<std::uint32_t>(0, animation->CountActiveStartings());
    // These fields are written only when there is a path player. Byte 4 is 1 for a paused path as
    // well as for a playing one.
    if (const PathStatus* player = RemotePathPlayer(remote)) {
        reply.Write<std::uint8_t>(4, player->IsPlayingOrPaused() ? 1 : 0);
        reply.Write<std::uint32_t>(8, player->path.Amount());
        reply.Write<float>(12, static_cast<float>(player->PlayTime()));
        reply.Write<float>(16, static_cast<float>(player->path.GetDuration()));
    }
    reply.Write<std::uint32_t>(20, static_cast<std::uint32_t>(view.navigationMode));
    reply.Write<std::uint8_t>(24, view.enableShaders);
    reply.Write<std::uint8_t>(25, view.wireframe);
    reply.Write<std::uint8_t>(26, view.showBlocks);
    reply.Write<std::uint8_t>(27, view.showTexBoards);
    reply.Write<std::uint8_t>(28, view.showTextures);
    reply.Write<std::uint8_t>(29, view.fogEnabled);
    // Two switches make one byte: sound counts as on only if it is enabled and sound effects are
    // too.
    reply.Write<std::uint8_t>(30, view.enableSound && view.soundEffects ? 1 : 0);
    reply.Write<std::uint8_t>(31, view.enableJoystick);
    reply.Write<std::uint8_t>(32, view.dashboard && view.dashboard->IsShown());
    request.from.SendReply(request.code, reply.Bytes());
    return 1;
}

std::int32_t GetVersion(RemoteDispatcher&, const RemoteRequest& request) {
    // Five 32-bit numbers make 20 bytes. Size and loop both follow the array, so a longer array
    // lengthens the reply that peers read.
    ReplyWriter reply(sizeof kVersionNumbers);
    for (std::size_t i = 0; i < std::size(kVersionNumbers); ++i)
        reply.Write<std::uint32_t>(i * 4, kVersionNumbers[i]);
    request.from.SendReply(request.code, reply.Bytes());
    return 1;
}

std::int32_t Redraw(RemoteDispatcher&, const RemoteRequest&) {
    View& view = TheView();
    // Without a window there is nothing to draw on, and the request still succeeds.
    if (view.window) {
        view.Redraw(false);
        view.PostRedisplay();
    }
    return 1;
}

std::int32_t RebuildView(RemoteDispatcher&, const RemoteRequest&) {
    View& view = TheView();
    // The flags are raised before Update so that it finds ground, geometry and texture boards
    // marked as changed. The update also runs when there is no window; only the drawing depends on
    // one.
    view.groundChanged = view.geometryChanged = view.texBoardsChanged = true;
    view.Update(UpdateFlag::Geometry);
    if (view.window) {
        view.Redraw(true);
        view.PostRedisplay();
    }
    return 1;
}

// Finds the ground at a world point and replies its height, normal, group and material. The id
// comes back unchanged so that a peer can match the reply.
std::int32_t GetGroundHeight(RemoteDispatcher&, const RemoteRequest& request) {
    const auto id = request.payload.Read<std::uint32_t>(0);
    const auto point = ReadRemotePoint(request.payload, 8);
    if (!id || !point)
        return -1;
    const View& view = TheView();
    const Point3d& origin = view.map->header.origin;
    const Point3d local = *point - origin;
    // These values stand for no hit: they are what the reply is built from if the search leaves
    // them alone.
    std::int32_t material = -1;
    Point3d normal(0, 0, 1);
    SCObject* object = nullptr;
    const double height = view.FindNearestIntersection(local - Point3d(0, 0, 1), &material, &normal, &object);
    ReplyWriter reply(64);
    reply.Write<std::uint32_t>(0, *id);
    // Both heights are local here. With an origin at z 100, a point at z 112 is 12 locally; over
    // ground at local height 10 this byte is 1 and the reported height is 110. Without ground it
    // is 0, since nothing exceeds the largest double.
    reply.Write<std::uint8_t>(4, local.z > height ? 1 : 0);
    reply.Write<double>(8, point->x);
    reply.Write<double>(16, point->y);
    // Where there is no ground the height is the largest double, which no origin may move.
    reply.Write<double>(24, height == std::numeric_limits<double>::max() ? height : height + origin.z);
    reply.Write<double>(32, normal.x);
    reply.Write<double>(40, normal.y);
    reply.Write<double>(48, normal.z);
    reply.Write<std::uint32_t>(56, object ? object->groupId : 0u);
    // Only the low 16 bits are sent, so a material of -1 arrives as 65535.
    reply.Write<std::uint32_t>(60, static_cast<std::uint32_t>(material) & 0xFFFFu);
    request.from.SendReply(request.code, reply.Bytes());
    return 1;
}

std::int32_t GetMainWindow(RemoteDispatcher& remote, const RemoteRequest& request) {
    ReplyWriter reply(8);
    reply.Write<std::uint64_t>(0, remote.mainWindowId);
    request.from.SendReply(request.code, reply.Bytes());
    return 0;
}

// Maps request codes to handlers. The flag is `true` for the handlers above that use the view
// without a test, and must be for any new one that does. SetCameraVector and GroupState stand
// under two codes each and tell them apart by `request.code`, so another code for either needs a
// look at that branch.
constexpr RemoteHandlerEntry kHandlers[] = {
    {RemoteCode::SetCameraPosition, true, SetCameraPosition},
    {RemoteCode::ApplySettings, false, ApplySettings},
    {RemoteCode::SetCameraDirection, true, SetCameraVector},
    {RemoteCode::GetSetting, true, GetSetting},
    {RemoteCode::GetCamera, true, GetCamera},
    {RemoteCode::GetModelInformation, true, GetModelInformation},
    {RemoteCode::GetModelFileName, true, GetModelFileName},
    {RemoteCode::OpenModel, false, OpenModel},
    {RemoteCode::Exit, false, Exit},
    {RemoteCode::GetImage, true, HandleGetImage},
    {RemoteCode::CopyViewToClipboard, true, HandleCopyViewToClipboard},
    {RemoteCode::SaveImage, true, HandleSaveImage},
    {RemoteCode::GetGroupNames, true, GetGroupNames},
    {RemoteCode::SetGroupState, true, GroupState},
    {RemoteCode::GetPathFiles, true, GetPathFiles},
    {RemoteCode::GotoViewpoint, true, HandleGotoViewpoint},
    {RemoteCode::AddViewpoint, true, HandleAddViewpoint},
    {RemoteCode::RegisterListener, true, RegisterListener},
    {RemoteCode::StartAnimation, true, HandleStartAnimation},
    {RemoteCode::StopAnimation, true, HandleStopAnimation},
    {RemoteCode::ChangeObjectMaterial, true, HandleChangeObjectMaterialRequest},
    {RemoteCode::GetMaterialNames, true, GetMaterialNames},
    // It logs before it looks at the view.
    {RemoteCode::SetMaterialParams, false, HandleSetMaterialParams},
    {RemoteCode::FindObjectInfo, true, HandleFindObjectInfo},
    {RemoteCode::SetTextParams, true, HandleSetTextParams},
    {RemoteCode::GetMaterialParams, true, HandleGetMaterialParams},
    {RemoteCode::GetViewState, true, GetViewState},
    {RemoteCode::RecordMovie, true, HandleRecordMovie},
    {RemoteCode::GetVersion, true, GetVersion},
    {RemoteCode::InsertObject, true, HandleInsertOrUpdateSCObject},
    {RemoteCode::UpdateObject, true, HandleInsertOrUpdateSCObject},
    {RemoteCode::RemoveObject, true, HandleRemoveSCObject},
    {RemoteCode::AddObjectInfo, true, HandleAddObjectInfo},
    {RemoteCode::AddObjectCallBack, true, HandleAddObjectCallBack},
    {RemoteCode::Redraw, true, Redraw},
    {RemoteCode::RebuildView, true, RebuildView},
    {RemoteCode::SetAnnotationLine, true, HandleSetAnnotationLine},
    {RemoteCode::PlaceAnimatedObject, true, HandlePlaceAnimatedObject},
    {RemoteCode::GetGeometryInRegion, true, HandleGetGeometryInRegion},
    {RemoteCode::PickPoint, true, HandlePickPoint},
    {RemoteCode::GetObjectGeometry, true, HandleGetObjectGeometry},
    {RemoteCode::PickPolyline, true, HandlePickPolyline},
    {RemoteCode::GetGroundHeight, true, GetGroundHeight},
    {RemoteCode::GetGroupState, true, GroupState},
    {RemoteCode::SetCameraUp, true, SetCameraVector},
    {RemoteCode::DockWindow, false, DockWindow},
    {RemoteCode::GetMainWindow, false, GetMainWindow},
    {RemoteCode::GetObjectMaterials, true, HandleGetObjectMaterials},
};

} // namespace

// A linear search in which the first entry wins, so a code entered twice would never reach its
// second handler. The result points into the constant table and stays valid as long as the program
// runs; an unknown code gives null, which the caller must check.
const RemoteHandlerEntry* FindRemoteHandler(std::uint64_t code) {
    const auto found = std::ranges::find(kHandlers, code, &RemoteHandlerEntry::code);
    return found == std::end(kHandlers) ? nullptr : found;
}

} // namespace ZanLib
