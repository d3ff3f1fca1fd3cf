#pragma once

#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/SCFile.h"

#include <utility>
#include <vector>

namespace ZanLib::Testing {

/// Enough buildings and boards, of a few materials, for a sort that does not keep equal items in order to swap some.
/// Building i is i + 1 high and board i is i + 1 wide, which tells them apart.
inline void AddSameMaterialShapes(SCFile& model, int count = 60) {
    for (int i = 0; i < count; ++i) {
        SCBuilding& building = model.Add<SCBuilding>();
        for (Point3d corner : {Point3d(0, 0), Point3d(5, 0), Point3d(5, 5)})
            building.footprint.push_back(model.AddPoint({corner.x + 10 * i, corner.y, 0}));
        building.wallMaterial = (i * 7) % 3;
        building.height = i + 1;
        SCTexBoard& board = model.Add<SCTexBoard>();
        board.material = (i * 5) % 2;
        board.width = i + 1;
    }
}

/// The material and the number of each building, then of each board, in block order.
inline std::vector<std::pair<int32_t, int>> ShapeOrder(const SCFile& model) {
    std::vector<std::pair<int32_t, int>> order;
    for (const SCBuilding& building : model.Objects<SCBuilding>())
        order.emplace_back(building.wallMaterial, int(building.height));
    for (const SCTexBoard& board : model.Objects<SCTexBoard>())
        order.emplace_back(board.material, int(board.width));
    return order;
}

} // namespace ZanLib::Testing
