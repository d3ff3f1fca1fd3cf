#pragma once

#include <cstdint>

namespace ZanLib {

/// The request codes of the remote API. Peers send these numbers, so they never change.
namespace RemoteCode {
enum : std::uint64_t {
    SetCameraPosition = 100,
    ApplySettings = 101,
    SetCameraDirection = 102,
    GetSetting = 103,
    GetCamera = 104,
    GetModelInformation = 105,
    GetModelFileName = 106,
    OpenModel = 107,
    Exit = 108,
    GetImage = 109,
    CopyViewToClipboard = 110,
    SaveImage = 111,
    GetGroupNames = 112,
    SetGroupState = 113,
    GetPathFiles = 114,
    GotoViewpoint = 115,
    AddViewpoint = 116,
    RegisterListener = 117,
    StartAnimation = 118,
    StopAnimation = 119,
    ChangeObjectMaterial = 120,
    GetMaterialNames = 121,
    SetMaterialParams = 122,
    FindObjectInfo = 123,
    SetTextParams = 124,
    GetMaterialParams = 125,
    GetViewState = 126,
    RecordMovie = 127,
    GetVersion = 128,
    InsertObject = 129,
    UpdateObject = 130,
    RemoveObject = 131,
    AddObjectInfo = 132,
    AddObjectCallBack = 133,
    Redraw = 134,
    RebuildView = 135,
    SetAnnotationLine = 136,
    PlaceAnimatedObject = 143,
    GetGeometryInRegion = 144,
    PickPoint = 145,
    GetObjectGeometry = 146,
    PickPolyline = 147,
    GetGroundHeight = 148,
    GetGroupState = 149,
    SetCameraUp = 150,
    DockWindow = 151,
    GetMainWindow = 153,
    GetObjectMaterials = 154,
    BeginProcessing = 155,
    EndProcessing = 156,
    Batch = 1000,
    CameraChanged = 1001,
};
} // namespace RemoteCode

/// The size of the camera record of request 104 and of the camera notification.
inline constexpr std::uint32_t kRemoteCameraSize = 80;

/// The first four bytes that a TCP peer sends.
inline constexpr std::uint32_t kRemoteProtocolValue = 0xFACEDEAD;

} // namespace ZanLib
