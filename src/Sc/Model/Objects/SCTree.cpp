/*
 * Maps a tree's stored material to 0, 1, 3 or 12, and moves its foot to the ground or by an
 * offset.
 */
#include "Sc/Model/Objects/SCTree.h"

#include "Sc/Model/SCFile.h"

namespace ZanLib {

int32_t SCTree::GetMaterialIndex() const {
    switch (material) {
    case 1: return 0;
    case 3:
    case 8: return 3;
    case 12: return 12;
    default: return 1;
    }
}

int SCTree::InterpolateToGround(SCFile& model) {
    // Replaces z instead of adding to it, so calling again over the same ground changes nothing.
    position.z = model.InterpolateZ({position.x, position.y, 0});
    return 1;
}

int SCTree::Transform(const SCFile& /*model*/, const Point3d& offset) {
    position += offset;
    return 1;
}

} // namespace ZanLib
