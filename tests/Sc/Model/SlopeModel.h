#pragma once

#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"

namespace ZanLib {

/// Adds ground on the slope z = x / 10 from (0, -100) to (400, 300), and makes 50 the origin height.
inline void AddSlopeGround(SCFile& model) {
    model.header.origin.z = 50;
    const uint32_t first = model.AddPoint({0, -100, 0});
    model.AddPoint({400, -100, 40});
    model.AddPoint({400, 300, 40});
    model.AddPoint({0, 300, 0});
    model.Add<SCTriangle>(first, first + 1, first + 2, 0);
    model.Add<SCTriangle>(first, first + 2, first + 3, 0);
}

} // namespace ZanLib
