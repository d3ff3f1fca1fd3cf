#pragma once

#include "TUMB/Shapes/GroupObject.h"

namespace ZanLib {

/// The boxes of a car, held together.
///
/// A traffic car's driver places the body in every frame, with a velocity along its heading and no spin. Between frames
/// such a body only slides, so its step leaves out the turning, which for a body that does not spin keeps the
/// orientation as it was within rounding. Once anything gives it spin, it moves as any body does.
class BCarBody final : public TUMB_GroupObject {
public:
    void SimulateTimeStep(double h) override;
};

} // namespace ZanLib
