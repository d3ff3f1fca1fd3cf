#include "ZanSC/View/View.h"

// The operations that the frame calls and no member carries out yet.

namespace ZanLib {

// The model pass.

// Materials, shadows and texts.

void DrawTextWithFont(std::string_view, std::string_view, int) {}

// Navigation.

void View::UpdateCamera(bool redisplay) {
    if (redisplay)
        PostRedisplay();
}
void View::SetCameraPosition(const Point3d& target) {
    position = target;
}
void View::RefreshCameraPosition(double) {}
void View::SetNavigationMode(NavigationMode mode) {
    navigationMode = mode;
}
void View::PushViewpointHistory() {}
void View::FlyTo(const Point3d&, const Point3d&, const Point3d&, const Point3d&, double) {}
void View::StopMotion() {}
void View::SaveLastSessionViewpoint() {}
void View::NavigationStep() {}
void View::OnMouseNavigate() {}
void View::FallStep() {}
void View::DemoOrbitStep() {}
void View::StartMovementTimer() {}
void View::OnKeyboard(int, bool, bool) {}
void View::OnMouseButton(int, bool, int, int) {}
void View::OnMouseWheel(int, int, int) {}
void View::OnMouseMotion(int, int) {}
void View::OnMousePassiveMotion(int, int) {}
void View::OnMenu(int) {}

} // namespace ZanLib
