#include "ZanSC/View/Overlays/ClipPlaneOverlay.h"

#include "General/Translator.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/Overlays/ClipPlanes.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewHost.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include "GeomEnts/Angles.h"

#include <cmath>

namespace ZanLib {

namespace {

/// The window that shows model information learns of a line pick through this menu command.
constexpr int kLinePickCommand = 1043;

constexpr float kPlaneAlpha = 0.2f;
constexpr float kHandleAlpha = 0.5f;
constexpr double kArrowLength = 7;
constexpr double kArrowHalfWidth = 7.0 / 90;
constexpr double kHeadHalfWidth = 0.7;
constexpr double kHeadTip = 9.8;
constexpr double kNormalShaft = 9.6;
constexpr double kNormalTip = 12;
constexpr double kPlaneHalfSize = 50;

struct Rgb {
    float red, green, blue;
};

Rgb ColourOf(std::uint32_t colour) {
    return {(colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, ((colour >> 16) & 0xFF) / 255.0f};
}

void SetMaterial(std::uint32_t colour, float alpha, bool lit) {
    const Rgb rgb = ColourOf(colour);
    const float diffuse[] = {rgb.red, rgb.green, rgb.blue, alpha};
    const float none[] = {0, 0, 0, 1};
    const float glow[] = {0.5f, 1, 0, 1};
    const float specular[] = {0.4f, 0.4f, 0.4f, 0.4f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, lit ? glow : none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 6);
}

void DrawArrow() {
    glNormal3d(0, 0, 1);
    glBegin(GL_QUADS);
    glVertex3d(0, -kArrowHalfWidth, 0);
    glVertex3d(kArrowLength, -kArrowHalfWidth, 0);
    glVertex3d(kArrowLength, kArrowHalfWidth, 0);
    glVertex3d(0, kArrowHalfWidth, 0);
    glEnd();
    glBegin(GL_TRIANGLES);
    glVertex3d(kArrowLength, -kHeadHalfWidth, 0);
    glVertex3d(kHeadTip, 0, 0);
    glVertex3d(kArrowLength, kHeadHalfWidth, 0);
    glEnd();
}

/// A shaft along the normal and a cone on it, as one tube whose radius steps from the shaft's to the cone's base.
void DrawNormalArrow(const ClipPlane& plane) {
    const GLMatrixScope matrix;
    const Point3d z(0, 0, 1);
    const Point3d axis = CrossProduct(z, plane.normal);
    const double angle = ToDegrees(std::atan2(axis.Length(), DotProduct(z, plane.normal)));
    if (axis.Length() > 1e-12)
        glRotated(angle, axis.x, axis.y, axis.z);
    else if (plane.normal.z < 0)
        glRotated(180, 1, 0, 0);
    GLUquadric* quadric = gluNewQuadric();
    gluCylinder(quadric, 0.1, 0.1, kNormalShaft, 8, 1);
    glTranslated(0, 0, kNormalShaft);
    gluQuadricOrientation(quadric, GLU_INSIDE);
    gluDisk(quadric, 0.1, 0.5, 8, 1);
    gluQuadricOrientation(quadric, GLU_OUTSIDE);
    gluCylinder(quadric, 0.5, 0, kNormalTip - kNormalShaft, 8, 1);
    gluDeleteQuadric(quadric);
}

void DrawHandle(const View& view, const ClipPlane& plane, bool anyInteraction) {
    const ClipPlaneInteraction& state = plane.interaction;
    const double size = plane.HandleSize(view.position);
    glDisable(GL_TEXTURE_2D);
    SetMaterial(plane.colour, kPlaneAlpha, false);
    const GLAttributeScope lighting(GL_LIGHTING_BIT);
    glEnable(GL_LIGHTING);
    {
        const GLMatrixScope matrix;
        GLTranslate(plane.origin);
        glRotated(plane.rotation.z, 0, 0, 1);
        glRotated(plane.rotation.x, 1, 0, 0);
        glRotated(plane.rotation.y, 0, 1, 0);
        if (anyInteraction) {
            glDepthMask(GL_FALSE);
            glNormal3d(0, 0, 1);
            glBegin(GL_QUADS);
            glVertex3d(-kPlaneHalfSize, -kPlaneHalfSize, 0);
            glVertex3d(kPlaneHalfSize, -kPlaneHalfSize, 0);
            glVertex3d(kPlaneHalfSize, kPlaneHalfSize, 0);
            glVertex3d(-kPlaneHalfSize, kPlaneHalfSize, 0);
            glEnd();
            glDepthMask(GL_TRUE);
        }
        glScaled(size, size, size);
        for (int quarter = 0; quarter < 4; ++quarter) {
            const bool aboutX = quarter == 1 || quarter == 2;
            SetMaterial(plane.colour, kHandleAlpha, state.turning && state.turnAboutX == aboutX);
            const GLMatrixScope arrow;
            glRotated(90.0 * quarter, 0, 0, 1);
            DrawArrow();
        }
    }
    {
        const GLMatrixScope matrix;
        GLTranslate(plane.origin);
        glScaled(size, size, size);
        SetMaterial(plane.colour, kHandleAlpha, false);
        DrawNormalArrow(plane);
        SetMaterial(plane.colour, kHandleAlpha, state.moving);
        GLUquadric* ball = gluNewQuadric();
        gluSphere(ball, 1, 8, 8);
        gluDeleteQuadric(ball);
    }
    const Rgb rgb = ColourOf(plane.colour);
    {
        const GLAttributeScope points(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
        glDisable(GL_LIGHTING);
        glDepthFunc(GL_ALWAYS);
        glColor3f(rgb.red, rgb.green, rgb.blue);
        glPointSize(4);
        glBegin(GL_POINTS);
        GLVertex(plane.origin);
        glEnd();
        glPointSize(2);
        glBegin(GL_POINTS);
        GLVertex(plane.origin + plane.normal * (kNormalShaft * size));
        glEnd();
    }
}

void ApplyPlanes(const View& view) {
    const ClipPlanes& planes = *view.clipPlanes;
    for (const ClipPlane& plane : planes.Planes()) {
        if (plane.enabled && !planes.IsSuspended()) {
            const double equation[] = {plane.a, plane.b, plane.c, plane.d};
            glClipPlane(plane.glPlane, equation);
            glEnable(plane.glPlane);
        } else {
            glDisable(plane.glPlane);
        }
    }
}

void DrawPlanes(const View& view) {
    const ClipPlanes& planes = *view.clipPlanes;
    if (planes.Planes().IsEmpty())
        return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const ClipPlane& plane : planes.Planes())
        glDisable(plane.glPlane);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const bool anyInteraction = planes.AnyInteraction();
    for (const ClipPlane& plane : planes.Planes())
        if (plane.enabled)
            DrawHandle(view, plane, anyInteraction);
    if (view.wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
}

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
        return chosen >= int(PickLine) && chosen <= int(Remove) ? ClipPlaneChoice(chosen) : None;
    }

    void Redraw() override { m_view.Update(); }

    double LowestModelZ() override {
        const BoundingBox box = m_view.map->GetBoundingBox();
        return box.minZ <= box.maxZ ? box.minZ : 0;
    }

    void PickLine(std::function<void(const std::vector<Point3d>&)> update,
                  std::function<void(const std::vector<Point3d>&)> finish) override {
        if (!m_view.navigator)
            return;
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
    const Viewport& viewport = view.viewports.empty() ? Viewport() : view.viewports.front();
    const PixelRect rect = viewport.InPixels(view.width, view.height);
    const GLint pixels[4] = {rect.x, rect.y, rect.width, rect.height};
    double x = 0, y = 0, z = 0;
    if (gluProject(point.x, point.y, point.z, viewport.modelviewMatrix.data(), viewport.projectionMatrix.data(), pixels,
                   &x, &y, &z) != GL_TRUE)
        return {-1e9, -1e9};
    return {x, view.height - y, z};
}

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

void ClipPlaneOverlay::Draw(FrameSlot slot) {
    if (slot == FrameSlot::ClipPlanes)
        ApplyPlanes(m_view);
    else if (slot == FrameSlot::ClipPlaneHandles && !m_view.shadowMapPass)
        DrawPlanes(m_view);
}

bool HandleClipPlaneMouse(View& view) {
    auto* overlay = view.FindFeature<ClipPlaneOverlay>();
    if (!overlay || !view.windowCreated)
        return false;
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
    if (taken && interacting != view.clipPlanes->AnyInteraction())
        view.PostRedisplay();
    return taken;
}

bool HandleClipPlaneButton(View& view, int button, bool pressed) {
    if (!view.clipPlanes)
        return false;
    const int before = view.mouseButtons;
    const bool interacting = view.clipPlanes->AnyInteraction();
    view.mouseButtons = pressed ? before | button : before & ~button;
    const bool taken = HandleClipPlaneMouse(view);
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

} // namespace ZanLib
