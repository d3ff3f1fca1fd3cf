#pragma once

#include "GeomEnts/Point3d.h"

namespace ZanLib {

class SCFile;
struct Camera;

/// Keeps the near plane as far out as the camera's surroundings allow, which is what gives depth its precision.
class NearDistance {
public:
    /// Looks round the camera only on every tenth call, or when it has moved by half the last answer.
    [[nodiscard]] float Get(const Camera& camera, SCFile& model);

private:
    [[nodiscard]] float Measure(const Camera& camera, SCFile& model) const;

    Point3d m_position;
    int m_callsLeft = 0;
    float m_distance = 0.5f;
};

} // namespace ZanLib
