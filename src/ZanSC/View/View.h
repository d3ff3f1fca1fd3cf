#pragma once

#include "ZanSC/View/Member.h"
#include "ZanSC/View/State/Camera.h"
#include "ZanSC/View/State/ChangeFlags.h"
#include "ZanSC/View/State/DisplaySwitches.h"
#include "ZanSC/View/State/FrameState.h"
#include "ZanSC/View/State/Lighting.h"
#include "ZanSC/View/State/NavigationState.h"
#include "ZanSC/View/State/Selection.h"
#include "ZanSC/View/ViewFeature.h"

#include <functional>
#include <memory>
#include <string_view>

namespace ZanLib {

class Animation;
class Atmosphere;
struct DrawnFigures;
class BoardBundles;
class ClipPlanes;
class FontCache;
class FrameStatistics;
class GLObjectRenderer;
class LightSources;
class LODs;
class MaterialState;
class ModelPass;
class Navigator;
class NearDistance;
class PathStatus;
struct PointCloud;
class RainFall;
class RenderWindow;
class SCFile;
class PolyLine;
class SCMaterial;
class SCObject;
class SCText;
class ShaderProgram;
class ShadowMap;
class ShadowProjector;
class SoundEffects;
class TextureLoader;
class TransparencySorter;
class ViewTimer;

/// The pointer's shapes.
enum class CursorShape : int {
    ForMode = 0, ///< `Link` in the modes that act on a point, else `Navigation`.
    Navigation = 169,
    Restore = 170, ///< The one that was set last.
    Link = 173,
    Cross = 174,
    Arrow = 32512,
    Wait = 32514,
    Help = 32651,
};

/// The program's one 3D view. Its data lies in the plain structs that it derives from, so that other code can take
/// only what it needs; its work lies in the members that it owns, to which most operations forward. Main thread only.
class View : public Camera,
             public DisplaySwitches,
             public Lighting,
             public NavigationState,
             public ChangeFlags,
             public Selection,
             public WindowState,
             public FrameState {
    // Declared first, as every member that is a feature leaves this list when it is destroyed.
    friend class ViewFeature;
    std::vector<ViewFeature*> m_features;

public:
    using Viewport = ZanLib::Viewport;
    using Callback = void (*)();
    class Dashboard;

    // Life cycle.

    /// Shows the default model and becomes `theView`. There is a window if `startGL`, except in a batch run.
    /// `afterInit`, which may be null, is called once the window has its settings.
    View(bool startGL, int groundSquares, Callback afterInit);
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    ~View();

    /// Gives the view a new, empty model, making the view first if there is none.
    static View* Create(bool startGL, Callback afterInit = nullptr, std::string_view commandLine = {});

    /// Starts showing the default model, into which the files have been loaded. Ends with `ViewHost::FinishStart`.
    static void StartUp(int groundSquares, Callback afterInit = nullptr);

    /// Whether there is a view, and it is fully built.
    [[nodiscard]] static bool IsReady();

    /// Replaces the model by an empty one.
    void ClearModel();

    /// Sorts the ground into as many squares as the settings say, and redraws.
    void RebuildGroundSquares();

    /// Opens the sound device if it is closed; with `readConfigurationAgain`, also for a new model's sounds.
    void RestartSoundEffects(bool readConfigurationAgain = false);
    /// The sound effects while sound is switched on, else null: switching it off keeps them, silenced.
    [[nodiscard]] SoundEffects* AudibleSound() const;

    /// Copies what objects and collision tests read into `SceneContext`. Updates, ticks and frames do it by themselves.
    void PublishScene() const;
    /// Makes the first viewport the current one, whose groups objects then show, as they do between frames.
    void UseFirstViewport();

    // Features.

    /// Makes a feature that the view owns but has no name for.
    template <class Feature, class... Arguments>
    Feature& AddFeature(Arguments&&... arguments) {
        m_ownedFeatures.push_back(std::make_unique<Feature>(*this, std::forward<Arguments>(arguments)...));
        return static_cast<Feature&>(*m_ownedFeatures.back());
    }

    /// Null if there is none of that type. It searches, so keep the answer out of inner loops.
    template <class Feature>
    [[nodiscard]] Feature* FindFeature() const {
        for (ViewFeature* feature : m_features)
            if (auto* found = dynamic_cast<Feature*>(feature))
                return found;
        return nullptr;
    }

    /// Makes one call on every feature: `Notify(&ViewFeature::OnCameraChanged)`. A call may add features.
    template <class Call, class... Arguments>
    void Notify(Call call, Arguments&&... arguments) const {
        for (std::size_t i = 0; i < m_features.size(); ++i)
            (m_features[i]->*call)(arguments...);
    }

    void DrawSlot(FrameSlot slot) { Notify(&ViewFeature::Draw, slot); }

    /// Whether any of these `Activity` bits holds. It asks every feature, so keep it out of inner loops.
    [[nodiscard]] bool IsActive(std::uint32_t activities) const;
    [[nodiscard]] bool IsDriving() const { return IsActive(Activity::Driving); }
    [[nodiscard]] bool IsSimulating() const { return IsActive(Activity::Traffic); }

    // Updates and frames.

    /// Acts on the `UpdateFlag` bits, then draws a frame, at once or when the event loop is idle.
    void Update(std::uint32_t flags = UpdateFlag::None, bool immediate = false);

    /// Asks for one frame when the event loop is idle, however often it is called until then.
    void PostRedisplay();

    /// Has `OnTimer` called once, no later than after `milliseconds`.
    void ArmTimer(int milliseconds);

    /// Draws a frame now. `force` rebuilds all that is cached. Within a frame, or without a window, it does nothing.
    void Redraw(bool force = false);
    void OnDisplay();
    void DrawViewport(bool force, bool firstPass);
    void DrawScene(Eye eye, bool force, bool firstPass);
    void DrawStatus(bool skipStatistics);

    /// Advances whatever moves, and goes on ticking for as long as `NeedsContinuousRedraw`.
    void OnTimer();
    [[nodiscard]] bool NeedsContinuousRedraw() const;
    /// Whether the speed and the frame rate should read 0.
    [[nodiscard]] bool IsIdle() const;

    /// Flies a circle, drawing `frames` frames as fast as it can.
    void TestFlight(int frames);

    // The projection.

    /// Radians, of `viewport` or else of the first.
    [[nodiscard]] double GetFieldOfView(const Viewport* viewport = nullptr) const;
    [[nodiscard]] float GetNearDistance();
    [[nodiscard]] float GetFarDistance() const;

    /// Sets `horizonDistance` and `groundHeight` from the model's extent, which `force` measures anew. True if the
    /// distance changed.
    bool ComputeHorizonDistance(bool force = false);

    /// Resolves each viewport's `enabledGroups` into its `groupFlags`.
    void ApplyViewportGroupFilters();
    [[nodiscard]] bool IsPointInAnyViewport(const Point3d& point) const;

    /// Backs away along the direction of view until `box`, or else the model, fills the window. False if it is empty.
    bool ZoomToBox(const BoundingBox* box, bool immediate);

    // The window.

    void SetCursor(CursorShape shape);
    /// The pop-up menu of display switches, whose choice goes to `OnMenu`. With an object, the entries that other
    /// programs put on it follow after a separator, from `kFirstObjectMenuEntry` on.
    void ShowViewMenu(const SCObject* object = nullptr);
    static constexpr int kFirstObjectMenuEntry = 1074;
    static constexpr int kLastObjectMenuEntry = 1124;
    void OnWindowReshape(int newWidth, int newHeight);
    void OnWindowEntry(bool entered);

    // The model pass.

    void DrawModel(bool forceRebuild);
    /// Pipes, ground, buildings and meshes.
    void DrawOpaqueObjects();
    void DrawBuildings();
    void DrawFences();
    void DrawMeshes();
    void DrawPipes();
    /// Whether all enabled viewports show the same groups, so that one recorded list serves them all.
    [[nodiscard]] bool CanShareObjectLists();
    /// 2 when vertex buffers may be used, else 1.
    [[nodiscard]] int VertexBufferMode() const;
    void DrawDebugNormals();
    /// The sky dome and the ground plane, behind everything.
    void DrawBackdrop();
    void DrawBackdropGeometry();
    /// `reuse` calls the list recorded last time, if there is one.
    void DrawSkyDome(bool reuse);
    void DrawGroundPlane(bool reuse);
    [[nodiscard]] bool IsBoxVisible(const BoundingBox& box, float cutoffDistance) const;
    [[nodiscard]] bool IsBoxInAnyFrustum(const BoundingBox& box) const;
    [[nodiscard]] bool IsPointWithinCutoff(const Point3d& point, float cutoffDistance) const;
    void DrawBillboardBundles(std::uint32_t frameCounter, std::uint32_t period, bool force, int group,
                              bool compileOnly);
    /// Compiles the boards again and draws a frame.
    void RebuildTexBoards();

    // Materials, textures, ground and texts.

    /// The first of that name in any letter case, or -1.
    [[nodiscard]] static int FindMaterialByName(const SCFile& model, std::string_view name);
    bool ApplyMaterial(const SCMaterial* material, bool force = false, bool clamp = false);
    /// For what the model draws: an index that names none of the model's own materials applies the default material.
    bool ApplyMaterialByIndex(int index, bool force = false, bool clamp = false);
    /// For what the view draws for itself with the materials that it added to the model.
    bool ApplyViewMaterial(int index, bool force = false, bool clamp = false);
    /// The repeat size that applying the material would set. False in the shadow-receiving pass.
    bool GetMaterialTextureScale(int index, double& repeatWidth, double& repeatHeight) const;
    void ApplyFog();
    /// It does nothing unless `twoSidedLighting` is on.
    void SetTwoSidedLighting(bool on);
    /// For the start of a model pass, while the model-view matrix is the camera's.
    void LoadShadowTexturePlanes();
    /// Culls the OpenGL `face`. While depth is drawn from the sun, unless `keep`, the other side goes in its place (and
    /// both for a face that is neither front nor back).
    static void SetCullFace(const View& view, unsigned face, bool keep);
    /// x and y are percent of the way across the sky dome, and z of the way up from the model's lowest point.
    Point3d SetSunLightPosition(const Point3d& percents);
    void GetSunLightPosition(Point3d& location, Point3d& percents) const;
    /// Gives the light the colours of the settings, at these intensities.
    void SetLightColors(const LightIntensities& intensities);
    [[nodiscard]] LightIntensities GetLightIntensities() const;
    /// `selection` has a flag for each material, or is null for all. True if every texture loaded.
    bool LoadTextures(bool clearPaths, const std::vector<bool>* selection, bool reloadAll, bool showErrors);
    /// Loads the textures of the selected materials (all without a selection) again, their files looked up anew,
    /// with "Reloading textures... " in the progress window.
    bool ReloadMaterialTextures(const std::vector<bool>* selection);
    /// Makes `lods` anew.
    void CreateGroundSquares(int count);
    void RebuildGroundBuffers();
    void DrawTexts();
    void DrawText3D(SCText& text);

    // The simulated sky.

    /// Switches between the plain sky of the backdrop and the simulated one, which only a window can have.
    bool InitLighting(bool simulated);
    /// The wind and the cloud layers of a new sky.
    void SetupSkyWeather();
    /// The computer's clock, in Helsinki's place and time zone.
    void SetupSkyNow();
    /// East-positive longitude, and the hours ahead of universal time. Values out of range are left as they were.
    void SetSkyTimeAndLocation(double latitude, double longitude, int year, int month, int day, int hour, int minute,
                               int second, double timeZone, bool daylightSaving, double brightness);
    /// Puts the main light, and the sky if there is one, where "lighting.sunlight_*" say the sun or moon stands.
    void PlaceSunFromSettings();
    /// For each eye, before the model.
    void DrawSky();
    void ApplySkyLight();
    /// False without a simulated sky.
    bool ApplySkyFog();
    /// Near the end of each eye's scene.
    void DrawClouds();
    /// Draws the sun's depth map again when the view has moved enough, or at once with `force`.
    void RenderShadowMap(bool force);

    // Navigation.

    /// After the camera was changed: follows the ground, tells the features and, if asked, posts a frame.
    void UpdateCamera(bool redisplay);
    void SetCameraPosition(const Point3d& target);
    /// Sets the camera again where it is, but within `factor` times the horizon distance.
    void RefreshCameraPosition(double factor);
    void SetNavigationMode(NavigationMode mode);
    void PushViewpointHistory();
    /// Starts the history of places anew from where the camera is: nothing to go back or forward to.
    void ResetHistory();
    void FlyTo(const Point3d& from, const Point3d& fromDirection, const Point3d& to, const Point3d& toDirection,
               double seconds);
    void StopMotion();
    void SaveLastSessionViewpoint();

    /// The height of the ground (terrain and placed meshes) under `point`: of the highest surface not above it, else
    /// of the lowest. The largest finite double where there is none. The outputs may be null. It works whether or not
    /// the ground is being followed.
    [[nodiscard]] double FindNearestIntersection(const Point3d& point, std::int32_t* material = nullptr,
                                                 Point3d* normal = nullptr, SCObject** object = nullptr) const;

    /// Starts an interactive pick and returns at once. Mode 1, the only one, has the user click a polyline, which
    /// Enter or a right click finishes and Escape cancels; `done` then gets it, in model coordinates.
    void StartPick(int mode, std::function<void(const PolyLine& line, bool cancelled)> done);
    /// Ends a pending pick as cancelled, which calls its `done`. True when one was pending.
    bool FinishPick();

    // The steps of the view timer.

    void NavigationStep();
    void OnMouseNavigate();
    void FallStep();
    void DemoOrbitStep();
    void StartMovementTimer();

    // Input. `modifiers`, `mouseX` and `mouseY` are up to date when these are called.

    /// `key` is a character, or with `special` one of the keys that have none.
    void OnKeyboard(int key, bool special, bool released);
    /// `button` is a `MouseButton` bit.
    void OnMouseButton(int button, bool pressed, int x, int y);
    /// Positive notches turn away from the user.
    void OnMouseWheel(int notches, int x, int y);
    void OnMouseMotion(int x, int y);
    void OnMousePassiveMotion(int x, int y);
    void OnMenu(int entry);

    // The pointer and the picture.

    /// Whether a model point lies under the window pixel (from the top left corner). It gives that point and the
    /// object there (null for the configured ground), and the material of the face there (negative where the object has
    /// one material); the outputs may be null.
    bool OnHover(int x, int y, Point3d* point = nullptr, SCObject** object = nullptr, int32_t* material = nullptr);
    /// A point one metre from the eye on the ray through the window pixel, in model coordinates.
    [[nodiscard]] Point3d WindowPointToWorld(int x, int y) const;
    /// The window pixel (from the top left corner) of a point in model coordinates, as the current viewport shows it,
    /// with its depth in z. False without a viewport, or if the projection fails.
    bool ProjectToScreen(const Point3d& point, Point3d& pixel) const;

    /// What the view draws of the model, for the model information.
    [[nodiscard]] DrawnFigures CountDrawnFigures() const;

    bool initialized = false;
    SCFile* map = nullptr; ///< The model shown: the default model, which the view deletes. Never null.
    StereoState stereoState;
    ShadowProjector* shadowProjector = nullptr; ///< Not owned, and never null once the members are made.

    // The members, which `CreateMembers` makes. They are destroyed from the last to the first, the window last of all.

    Member<RenderWindow> window; ///< Null without a window.
    Member<ViewTimer> timer;
    Member<FrameStatistics> frameStatistics;
    Member<MaterialState> materials;
    Member<TextureLoader> textures;
    Member<FontCache> fonts;
    Member<TransparencySorter> transparency;
    Member<GLObjectRenderer> objectRenderer;
    Member<LODs> lods; ///< Null from the clearing of a model to the next update or frame.
    Member<BoardBundles> texBoardBundles;
    Member<ModelPass> modelPass;
    Member<ShaderProgram> shaderProgram;
    Member<LightSources> lights;
    Member<ShadowMap> shadowMap;
    Member<ClipPlanes> clipPlanes;
    Member<Atmosphere> atmosphere;
    Member<RainFall> precipitation;
    Member<Dashboard> dashboard;
    Member<SoundEffects> soundEffects; ///< Null until sound is first switched on.
    Member<Animation> animation;       ///< Null until one is loaded.
    Member<PointCloud> pointCloud;
    Member<PathStatus> pathStatus;
    Member<Navigator> navigator;

private:
    void CreateMembers();
    void InitGL(Callback afterInit);
    void InitGLState();
    void ReplaceModel();

    Member<NearDistance> m_nearDistance;
    std::vector<std::unique_ptr<ViewFeature>> m_ownedFeatures;
    bool m_drawingFrame = false;
    bool m_drawingViewport = false;
};

/// Null until a view is made, and after `DestroyView`.
extern View* theView;

/// Deletes the view, its window and its model. It does nothing without a view.
void DestroyView();

} // namespace ZanLib
