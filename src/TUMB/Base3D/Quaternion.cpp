/*
 * Turns rotation matrices into quaternions, dividing by a root that the choice of branch keeps
 * away from 0.
 */
#include "TUMB/Base3D/Quaternion.h"

namespace TUMB_Base3D {
namespace {

double Trace(const B3x3Matrix& m) {
    return m(0, 0) + m(1, 1) + m(2, 2);
}

} // namespace

BQuaternion BQuaternion::FromMatrix(const B3x3Matrix& m) {
    if (const double trace = Trace(m); trace >= 0) {
        // The root is at least 1 here, so w is at least 0.5.
        const double root = std::sqrt(trace + 1);
        return {BVector(m(2, 1) - m(1, 2), m(0, 2) - m(2, 0), m(1, 0) - m(0, 1)) * (0.5 / root), root / 2};
    }

    // Only the largest diagonal element keeps the root well away from 0.
    int i = m(1, 1) > m(0, 0) ? 1 : 0;
    if (m(2, 2) > m(i, i))
        i = 2;
    const int j = (i + 1) % 3;
    const int k = (i + 2) % 3;

    // A half turn about x has the diagonal 1, -1, -1 and the trace -1. Then i is 0, the root is 2,
    // and the result is x = 1 with w = 0.
    const double root = std::sqrt(m(i, i) - (m(j, j) + m(k, k)) + 1);
    const double scale = 0.5 / root;
    BVector vector;
    vector[i] = root / 2;
    vector[j] = (m(i, j) + m(j, i)) * scale;
    vector[k] = (m(k, i) + m(i, k)) * scale;
    return {vector, (m(k, j) - m(j, k)) * scale};
}

std::array<double, 4> FromMatrixScalarFirst(const B3x3Matrix& rotation) {
    const BQuaternion q = BQuaternion::FromMatrix(rotation) * (Trace(rotation) >= 0 ? -1 : 1);
    return {q.w, q.x, q.y, q.z};
}

} // namespace TUMB_Base3D
