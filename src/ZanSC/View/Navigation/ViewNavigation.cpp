/*
 * Turns keys, mouse events, menu entries and camera requests into changes of the view. Input runs
 * down a chain that ends at the first taker: a key goes to the navigator, then to the command
 * keys, then to the clip planes, while a button goes to the clip planes, then to the features,
 * then to the navigator. SetCameraPosition, SetNavigationMode and FlyTo fall back to the view's
 * own fields when there is no navigator; the step and pointer handlers that pass work on need one.
 * A command that was carried out refreshes the menu state, so that its check marks follow the
 * keys.
 */
#include "Audio/SoundEffects.h"
#include "GeomEnts/PolyLine.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Driving/VehicleDriving.h"
#include "ZanSC/View/Navigation/Keys.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/Overlays/ClipPlaneOverlay.h"
#include "ZanSC/View/Overlays/ClipPlanes.h"
#include "ZanSC/View/Overlays/PointCloud.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewHost.h"

#include <cmath>
#include <limits>

// The view's camera operations and input handlers, which hand the work to its navigator.

namespace ZanLib {

namespace {

// z multiplies by this and Z divides by it, so the two undo each other: 1 becomes 1.25 and then 1
// again.
constexpr double kZScaleStep = 1.25;

/// The switches that a key flips, with what they make stale.
struct SwitchKey {
    int key;
    bool alt;
    bool DisplaySwitches::*field;
    // Goes to View::Update right after the flip; a switch without its flag would change while the
    // old result stays on the screen.
    std::uint32_t update;
};

// An entry with `alt` set must have a lower case key, because FlipSwitch folds the pressed key
// before it compares. Without Alt the case counts: t and T are different switches.
constexpr SwitchKey kSwitchKeys[] = {
    {'t', false, &DisplaySwitches::showTextures, UpdateFlag::Textures | UpdateFlag::Geometry},
    {'l', false, &DisplaySwitches::wireframe, UpdateFlag::FillMode},
    {'T', false, &DisplaySwitches::showTexBoards, UpdateFlag::TexBoards},
    {'b', false, &DisplaySwitches::showBlocks, UpdateFlag::TexBoards | UpdateFlag::Geometry},
    {'g', false, &DisplaySwitches::gouraud, UpdateFlag::Geometry},
    {'R', false, &DisplaySwitches::realAlpha, UpdateFlag::Geometry},
    {'u', false, &DisplaySwitches::alwaysRedraw, UpdateFlag::None},
    {'g', true, &DisplaySwitches::debugNormals, UpdateFlag::Geometry},
    {'b', true, &DisplaySwitches::debugBuildings, UpdateFlag::Geometry},
};

/// The entries of the view's pop-up menu, and the keys that they stand for.
constexpr std::pair<int, int> kMenuKeys[] = {{1, 't'},  {2, 'l'},           {3, 'T'}, {4, 'b'}, {5, 'g'},
                                             {6, 'f'},  {7, 'r'},           {8, 'c'}, {9, 'R'}, {15, 'P'},
                                             {16, 'p'}, {17, KeyChar::Tab}, {18, 'Q'}};

// Folds ASCII letters only; any other code comes back unchanged.
int Lower(int key) {
    return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
}

// The first entry that matches wins. With Alt held, g and G both flip debugNormals; without it g
// flips gouraud and G matches nothing.
bool FlipSwitch(View& view, int key, bool alt) {
    for (const SwitchKey& entry : kSwitchKeys) {
        if (entry.alt != alt || (alt ? Lower(key) != entry.key : key != entry.key))
            continue;
        view.*entry.field = !(view.*entry.field);
        view.Update(entry.update);
        return true;
    }
    return false;
}

void SetFullScreen(View& view, bool on) {
    view.fullScreen = on;
    view.Update(UpdateFlag::FullScreen);
}

/// The keys that are not about motion. False for a key that means nothing to the view.
bool RunCommandKey(View& view, int key, bool special) {
    // Special keys have their own codes, so they must not reach the character cases below.
    if (special) {
        if (key != SpecialKey::F11)
            return false;
        SetFullScreen(view, !view.fullScreen);
        return true;
    }
    // An Alt combination that the table lacks goes on to the cases below, so Alt+f does the same
    // as f.
    if (FlipSwitch(view, key, (view.modifiers & KeyModifier::Alt) != 0))
        return true;
    switch (key) {
    case 'f':
        // Any state but On leads to walking, so f pressed while driving walks and does not fly.
        view.SetNavigationMode(view.followGround == FollowGround::On ? NavigationMode::Fly : NavigationMode::Walk);
        return true;
    case 'r':
        view.SetNavigationMode(view.followGround == FollowGround::Razor ? NavigationMode::Fly : NavigationMode::Drive);
        return true;
    case 'c': view.detectCollisions = !view.detectCollisions; return true;
    case 'z':
        view.zScale *= kZScaleStep;
        view.Update(UpdateFlag::Geometry);
        return true;
    case 'Z':
        view.zScale /= kZScaleStep;
        view.Update(UpdateFlag::Geometry);
        return true;
    case 'P': SetFullScreen(view, true); return true;
    case 'p': SetFullScreen(view, false); return true;
    case KeyChar::Tab: ViewHost::Current().HideControlBar(!ViewHost::Current().IsControlBarHidden()); return true;
    case 'Q': ViewHost::Current().QuitProgram(); return true;
    case 'L':
        if (!CanOpenPointFiles())
            return false;
        OpenPointFile(view);
        return true;
    default: return false;
    }
}

} // namespace

// The navigator steps first, so that the published scene and the features see the new pose and not
// the one before it.
void View::UpdateCamera(bool redisplay) {
    if (navigator)
        navigator->Step();
    PublishScene();
    Notify(&ViewFeature::OnCameraChanged);
    if (redisplay)
        PostRedisplay();
}

void View::SetCameraPosition(const Point3d& target) {
    if (navigator)
        navigator->Jump({target, direction});
    else
        position = target;
}

// Pulls a camera that is too far out back onto a sphere around the world's origin. With factor 2
// and a horizon of 1000, a camera 5000 away ends 2000 away in the same direction. A reach of 0
// sets no limit.
void View::RefreshCameraPosition(double factor) {
    const double reach = factor * horizonDistance;
    if (reach > 0 && position.Length() > reach)
        position = position.Normalized() * reach;
    justStopped = true;
    PublishScene();
    PostRedisplay();
}

void View::SetNavigationMode(NavigationMode mode) {
    // The car's sounds end with the car; the scene's loops come back with the next tick.
    if (soundEffects && mode != navigationMode)
        soundEffects->StopAll();
    // Without a navigator the view keeps the record of the mode it leaves by itself.
    if (navigator) {
        navigator->SetMode(mode);
    } else {
        previousNavigationMode = navigationMode;
        navigationMode = mode;
    }
    ViewHost::Current().RefreshMenuState();
}

void View::PushViewpointHistory() {
    if (navigator)
        navigator->PushHistory();
}

void View::ResetHistory() {
    if (navigator)
        navigator->ClearHistory();
}

void View::FlyTo(const Point3d& from, const Point3d& fromDirection, const Point3d& to, const Point3d& toDirection,
                 double seconds) {
    // Without a window nobody would watch the flight, and no timer would step it.
    if (!navigator || !windowCreated) {
        // Takes the target pose at once. The angles must be derived from the new direction before
        // the camera is updated, or the two would disagree.
        position = to;
        direction = toDirection;
        DirectionToAngles();
        justStopped = true;
        UpdateCamera(true);
        return;
    }
    // The navigator is handed only the destination, so the start has to be in the view before the
    // call.
    position = from;
    direction = fromDirection;
    navigator->FlyTo({to, toDirection}, seconds);
}

// One tick of a flight. It arms the timer again only while FlightStep reports more to come, so the
// flight ends by itself, and its last step is still drawn. A tick that arrives after the flight
// was stopped does nothing.
void View::StartMovementTimer() {
    if (!navigator || !navigator->IsFlying())
        return;
    const bool more = navigator->FlightStep();
    UpdateCamera(true);
    if (more)
        ArmTimer(Flight::kStepMilliseconds);
}

void View::StopMotion() {
    if (navigator)
        navigator->Stop();
    if (VehicleDriving* driving = VehicleDriving::Of(this))
        driving->StopCar();
}

void View::NavigationStep() {
    navigator->Step();
}

void View::OnMouseNavigate() {
    navigator->Step();
}

void View::FallStep() {
    navigator->Step();
}

void View::DemoOrbitStep() {
    navigator->DemoOrbitStep();
}

// The largest double stands for "no surface here", and `object` is then set to null. A height that
// is not finite counts as no surface too, so callers can compare the result without testing for
// it.
double View::FindNearestIntersection(const Point3d& point, std::int32_t* material, Point3d* normal,
                                     SCObject** object) const {
    SCObject* surface = nullptr;
    const double z = map->InterpolateZ(point, material, normal, true, nullptr, &surface);
    if (object)
        *object = surface;
    return surface && std::isfinite(z) ? z : std::numeric_limits<double>::max();
}

// Any mode but a polyline pick returns without calling `done`, and so does a view without a
// navigator.
void View::StartPick(int mode, std::function<void(const PolyLine& line, bool cancelled)> done) {
    constexpr int kPolylinePick = 1;
    if (mode != kPolylinePick || !navigator)
        return;
    navigator->StartPolylinePick(
        [done = std::move(done)](const std::vector<Point3d>& points, bool cancelled) {
            PolyLine line;
            for (const Point3d& point : points)
                line.Append(point);
            done(line, cancelled);
        },
        0);
}

// Ends a running pick by cancelling it. The result tells whether there was one.
bool View::FinishPick() {
    if (!navigator || !navigator->IsPicking())
        return false;
    navigator->CancelPolylinePick();
    return true;
}

// Key 0 means that all keys are to be let go. A release reaches the navigator but never a command,
// so a command runs on the press alone.
void View::OnKeyboard(int key, bool special, bool released) {
    if (key == 0 || !navigator)
        return navigator ? navigator->ReleaseAll() : void();
    if (navigator->OnKey(key, special, released) || released)
        return;
    if (RunCommandKey(*this, key, special) || (!special && HandleClipPlaneKey(*this, key)))
        ViewHost::Current().RefreshMenuState();
}

// The pointer is stored before anything else, because HandleClipPlaneButton reads it from the view
// and not from its arguments.
void View::OnMouseButton(int button, bool pressed, int x, int y) {
    mouseX = x;
    mouseY = y;
    if (HandleClipPlaneButton(*this, button, pressed))
        return;
    for (std::size_t i = 0; i < m_features.size(); ++i)
        if (m_features[i]->OnMouseButton(button, pressed, x, y))
            return;
    navigator->OnButton(button, pressed, x, y);
}

void View::OnMouseWheel(int notches, int x, int y) {
    navigator->OnWheel(notches, x, y);
}

void View::OnMouseMotion(int x, int y) {
    mouseX = x;
    mouseY = y;
    // The planes get motion only during a drag; without one the projections are not even set up,
    // and the navigator gets the event.
    if (clipPlanes && clipPlanes->AnyInteraction() && HandleClipPlaneMouse(*this))
        return;
    navigator->OnMotion(x, y);
}

void View::OnMousePassiveMotion(int x, int y) {
    mouseX = x;
    mouseY = y;
    Notify(&ViewFeature::OnPointerMoved, x, y);
}

// An entry runs as its plain character: 2 stands for l and flips the wireframe. Entries that are
// not in the table do nothing.
void View::OnMenu(int entry) {
    for (const auto& [item, key] : kMenuKeys)
        if (item == entry && RunCommandKey(*this, key, false))
            ViewHost::Current().RefreshMenuState();
}

} // namespace ZanLib
