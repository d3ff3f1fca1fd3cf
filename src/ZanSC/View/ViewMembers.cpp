/*
 * Builds the parts of a view in one pass, which the `View` constructor runs before it applies the
 * settings or opens a window. Some parts are members filled by `Create`, others are added by
 * `AddFeature`. The order of the lines is also the order in which features are notified and draw,
 * so moving one can change what covers what. Batch runs come through here too and never get a
 * window.
 */
#include "Platform/Clock.h"
#include "Sc/Areas/AreaManager.h"
#include "ZanSC/View/Devices/HeadMountedOutput.h"
#include "ZanSC/View/Devices/WebCameraBackground.h"
#include "ZanSC/View/Driving/VehicleDriving.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/Frame/NearDistance.h"
#include "ZanSC/View/Frame/ViewTimer.h"
#include "ZanSC/View/Lighting/LightSources.h"
#include "ZanSC/View/ModelWatch.h"
#include "ZanSC/View/Navigation/CollisionProbeDrawing.h"
#include "ZanSC/View/Navigation/HoverInfo.h"
#include "ZanSC/View/Navigation/JoystickPoll.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/Overlays/ClipPlaneOverlay.h"
#include "ZanSC/View/Overlays/Dashboard.h"
#include "ZanSC/View/Overlays/MarkerOverlay.h"
#include "ZanSC/View/Overlays/MeasureOverlay.h"
#include "ZanSC/View/Overlays/PointCloud.h"
#include "ZanSC/View/Overlays/SceneMarkers.h"
#include "ZanSC/View/Render/Boards/BoardBundles.h"
#include "ZanSC/View/Render/Materials/MaterialState.h"
#include "ZanSC/View/Render/Materials/ShadowProjector.h"
#include "ZanSC/View/Render/Model/AnimatedMeshes.h"
#include "ZanSC/View/Render/Model/GLObjectRenderer.h"
#include "ZanSC/View/Render/Model/ModelPass.h"
#include "ZanSC/View/Render/Model/SelectionHighlights.h"
#include "ZanSC/View/Render/Text/GLFont.h"
#include "ZanSC/View/Render/Transparency/TransparencySorter.h"
#include "ZanSC/View/Scenarios/ScenarioActions.h"
#include "ZanSC/View/Shaders/ShaderProgram.h"
#include "ZanSC/View/Shadows/ShadowMap.h"
#include "ZanSC/View/Sky/Atmosphere.h"
#include "ZanSC/View/Sky/SkyFeature.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Weather/RainFall.h"

namespace ZanLib {

// There is a model by now, but no window and no settings. Features are called in the order in which they are made.
void View::CreateMembers() {
    // `theView` is set by now, but `View::IsReady` stays false until the constructor ends.
    // Constructors called here should use the reference they are given and not count on members
    // made further down.
    timer.Create(*this);
    frameStatistics.Create(SystemClock());
    m_nearDistance.Create();
    AddFeature<ModelWatch>();

    // Materials, textures and fonts. The textures wait for the window.
    materials.Create();
    shadowProjector = &ShadowProjector::None();
    fonts.Create();

    // The model pass.
    transparency.Create();
    objectRenderer.Create(*this);
    modelPass.Create();
    AddFeature<SelectionHighlights>();

    // Sky, lights, shadows and weather.
    AddFeature<SkyFeature>();
    shaderProgram.Create(*this);
    lights.Create(*this);
    // The pointer does not own the map: whoever creates `shadowMap` anew must set it again.
    shadowProjector = &shadowMap.Create(*this);
    precipitation.Create(*this, SystemClock());

    // Paths, animations and vehicles.
    AddFeature<AnimatedMeshes>();
    AddFeature<VehicleDriving>();
    AddFeature<ScenarioActions>();

    // Overlays.
    AddFeature<ClipPlaneOverlay>();
    dashboard.Create(*this, AreaManager::Instance().dashboard);
    AddFeature<SceneMarkers>();
    // A mouse button that `ClipPlaneOverlay` takes ends there and is not offered to this later
    // feature.
    AddFeature<MeasureOverlay>();
    pointCloud.Create();
    AddFeature<PointCloudOverlay>();

    // Devices.
    AddFeature<WebCameraBackground>();
    AddFeature<HeadMountedOutput>();
    AddFeature<MarkerOverlay>(SystemClock());

    // Navigation.
    navigator.Create(*this, SystemClock());
    AddFeature<JoystickPoll>();
    AddFeature<HoverInfo>();
    AddFeature<CollisionProbeDrawing>();
}

} // namespace ZanLib
