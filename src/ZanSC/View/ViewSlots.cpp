#include "ZanSC/View/View.h"

// The operations that the frame calls and no member carries out yet.

namespace ZanLib {

// The model pass.

// Navigation.

void View::FlyTo(const Point3d&, const Point3d&, const Point3d&, const Point3d&, double) {}
void View::StartMovementTimer() {}

} // namespace ZanLib
