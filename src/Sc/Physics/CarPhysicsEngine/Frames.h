#pragma once

#include "TUMB/Base3D.h"

#include <array>

namespace ZanLib {

/// A place and the axes there: x to the right, y forward, z up.
struct BPose {
    BVector position;
    BOrientation orientation;

    /// As a 4 x 4 matrix, column by column.
    [[nodiscard]] std::array<double, 16> ToMatrix() const {
        const auto& [y, x, z] = orientation;
        return {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    }
};

/// Makes a right-handed frame of unit axes that keeps the forward direction, and the side as nearly as it can.
inline void OrthonormalizeFrame(BOrientation& frame) {
    frame.m_yAxis.Normalize();
    frame.m_zAxis = Cross(frame.m_xAxis.Normalized(), frame.m_yAxis).Normalized();
    frame.m_xAxis = Cross(frame.m_yAxis, frame.m_zAxis).Normalized();
}

} // namespace ZanLib
