#pragma once

#include "GeomEnts/Point3d.h"
#include "ZanSC/Remote/RemoteDispatcher.h"

#include <cstdint>
#include <string_view>

namespace ZanLib {

class Animation;
class PathStatus;
class SCObject;
class View;

// The handlers that live outside RemoteRequests.cpp, for its table. Each is given a ready view when its row says so.

std::int32_t HandleInsertOrUpdateSCObject(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandleRemoveSCObject(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandleAddObjectInfo(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandleAddObjectCallBack(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandleChangeObjectMaterialRequest(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandleSetMaterialParams(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandleGetMaterialParams(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandleFindObjectInfo(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandleSetTextParams(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandleGetObjectMaterials(RemoteDispatcher& remote, const RemoteRequest& request);

std::int32_t HandleGetObjectGeometry(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandleGetGeometryInRegion(RemoteDispatcher& remote, const RemoteRequest& request);

std::int32_t HandleSetAnnotationLine(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandleStartAnimation(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandleStopAnimation(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandlePlaceAnimatedObject(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandlePickPoint(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandlePickPolyline(RemoteDispatcher& remote, const RemoteRequest& request);

std::int32_t HandleGetImage(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandleCopyViewToClipboard(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandleSaveImage(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandleGotoViewpoint(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandleAddViewpoint(RemoteDispatcher& remote, const RemoteRequest& request);
std::int32_t HandleRecordMovie(RemoteDispatcher& remote, const RemoteRequest& request);

/// The player of movement paths whose playing the user sees, or null.
[[nodiscard]] PathStatus* RemotePathPlayer(RemoteDispatcher& remote);
/// The animation that the view steps; with `create`, one is made when there is none. Null without one.
Animation* RemoteAnimation(RemoteDispatcher& remote, bool create);

/// Gives the object of `type` at `index` of the view's model the material of that name, making the material when
/// there is none. The scenario triggers call it too. False for an object or a material that cannot be had.
bool HandleChangeObjectMaterial(View& view, RemoteDispatcher* remote, std::uint32_t type, std::uint32_t index,
                                std::string_view name);

/// Three doubles at `offset`, or nothing when they do not lie wholly in the payload.
[[nodiscard]] inline std::optional<Point3d> ReadRemotePoint(const PayloadReader& payload, std::size_t offset) {
    const auto x = payload.Read<double>(offset);
    const auto y = payload.Read<double>(offset + 8);
    const auto z = payload.Read<double>(offset + 16);
    if (!x || !y || !z)
        return std::nullopt;
    return Point3d(*x, *y, *z);
}

inline void WriteRemotePoint(ReplyWriter& reply, std::size_t offset, const Point3d& point) {
    reply.Write<double>(offset, point.x);
    reply.Write<double>(offset + 8, point.y);
    reply.Write<double>(offset + 16, point.z);
}

/// The position of the object in its type's list, or -1.
[[nodiscard]] std::int32_t FindObjectIndex(const View& view, const SCObject& object);

} // namespace ZanLib
