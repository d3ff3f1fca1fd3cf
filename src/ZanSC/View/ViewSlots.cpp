#include "ZanSC/View/View.h"

// The operations that the frame calls and no member carries out yet.

namespace ZanLib {

// The model pass.

// Materials, shadows and texts.

void DrawTextWithFont(std::string_view, std::string_view, int) {}

// Navigation.

void View::FlyTo(const Point3d&, const Point3d&, const Point3d&, const Point3d&, double) {}
void View::StartMovementTimer() {}

} // namespace ZanLib
