#pragma once

#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"

namespace ZanLib::Testing {

/// Gives `model` one ground triangle of the material "road", enough for an upload to send.
inline void AddOneTriangle(SCFile& model) {
    model.AddPoint({10, 20, 1});
    model.AddPoint({11, 20, 2});
    model.AddPoint({10, 21, 3});
    model.Add<SCMaterial>().name = "road";
    model.Add<SCTriangle>(0u, 1u, 2u, 0);
    model.IncMaterialUseCount(0);
}

} // namespace ZanLib::Testing
