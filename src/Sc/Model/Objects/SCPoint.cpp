/*
 * Shifts the point in place; its normal and texture coordinates stay.
 */
#include "Sc/Model/Objects/SCPoint.h"

namespace ZanLib {

int SCPoint::Transform(const SCFile&, const Point3d& offset) {
    Position() += offset;
    return 1;
}

} // namespace ZanLib
