/*
 * Connects the clip planes, which know nothing of windows, with the view. ViewClipPlaneHost gives
 * them menus, picks and redraws, and the free functions translate buttons, motion and keys into
 * calls on them. A mouse event is packed into a ClipPlaneMouse whose callbacks convert between
 * pixels and world points. A drag that the planes have taken stays with them up to its release, so
 * the navigation never sees half of it. The overlay must be a feature of the view for the mouse to
 * reach the planes.
 */
#include "ZanSC/View/Overlays/ClipPlaneOverlay.h"

#include "General/Translator.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/Overlays/ClipPlaneHandles.h"
#include "ZanSC/View/Overlays/ClipPlanes.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewHost.h"
#include "ZanSC/View/Window/GL.h"

#include <algorithm>

namespace ZanLib {

namespace {

/// The window that shows model information learns of a line pick through this menu command.
constexpr int kLinePickCommand = 1043;

/// The view's side of the planes: its menus, picks and pixels.
class ViewClipPlaneHost final : public ClipPlaneHost {
public:
    explicit ViewClipPlaneHost(View& view) : m_view(view) {}

    ClipPlaneChoice ShowMenu() override {
        using enum ClipPlaneChoice;
        std::vector<PopupItem> items;
        auto add = [&items](ClipPlaneChoice choice, const char* text) {
            items.push_back({.id = int(choice), .text = Tr(text)});
        };
        // An item without id and text serves as the separator.
        auto separate = [&items] { items.push_back({}); };
        add(PickLine, "Pick Line");
        add(PickSurface, "Pick Surface");
        add(PickDirection, "Pick Direction");
        separate();
        add(Flip, "Flip");
        separate();
        add(Up, "Up");
        add(Down, "Down");
        add(North, "North");
        add(South, "South");
        add(East, "East");
        add(West, "West");
        separate();
        add(Remove, "Remove");
        const int chosen = ViewHost::Current().ShowPopupMenu(items);
        // Any answer outside the offered range, such as that of a dismissed menu, counts as None.
        return chosen >= int(PickLine) && chosen <= int(Remove) ? ClipPlaneChoice(chosen) : None;
    }

    void Redraw() override { m_view.Update(); }

    double LowestModelZ() override {
        const BoundingBox box = m_view.map->GetBoundingBox();
        // A box whose minimum lies above its maximum holds nothing, and 0 stands in for its
        // height.
        return box.minZ <= box.maxZ ? box.minZ : 0;
    }

    // `update` runs as the line grows and `finish` at its end, each followed by a redraw. The
    // cancelled flag is dropped, so a cancelled pick calls `finish` too, with the points that it
    // is given.
    void PickLine(std::function<void(const std::vector<Point3d>&)> update,
                  std::function<void(const std::vector<Point3d>&)> finish) override {
        if (!m_view.navigator)
            return;
        // The handlers hold the view itself and not this host.
        View& view = m_view;
        m_view.navigator->StartPolylinePick(
            [finish = std::move(finish), &view](const std::vector<Point3d>& points, bool) {
                finish(points);
                view.Update();
            },
            0,
            [update = std::move(update), &view](const std::vector<Point3d>& points, bool) {
                update(points);
                view.Update();
            });
    }

    void PickPoint(std::function<void(const Point3d&, const Point3d&)> picked) override {
        if (!m_view.navigator)
            return;
        View& view = m_view;
        m_view.navigator->EnterToolMode([picked = std::move(picked), &view](SCObject*, const Point3d& point, int) {
            // The normal is copied before the handler runs, so nothing that the handler sets off
            // can change it. Tool mode ends after the first point, which makes this a pick of one
            // point.
            const Point3d normal = view.pickedNormal;
            picked(point, normal);
            view.navigator->EndToolMode();
            view.Update();
        });
    }

    Point3d ViewDirection() override { return m_view.direction; }

    void NotifyLinePick() override { ViewHost::Current().PostMenuCommand(kLinePickCommand); }

private:
    View& m_view;
};

/// The window pixel of a point, from the top left corner, as the first viewport shows it.
Point3d Project(const View& view, const Point3d& point) {
    // The conditional yields a value, so this is a copy of the viewport that lives as long as the
    // reference, even when there are no viewports.
    const Viewport& viewport = view.viewports.empty() ? Viewport() : view.viewports.front();
    const PixelRect rect = viewport.InPixels(view.width, view.height);
    const GLint pixels[4] = {rect.x, rect.y, rect.width, rect.height};
    double x = 0, y = 0, z = 0;
    // A point that cannot be projected lands far outside any window, so no press can be near it.
    if (gluProject(point.x, point.y, point.z, viewport.modelviewMatrix.data(), viewport.projectionMatrix.data(), pixels,
                   &x, &y, &z) != GL_TRUE)
        return {-1e9, -1e9};
    return {x, view.height - y, z};
}

// Depth 0.5 picks just some point on the ray through the pixel; callers may use only the direction
// from the eye to it. If the matrices cannot be inverted, a point straight ahead takes its place.
Point3d UnProject(const View& view, int x, int y) {
    const Viewport& viewport = view.viewports.empty() ? Viewport() : view.viewports.front();
    const PixelRect rect = viewport.InPixels(view.width, view.height);
    const GLint pixels[4] = {rect.x, rect.y, rect.width, rect.height};
    Point3d point;
    if (gluUnProject(x, view.height - y, 0.5, viewport.modelviewMatrix.data(), viewport.projectionMatrix.data(), pixels,
                     &point.x, &point.y, &point.z) != GL_TRUE)
        return view.position + view.direction;
    return point;
}

} // namespace

// Planes that the view already has are kept.
ClipPlaneOverlay::ClipPlaneOverlay(View& view) : ViewFeature(view), m_host(std::make_unique<ViewClipPlaneHost>(view)) {
    if (!m_view.clipPlanes)
        m_view.clipPlanes.Create();
}

ClipPlaneOverlay::~ClipPlaneOverlay() {
    // The handlers of a pick in progress would reach the host.
    if (m_view.clipPlanes)
        m_view.clipPlanes->CancelPick();
}

void ClipPlaneOverlay::ApplySettings() {
    m_view.clipPlanes->LoadFromSettings();
}

// The cut applies to the shadow map pass as well, but the handles are left out of it, since they
// would cast shadows.
void ClipPlaneOverlay::Draw(FrameSlot slot) {
    if (slot == FrameSlot::ClipPlanes)
        ApplyClipPlanes(m_view);
    else if (slot == FrameSlot::ClipPlaneHandles && !m_view.shadowMapPass)
        DrawClipPlaneHandles(m_view);
}

bool HandleClipPlaneMouse(View& view) {
    auto* overlay = view.FindFeature<ClipPlaneOverlay>();
    if (!overlay || !view.windowCreated)
        return false;
    // The callbacks refer to the view and are used only during the call below.
    const ClipPlaneMouse mouse{.buttons = view.mouseButtons,
                               .x = view.mouseX,
                               .y = view.mouseY,
                               .width = std::max(view.width, 1),
                               .height = std::max(view.height, 1),
                               .eye = view.position,
                               .project = [&view](const Point3d& point) { return Project(view, point); },
                               .pointOnRay = [&view](int x, int y) { return UnProject(view, x, y); }};
    const bool interacting = view.clipPlanes->AnyInteraction();
    const bool taken = view.clipPlanes->HandleMouse(mouse, overlay->Host());
    // The glow and the sheet of a plane show only during a drag, so its start and its end need a
    // new picture even when the plane itself did not move.
    if (taken && interacting != view.clipPlanes->AnyInteraction())
        view.PostRedisplay();
    return taken;
}

// Tries the press or release on the planes with the buttons as they will be: with 1 held, pressing
// 4 gives 5, and releasing 1 after that gives 4. If the planes do not want it, the old value comes
// back for the navigator to change.
bool HandleClipPlaneButton(View& view, int button, bool pressed) {
    if (!view.clipPlanes)
        return false;
    const int before = view.mouseButtons;
    const bool interacting = view.clipPlanes->AnyInteraction();
    view.mouseButtons = pressed ? before | button : before & ~button;
    const bool taken = HandleClipPlaneMouse(view);
    // With no button down no drag can go on. This also ends a turn, whose release HandlePlaneMouse
    // does not take.
    if (view.mouseButtons == 0 && view.clipPlanes->AnyInteraction()) {
        view.clipPlanes->ResetInteraction();
        view.PostRedisplay();
    }
    // The navigation saw no press of a drag that began on a handle, so it gets no release either.
    if (taken || interacting)
        return true;
    view.mouseButtons = before;
    return false;
}

// Enabling also starts a line pick, which switches the plane off again until the line has two
// points. The result tells whether the index was valid, not whether the plane is cutting now.
bool SetClipPlaneEnabled(View& view, int index, bool enable) {
    auto* overlay = view.FindFeature<ClipPlaneOverlay>();
    if (!overlay)
        return false;
    const bool done = view.clipPlanes->SetEnabled(index, enable, true, &overlay->Host());
    view.Update();
    return done;
}

void RemoveLastClipPlane(View& view) {
    if (view.clipPlanes && view.clipPlanes->RemoveLastEnabled())
        view.Update();
}

bool HandleClipPlaneKey(View& view, int key) {
    if (!view.clipPlanes)
        return false;
    // C counts as handled even when no plane is enabled.
    if (key == 'C') {
        RemoveLastClipPlane(view);
        return true;
    }
    // j only switches the first plane on; the others move or turn it, and switch it on too.
    static constexpr std::pair<int, ClipPlaneEdit> kKeys[] = {{'j', ClipPlaneEdit::Forward},
                                                              {'m', ClipPlaneEdit::Forward},
                                                              {'M', ClipPlaneEdit::Back},
                                                              {'o', ClipPlaneEdit::TurnLeft},
                                                              {'O', ClipPlaneEdit::TurnRight}};
    const auto* found = std::ranges::find(kKeys, key, &std::pair<int, ClipPlaneEdit>::first);
    if (found == std::end(kKeys))
        return false;
    // A step of ten handle sizes keeps its size on the screen.
    ClipPlane& first = view.clipPlanes->First();
    // From 2100 away the handle size is 10 and the step 100. The size never falls below 0.21, so
    // neither does the step below 2.1.
    view.clipPlanes->EditFirst(found->second, key == 'j' ? 0 : 10 * first.HandleSize(view.position));
    view.Update();
    return true;
}

} // namespace ZanLib
