/*
 * Sets the tree points on the ground, after checking that all exist, so that one missing point
 * leaves the others unmoved.
 */
#include "Sc/Model/Objects/SCForest.h"

#include "Sc/Model/Objects/SCPoint.h"
#include "Sc/Model/SCFile.h"

namespace ZanLib {

int SCForest::InterpolateToGround(SCFile& model) {
    if (!model.HasPoints(points))
        return 0;
    for (uint32_t index : points) {
        SCPoint& point = model.At<SCPoint>(index);
        point.z = model.InterpolateZ({point.x, point.y, 0}, nullptr, nullptr, true);
    }
    return int(points.size());
}

} // namespace ZanLib
