/*
 * Shows the viewpoint markers in a frame and makes them answer the pointer: resting on one opens
 * its box, a right click its menu and a left double click its editor. The frame's start empties
 * the list of screen positions, drawing the markers fills it, and the pointer methods search it
 * between frames, so they go by what was last drawn. The menu and the editor are callbacks that
 * may be unset.
 */
#include "ZanSC/View/Overlays/MarkerOverlay.h"

#include "General/Locations.h"
#include "Platform/Clock.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Paths/ViewpointList.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/Overlays/MarkerDrawing.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

namespace ZanLib {

MarkerOverlay::MarkerOverlay(View& view, const Clock& clock) : ViewFeature(view), m_clock(clock) {}

void MarkerOverlay::Draw(FrameSlot slot) {
    switch (slot) {
    case FrameSlot::FrameStart:
        // Emptied here and not in `DrawMarkers`, which adds the positions of one viewport to those
        // of the others.
        m_onScreen.clear();
        // One look at the file's time for the whole frame, however many markers and viewports there are.
        m_configuration =
            ShowMarkers() ? &ReadMarkerConfiguration(folder.empty() ? GetModelFolder() : folder) : nullptr;
        break;
    case FrameSlot::Markers:
        // The configuration is null if the markers were off when the frame started, and
        // `DrawMarkers` dereferences it.
        if (ShowMarkers() && m_configuration)
            DrawMarkers();
        break;
    case FrameSlot::MarkerLabels:
        if (ShowMarkers())
            for (const ViewpointMarker& marker : ViewpointMarkers())
                DrawMarkerLabel(m_view, marker);
        break;
    default: break;
    }
}

void MarkerOverlay::DrawMarkers() {
    for (const ViewpointMarker& marker : ViewpointMarkers())
        DrawMarker(m_view, marker, ColourOfMarker(marker, *m_configuration));
    // Must run while the matrices that drew the markers are in force, and before `MarkerAt` reads
    // the list.
    RememberOnScreen();
    // When the camera moves, a marker leaves the resting pointer, and its box goes with it.
    const String under = MarkerAt(m_view.mouseX, m_view.mouseY);
    for (ViewpointMarker& marker : ViewpointMarkers())
        if (marker.infoShown && marker.name != under)
            marker.infoShown = false;
}

void MarkerOverlay::RememberOnScreen() {
    const auto [modelView, projection, viewport] = GLTransforms::Current();
    const Point3d& origin = m_view.map->header.origin;
    for (const ViewpointMarker& marker : ViewpointMarkers()) {
        if (!marker.Exists())
            continue;
        const Point3d point = marker.position - origin;
        double x = 0, y = 0, depth = 0;
        // A depth outside 0 to 1 lies before the near plane or beyond the far one. A marker hidden
        // by the model stays in the list, as it is still drawn faintly.
        if (gluProject(point.x, point.y, point.z, modelView.data(), projection.data(), viewport.data(), &x, &y,
                       &depth) != GL_TRUE ||
            depth < 0 || depth > 1)
            continue;
        // `gluProject` counts y from the bottom, the pointer from the top: in a view 800 high, 200
        // becomes 600.
        m_onScreen.push_back({marker.name, x, m_view.height - y});
    }
}

String MarkerOverlay::MarkerAt(int x, int y) const {
    const OnScreen* nearest = nullptr;
    // Squares are compared, which saves the root. At equal distances the later marker wins, and an
    // empty name means that none is near enough.
    double best = double(kHoverPixels) * kHoverPixels;
    for (const OnScreen& shown : m_onScreen) {
        const double dx = shown.x - x;
        const double dy = shown.y - y;
        if (const double squared = dx * dx + dy * dy; squared <= best) {
            best = squared;
            nearest = &shown;
        }
    }
    return nearest ? nearest->name : String();
}

void MarkerOverlay::OnPointerMoved(int x, int y) {
    if (!ShowMarkers())
        return;
    const String under = MarkerAt(x, y);
    bool changed = false;
    for (ViewpointMarker& marker : ViewpointMarkers()) {
        const bool over = !under.IsEmpty() && marker.name == under;
        // A marker that stays under the pointer keeps its first `infoX` and `infoY`, so its box
        // does not follow small movements.
        if (over == marker.infoShown)
            continue;
        marker.infoShown = over;
        marker.infoX = x;
        marker.infoY = y;
        // `DrawMarkerLabel` draws a box only for a highlighted marker, so the others need no new
        // frame.
        changed = changed || marker.highlighted;
    }
    if (changed)
        m_view.PostRedisplay();
}

bool MarkerOverlay::OnMouseButton(int button, bool pressed, int x, int y) {
    if (!pressed) {
        // A release is taken exactly when its press was, wherever the pointer is by then.
        const bool taken = m_takenButtons & button;
        m_takenButtons &= ~button;
        return taken;
    }
    // A click that picks a point is the pick's, even on a marker.
    const bool picking =
        m_view.navigationMode == NavigationMode::Tool || (m_view.navigator && m_view.navigator->IsPicking());
    // `mouseButtons` must not yet include the button being pressed, or no click would get past
    // this.
    if (!ShowMarkers() || m_view.mouseButtons != 0 || picking)
        return false;
    const String under = MarkerAt(x, y);
    if (under.IsEmpty())
        return false;
    if (button == MouseButton::Right) {
        // Noted before the callback, so that a release arriving while it runs is already known as
        // taken.
        m_takenButtons |= button;
        if (openMenu)
            openMenu(under, x, y);
        return true;
    }
    if (button != MouseButton::Left)
        return false;
    const double now = m_clock.Seconds();
    const bool second =
        under == m_lastClicked && m_lastClickSeconds >= 0 && now - m_lastClickSeconds <= kDoubleClickSeconds;
    m_lastClicked = under;
    // After a double click the time is cleared, so a third quick click begins a new pair instead
    // of opening the editor again.
    m_lastClickSeconds = second ? -1 : now;
    // The first click is remembered but not taken, so it can still serve others.
    if (!second)
        return false;
    m_takenButtons |= button;
    if (edit)
        edit(under, x, y);
    return true;
}

} // namespace ZanLib
